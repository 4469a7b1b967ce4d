!> Prints the field that the starter's whole-deck writer gives each real, a line each, and then
!> one line of the ten columns that it gives each of some integers.
program starter_fields
  use block_deck, only: real_field
  use text_output, only: in_columns
  use, intrinsic :: ieee_arithmetic, only: ieee_value, ieee_quiet_nan, ieee_positive_inf, &
      ieee_negative_inf
  use, intrinsic :: iso_c_binding, only: c_double, c_int
  implicit none
  real(c_double) :: values(5)
  integer :: i

  values = [1.5_c_double, -1.0_c_double / 3, ieee_value(1.0_c_double, ieee_quiet_nan), &
            ieee_value(1.0_c_double, ieee_positive_inf), ieee_value(1.0_c_double, ieee_negative_inf)]
  do i = 1, size(values)
    print '("|", a, "|")', real_field(values(i))
  end do
  print '("|", a, "|")', in_columns([0_c_int, 7_c_int, -7_c_int, 2147483647_c_int, &
                                      -999999999_c_int, -1000000000_c_int, -huge(1_c_int) - 1])
end program
