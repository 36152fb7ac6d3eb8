! The replaced trim lines of the tests' cases: CT accumulated in REAL*4
! from CTlow - Delta, the case loop's end test, and the trim line layout,
! ties rounded away from zero. Not built by CI:
!   gfortran trimlines.f90 && echo '0.005 0.008 0.001' | ./a.out
program trimlines
  implicit none
  real :: ctlow, cthigh, delta, ct
  integer :: kcase
  read (*, *) ctlow, cthigh, delta
  open (6, round='compatible')
  ct = ctlow - delta
  kcase = 0
  do
    ct = ct + delta
    if (ct > 0.5 * delta + cthigh) exit
    kcase = kcase + 1
    write (6, '(''  1  '',F7.2,F10.5)') ct * 1000.0, ct
  end do
end program trimlines
