! Expected scan grids for the tests: the same single-precision arithmetic in
! the same order, written under the same layouts. Ties round away from
! zero; an exact negative zero is written unsigned (+0.0 added).
!   gfortran -O0 planescan.f90 -o oracle && ./oracle < answers
program planescan_oracle
  implicit none
  integer :: n, g, i, j
  integer :: nx(100), ny(100), isw(100)
  real :: a1, a2, b1, b2, c, da, db, a, b
  open (10, file='grid', round='compatible')
  read (*, *) n
  write (10, '(4I10)') n
  do g = 1, n
    read (*, *) nx(g), ny(g)
    isw(g) = 0
    if (nx(g) < 0) then
      nx(g) = -nx(g)
      isw(g) = 1
    else if (ny(g) < 0) then
      ny(g) = -ny(g)
      isw(g) = 2
    end if
    write (10, '(4I10)') nx(g), ny(g)
  end do
  do g = 1, n
    read (*, *) a1, a2, b1, b2, c
    da = 0.0
    db = 0.0
    if (nx(g) > 1) da = (a2 - a1)/real(nx(g) - 1)
    if (ny(g) > 1) db = (b2 - b1)/real(ny(g) - 1)
    do i = 1, nx(g)
      a = a1 + real(i - 1)*da + 0.0
      do j = 1, ny(g)
        b = b1 + real(j - 1)*db + 0.0
        if (isw(g) == 0) write (10, '(3F15.5)') a, b, c + 0.0
        if (isw(g) == 1) write (10, '(3F15.5)') c + 0.0, b, a
        if (isw(g) == 2) write (10, '(3F15.5)') a, c + 0.0, b
      end do
    end do
  end do
  close (10)
end program
