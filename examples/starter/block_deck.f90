!> Writes the current model as a whole block-format deck, which the starter reads as it read the
!> model: the header, the keywords that the library writes (its /BEGIN first), the mesh as the
!> exports give it, and /END. Ids are those of the model, with the offsets of its sub-models.
module block_deck
  use mesh
  use options
  use quarion_reader
  use text_output
  use, intrinsic :: iso_c_binding, only: c_char, c_double, c_null_char, c_null_ptr, c_ptr
  use, intrinsic :: ieee_arithmetic, only: ieee_is_finite
  implicit none
  private
  public :: write_block_deck, real_field

  interface
    !> The C library's reading of a number: correctly rounded, as the library's reader is.
    real(c_double) function strtod(text, end) bind(C)
      import
      character(kind=c_char), intent(in) :: text(*)
      type(c_ptr), value :: end
    end function
  end interface

  integer, parameter :: narrow = 10, wide = 20

  !> A coordinate that a parameter gives: the node, the axis (1 to 3), and the parameter's name
  !> and value.
  type :: coordinate_reference
    integer(c_int) :: node = 0, axis = 0
    ! Of a fixed length: a constructor of a deferred-length component is not freed by gfortran.
    character(100) :: name = ''
    real(c_double) :: value = 0
  end type
  !> The edit descriptor of each count of significant digits.
  character(*), parameter :: digit_forms(17) = [character(11) :: &
      '(es32.0e3)', '(es32.1e3)', '(es32.2e3)', '(es32.3e3)', '(es32.4e3)', '(es32.5e3)', &
      '(es32.6e3)', '(es32.7e3)', '(es32.8e3)', '(es32.9e3)', '(es32.10e3)', '(es32.11e3)', &
      '(es32.12e3)', '(es32.13e3)', '(es32.14e3)', '(es32.15e3)', '(es32.16e3)']

