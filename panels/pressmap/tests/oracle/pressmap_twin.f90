! Single-precision twin of pressmap, for the expected files of the tests.
! Reads the condensed pressure file "cp" and the options from standard
! input (icol ilim cmin cmax); writes fort.98, fort.99 and the range lines.
! Build: gfortran -O0 -ffp-contract=off -o twin pressmap_twin.f90
program twin
  implicit none
  integer :: icol, ilim, npnl, nstep, i, j, k, is, ihdr, nout, ir, ig, ib
  integer :: npts(100)
  real :: xyz(3, 4, 100), cpave(100), v(6), cmin, cmax, small, large, t, r, g, b
  read (5, *) icol, ilim, cmin, cmax
  open (6, round='COMPATIBLE')
  open (14, file='cp', status='old')
  read (14, *) npnl, nstep
  do i = 1, npnl
    read (14, *) npts(i)
    if (npts(i) > 0) read (14, *) ((xyz(j, k, i), j = 1, 3), k = 1, npts(i))
    cpave(i) = 0.0
  end do
  do is = 1, nstep
    read (14, *) ihdr
    do i = 1, npnl
      read (14, *) v
      cpave(i) = cpave(i) + v(4) / real(nstep)
    end do
  end do
  close (14)
  if (icol == 0) then
    cmin = 0.0
    cmax = 0.0
  else if (npnl >= 1) then
    small = cpave(1)
    large = cpave(1)
    do i = 1, npnl
      small = min(small, cpave(i))
      large = max(large, cpave(i))
    end do
    write (6, '('' Minimum CP value: '',G12.4,/,'' Maximum CP value: '',G12.4)') small, large
    if (ilim == 0) then
      cmin = small - 1.0E-4 * abs(small)
      cmax = large + 1.0E-4 * abs(large)
    end if
  else if (ilim == 0) then
    cmin = 0.0
    cmax = 0.0
  end if
  open (98, file='fort.98', status='replace', round='COMPATIBLE')
  open (99, file='fort.99', status='replace', round='COMPATIBLE')
  write (98, '('' vortex 2'',/,'' 0.0  0.0  0.0  1  1  1'',G12.4,/,'' 0.0  0.0  0.0  1  1  1'',G12.4)') cmin, cmax
  nout = 0
  if (npnl >= 1) then
    write (99, '(A)') 'object'
    write (99, '(A)') 'end_object'
  end if
  do i = 1, npnl
    write (99, '(A)') 'object'
    if (icol == 1) then
      if (cmax == cmin) then
        t = 0.0
        ir = 0
      else if (cpave(i) < cmin) then
        ir = -1
      else if (cpave(i) > cmax) then
        ir = 1
      else
        t = (cpave(i) - cmin) / (cmax - cmin)
        ir = 0
      end if
      if (ir == -1) then
        write (99, '(A,3I5)') 'color', 40, 0, 40
        nout = nout + 1
      else if (ir == 1) then
        write (99, '(A,3I5)') 'color', 240, 240, 240
        nout = nout + 1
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
        write (99, '(A,3I5)') 'color', ir, ig, ib
      end if
    end if
    write (99, '(A,I3)') 'poly3d', npts(i)
    do k = 1, npts(i)
      write (99, '(3(1P,E12.5,TR1))') (xyz(j, k, i), j = 1, 3)
    end do
    write (99, '(A)') 'end_object'
  end do
  if (nout > 0) write (6, '(I10,'' panels are outside the specified range.'')') nout
end program twin
