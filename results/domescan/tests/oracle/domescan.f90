! Expected hemisphere grids for the tests: the same single-precision
! arithmetic in the same order, written under the same layouts. Ties round
! away from zero; an exact negative zero is written unsigned (+0.0 added).
!   gfortran -O0 domescan.f90 -o oracle && printf 'R\nDAZ\nDDEC\n' | ./oracle
program domescan_oracle
  implicit none
  real :: r, daz, ddec, a, b
  integer :: na, nd, i, j
  read (*, *) r
  read (*, *) daz
  read (*, *) ddec
  na = int(180.0/daz + 0.5)
  nd = int(180.0/ddec + 1.5)
  open (10, file='hemiscan.inp', round='compatible')
  write (10, '(''   1'',/,2I4)') na, nd
  do i = 1, na
    a = (real(i-1)*daz - 180.0)*0.017453292
    do j = 1, nd
      b = (real(j-1)*ddec - 90.0)*0.017453292
      write (10, '(3F15.5)') r*cos(a)*sin(b) + 0.0, r*sin(a)*sin(b) + 0.0, r*cos(b) + 0.0
    end do
  end do
  close (10)
end program
