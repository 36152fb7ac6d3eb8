! Expected files for bladeform's tests: the station table read by
! list-directed reads, thinned, converted and turned into segments in
! double precision in the same order, written under the same layouts. The
! checks are not repeated here: the tables given to it pass them.
! Standard input, one line (texts quoted):
!   FINP FOUT IFMT KTHK KBG KCONV XCONV CCONV TCONV TW75 KWING KCENT
! Writes FOUT and the station lines of the screen to FOUT.scr.
program bladeform_oracle
  implicit none
  character(len=200) :: finp, fout
  character(len=1000) :: cmnt
  character(len=1) :: kthk, kconv, kwing, kcent
  integer :: ifmt, kbg, nlines, nskip, nfirst, nst, k, i, j, n, ncol, nseg, mid, nspan
  logical :: chd, tc, conv
  double precision :: xconv, cconv, tconv, tw75, xtip, rlast, area, v(9), p(6), dummy
  double precision :: xq, yq, zq, dy, dz, rt, x, xqr(3)
  double precision :: r(101), rbar(101), le(101), te(101), chord(101), drop(101), twist(101), qtr(101), tdc(101)
  double precision :: sl(100), twstgd(100), sweepd(100), anhd(100), zero(101)
  double precision, parameter :: rtd = 180d0/dble(3.1415927)
  double precision, parameter :: tiny = dble(1.0e-7)
  read(*,*) finp, fout, ifmt, kthk, kbg, kconv, xconv, cconv, tconv, tw75, kwing, kcent
  chd = ifmt == 6
  if (ifmt == 6) ifmt = 1
  tc = kthk == 'y' .or. kthk == 'Y'
  conv = kconv == 'y' .or. kconv == 'Y'
  if (ifmt == 2) kbg = 0
  open(10, file=trim(finp), status='old')
  read(10, '(A)') cmnt
  nlines = 0
  do
    read(10, '(A)', end=10) cmnt
    nlines = nlines + 1
  end do
10 continue
  nskip = 0
  if (nlines > 0) nskip = (nlines + 50)/51 - 1
  nfirst = 1
  if (nskip > 0) then
    nfirst = mod(nlines, nskip + 1)
    if (nfirst == 0) nfirst = nskip + 1
  end if
  rewind(10)
  read(10, '(A)') cmnt
  ncol = 0
  if (ifmt == 4) then
    read(10, '(A)') cmnt
    ncol = count_values(cmnt)
    backspace(10)
    do
      read(10, *, end=20) p
      xtip = 0.75d0*p(1) + 0.25d0*p(4)
    end do
20  rewind(10)
    read(10, '(A)') cmnt
  else if (ifmt == 5) then
    do
      read(10, *, end=30) dummy
      rlast = dummy
    end do
