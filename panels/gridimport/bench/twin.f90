! The benchmark's twin of gridimport: the same three phases on the same
! files, the grid read list-directed (one READ per block's coordinates),
! block by block into arrays allocated to the block.
program twin
  implicit none
  integer :: nblk, b, i, j, n, p, m, nc, nkeep, nrem, npnl
  integer, allocatable :: idm(:), jdm(:), kdm(:)
  real, allocatable :: x(:,:,:), y(:,:,:), z(:,:,:)
  real :: factor
  double precision :: xdup(3,20), s
  real, parameter :: thr = 1.0e-6

  open(99, file='input.grd', status='unknown')
  open(98, file='outputpanel.inp', status='unknown', round='compatible')
  write(6, '(''Enter conversion factor: '',$)')
  read(5, *) factor
  read(99, *) nblk
  allocate(idm(nblk), jdm(nblk), kdm(nblk))
  do b = 1, nblk
    read(99, *) idm(b), jdm(b), kdm(b)
  end do
  npnl = 0
  do b = 1, nblk
    npnl = npnl + (idm(b) - 1) * (jdm(b) - 1)
  end do
  write(98, '(I8)') npnl
  do b = 1, nblk
    allocate(x(idm(b), jdm(b), kdm(b)), y(idm(b), jdm(b), kdm(b)), z(idm(b), jdm(b), kdm(b)))
    read(99, *) x, y, z
    do j = 1, jdm(b) - 1
      do i = 1, idm(b) - 1
        write(98, '(I8)') 4
        write(98, '(4(3G15.7))') -factor*x(i,j,1), factor*y(i,j,1), -factor*z(i,j,1), &
          -factor*x(i+1,j,1), factor*y(i+1,j,1), -factor*z(i+1,j,1), &
          -factor*x(i+1,j+1,1), factor*y(i+1,j+1,1), -factor*z(i+1,j+1,1), &
          -factor*x(i,j+1,1), factor*y(i,j+1,1), -factor*z(i,j+1,1)
      end do
    end do
    deallocate(x, y, z)
  end do
  close(98)
  close(99)

  open(99, file='outputpanel.inp', status='old')
  open(98, file='xyzzy.inp', status='unknown', round='compatible')
  read(99, *) n
  write(98, '(I8)') n
  nrem = 0
  do p = 1, n
    read(99, *) nc
    read(99, *) ((xdup(i,m), i = 1, 3), m = 1, nc)
    do m = 1, nc
      do i = 1, 3
        if (abs(xdup(i,m)) < thr) xdup(i,m) = 0.0d0
      end do
    end do
    nkeep = 0
    do m = 1, nc
      if (m < nc) then
        s = abs(xdup(1,m) - xdup(1,m+1)) + abs(xdup(2,m) - xdup(2,m+1)) + abs(xdup(3,m) - xdup(3,m+1))
      else
        s = abs(xdup(1,m) - xdup(1,1)) + abs(xdup(2,m) - xdup(2,1)) + abs(xdup(3,m) - xdup(3,1))
      end if
      if (s >= thr) then
        nkeep = nkeep + 1
        xdup(:,nkeep) = xdup(:,m)
      end if
    end do
    if (nkeep <= 2) then
      write(6, '('' Removing panel '',I7,''.  It has only '',I1,'' vertices'')') p, nkeep
      nrem = nrem + 1
    else
      write(98, '(I8)') nkeep
      do m = 1, nkeep
        write(98, '(4(3G15.7))') xdup(1,m), xdup(2,m), xdup(3,m)
      end do
    end if
  end do
  close(98)
  close(99, status='delete')

  open(99, file='xyzzy.inp', status='old')
  open(98, file='outputpanel.inp', status='unknown', round='compatible')
  read(99, *) n
  write(98, '(I8)') n - nrem
  do p = 1, n - nrem
    read(99, *) nc
    read(99, *) ((xdup(i,m), i = 1, 3), m = 1, nc)
    write(98, '(I8)') nc
    do m = 1, nc
      write(98, '(4(3G15.7))') xdup(1,m), xdup(2,m), xdup(3,m)
    end do
  end do
  close(98)
  close(99, status='delete')
  write(6, *) 'you are done'
end program twin
