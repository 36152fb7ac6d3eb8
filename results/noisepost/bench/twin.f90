! The benchmark's twin of noisepost: the same reduction of the acoustic
! function files (several observers) to maximum files, acoustic tables and
! contour point files, with list-directed reads, one READ per value line.
! Written with round-compatible editing, so that its files can be compared
! with noisepost's byte for byte.
program twin
  implicit none
  integer :: nx, ny, nz, n, nk, nv, i, k, v, t, kmax, imax, ios, iobs
  real, allocatable :: xobs(:,:), var(:,:,:)
  real :: vmax, vals(7)
  character(len=20) :: fn(7), tab(7), mx(7), tek(7)
  character(len=160) :: cmnt
  integer :: fam(7)
  logical :: clamp(7)

  fn = [character(len=20) :: 'OASPLdB.fn', 'OASPLdBA.fn', 'spl_PNLTdB.fn', 'pressure.fn', &
        'spl_spectrum.fn', 'spl_SELdBA.fn', 'spl_EPNLdB.fn']
  tab = [character(len=20) :: 'oaspldB.dat', 'oaspldBA.dat', 'pnltdB.dat', 'pressure.dat', &
         'spl_spectrum.dat', 'seldBA.dat', 'epnldB.dat']
  mx = [character(len=20) :: 'OASPLdBmax.dat', 'OASPLdBAmax.dat', 'PNLTmax.dat', 'PRESSUREmax.dat', &
        'SPECTRUMmax.dat', 'SELmax.dat', 'EPNLmax.dat']
  tek = [character(len=20) :: 'oaspldBtek.dat', 'oaspldBAtek.dat', 'pnltdBtek.dat', ' ', ' ', &
         'seldBAtek.dat', 'epnldBtek.dat']
  fam = [1, 1, 1, 1, 2, 3, 3]
  clamp = [.true., .true., .true., .false., .true., .true., .true.]

  print *
  print *, '*** Processing of PSU-WOPWOP output data is beginning ***'
  print *
  open(10, file='torvaobs.inp', status='old')
  read(10, *) nx, ny, nz
  n = nx*ny*nz
  allocate(xobs(3, n))
  read(10, *) (xobs(1, i), i = 1, n)
  read(10, *) (xobs(2, i), i = 1, n)
  read(10, *) (xobs(3, i), i = 1, n)
  close(10)

  do t = 1, 7
    open(11, file=trim(fn(t)), status='old', iostat=ios)
    if (ios /= 0) cycle
    read(11, *) nx, ny, nk, nv
    allocate(var(n, nk, nv))
    vmax = 0.0
    kmax = 0
    imax = 0
    do v = 1, nv
      do k = 1, nk
        do i = 1, n
          read(11, *) var(i, k, v)
          if (clamp(t) .and. v /= 1 .and. var(i, k, v) < 0.0) var(i, k, v) = 0.0
          if (v == nv .and. var(i, k, v) > vmax) then
            vmax = var(i, k, v)
            kmax = k
            imax = i
          end if
        end do
      end do
    end do
    close(11)

    open(12, file=trim(mx(t)), status='replace', round='compatible')
    write(12, "(' Max value in Column ',I2,' is ',F5.1,' at harmonic/time ',I7,' and occurs for observer ',I4)") &
        nv, vmax, kmax, imax
    close(12)

    open(13, file=trim(tab(t)), status='replace', round='compatible')
    if (fam(t) == 1 .and. nk == 1) then
      if (nv == 5) write(13, "(TR3,'observer',TR5,'x',TR11,'y',TR12,'z',TR7,'Thickness',TR4,'Loading'," // &
                             "TR5,'Broadband',TR5,'Total')")
      if (nv == 4) write(13, "(TR3,'observer',TR5,'x',TR11,'y',TR12,'z',TR7,'Thickness',TR4,'Loading',TR6,'Total')")
      do i = 1, n
        write(13, "(I9,TR3,10G12.4)") i, xobs(1:3, i), var(i, 1, 2:nv)
      end do
    else if (fam(t) == 1) then
      if (nv == 5) then
        write(13, "(TR1,'ObserverTime',TR3,'Thickness',TR4,'Loading',TR5,'Broadband',TR3,'Total',TR5,'Observer')")
        do i = 1, n
          do k = 1, nk
            write(13, "(G12.5,4F12.4,I9)") var(i, k, 1:5), i
          end do
        end do
      end if
    else if (fam(t) == 2) then
      if (nv == 7) then
        write(13, "(TR1,'Frequency',TR5,'Thickness_dB',TR2,'Loading_dB',TR2,'Total_dB',TR2,'Thickness_dBA'," // &
                  "TR2,'Loading_dBA',TR2,'Total_dBA',TR2,'Observer',TR2,I5,' harmonics')") nk
        do i = 1, n
          do k = 1, nk
            write(13, "(G12.5,4F12.2,2F13.2,I9)") var(i, k, 1:7), i
          end do
        end do
      end if
    end if
    close(13)

    if (tek(t) /= ' ' .and. nk == 1 .and. fam(t) == 1 .and. (nv == 5 .or. nv == 4)) then
      open(13, file=trim(tab(t)), status='old')
      open(14, file=trim(tek(t)), status='replace', round='compatible')
      if (nv == 5) then
        write(14, "('VARIABLES = ""X"",""Y"",""Z"",""Thickness"",""Loading"",""Broadband"",        ""Overall""'," // &
                  "/,'ZONE T=""0.0""',/,'  I= ',I5,'  J= ',I5,'  K=',I5,'  F=POINT')") nx, ny, nz
      else
        write(14, "('VARIABLES = ""X"",""Y"",""Z"",""Thickness"",""Loading"",""Overall""'," // &
                  "/,'ZONE T=""0.0""',/,'  I= ',I5,'  J= ',I5,'  K=',I5,'  F=POINT')") nx, ny, nz
      end if
      read(13, '(A)') cmnt
      do
        read(13, *, iostat=ios) iobs, vals(1:nv + 2)
        if (ios /= 0) exit
        write(14, "(6G12.4)") vals(1:nv + 2)
      end do
      close(13)
      close(14)
    end if
    deallocate(var)
    print *, '*** '//trim(tab(t))//' processing complete ***'
  end do
  print *
  print *, '*** Processing of PSU-WOPWOP output data complete ***'
  print *
end program twin
