! Independent single-precision model of sectgen's files: reads a
! cross-section input file in list-directed form, applies the twist, the
! scaling and the unit conversion given on standard input, and writes the
! output file and its plot table, in REAL*4, in the order of the formulas.
! Standard input: input name, output name, itwist, washout, iscale,
! rratio, cratio, tratio, r2, iconvert.
program sections
  implicit none
  character(len=72) :: cmnt, fin, fout
  integer :: icode, n, i, itwist, iscale, iconv
  real :: w, rr, cr, tr, r2, t, a, b
  real, dimension(100) :: ri, twisti, mass, xi, xc, kp2, eizz, eixx, itheta, gj

  read (*, *) fin, fout, itwist, w, iscale, rr, cr, tr, r2, iconv
  open (11, file=fin, status='old')
  read (11, '(A)') cmnt
  read (11, *) icode
  read (11, *) n
  read (11, *) (ri(i), i = 1, n)
  read (11, *) (twisti(i), i = 1, n)
  read (11, *) (mass(i), i = 1, n)
  read (11, *) (xi(i), i = 1, n)
  read (11, *) (xc(i), i = 1, n)
  read (11, *) (kp2(i), i = 1, n)
  read (11, *) (eizz(i), i = 1, n)
  read (11, *) (eixx(i), i = 1, n)
  read (11, *) (itheta(i), i = 1, n)
  read (11, *) (gj(i), i = 1, n)
  close (11)

  if (itwist == 1) then
    do i = 1, n
      twisti(i) = (ri(i) - 0.75) * w
    end do
  end if
  if (iscale == 1) then
    t = tr * cr
    a = cr * t
    b = cr / rr
    do i = 1, n
      mass(i) = mass(i) * a
      xi(i) = xi(i) * b
      xc(i) = xc(i) * b
      eizz(i) = eizz(i) * ((t * t) * a)
      eixx(i) = eixx(i) * ((cr * a) * cr)
      itheta(i) = itheta(i) * (a * a)
      gj(i) = gj(i) * (a * a)
      if (mass(i) /= 0.0) kp2(i) = itheta(i) / mass(i) / r2 / r2
    end do
  end if
  do i = 1, n
    if (iconv == 1) then
      mass(i) = mass(i) * 47.88
      eizz(i) = eizz(i) * 0.4132
      eixx(i) = eixx(i) * 0.4132
      gj(i) = gj(i) * 0.4132
      itheta(i) = itheta(i) * 4.4482512
    else if (iconv == 2) then
      mass(i) = mass(i) / 47.88
      eizz(i) = eizz(i) / 0.4132
      eixx(i) = eixx(i) / 0.4132
      gj(i) = gj(i) / 0.4132
      itheta(i) = itheta(i) / 4.4482512
    end if
  end do
  ! Our layer writes an exact negative zero without its sign: clear it.
  do i = 1, n
    ri(i) = ri(i) + 0.0
    twisti(i) = twisti(i) + 0.0
    mass(i) = mass(i) + 0.0
    xi(i) = xi(i) + 0.0
    xc(i) = xc(i) + 0.0
    kp2(i) = kp2(i) + 0.0
    eizz(i) = eizz(i) + 0.0
    eixx(i) = eixx(i) + 0.0
    itheta(i) = itheta(i) + 0.0
    gj(i) = gj(i) + 0.0
  end do

  open (10, file=fout, status='replace', round='compatible')
  write (10, '(A)') cmnt
  write (10, '(I3)') icode
  write (10, '(20G12.4)') n
  write (10, '(20G12.4)') (ri(i), i = 1, n)
  write (10, '(20G12.4)') (twisti(i), i = 1, n)
  write (10, '(20G12.4)') (mass(i), i = 1, n)
  write (10, '(20G12.4)') (xi(i), i = 1, n)
  write (10, '(20G12.4)') (xc(i), i = 1, n)
  write (10, '(20G12.4)') (kp2(i), i = 1, n)
  write (10, '(20G12.4)') (eizz(i), i = 1, n)
  write (10, '(20G12.4)') (eixx(i), i = 1, n)
  write (10, '(20G12.4)') (itheta(i), i = 1, n)
  write (10, '(20G12.4)') (gj(i), i = 1, n)
  close (10)
  open (12, file=trim(fout)//'.dat', status='replace', round='compatible')
  write (12, '(''   RI         TWISTI       MASS        XI          XC'',TR7,''  KP2         EIZZ        EIXX        ITHETA      GJ'')')
  do i = 1, n
    write (12, '(20G12.4)') ri(i), twisti(i), mass(i), xi(i), xc(i), kp2(i), eizz(i), eixx(i), itheta(i), gj(i)
  end do
  close (12)
end program sections
