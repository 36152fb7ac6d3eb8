! Independent single-precision model of modegen's files: reads one case's
! answers from standard input as a list of values and writes the blade
! dynamics input file to unit 10 (NAMEbd.inp) and the information file to
! unit 11 (NAMEbd.info), in REAL*4, in the order of the formulas.
! Answers: name, istrm, iart, hinge, kdeg, omega, precone, r, irigid,
!          ishape, nmdlag, nmdtor, ittype, tfreq, tgmass, delta3, c, rho,
!          lockno, tlockno, gj, tanswer
! (values that the case does not ask are given as 0; tanswer is the
! answer to the frequency/OMEGA question when gj is -1).
program modes
  implicit none
  character(len=72) :: name
  integer :: istrm, iart, irigid, ishape, nmdlag, nmdtor, ittype
  real :: hinge, kdeg, omega, precone, r, tfreq, tgmass, delta3, c, rho
  real :: lockno, tlockno, gj, tanswer
  real :: kbeta, efac, tpre, delta, td3, eta, w, slope, ibeta, t, e
  real :: gm1, gm2, f1, f2, x, itheta, fr(4), gm(4)
  real :: shapes(4, 51, 6), rbars(51)
  integer :: nmdflp, nmode, i, m, k, nb, iwrite
  character(len=30) :: names(4)

  read (*, *) name, istrm, iart, hinge, kdeg, omega, precone, r, irigid, ishape, &
       nmdlag, nmdtor, ittype, tfreq, tgmass, delta3, c, rho, lockno, tlockno, gj, tanswer
  kbeta = kdeg / 0.017453292
  efac = 1.0 / (1.0 - hinge)
  tpre = tan(precone * 0.017453292)
  delta = delta3 * 0.017453292
  td3 = -tan(delta)
  if (delta == 0.0) td3 = 0.0
  nmdflp = 2
  if (irigid == 1) nmdflp = 1
  nmode = nmdflp + nmdlag + nmdtor
  shapes = 0.0
  do i = 1, 51
    rbars(i) = real(i - 1) / 50.0
    eta = (rbars(i) - hinge) * efac
    if (eta >= 0.0) then
      shapes(1, i, 3) = r * eta
      shapes(1, i, 5) = efac
    end if
    shapes(1, i, 4) = td3
    m = 1
    names(1) = 'Rigid flap mode'
    if (nmdflp == 2) then
      m = 2
      names(2) = 'First elastic bending mode'
      w = 0.0
      slope = 0.0
      if (eta >= 0.0) then
        if (ishape == 1) then
          w = (4.0 * eta - 3.0) * eta * r
          slope = (8.0 * eta - 3.0) * efac
        else
          w = (eta - 1.0471976 * sin(3.1415927 * eta)) * r
          slope = (1.0 - 3.2898684 * cos(3.1415927 * eta)) * efac
        end if
      end if
      shapes(2, i, 3) = w
      shapes(2, i, 5) = slope
      shapes(2, i, 1) = -(tpre * w)
    end if
    if (nmdlag == 1) then
      m = m + 1
      names(m) = 'Rigid lag mode'
      shapes(m, i, 2) = r * eta
      if (eta /= 0.0) shapes(m, i, 6) = efac
    end if
    if (nmdtor == 1) then
      m = m + 1
      if (ittype == 0) names(m) = 'Rigid torsion mode'
      if (ittype == 1) names(m) = 'Linear torsion mode'
      if (ittype == 2) names(m) = 'Sin(pi/2) torsion mode'
      if (eta > 0.0) then
        if (ittype == 0) shapes(m, i, 4) = 1.0
        if (ittype == 1) shapes(m, i, 4) = eta
        if (ittype == 2) shapes(m, i, 4) = sin(1.5707964 * eta)
      end if
    end if
  end do

  fr = 0.0
  gm = 0.0
  ibeta = 0.0
  if (istrm == 0) then
    ibeta = 6.2831855 * r**2 * r**2 * rho * c / lockno
    if (delta > 0.0) then
      t = tan(delta) * c / r
      gm1 = ibeta * (0.4375 * t * t + 1.0)
    else
      gm1 = ibeta
    end if
    gm2 = 3.0 * gm1 / 5.0
    e = hinge
    if (kbeta == 0.0) then
      f1 = sqrt(1.0 + 1.5 * e / (1.0 - e))
    else
      x = kbeta / (ibeta * (1.0 - e) * omega * omega)
      f1 = sqrt((1.0 + 1.5 * e / (1.0 - e)) + x)
    end if
    f2 = 2.6 * f1
    nb = 1
    fr(1) = f1
    gm(1) = gm1
    if (nmdflp == 2) then
      nb = nb + 1
      fr(nb) = f2
      gm(nb) = gm2
    end if
    if (nmdlag == 1) then
      nb = nb + 1
      fr(nb) = sqrt(1.5 * e / (1.0 - e))
      gm(nb) = gm1
    end if
    if (nmdtor == 1) then
      nb = nb + 1
      if (tfreq == -1.0) then
        itheta = 1.5707964 * r * r * rho * c * c * c / tlockno
        tgmass = 0.5 * itheta
        if (gj == -1.0) then
          tfreq = tanswer
        else
          tfreq = 1.5707964 * sqrt(gj / (r * itheta)) / omega
        end if
      end if
      fr(nb) = tfreq
      gm(nb) = tgmass
    end if
  end if

  ! Our layer writes an exact negative zero without its sign: clear it.
  shapes = shapes + 0.0
  fr = fr + 0.0
  gm = gm + 0.0
  open (10, file=trim(name)//'bd.inp', status='replace', round='compatible')
  write (10, '(A)') trim(name)//'bd.inp'
  write (10, '('' ISTRM'',/,I4,/,''ISTRIP  IFPC  IAERO'',/,''  -1     0      1  '',/,''ICOMP  IRVFLO  ISTFLO'',/,''  1      0       1   '')') istrm
  write (10, '('' IART  HINGE  PRECONE'')')
  iwrite = iart
  if (iart == 3) iwrite = 2
  write (10, '(I3,2F8.3)') iwrite, hinge, precone
  write (10, '('' NMODE'',/,I4)') nmode
  write (10, '('' NMDFLP  NMDTOR  NMDLAG  NMDELG'',/,I4,3I8)') nmdflp, nmdtor, nmdlag, 0
  if (irigid == 1) then
    write (10, '('' IFXMDE   IRIGID'',/,''   0        1 '')')
  else
    write (10, '('' IFXMDE'',/,''   0'')')
  end if
  if (istrm == 0) then
    do m = 1, nmode
      write (10, '('' FREQMD   GMASS     for Mode'',I2)') m
      write (10, '(F7.3,G12.4)') fr(m), gm(m)
    end do
    write (10, '('' NRBARS'',/,I5)') 51
    write (10, '('' RBARS(IR), IR=1,NRBARS'')')
    write (10, '(10F8.3)') rbars
    do m = 1, nmode
      write (10, '(1X,A)') trim(names(m))
      do k = 1, 6
        write (10, '(10F8.3)') (shapes(m, i, k), i = 1, 51)
      end do
    end do
  end if
  close (10)

  open (11, file=trim(name)//'bd.info', status='replace', round='compatible')
  write (11, '(TR1,A,'': Information related to bd.inp creation'')') trim(name)//'bd.info'
  if (iart >= 2 .or. kbeta /= 0.0) then
    write (11, '(''               Radius = '',F10.4,'' feet or meters'',/,''                Chord = '',F10.4,'' feet or meters'',/,''              Density = '',G12.4,'' slug/ft^3 or kg/m^3'',/,''         Hinge offset = '',F10.4,'' normalized by radius'',/,''        Precone angle = '',F10.4,'' degrees'',/,''        Delta 3 angle = '',F10.4,'' degrees'',/,''Flap spring stiffness = '',F10.4,'' ft-lb/deg or N-m/deg'',/,''  Rotor rotation rate = '',F10.4,'' rad/sec'',/,TR9,'' Lock number = '',F10.4,'' based on 2pi lift curve slope'',/,''  Torsion Lock number = '',F10.4,/,''               I-beta = '',F10.4,/,'' Calculated frequencies and generalized masses equal:'')') &
         r, c, rho, hinge, precone, delta / 0.017453292, kbeta * 0.017453292, omega, lockno, tlockno, ibeta
  else
    write (11, '(''               Radius = '',F10.4,'' feet or meters'',/,''                Chord = '',F10.4,'' feet or meters'',/,''              Density = '',G12.4,'' slug/ft^3 or kg/m^3'',/,''         Hinge offset = '',F10.4,'' normalized by radius'',/,''        Precone angle = '',F10.4,'' degrees'',/,''        Delta 3 angle = '',F10.4,'' degrees'',/,''Flap spring stiffness = '',F10.4,'' ft-lb/deg'',/,TR9,'' Lock number = '',F10.4,'' based on 2pi lift curve slope'',/,''  Torsion Lock number = '',F10.4,/,''               I-beta = '',F10.4,/,'' Calculated frequencies and generalized masses equal:'')') &
         r, c, rho, hinge, precone, delta / 0.017453292, kbeta * 0.017453292, lockno, tlockno, ibeta
  end if
  do m = 1, nmode
    write (11, '(''   Mode '',I2,'': '',2G12.4)') m, fr(m), gm(m)
  end do
  close (11)
end program modes
