! The same averaging as thrustmean, written the way a Fortran program
! would write it: list-directed reads of the history into (NMAX, rotors)
! tables, each window summed afresh in ascending step order, the same
! tables and summary line. Used beside thrustmean by
! scripts/bench-thrustmean.sh, and to compute the expected files of the
! tests (ROUND='COMPATIBLE': ties away from zero, as the suite writes).
program twin
  implicit none
  integer, parameter :: nmax = 5000, mrot = 9
  real :: ct(nmax, mrot), cqi(nmax, mrot), cqp(nmax, mrot), cqt(nmax, mrot)
  real :: coll(nmax, mrot), cone(nmax, mrot), a1s(nmax, mrot), b1s(nmax, mrot)
  real :: ctall(nmax), cqiall(nmax), cqpall(nmax), cqtall(nmax)
  real :: ctav(mrot), cqiav(mrot), cqpav(mrot), cqtav(mrot), collav(mrot), coneav(mrot)
  real :: a1sav(mrot), b1sav(mrot), cqtavold(mrot)
  real :: ctallav, cqiallav, cqpallav, cqtallav, cqtallavold, fm, fmav, stepch, winch, p
  real :: v(10)
  integer :: nrotor, nstep, nrev, n, k, i, j, ntot
  character(len=16) :: fname

  write (*, *) ' '
  write (*, *) ' THRUSTMEAN (5-20-21): '
  write (*, '(A,$)') ' Enter number of rotors: '
  read (*, *) nrotor
  write (*, '(A,$)') ' Enter number of steps for average: '
  read (*, *) nstep
  write (*, '(A,$)') ' Output every NREV revs (enter 1 for every rev): '
  read (*, *) nrev

  open (2, file='fort.2', status='unknown')
  do i = 0, nrotor
    write (fname, '(A,I0)') 'fort.', 30 + i
    open (30 + i, file=fname, status='replace', round='compatible')
    write (fname, '(A,I0)') 'fort.', 40 + i
    open (40 + i, file=fname, status='replace', round='compatible')
    write (fname, '(A,I0)') 'fort.', 70 + i
    open (70 + i, file=fname, status='replace', round='compatible')
    write (30 + i, 100) nstep
    write (40 + i, 101) nstep
    write (70 + i, 102) nstep
  end do
100 format(' NREV    CTAV      CQ    %change','   CQAV   %change   FM     FMAV over ',I3,' steps')
101 format(' NREV    CT       CQI       CQP       CQT     %change ',' FMAV   COLL    COLLAV  averages are over ',I3,' steps')
102 format(' NREV    CT      COLL    COLLAV   CONE    CONEAV  A1S','     A1SAV   B1S     B1SAV  averages over ',I3,' steps')

  ctall = 0.0
  cqiall = 0.0
  cqpall = 0.0
  cqtall = 0.0
  n = 0
  do
    n = n + 1
    do k = 1, nrotor
      v = 0.0
      read (2, *, end=10) v
      if (n <= nmax) then
        ct(n, k) = v(1)
        cqi(n, k) = v(2)
        cqp(n, k) = v(3)
        cqt(n, k) = v(4)
        coll(n, k) = v(5)
        cone(n, k) = v(6)
        a1s(n, k) = v(9)
        b1s(n, k) = v(10)
        ctall(n) = ctall(n) + v(1)
        cqiall(n) = cqiall(n) + v(2)
        cqpall(n) = cqpall(n) + v(3)
        cqtall(n) = cqtall(n) + v(4)
      end if
    end do
  end do
