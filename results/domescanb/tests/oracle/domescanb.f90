! Expected ring grids and listings for the tests: the same single-precision
! arithmetic in the same order, written under the same layouts. Ties round
! away from zero; an exact negative zero is written unsigned (+0.0 added).
!   gfortran -O0 domescanb.f90 -o oracle && printf 'R\nDAZ\nDDEC\n' | ./oracle
program domescanb_oracle
  implicit none
  real :: r, daz, ddec, d, az, x, y, z
  integer :: na, nd, i, j, n
  read (*, *) r
  read (*, *) daz
  read (*, *) ddec
  na = int(360.0/daz + 0.5) + 1
  nd = int(90.0/ddec + 0.5) + 1
  open (10, file='hemiscan.inp', round='compatible')
  open (11, file='hemiscan2.inp', round='compatible')
  write (10, '(''   1'',/,2I4)') na, nd
  write (11, '(''   1'',/,2I4)') na, nd
  n = 0
  do i = 1, nd
    d = (real(i-1)*ddec - 90.0)*0.017453292
    do j = 1, na
      az = real(j-1)*(daz*0.017453292)
      x = r*sin(d)*cos(az) + 0.0
      y = r*sin(d)*sin(az) + 0.0
      z = r*cos(d) + 0.0
      n = n + 1
      write (10, '(3F15.5)') x, y, z
      write (11, '(I3,5F15.2)') n, x, y, z, az*180.0/3.1415927 + 0.0, d*180.0/3.1415927 + 0.0
    end do
  end do
  close (10)
  close (11)
end program