30  rewind(10)
    read(10, '(A)') cmnt
  end if
  n = 7
  if (ifmt == 2) n = 4
  if (ifmt == 2 .and. tc) n = 5
  if (ifmt == 3) n = 8
  if (ifmt == 4) n = ncol
  if (ifmt == 5) n = 9
  open(12, file=trim(fout)//'.scr', status='replace', round='compatible')
  do k = 1, nfirst - 1
    read(10, *, end=40) dummy
  end do
  nst = 0
  area = 0d0
  do
    read(10, *, end=40) v(1:n)
    nst = nst + 1
    i = nst
    tdc(i) = 0d0
    select case (ifmt)
    case (1)
      r(i) = v(1); rbar(i) = v(2); le(i) = v(3); te(i) = v(4); chord(i) = v(5); drop(i) = v(6); twist(i) = v(7)
      if (chd) chord(i) = te(i) - le(i)
      qtr(i) = 0.75d0*le(i) + 0.25d0*te(i)
    case (2)
      r(i) = v(1); rbar(i) = v(2); chord(i) = v(3); twist(i) = v(4)
      if (tc) tdc(i) = v(5)
      le(i) = -0.25d0*chord(i)
      te(i) = 0.75d0*chord(i)
      drop(i) = 0d0
      qtr(i) = 0d0
    case (3)
      r(i) = v(1); rbar(i) = v(2); le(i) = v(3); te(i) = v(4); chord(i) = v(5); drop(i) = v(6); twist(i) = v(7)
      tdc(i) = v(8)
      qtr(i) = 0.75d0*le(i) + 0.25d0*te(i)
    case (4)
      xq = 0.75d0*v(1) + 0.25d0*v(4)
      yq = 0.75d0*v(2) + 0.25d0*v(5)
      zq = 0.75d0*v(3) + 0.25d0*v(6)
      r(i) = xq
      rbar(i) = xq/xtip
      qtr(i) = yq
      drop(i) = zq
      dy = v(5) - v(2)
      dz = v(6) - v(3)
      chord(i) = sqrt(dy*dy + dz*dz)
      le(i) = yq - 0.25d0*chord(i)
      te(i) = yq + 0.75d0*chord(i)
      if (dy == 0d0) then
        twist(i) = 90d0
      else
        twist(i) = atan(dz/dy)*rtd
      end if
      if (n == 7) tdc(i) = v(7)
    case (5)
      rbar(i) = v(2); chord(i) = v(6); drop(i) = v(7); twist(i) = v(8); tdc(i) = v(9)
      le(i) = -v(3)
      te(i) = -v(4)
      qtr(i) = le(i) + 0.25d0*chord(i)
      r(i) = rbar(i)*rlast
    end select
    if (conv) then
      r(i) = r(i)*xconv
      drop(i) = drop(i)*xconv
      le(i) = le(i)*cconv
      te(i) = te(i)*cconv
      chord(i) = chord(i)*cconv
      qtr(i) = qtr(i)*cconv
      twist(i) = tw75 + (twist(i) - tw75)*tconv
    end if
    write(12, '(TR1,9F12.5)') r(i), rbar(i), le(i), te(i), chord(i), drop(i), twist(i), qtr(i), tdc(i)
    if (i > 1) area = area + 0.5d0*(chord(i) + chord(i-1))*(r(i) - r(i-1))
    do k = 1, nskip
      read(10, *, end=40) dummy
    end do
  end do
40 continue
  write(12, "(/,' Average chord = ',F10.5)") area/(r(nst) - r(1))
  if (nskip >= 1) write(12, "(/,'??? There are ',I3,' lines in your input file ???',/," // &
      "'??? Maximum segments in TORVA VERSION 6 is NSEG=50 ???',/," // &
      "'??? Therefore, bladeform has skipped every ',I2,' lines',' starting at line ',I2,' ???',/," // &
      "'??? This yields ',I2,' segments ???',/)") nlines, nskip, nfirst, nst - 1
  if (kwing == 'y') then
    n = nst
    rt = r(n)
    do k = n, 1, -1
      call copy(n - 1 + k, k)
      r(n - 1 + k) = r(k) + rt
    end do
    do j = 1, n - 1
      call copy(j, 2*n - j)
      r(j) = 2d0*rt - r(2*n - j)
    end do
    nst = 2*n - 1
    do i = 1, nst
      rbar(i) = r(i)/(2d0*rt)
    end do
  end if
  xqr = (/ r(1), qtr(1), drop(1) /)
  if (kwing == 'y' .and. kcent == 'y') then
    mid = (nst + 1)/2
    xqr = (/ -(r(mid) - r(1)), -(qtr(mid) - qtr(1)), -(drop(mid) - drop(1)) /)
  end if
  nseg = nst - 1
  do i = 1, nseg
    sl(i) = r(i+1) - r(i)
    twstgd(i) = twist(i+1) - twist(i)
    sweepd(i) = atan2(qtr(i+1) - qtr(i), sl(i))*rtd
    if (abs(sweepd(i)) < tiny) sweepd(i) = 0d0
    anhd(i) = atan2(drop(i+1) - drop(i), sl(i))*rtd
    if (abs(anhd(i)) < tiny) anhd(i) = 0d0
  end do
  x = 6d0*nseg
  do i = 1, nseg
    if (r(nst)/sl(i) > x) x = r(nst)/sl(i)
  end do
  nspan = min(int(x), 100)
  zero = 0d0
  open(11, file=trim(fout), status='replace', round='compatible')
  write(11, "(A,': TORVA Blade Geometry Input File made from ',A)") trim(fout), trim(finp)
  write(11, "('KBGEOM',/,I3)") kbg
  write(11, "('NSEG',/,I3)") nseg
  write(11, "('CUTOUT',/,3F14.6)") xqr
  write(11, "('SL(ISEG)')")
  write(11, "(5F14.6)") sl(1:nseg)
  write(11, "('CHORD(ISEG)')")
  write(11, "(5F14.6)") chord(1:nst)
  write(11, "('ELOFSG(ISEG) - (elastic axis offset)')")
  write(11, "(5F14.6)") zero(1:nst)
  write(11, "('SWEEPD(ISEG)')")
  write(11, "(5F14.6)") sweepd(1:nseg)
  write(11, "('TWRD (Blade root twist at zero collective in degrees)',/,F14.6)") twist(1)
  write(11, "('TWSTGD(ISEG)')")
  write(11, "(5F14.6)") twstgd(1:nseg)
  write(11, "('ANHD(ISEG)')")
  write(11, "(5F14.6)") anhd(1:nseg)
  write(11, "('THIKND(ISEG)')")
  write(11, "(5F14.6)") tdc(1:nst)
  write(11, "('KFLAP(ISEG)',/,I3,'*0')") nseg
  write(11, "('FLAPND(ISEG)',/,I3,'*0.0')") nseg
  write(11, "('FLHNGE(ISEG)',/,I3,'*0.0')") nseg
  write(11, "('FLDEFL(ISEG)',/,I3,'*0.0')") nseg
  write(11, "('NCAM',/,' 0',/,'NCHORD  NSPAN  ICOS',/,'  1     ',I3,'     0')") nspan
contains
  subroutine copy(to, from)
    integer, intent(in) :: to, from
    le(to) = le(from); te(to) = te(from); chord(to) = chord(from); qtr(to) = qtr(from)
    drop(to) = drop(from); twist(to) = twist(from); tdc(to) = tdc(from)
  end subroutine
  integer function count_values(line)
    character(len=*), intent(in) :: line
    integer :: q
    logical :: sep
    count_values = 0
    sep = .true.
    do q = 1, len(line)
      if (line(q:q) /= ' ' .and. line(q:q) /= ',') then
        if (sep) count_values = count_values + 1
        sep = .false.
      else
        sep = .true.
      end if
    end do
  end function
end program
