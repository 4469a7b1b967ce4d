! Reads the lines of standard input as a solver would, each as a real of 10 columns and one of 20,
! and prints both in full.
program read_real_fields
  implicit none
  double precision :: narrow, wide
  integer :: status

  do
    read (*, '(F10.0, F20.0)', iostat=status) narrow, wide
    if (status < 0) exit
    if (status > 0) error stop 'unreadable field'
    write (*, '(2ES26.17E3)') narrow, wide
  end do
end program read_real_fields
