! Expected contour point files and closing messages for the tests: the same
! single-precision arithmetic in the same order, written under the same
! layouts. Ties round away from zero; an exact negative zero is written
! unsigned (+0.0 added).
!   gfortran -O0 diskcontour.f90 -o oracle && echo ANSWER | ./oracle TABLE OUT CLOSING
! The first line's label is skipped as a word; the stations are read from
! the rest of the line.
program diskcontour_oracle
  implicit none
  character(len=2000) :: line, fname, oname, cname
  character(len=300) :: fmt
  real, allocatable :: rbar(:), psi(:), dat(:,:)
  integer :: nr, nrows, k, m, ios, i, answer, start
  logical :: inword
  real :: ang
  call get_command_argument(1, fname)
  call get_command_argument(2, oname)
  call get_command_argument(3, cname)
  open (10, file=fname, status='old')
  read (10, '(A)') line
  nr = -1
  inword = .false.
  start = 0
  do i = 1, len_trim(line)
    if (line(i:i) /= ' ' .and. .not. inword) then
      nr = nr + 1
      if (nr == 1) start = i
    end if
    inword = line(i:i) /= ' '
  end do
  allocate (rbar(nr + 1), psi(10000), dat(10000, nr + 1))
  read (line(start:), *) rbar(1:nr)
  nrows = 0
  do
    read (10, *, iostat=ios) psi(nrows + 1), dat(nrows + 1, 1:nr)
    if (ios /= 0) exit
    nrows = nrows + 1
  end do
  close (10)
  read (*, *) answer
  if (answer == 1) then
    nr = nr + 1
    rbar(nr) = 1.0
    dat(1:nrows, nr) = 0.0
  end if
  open (11, file=oname, round='compatible')
  write (11, '('' VARIABLES = "X","Y","Z","VAL"'',/,'' ZONE T="Rotor Data"'',/,'' I= '',I6,''  J= '',I6,''  F=POINT'')') &
    nr, nrows
  do k = 1, nrows
    ang = psi(k)*0.017453292
    do m = 1, nr
      write (11, '(4G15.7)') rbar(m)*cos(ang) + 0.0, rbar(m)*sin(ang) + 0.0, 0.0, dat(k, m) + 0.0
    end do
  end do
  close (11)
  open (12, file=cname, round='compatible')
  fmt = "(' A tekplot contour datafile has been successfully',' created.',/,'   The file was created from ',I4," // &
        "' equally spaced',' azimuth locations',/,'   and the following ',I3,' radial (r/R) locations',/,10(6G12.4,/))"
  write (12, fmt) &
    nrows - 1, nr, (rbar(m) + 0.0, m = 1, nr)
  close (12)
end program
