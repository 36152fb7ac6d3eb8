! Expected station tables for geomlist's tests: the blade file read by
! list-directed reads in the TORVA or PLENO order, the stations summed in
! REAL*4 in the same order, the table written under the same layouts.
! Standard input, one line: INPUT OUTPUT IFMT THICK MIRROR, where THICK
! and MIRROR are the answers' first characters (y or n).
program geomlist_oracle
  implicit none
  character(len=200) :: finp, fout
  character(len=80) :: cmnt
  character(len=1) :: thick, mirror
  integer :: ifmt, nseg, kbgeom, i, k, j, n
  logical :: flag
  real :: cut, xqr(3), twrd, rtip
  real, allocatable :: sl(:), chord(:), skip(:), sweepd(:), twstgd(:), anhd(:), thicknd(:)
  real, allocatable :: r(:), rbar(:), le(:), te(:), twist(:), qy(:), qz(:), c(:), t(:)
  integer, allocatable :: kflap(:)
  read(*,*) finp, fout, ifmt, thick, mirror
  open(10, file=trim(finp), status='old')
  read(10, '(A)') cmnt
  read(10, '(A)') cmnt
  if (cmnt(1:6) == 'KBGEOM') then
    read(10,*) kbgeom
    read(10, '(A)') cmnt
  end if
  read(10,*) nseg
  n = nseg
  allocate(sl(n), chord(n+1), skip(n+1), sweepd(n), twstgd(n), anhd(n), thicknd(n+1), kflap(n))
  read(10, '(A)') cmnt
  read(10, '(A)') cmnt
  backspace(10)
  xqr = 0.0
  flag = count_values(cmnt) /= 1
  if (flag) then
    read(10,*) xqr
    cut = xqr(1)
  else
    read(10,*) cut
  end if
  read(10, '(A)') cmnt
  read(10,*) sl
  read(10, '(A)') cmnt
  read(10,*) chord
  thicknd = 0.0
  if (ifmt == 1) then
    read(10, '(A)') cmnt
    read(10,*) skip
    read(10, '(A)') cmnt
    read(10,*) sweepd
    read(10, '(A)') cmnt
    read(10,*) twrd
    read(10, '(A)') cmnt
    read(10,*) twstgd
    read(10, '(A)') cmnt
    read(10,*) anhd
    read(10, '(A)') cmnt
    read(10, '(A)') cmnt
    backspace(10)
    if (count_values(cmnt) == n+1 .or. thick == 'y') then
      read(10,*) thicknd
    else
      read(10,*) thicknd(1:n)
      thicknd(n+1) = thicknd(n)
    end if
    read(10, '(A)') cmnt
    read(10,*) kflap
  else
    read(10, '(A)') cmnt
    read(10,*) thicknd(1:n)
    read(10, '(A)') cmnt
    read(10,*) skip(1:n)
    read(10, '(A)') cmnt
    read(10,*) skip(1:n)
    read(10, '(A)') cmnt
    read(10,*) sweepd
    read(10, '(A)') cmnt
    read(10,*) twrd
    read(10, '(A)') cmnt
    read(10,*) twstgd
    read(10, '(A)') cmnt
    read(10,*) anhd
  end if
  allocate(r(2*n+1), rbar(2*n+1), le(2*n+1), te(2*n+1), twist(2*n+1), qy(2*n+1), qz(2*n+1), c(2*n+1), t(2*n+1))
  qy(1) = 0.0
  qz(1) = 0.0
  le(1) = -0.25*chord(1)
  te(1) = le(1) + chord(1)
  r(1) = cut
  twist(1) = twrd
  do i = 1, n
    qy(i+1) = qy(i) + sl(i)*tan(sweepd(i)*0.017453292)
    qz(i+1) = qz(i) + sl(i)*tan(anhd(i)*0.017453292)
    r(i+1) = r(i) + sl(i)
    twist(i+1) = twist(i) + twstgd(i)
    le(i+1) = qy(i+1) - 0.25*chord(i+1)
    te(i+1) = le(i+1) + chord(i+1)
  end do
  c(1:n+1) = chord
  t(1:n+1) = thicknd
  rtip = r(n+1)
  do i = 1, n+1
    rbar(i) = r(i)/rtip
    if (flag) then
      qy(i) = qy(i) + xqr(2)
      le(i) = le(i) + xqr(2)
      te(i) = te(i) + xqr(2)
      qz(i) = qz(i) + xqr(3)
    end if
  end do
  k = n+1
  if (mirror == 'y') then
    do i = n+1, 1, -1
      r(i+n) = r(i) + rtip
      le(i+n) = le(i); te(i+n) = te(i); c(i+n) = c(i); qz(i+n) = qz(i)
      twist(i+n) = twist(i); t(i+n) = t(i); qy(i+n) = qy(i)
    end do
    do j = 1, n
      i = 2*n+2-j
      r(j) = 2.0*rtip - r(i)
      le(j) = le(i); te(j) = te(i); c(j) = c(i); qz(j) = qz(i)
      twist(j) = twist(i); t(j) = t(i); qy(j) = qy(i)
    end do
    k = 2*n+1
    do i = 1, k
      rbar(i) = r(i)/(2.0*rtip)
    end do
  end if
  open(11, file=trim(fout), status='replace', round='compatible')
  write(11, "('    r         rbar      le        te       chord   ',' anhedral    twist    t/c       1/4chord')")
  do i = 1, k
    write(11, '(9F10.4)') r(i), rbar(i), le(i), te(i), c(i), qz(i), twist(i), t(i), qy(i)
  end do
contains
  integer function count_values(line)
    character(len=*), intent(in) :: line
    integer :: p, q, rep
    logical :: sep
    count_values = 0
    sep = .true.
    do p = 1, len(line)
      if (line(p:p) == '*') then
        q = p - 1
        do while (q > 0)
          if (line(q:q) == ' ' .or. line(q:q) == ',') exit
          q = q - 1
        end do
        read(line(q+1:p-1), *) rep
        count_values = count_values + rep - 1
      end if
      if (line(p:p) /= ' ' .and. line(p:p) /= ',') then
        if (sep) count_values = count_values + 1
        sep = .false.
      else
        sep = .true.
      end if
    end do
  end function
end program
