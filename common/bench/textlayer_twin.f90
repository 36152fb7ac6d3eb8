! The gfortran twin of textlayer_bench: the same values (read raw from
! values.bin), written under (3G15.7) and read back list-directed. RC makes
! gfortran round exact ties away from zero, as the text layer does, so that
! the two files can be compared line by line.
!   textlayer_twin N   (in the folder that holds values.bin)
! Prints: write <seconds> read <seconds> sum <sum of the values read>
program textlayer_twin
  implicit none
  integer :: nlines, i
  integer(8) :: t0, t1, rate
  real(4), allocatable :: v(:)
  real(4) :: x, y, z
  real(8) :: s, write_s, read_s
  character(len=32) :: arg

  call get_command_argument(1, arg)
  read (arg, *) nlines
  allocate (v(3 * nlines))
  open (20, file='values.bin', access='stream', form='unformatted', status='old')
  read (20) v
  close (20)

  call system_clock(t0, rate)
  open (10, file='bench_gfortran.txt', status='replace')
  do i = 1, nlines
    write (10, '(RC,3G15.7)') v(3 * i - 2), v(3 * i - 1), v(3 * i)
  end do
  close (10)
  call system_clock(t1)
  write_s = real(t1 - t0, 8) / real(rate, 8)

  call system_clock(t0)
  open (10, file='bench_gfortran.txt', status='old')
  s = 0
  do i = 1, nlines
    read (10, *) x, y, z
    s = s + real(x, 8) + real(y, 8) + real(z, 8)
  end do
  close (10)
  call system_clock(t1)
  read_s = real(t1 - t0, 8) / real(rate, 8)

  write (*, '(A,F0.3,A,F0.3,A,ES16.9)') 'write ', write_s, ' read ', read_s, ' sum ', s
end program textlayer_twin