contains

  !> False when the file cannot be written, or any write of it failed.
  logical function write_block_deck(file) result(written)
    character(*), intent(in) :: file
    type(output_file) :: deck
    integer :: k

    ! The library empties the file that it opens, so the header goes in front of what it wrote:
    ! the keywords move down in place, a piece at a time, and the mesh follows them.
    call write_keywords(file)
    written = open_for_update(file, deck)
    if (.not. written) return
    call deck%prepend('#QUARION STARTER' // achar(10))
    call write_nodes(deck)
    do k = 1, size(element_kinds)
      call write_elements(deck, element_kinds(k))
    end do
    call deck%put_line('/END')
    written = deck%finish()
  end function

  !> Every keyword instance of the model, with its sub-objects: the walk of DECK is over them all,
  !> in the order of a deck.
  subroutine write_keywords(file)
    character(*), intent(in) :: file
    integer(c_int) :: unused
    integer :: i

    unused = 0
    call cpp_model_open_file(file, len(file))
    do i = 1, start_walk('DECK')
      call cpp_global_entity_sdi_write(unused)
    end do
    call cpp_model_close_file()
  end subroutine

  !> A /NODE keyword for each run of nodes of one unit, and a /CNODE keyword for each run of nodes
  !> with one search value and unit.
  subroutine write_nodes(deck)
    type(output_file), intent(inout) :: deck
    integer(c_int) :: plain, searched

    call cpp_nodes_count(plain, searched)
    call write_node_kind(deck, plain, .false.)
    call write_node_kind(deck, searched, .true.)
  end subroutine

  subroutine write_node_kind(deck, n, is_searched)
    type(output_file), intent(inout) :: deck
    integer(c_int), intent(in) :: n
    logical, intent(in) :: is_searched
    integer(c_int), allocatable :: ids(:), submodels(:), unit_ids(:)
    real(c_double), allocatable :: positions(:, :), search_values(:)
    type(coordinate_reference), allocatable :: references(:)
    character(narrow + 3 * wide) :: line
    integer, allocatable :: order(:)
    integer :: i, k, at

    if (n == 0) return
    allocate (ids(n), submodels(n), unit_ids(n), source=0)
    ! The read of plain nodes leaves the search values alone.
    allocate (positions(3, n), search_values(merge(n, 0, is_searched)), source=0.0_c_double)
    if (is_searched) then
      call cpp_cnode_read(ids, positions, search_values, submodels, unit_ids)
    else
      call cpp_node_read(ids, positions, search_values, submodels, unit_ids)
    end if
    call collect_coordinate_references(references)
    ! The deck is flat: read back, its nodes come by id, those of includes among the others, and
    ! so they are written.
    call order_by_id(ids, order)
    do i = 1, n
      at = placed(order, i)
      if (i == 1) then
        call write_head()
      else if (unit_ids(at) /= unit_ids(placed(order, i - 1))) then
        call write_head()
      else if (is_searched) then
        if (.not. search_values(at) >= search_values(placed(order, i - 1)) .or. &
            .not. search_values(at) <= search_values(placed(order, i - 1))) call write_head()
      end if
      line(:narrow) = in_columns([ids(at)])
      do k = 1, 3
        line(narrow + (k - 1) * wide + 1:narrow + k * wide) = &
            coordinate_field(references, ids(at), k, positions(k, at))
        if (.not. ieee_is_finite(positions(k, at))) then
          print '("warning: the ", a, " coordinate of node ", i0, " is not finite, and is ", &
                &"written as asterisks, which no deck reads as a number")', &
              'xyz'(k:k), ids(at)
        end if
      end do
      call deck%put_line(trim(line))
    end do
    contains
    subroutine write_head()
    if (is_searched) then
      call write_keyword_line(deck, '/CNODE/' // trim(adjustl(real_field(search_values(at)))), &
                              unit_ids(at))
    else
      call write_keyword_line(deck, '/NODE', unit_ids(at))
    end if
    end subroutine
  end subroutine

  !> The places of IDS in the order of the ids, those of one id as they are; none, which `placed`
  !> takes for the places as they are, where the ids ascend already.
  subroutine order_by_id(ids, order)
    integer(c_int), intent(in) :: ids(:)
    integer, allocatable, intent(out) :: order(:)
    integer :: k

    do k = 2, size(ids)
      if (ids(k) < ids(k - 1)) then
        order = order_of(ids)
        return
      end if
    end do
  end subroutine

  !> The place that comes I-th in ORDER, of `order_by_id`.
  pure integer function placed(order, i)
    integer, allocatable, intent(in) :: order(:)
    integer, intent(in) :: i

    placed = i
    if (allocated(order)) placed = order(i)
  end function

  !> The coordinates that parameters give, in the order of their nodes. A parameter whose name
  !> another one takes too is left out: the written deck declares the name once, and its fields
  !> are written as values.
  subroutine collect_coordinate_references(references)
    type(coordinate_reference), allocatable, intent(out) :: references(:)
    character(100), allocatable :: names(:)
    type(coordinate_reference) :: held
    type(option) :: parameter
    character(100) :: field
    integer :: n, i, j, row
    integer(c_int) :: id, submodel, reference_class, number
    logical(c_bool) :: found
    real(c_double) :: value

    allocate (references(0))
    n = start_walk('/PARAMETER')
    allocate (names(n))
    do i = 1, n
      parameter = next_option()
      names(i) = ''
      call cpp_get_string('ParName', 7, names(i), len(names(i)), found)
    end do
    n = start_walk('/PARAMETER')
    do i = 1, n
      parameter = next_option()
      if (count(names == names(i)) > 1 .or. len_trim(names(i)) == 0) cycle
      ! The real read finds an integer's value too, as 0: the integer is asked for first.
      submodel = 0
      call cpp_get_intv('value', 5, number, submodel, found, reference_class)
      value = number
      if (.not. found) call cpp_get_floatv_only('value', 5, value, found)
      if (.not. found) cycle
      do row = 1, integer_value('idsmax')
        submodel = 0
        call cpp_get_intv_index('ids', 3, id, row, submodel, found, reference_class)
        if (.not. found .or. reference_class /= 2) cycle
        field = ''
        call cpp_get_string_index('datanames', 9, field, row, len(field), found)
        if (.not. found .or. field(:6) /= 'global' .or. len_trim(field) /= 7) cycle
        held = coordinate_reference(id, index('xyz', field(7:7)), names(i), value)
        if (held%axis > 0) references = [references, held]
      end do
    end do
    ! By node, for the search of each node's coordinates.
    do i = 2, size(references)
      held = references(i)
      j = i - 1
      do while (j >= 1)
        if (references(j)%node <= held%node) exit
        references(j + 1) = references(j)
        j = j - 1
      end do
      references(j + 1) = held
    end do
  end subroutine

  !> The reference to the parameter that gives the coordinate, as the deck gave it, where the
  !> coordinate still holds the parameter's value; else the value.
  function coordinate_field(references, node, axis, value) result(text)
    type(coordinate_reference), intent(in) :: references(:)
    integer(c_int), intent(in) :: node
    integer, intent(in) :: axis
    real(c_double), intent(in) :: value
    character(wide) :: text
    integer :: low, high, middle, i

    text = real_field(value)
    low = 1
    high = size(references)
    do while (low < high)
      middle = (low + high) / 2
      if (references(middle)%node < node) then
        low = middle + 1
      else
        high = middle
      end if
    end do
    do i = low, size(references)
      if (references(i)%node /= node) exit
      if (references(i)%axis /= axis) cycle
      if (value == references(i)%value) text = '&' // trim(references(i)%name)
      if (value == -references(i)%value .and. value /= 0) text = '-&' // trim(references(i)%name)
    end do
  end function

  !> A keyword for each run of elements of one part (and unit), with each element's card.
  subroutine write_elements(deck, kind)
    type(output_file), intent(inout) :: deck
    type(element_kind), intent(in) :: kind
    type(element_table) :: elements
    integer(c_int), allocatable :: ids(:)
    integer, allocatable :: order(:)
    integer :: i, units, n

    if (count_elements(kind) == 0) return
    call fetch_elements(kind, elements)
    ! Read back, the elements of a kind come by id, those of includes among the others.
    n = size(elements%parts)
    do i = 2, n
      if (elements%id(i) < elements%id(i - 1)) exit
    end do
    if (i <= n) then
      ids = [(elements%id(i), i = 1, n)]
      call order_by_id(ids, order)
      deallocate (ids)
    end if
    do i = 1, n
      units = unit_of(placed(order, i))
      if (i == 1) then
        call write_part_line()
      else if (elements%parts(placed(order, i)) /= elements%parts(placed(order, i - 1)) .or. &
               units /= unit_of(placed(order, i - 1))) then
        call write_part_line()
      end if
      call write_card(placed(order, i))
    end do
  contains
    subroutine write_part_line()
      character(32) :: keyword

      write (keyword, '(a, "/", i0)') trim(kind%keyword), elements%parts(placed(order, i))
      call write_keyword_line(deck, trim(keyword), units)
    end subroutine

    integer function unit_of(at)
      integer, intent(in) :: at

      select case (kind%keyword)
      case ('/SHELL', '/SH3N', '/QUAD', '/TRIA')
        unit_of = elements%integer1(at)
      case ('/SPHCEL')
        unit_of = elements%integer2(at)
      case default
        unit_of = 0
      end select
    end function

    ! Ten columns a number; the nodes are those of the row and then the others.
    subroutine write_card(at)
      integer, intent(in) :: at

      associate (id => elements%id(at), &
                 nodes => elements%rows(elements%first_node:elements%last_node, at), &
                 more => elements%more(:, at))
        select case (kind%keyword)
        case ('/SHELL', '/SH3N')
          ! The angle and the thickness follow the fifth node's field.
          associate (angle => elements%real1(at), thickness => elements%real2(at))
            if (abs(angle) > 0 .or. abs(thickness) > 0) then
              call deck%put_line(in_columns([id, nodes]) // &
                  repeat(' ', narrow * (5 - kind%row_nodes)) // optional_real(angle) // &
                  trim(optional_real(thickness)))
            else
              call deck%put_integers([id, nodes])
            end if
          end associate
        case ('/BEAM')
          associate (vx => elements%real1(at), vy => elements%real2(at), vz => elements%real3(at))
            if (abs(vx) > 0 .or. abs(vy) > 0 .or. abs(vz) > 0) then
              call deck%put_line(in_columns([id, nodes]) // real_field(vx) // real_field(vy) // &
                                 real_field(vz))
            else
              call deck%put_integers([id, nodes])
            end if
          end associate
        case ('/SPRING')
          if (elements%integer1(at) /= 0) then
            call deck%put_line(in_columns([id, nodes, more]) // repeat(' ', 4 * narrow) // &
                               in_columns([elements%integer1(at)]))
          else
            call deck%put_integers([id, nodes, more])
          end if
        case ('/SPHCEL')
          call deck%put_line(in_columns([id, elements%integer1(at)]) // &
                             trim(optional_real(elements%real1(at))))
        case ('/XELEM')
          call deck%put_integers([id, elements%integer1(at)])
        case ('/TETRA10')
          call deck%put_integers([id])
          call deck%put_integers([nodes, more])
        case ('/BRIC20')
          call put_lines([id, nodes, more], [9, 8, 4])
        case ('/SHEL16')
          call put_lines([id, nodes, more], [9, 4, 4])
        case default
          call deck%put_integers([id, nodes, more])
        end select
      end associate
    end subroutine

    !> The numbers on lines of those counts.
    subroutine put_lines(numbers, counts)
      integer(c_int), intent(in) :: numbers(:)
      integer, intent(in) :: counts(:)
      integer :: k, first

      first = 1
      do k = 1, size(counts)
        call deck%put_integers(numbers(first:first + counts(k) - 1))
        first = first + counts(k)
      end do
    end subroutine
  end subroutine

  subroutine write_keyword_line(deck, keyword, unit_id)
    type(output_file), intent(inout) :: deck
    character(*), intent(in) :: keyword
    integer, intent(in) :: unit_id
    character(12) :: id

    if (unit_id == 0) then
      call deck%put_line(keyword)
    else
      write (id, '(i0)') unit_id
      call deck%put_line(keyword // '/' // trim(id))
    end if
  end subroutine

  !> Blank for 0, which the exports give for a value that the deck leaves blank.
  function optional_real(value) result(text)
    real(c_double), intent(in) :: value
    character(wide) :: text

    text = ''
    if (abs(value) > 0) text = real_field(value)
  end function

  !> The fewest significant digits that read back to the value (at most 17), right-aligned in the
  !> field: in decimals where that is as short, else with an exponent. A value whose exact digits
  !> take more than the field's columns keeps as many as fit.
  function real_field(value) result(text)
    real(c_double), intent(in) :: value
    character(wide) :: text
    character(wide + 8) :: decimal, exponential
    character(17) :: digits
    integer :: precision, count, exponent, decimal_length, exponential_length
    logical :: exact

    ! No deck holds an infinity or a NaN, which would otherwise come out as another number.
    if (.not. ieee_is_finite(value)) then
      text = repeat('*', wide)
      return
    end if
    text = ''
    if (.not. abs(value) > 0) then
      text(wide - 2:) = '0.0'
      return
    end if
    ! A double's 15 leading digits name it alone, so when they read back, without their closing
    ! zeros they are the shortest that do.
    do precision = 15, 17
      call leading_digits(value, precision, digits, count, exponent, exact)
      if (exact) exit
    end do
    precision = min(precision, 17)
    do
      call lay_out(digits(:count), exponent, value < 0, decimal, decimal_length, exponential, &
                   exponential_length)
      if (min(decimal_length, exponential_length) <= wide .or. precision == 1) exit
      precision = precision - 1
      call leading_digits(value, precision, digits, count, exponent, exact)
    end do
    if (decimal_length <= exponential_length) then
      text(wide - decimal_length + 1:) = decimal(:decimal_length)
    else
      text(wide - exponential_length + 1:) = exponential(:exponential_length)
    end if
  end function

  !> The value rounded to that many significant digits: the digits without the zeros that end
  !> them, their count, the exponent of the first, and whether they read back to the value.
  subroutine leading_digits(value, precision, digits, count, exponent, exact)
    real(c_double), intent(in) :: value
    integer, intent(in) :: precision
    character(17), intent(out) :: digits
    integer, intent(out) :: count, exponent
    logical, intent(out) :: exact
    character(33) :: written
    integer :: exponent_at, dot, i

    write (written(:32), digit_forms(precision)) abs(value)
    written(33:) = c_null_char
    exact = strtod(written, c_null_ptr) == abs(value)
    exponent_at = index(written, 'E')
    exponent = 0
    do i = exponent_at + 2, len_trim(written(:32))
      exponent = 10 * exponent + (ichar(written(i:i)) - ichar('0'))
    end do
    if (written(exponent_at + 1:exponent_at + 1) == '-') exponent = -exponent
    dot = index(written, '.')
    digits = written(dot - 1:dot - 1)
    do i = dot + 1, exponent_at - 1
      digits(i - dot + 1:i - dot + 1) = written(i:i)
    end do
    count = precision
    do while (count > 1 .and. digits(count:count) == '0')
      count = count - 1
    end do
  end subroutine

  !> The digits as a decimal ("-0.00125", "1500.0") and with an exponent ("-1.25E-3", "1.5E+3").
  subroutine lay_out(digits, exponent, negative, decimal, decimal_length, exponential, &
                     exponential_length)
    character(*), intent(in) :: digits
    integer, intent(in) :: exponent
    logical, intent(in) :: negative
    character(*), intent(out) :: decimal, exponential
    integer, intent(out) :: decimal_length, exponential_length
    character(*), parameter :: zeros = '00000000000000000000000000000000'
    integer :: count, at, magnitude, places, i

    ! Assigned in place, since this runs three times for each node.
    count = len(digits)
    if (exponent < 0) then
      decimal_length = 1 - exponent + count
    else
      decimal_length = max(exponent + 1, count) + 1 + merge(1, 0, count <= exponent + 1)
    end if
    if (negative) decimal_length = decimal_length + 1
    if (decimal_length > min(len(decimal), len(zeros))) then
      decimal_length = huge(1)
    else
      at = 0
      if (negative) call put(decimal, '-')
      if (exponent < 0) then
        call put(decimal, '0.')
        call put(decimal, zeros(:-exponent - 1))
        call put(decimal, digits)
      else if (count <= exponent + 1) then
        call put(decimal, digits)
        call put(decimal, zeros(:exponent + 1 - count))
        call put(decimal, '.0')
      else
        call put(decimal, digits(:exponent + 1))
        call put(decimal, '.')
        call put(decimal, digits(exponent + 2:))
      end if
    end if

    at = 0
    if (negative) call put(exponential, '-')
    if (count == 1) then
      call put(exponential, digits)
      call put(exponential, '.0E')
    else
      call put(exponential, digits(1:1))
      call put(exponential, '.')
      call put(exponential, digits(2:))
      call put(exponential, 'E')
    end if
    call put(exponential, merge('-', '+', exponent < 0))
    magnitude = abs(exponent)
    places = 1
    do while (magnitude >= 10**places)
      places = places + 1
    end do
    do i = places, 1, -1
      exponential(at + i:at + i) = achar(iachar('0') + mod(magnitude, 10))
      magnitude = magnitude / 10
    end do
    exponential_length = at + places
  contains
    subroutine put(text, part)
      character(*), intent(inout) :: text
      character(*), intent(in) :: part
      text(at + 1:at + len(part)) = part
      at = at + len(part)
    end subroutine
  end subroutine

end module
