! Expected files for bladegen's tests: the chord and twist laws computed in
! REAL*4 in the same order, written under the same layouts.
! Reads from standard input one line of answers:
!   NAME KBGEOM NSEG RADIUS CUTOUT KCH METHOD A B RBS PWR KTW T TOC NSPAN
! (A, B: root and tip chord for method 1, mean chord and taper for method
! 2, the chord in A for KCH = 0; T: total twist for KTW = 0, else pitch).
! Writes the file NAME and the plotting lines to NAME.plot.
program bladegen_oracle
  implicit none
  character(len=72) :: fname
  integer :: kbgeom, nseg, kch, method, ktw, nspan, k
  real :: radius, cutout, a, b, rbs, pwr, t, toc
  real :: croot, ctip, cmean, taper, sl, rbar, cavg, s, t75, twrd, d
  real :: chord(1000), dtwist(1000), twprop(1001), zero(1001), toca(1001)
  integer :: izero(1000)
  read(*,*) fname, kbgeom, nseg, radius, cutout, kch, method, a, b, rbs, pwr, ktw, t, toc, nspan
  croot = a
  ctip = b
  if (kch /= 0 .and. method == 2) then
    cmean = a
    taper = b
    croot = 2.0*cmean/(taper + 1.0)
    ctip = taper*croot
  end if
  sl = (radius - cutout)/real(nseg)
  do k = 0, nseg
    rbar = (cutout + real(k)*sl)/radius
    chord(k+1) = croot
    if (kch /= 0 .and. rbs < 1.0) then
      if (rbar > rbs) chord(k+1) = croot - (croot - ctip)*((rbar - rbs)/(1.0 - rbs))**pwr
    end if
  end do
  if (kch /= 0 .and. method == 2) then
    s = 0.5*(chord(1) + chord(nseg+1))
    do k = 2, nseg
      s = s + chord(k)
    end do
    cavg = s*sl/(radius - cutout)
    s = cmean/cavg
    do k = 1, nseg+1
      chord(k) = chord(k)*s
    end do
  end if
  s = 0.5*(chord(1) + chord(nseg+1))
  do k = 2, nseg
    s = s + chord(k)
  end do
  cavg = s/real(nseg)
  if (ktw == 0) then
    twrd = cutout*(t/radius) - 0.75*t
    d = (t/radius)*(radius - cutout)/real(nseg)
    dtwist(1:nseg) = d
  else
    t75 = atan(t/4.712389)*57.295776
    twprop(1) = atan(t/(cutout*6.2831855/radius))*57.295776 - t75
    do k = 1, nseg
      twprop(k+1) = atan(t/(6.2831855*(cutout + real(k)*sl)/radius))*57.295776 - t75
      dtwist(k) = twprop(k+1) - twprop(k)
    end do
    twrd = twprop(1)
  end if
  zero = 0.0
  izero = 0
  toca = toc
  open(10, file=trim(fname), status='replace', round='compatible')
  write(10, '(A)') trim(fname)
  write(10, "('KBGEOM',/,I3,/,'NSEG',/,I3,/,'CUTOUT',/,G12.4,/,'SL(ISEG)',/,30G12.4)") kbgeom, nseg, cutout, (sl, k=1,nseg)
  write(10, "('CHORD(ISEG)',/,31G12.4)") chord(1:nseg+1)
  write(10, "('ELOFSG(ISEG) - (elastic axis offset)',/,31G12.4)") zero(1:nseg+1)
  write(10, "('SWEEPD(ISEG)',/,30G12.4)") zero(1:nseg)
  write(10, "('TWRD (Blade root twist at zero collective in degrees)',/,G12.4,/,'TWSTGD(ISEG)',/,30G12.4)") twrd, dtwist(1:nseg)
  write(10, "('ANHD(ISEG)',/,30G12.4)") zero(1:nseg)
  write(10, "('THIKND(ISEG)',/,31G12.4)") toca(1:nseg+1)
  write(10, "('KFLAP(ISEG)',/,30I3)") izero(1:nseg)
  write(10, "('FLAPND(ISEG)',/,30F7.4)") zero(1:nseg)
  write(10, "('FLHNGE(ISEG)',/,30F7.4)") zero(1:nseg)
  write(10, "('FLDEFL(ISEG)',/,30F7.3)") zero(1:nseg)
  write(10, "('NCAM',/,' 0',/,'NCHORD  NSPAN  ICOS',/,'  1     ',I3,'    0')") nspan
  close(10)
  open(11, file=trim(fname)//'.plot', status='replace', round='compatible')
  if (ktw == 1) then
    do k = 0, nseg
      write(11, '(2F10.5)') (cutout + real(k)*sl)/radius, twprop(k+1)
    end do
  end if
  if (kch > 0) then
    do k = 0, nseg
      write(11, '(2F10.5)') (real(k)*(radius - cutout)/real(nseg) + cutout)/radius, chord(k+1)
    end do
    write(11, "(/,' The average chord is: ',F10.5)") cavg
  end if
  close(11)
end program
