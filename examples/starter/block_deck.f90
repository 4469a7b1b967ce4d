!> Writes the current model as a whole block-format deck, which the starter reads as it read the
!> model: the header, the keywords that the library writes (its /BEGIN first), the mesh as the
!> exports give it, and /END. Ids are those of the model, with the offsets of its sub-models.
module block_deck
  use mesh
  use options
  use quarion_reader
  implicit none
  private
  public :: write_block_deck

  integer, parameter :: narrow = 10, wide = 20

contains

  !> False when the file cannot be written.
  logical function write_block_deck(file) result(written)
    character(*), intent(in) :: file
    character(:), allocatable :: keywords
    integer :: unit, status, k

    ! The library empties the file that it opens, so the header goes in front of what it wrote.
    call write_keywords(file)
    written = read_whole(file, keywords)
    if (.not. written) return
    open (newunit=unit, file=file, access='stream', form='formatted', status='replace', &
          action='write', iostat=status)
    written = status == 0
    if (.not. written) return
    write (unit, '(a)') '#QUARION STARTER'
    write (unit, '(a)', advance='no') keywords
    call write_nodes(unit)
    do k = 1, size(element_kinds)
      call write_elements(unit, element_kinds(k))
    end do
    write (unit, '(a)') '/END'
    close (unit)
  end function

  !> Every keyword instance of the model, with its sub-objects. The walk without a keyword is over
  !> them all.
  subroutine write_keywords(file)
    character(*), intent(in) :: file
    integer(c_int) :: unused
    integer :: i

    unused = 0
    call cpp_model_open_file(file, len(file))
    do i = 1, start_walk('')
      call cpp_global_entity_sdi_write(unused)
    end do
    call cpp_model_close_file()
  end subroutine

  logical function read_whole(file, text) result(done)
    character(*), intent(in) :: file
    character(:), allocatable, intent(out) :: text
    integer :: unit, status, bytes

    open (newunit=unit, file=file, access='stream', form='unformatted', status='old', &
          action='read', iostat=status)
    done = status == 0
    if (.not. done) return
    inquire (unit=unit, size=bytes)
    allocate (character(max(bytes, 0)) :: text)
    if (bytes > 0) read (unit, iostat=status) text
    done = status == 0
    close (unit)
  end function

  !> A /NODE keyword for each run of nodes of one unit, and a /CNODE keyword for each run of nodes
  !> with one search value and unit.
  subroutine write_nodes(unit)
    integer, intent(in) :: unit
    integer(c_int) :: plain, searched

    call cpp_nodes_count(plain, searched)
    call write_node_kind(unit, plain, .false.)
    call write_node_kind(unit, searched, .true.)
  end subroutine

  subroutine write_node_kind(unit, n, is_searched)
    integer, intent(in) :: unit
    integer(c_int), intent(in) :: n
    logical, intent(in) :: is_searched
    integer(c_int), allocatable :: ids(:), submodels(:), unit_ids(:)
    real(c_double), allocatable :: positions(:, :), search_values(:)
    character(narrow + 3 * wide) :: line
    integer :: i, k

    if (n == 0) return
    allocate (ids(n), submodels(n), unit_ids(n), source=0)
    allocate (positions(3, n), search_values(n), source=0.0_c_double)
    if (is_searched) then
      call cpp_cnode_read(ids, positions, search_values, submodels, unit_ids)
    else
      call cpp_node_read(ids, positions, search_values, submodels, unit_ids)
    end if
    do i = 1, n
      if (i == 1) then
        call write_head()
      else if (unit_ids(i) /= unit_ids(i - 1) .or. &
               .not. search_values(i) >= search_values(i - 1) .or. &
               .not. search_values(i) <= search_values(i - 1)) then
        call write_head()
      end if
      write (line(:narrow), '(i10)') ids(i)
      do k = 1, 3
        line(narrow + (k - 1) * wide + 1:narrow + k * wide) = real_field(positions(k, i))
      end do
      write (unit, '(a)') trim(line)
    end do
    contains
    subroutine write_head()
    if (is_searched) then
      call write_keyword_line(unit, '/CNODE/' // trim(adjustl(real_field(search_values(i)))), &
                              unit_ids(i))
    else
      call write_keyword_line(unit, '/NODE', unit_ids(i))
    end if
    end subroutine
  end subroutine

  !> A keyword for each run of elements of one part (and unit), with each element's card.
  subroutine write_elements(unit, kind)
    integer, intent(in) :: unit
    type(element_kind), intent(in) :: kind
    type(element_table) :: elements
    integer :: i, units

    if (count_elements(kind) == 0) return
    elements = fetch_elements(kind)
    do i = 1, size(elements%ids)
      units = unit_of(i)
      if (i == 1) then
        call write_part_line()
      else if (elements%parts(i) /= elements%parts(i - 1) .or. units /= unit_of(i - 1)) then
        call write_part_line()
      end if
      call write_card(i)
    end do
  contains
    subroutine write_part_line()
      character(32) :: keyword

      write (keyword, '(a, "/", i0)') trim(kind%keyword), elements%parts(i)
      call write_keyword_line(unit, trim(keyword), units)
    end subroutine

    integer function unit_of(at)
      integer, intent(in) :: at

      select case (kind%keyword)
      case ('/SHELL', '/SH3N', '/QUAD', '/TRIA')
        unit_of = elements%integers(at, 1)
      case ('/SPHCEL')
        unit_of = elements%integers(at, 2)
      case default
        unit_of = 0
      end select
    end function

    subroutine write_card(at)
      integer, intent(in) :: at

      associate (id => elements%ids(at), nodes => elements%nodes(:, at), &
                 reals => elements%reals(at, :), extra => elements%integers(at, 1))
        select case (kind%keyword)
        case ('/SHELL', '/SH3N')
          ! The angle and the thickness follow the fifth node's field.
          if (any(abs(reals(:2)) > 0)) then
            write (unit, '(*(i10))', advance='no') id, nodes
            write (unit, '(a)') repeat(' ', narrow * (5 - kind%row_nodes)) // &
                optional_real(reals(1)) // trim(optional_real(reals(2)))
          else
            write (unit, '(*(i10))') id, nodes
          end if
        case ('/BEAM')
          if (any(abs(reals) > 0)) then
            write (unit, '(4i10, 3a)') id, nodes, real_field(reals(1)), real_field(reals(2)), &
                real_field(reals(3))
          else
            write (unit, '(*(i10))') id, nodes
          end if
        case ('/SPRING')
          if (extra /= 0) then
            write (unit, '(5i10, 40x, i10)') id, nodes, extra
          else
            write (unit, '(*(i10))') id, nodes
          end if
        case ('/SPHCEL')
          write (unit, '(2i10, a)') id, extra, trim(optional_real(reals(1)))
        case ('/XELEM')
          write (unit, '(2i10)') id, extra
        case ('/TETRA10')
          write (unit, '(i10, /, 10i10)') id, nodes
        case ('/BRIC20')
          write (unit, '(9i10, /, 8i10, /, 4i10)') id, nodes
        case ('/SHEL16')
          write (unit, '(9i10, /, 4i10, /, 4i10)') id, nodes
        case default
          write (unit, '(*(i10))') id, nodes
        end select
      end associate
    end subroutine
  end subroutine

  subroutine write_keyword_line(unit, keyword, unit_id)
    integer, intent(in) :: unit, unit_id
    character(*), intent(in) :: keyword

    if (unit_id == 0) then
      write (unit, '(a)') keyword
    else
      write (unit, '(a, "/", i0)') keyword, unit_id
    end if
  end subroutine

  !> Blank for 0, which the exports give for a value that the deck leaves blank.
  function optional_real(value) result(text)
    real(c_double), intent(in) :: value
    character(wide) :: text

    text = ''
    if (abs(value) > 0) text = real_field(value)
  end function

  !> Fourteen significant digits, without the zeros that end them, right-aligned in the field: in
  !> decimals where that is as short, else with an exponent.
  function real_field(value) result(text)
    real(c_double), intent(in) :: value
    character(wide) :: text
    character(wide) :: written, digits, out
    integer :: exponent, exponent_at, dot, count, length, i

    text = ''
    if (.not. abs(value) > 0) then
      text(wide - 2:) = '0.0'
      return
    end if
    if (abs(value) >= 1.0e-99_c_double .and. abs(value) < 1.0e99_c_double) then
      write (written, '(es20.13e2)') value
    else
      write (written, '(es20.12e3)') value
    end if
    exponent_at = index(written, 'E')
    exponent = 0
    do i = exponent_at + 2, len_trim(written)
      exponent = 10 * exponent + (ichar(written(i:i)) - ichar('0'))
    end do
    if (written(exponent_at + 1:exponent_at + 1) == '-') exponent = -exponent
    ! The digits alone: "1.2500000000000" gives "125".
    dot = index(written, '.')
    count = exponent_at - dot
    do while (count > 1 .and. written(dot + count - 1:dot + count - 1) == '0')
      count = count - 1
    end do
    digits = written(dot - 1:dot - 1) // written(dot + 1:dot + count - 1)

    length = 0
    if (value < 0) call put('-')
    if (exponent >= 0 .and. exponent < 14) then
      if (count <= exponent + 1) then
        call put(digits(:count) // repeat('0', exponent + 1 - count) // '.0')
      else
        call put(digits(:exponent + 1) // '.' // digits(exponent + 2:count))
      end if
    else if (exponent < 0 .and. exponent >= -4) then
      call put('0.' // repeat('0', -exponent - 1) // digits(:count))
    else
      call put(digits(1:1) // '.')
      if (count == 1) call put('0')
      if (count > 1) call put(digits(2:count))
      write (out(length + 1:), '("E", sp, i0)') exponent
      length = len_trim(out)
    end if
    text(wide - length + 1:) = out(:length)
  contains
    subroutine put(part)
      character(*), intent(in) :: part
      out(length + 1:length + len(part)) = part
      length = length + len(part)
    end subroutine
  end function

end module
