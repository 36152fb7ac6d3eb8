! Single-precision twin of filamscene, for the expected models of the
! tests. Reads the panel file "panels" and the options from standard input:
!   icol ilim cmin cmax iwake
! and writes the model on standard output.
! Build: gfortran -O0 -ffp-contract=off -o twin filamscene_twin.f90
! (the benchmark builds it with larger tables: maxp).
program twin
  implicit none
  integer, parameter :: maxp = 100
  integer :: icol, ilim, iwake, npnl, i, k, j, npair, ios, ir, ig, ib
  integer :: npts(maxp), ipair(2, maxp)
  real :: xyz(3, 4, maxp), xcolor(maxp), rtw(3, 2, maxp), vinf(3)
  real :: cmin, cmax, xmin, xmax, xcut, q, xl, d(3), t, r, g, b
  read (5, *) icol, ilim, cmin, cmax, iwake
  open (6, round='COMPATIBLE')
  open (14, file='panels', status='old')
  xmin = 999999.0
  xmax = -999999.0
  read (14, *) npnl
  do i = 1, npnl
    read (14, *) npts(i)
    if (npts(i) > 0) read (14, *) ((xyz(j, k, i), j = 1, 3), k = 1, npts(i))
    xcolor(i) = 0.0
    if (iwake == 1) then
      do k = 1, npts(i)
        xmin = min(xmin, xyz(1, k, i))
        xmax = max(xmax, xyz(1, k, i))
      end do
    end if
  end do
  read (14, *, iostat=ios) npair
  if (ios /= 0) npair = 0
  do k = 1, npair
    read (14, *) ipair(1, k), ipair(2, k)
    read (14, *) ((rtw(j, i, k), j = 1, 3), i = 1, 2)
    do i = 1, 2
      if (ipair(i, k) >= 1 .and. ipair(i, k) <= npnl) xcolor(ipair(i, k)) = 1.0
    end do
  end do
  if (npair /= 0) read (14, *) vinf
  close (14)
  if (icol == 1 .and. ilim == 0) then
    cmin = 99999.0
    cmax = -99999.0
    do i = 1, npnl
      cmin = min(cmin, xcolor(i))
      cmax = max(cmax, xcolor(i))
    end do
  end if
  if (npnl >= 1) then
    write (6, '(A)') 'object'
    write (6, '(A)') 'end_object'
  end if
  do i = 1, npnl
    write (6, '(A)') 'object'
    if (icol == 1) then
      if (cmax == cmin) then
        t = 0.0
        ir = 0
      else if (xcolor(i) < cmin) then
        ir = -1
      else if (xcolor(i) > cmax) then
        ir = 1
      else
        t = (xcolor(i) - cmin) / (cmax - cmin)
        ir = 0
      end if
      if (ir == -1) then
        write (6, '(A,3I5)') 'color', 40, 40, 40
      else if (ir == 1) then
        write (6, '(A,3I5)') 'color', 240, 240, 240
      else
        if (t < 0.25) then
          r = 0.0; g = 4.0 * t; b = 1.0
        else if (t < 0.5) then
          r = 0.0; g = 1.0; b = 1.0 - (t - 0.25) * 4.0
        else if (t < 0.75) then
          r = (t - 0.5) * 4.0; g = 1.0; b = 0.0
        else
          r = 1.0; g = 1.0 - (t - 0.75) * 4.0; b = 0.0
        end if
        ir = int(255.0 * r); ig = int(255.0 * g); ib = int(255.0 * b)
        write (6, '(A,3I5)') 'color', ir, ig, ib
      end if
    end if
    write (6, '(A,I3)') 'poly3d', npts(i)
    do k = 1, npts(i)
      write (6, '(3(1P,E12.5,TR1))') (xyz(j, k, i), j = 1, 3)
    end do
    write (6, '(A)') 'end_object'
  end do
  if (iwake == 1 .and. npair /= 0) then
    xcut = xmin - 0.2 * (xmax - xmin)
    q = sqrt(vinf(1) * vinf(1) + vinf(2) * vinf(2) + vinf(3) * vinf(3))
    do k = 1, npair
      xl = min(rtw(1, 1, k), rtw(1, 2, k)) - xcut
      d = vinf * xl / q
      write (6, '(A)') 'object'
      write (6, '(A,3I5)') 'color', 0, 255, 0
      write (6, '(A)') 'poly3d  4'
      write (6, '(3(1P,E12.5,TR1))') rtw(:, 1, k)
      write (6, '(3(1P,E12.5,TR1))') rtw(:, 2, k)
      write (6, '(3(1P,E12.5,TR1))') rtw(:, 2, k) + d
      write (6, '(3(1P,E12.5,TR1))') rtw(:, 1, k) + d
      write (6, '(A)') 'end_object'
    end do
  end if
end program twin
