!> Walks the entities of a keyword and reads their values:
!>
!>     do i = 1, start_walk('/PART')
!>       part = next_option()
!>       material_id = integer_value('mat_ID')
!>     end do
module options
  use quarion_reader
  implicit none
  private
  public :: option, quantity, start_walk, next_option, integer_value, real_value

  type :: option
    integer(c_int) :: id = 0, unit_id = 0, submodel = 0
    character(:), allocatable :: keyword, title
  end type

  !> A real as the deck gives it, with the powers of length, mass and time of its unit.
  type :: quantity
    logical(c_bool) :: found = .false.
    real(c_double) :: value = 0, powers(3) = 0
  end type

contains

  !> Stands before the first entity of the keyword, and returns their number.
  integer(c_int) function start_walk(keyword) result(count)
    character(*), intent(in) :: keyword

    count = 0
    call cpp_option_count(keyword, len_trim(keyword), count)
  end function

  !> Makes the next entity of the walk current.
  type(option) function next_option() result(next)
    character(keyword_capacity) :: keyword
    character(title_capacity) :: title
    integer(c_int) :: keyword_length, title_length, keyword_class

    keyword_class = 0
    call cpp_option_read(next%id, next%unit_id, next%submodel, keyword, keyword_length, &
                         title, title_length, keyword_class, position=0)
    next%keyword = keyword(:keyword_length)
    next%title = trim(title(:title_length))
  end function

  !> An integer of the current entity, or the id that it refers to; 0 when it has none.
  integer(c_int) function integer_value(name) result(value)
    character(*), intent(in) :: name
    integer(c_int) :: submodel, reference_class
    logical(c_bool) :: found

    submodel = 0
    call cpp_get_intv(name, len_trim(name), value, submodel, found, reference_class)
  end function

  type(quantity) function real_value(name) result(q)
    character(*), intent(in) :: name
    integer(c_int) :: unit_id, submodel

    submodel = 0
    call cpp_get_floatv_floatd(name, len_trim(name), q%value, q%found, &
                               q%powers(1), q%powers(2), q%powers(3), unit_id, submodel)
  end function

end module