10 ntot = n - 1

  if (ntot > nmax) then
    write (*, *) ' Total iterations = ', ntot
    write (*, *) ' Max in thrustmean is ', nmax
    write (*, *) ' Increase NMAX in thrustmean: '
    stop 1
  end if
  if (ntot - nstep + 1 < 1) then
    write (*, *) '??? You are trying to average over too many revs ???'
    write (*, *) '???     Total number of revolutions in file = ', ntot
    write (*, *) '???  Number of revs for averages requested  = ', nstep
    stop 1
  end if

  cqtavold = 0.0
  cqtallavold = 0.0
  do n = nstep, ntot
    do k = 1, nrotor
      ctav(k) = 0.0
      cqiav(k) = 0.0
      cqpav(k) = 0.0
      cqtav(k) = 0.0
      collav(k) = 0.0
      coneav(k) = 0.0
      a1sav(k) = 0.0
      b1sav(k) = 0.0
      do j = n - nstep + 1, n
        ctav(k) = ctav(k) + ct(j, k)
        cqiav(k) = cqiav(k) + cqi(j, k)
        cqpav(k) = cqpav(k) + cqp(j, k)
        cqtav(k) = cqtav(k) + cqt(j, k)
        collav(k) = collav(k) + coll(j, k)
        coneav(k) = coneav(k) + cone(j, k)
        a1sav(k) = a1sav(k) + a1s(j, k)
        b1sav(k) = b1sav(k) + b1s(j, k)
      end do
      ctav(k) = ctav(k) / real(nstep)
      cqiav(k) = cqiav(k) / real(nstep)
      cqpav(k) = cqpav(k) / real(nstep)
      cqtav(k) = cqtav(k) / real(nstep)
      collav(k) = collav(k) / real(nstep)
      coneav(k) = coneav(k) / real(nstep)
      a1sav(k) = a1sav(k) / real(nstep)
      b1sav(k) = b1sav(k) / real(nstep)
      stepch = 0.0
      if (n > 1) then
        p = cqt(n - 1, k)
        if (p == 0.0) then
          stepch = 99.9
        else
          stepch = (cqt(n, k) - p) * 100.0 / p
        end if
      end if
      p = cqtavold(k)
      if (p == 0.0) then
        winch = 99.9
      else
        winch = (cqtav(k) - p) * 100.0 / p
      end if
      cqtavold(k) = cqtav(k)
      if (abs(stepch) > 99.0) stepch = sign(99.9, stepch)
      if (abs(winch) > 99.0) winch = sign(99.9, winch)
      fm = 0.0
      if (ct(n, k) > 0.0) fm = sqrt(ct(n, k)) * 0.7071 * ct(n, k) / cqt(n, k)
      fmav = 0.0
      if (ctav(k) > 0.0) fmav = sqrt(ctav(k)) * 0.7071 * ctav(k) / cqtav(k)
      if (mod(n, nrev) == 0) then
        write (30 + k, 200) n, ctav(k), cqt(n, k), stepch, cqtav(k), winch, fm, fmav
        write (40 + k, 201) n, ctav(k), cqiav(k), cqpav(k), cqtav(k), winch, fmav, coll(n, k), collav(k)
        write (70 + k, 202) n, ctav(k), coll(n, k), collav(k), cone(n, k), coneav(k), a1s(n, k), a1sav(k), &
          b1s(n, k), b1sav(k)
      end if
    end do

    ctallav = 0.0
    cqiallav = 0.0
    cqpallav = 0.0
    cqtallav = 0.0
    do j = n - nstep + 1, n
      ctallav = ctallav + ctall(j)
      cqiallav = cqiallav + cqiall(j)
      cqpallav = cqpallav + cqpall(j)
      cqtallav = cqtallav + cqtall(j)
    end do
    ctallav = ctallav / real(nstep)
    cqiallav = cqiallav / real(nstep)
    cqpallav = cqpallav / real(nstep)
    cqtallav = cqtallav / real(nstep)
    stepch = 0.0
    if (n > 1) then
      p = cqtall(n - 1)
      if (p == 0.0) then
        stepch = 99.9
      else
        stepch = (cqtall(n) - p) * 100.0 / p
      end if
    end if
    p = cqtallavold
    if (p == 0.0) then
      winch = 99.9
    else
      winch = (cqtallav - p) * 100.0 / p
    end if
    cqtallavold = cqtallav
    if (abs(stepch) > 99.0) stepch = sign(99.9, stepch)
    if (abs(winch) > 99.0) winch = sign(99.9, winch)
    fm = 0.0
    if (ctall(n) > 0.0) fm = sqrt(ctall(n)) * 0.7071 * ctall(n) / cqtall(n)
    fmav = 0.0
    if (ctallav > 0.0) fmav = sqrt(ctallav) * 0.7071 * ctallav / cqtallav
    if (mod(n, nrev) == 0) then
      write (30, 200) n, ctallav, cqtall(n), stepch, cqtallav, winch, fm, fmav
      write (40, 201) n, ctallav, cqiallav, cqpallav, cqtallav, winch, fmav, coll(n, 1), collav(1)
      write (70, 202) n, ctallav, coll(n, 1), collav(1), cone(n, 1), coneav(1), a1s(n, 1), a1sav(1), &
        b1s(n, 1), b1sav(1)
    end if
  end do
200 format(I4,F10.5,F10.6,F7.2,F10.6,F7.2,2(TR2,F6.3))
201 format(I4,F10.5,3F10.6,F8.3,3F8.3)
202 format(I4,F10.5,8F8.2)

  open (8, file='fort.8', status='unknown', position='append', round='compatible')
  write (8, 203) collav(1), ctallav, cqiallav, cqpallav, cqtallav, fmav
203 format(F8.3,F10.5,3F10.6,F8.3)
end program twin
