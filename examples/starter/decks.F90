!> Sets the library up, has it read a deck of either format, and prints what it had to say.
module decks
  use quarion_reader
  use, intrinsic :: iso_fortran_env, only: int64
  implicit none
  private
  public :: configure, read_deck, print_messages, block_message_count, tells_unwritten_file

  integer(c_int), parameter :: input_version = 2612
  !> The library's message of a file that it cannot open, write or close.
  integer(c_int), parameter :: file_not_written = 100344
  !> The configuration tree that QRN_CFG_PATH names when it is not set.
  character(*), parameter, public :: bundled_tree = BUNDLED_TREE

  !> What the messages of a read came to.
  type, public :: tally
    integer :: errors = 0, warnings = 0
  end type

  interface
    subroutine setenv(name, value, overwrite) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*), value(*)
      integer(c_int), value :: overwrite
    end subroutine
  end interface

contains

  !> Whether the configuration tree is complete. QRN_CFG_PATH defaults to the bundled one.
  logical function configure()
    integer(c_int) :: missing_files

    call setenv('QRN_CFG_PATH' // c_null_char, bundled_tree // c_null_char, overwrite=0)
    call tq_reader_variables(missing_files, input_version)
    configure = missing_files == 0
  end function

  !> Makes the deck's model current, with the offsets of its sub-models applied. False when there
  !> is no model; a model may be incomplete all the same, which the messages tell.
  logical function read_deck(deck)
    character(*), intent(in) :: deck
    integer(c_int) :: status, dyna_includes

    if (is_dyna(deck)) then
      read_deck = cpp_read_dyna_and_convert(deck, len(deck), 0, '', 0)
    else
      dyna_includes = 0
      ! Included LS-DYNA decks are looked for beside the deck.
      call cpp_build_model_inc(deck, len(deck), status, dyna_includes, &
                               deck, index(deck, '/', back=.true.))
      read_deck = status == 0
    end if
  end function

  !> The first keyword tells the format. Of a compressed or unreadable deck, the name does. The
  !> file is looked through a block at a time, so that a line without end costs no more memory.
  logical function is_dyna(deck)
    character(*), intent(in) :: deck
    integer, parameter :: block_size = 65536
    character(block_size) :: block
    character, parameter :: line_feed = achar(10), carriage_return = achar(13)
    integer(int64) :: size, done
    integer :: unit, status, length, at, line_end
    logical :: at_line_start

    is_dyna = has_extension('.k') .or. has_extension('.key') .or. has_extension('.dyn')
    if (ends_with('.gz')) return
    open (newunit=unit, file=deck, status='old', action='read', access='stream', &
          form='unformatted', iostat=status)
    if (status /= 0) return
    inquire (unit=unit, size=size)
    done = 0
    at_line_start = .true.
    blocks: do while (done < size)
      length = int(min(int(block_size, int64), size - done))
      read (unit, iostat=status) block(1:length)
      if (status /= 0) exit
      done = done + length
      at = 1
      do while (at <= length)
        if (at_line_start .and. (block(at:at) == '*' .or. block(at:at) == '/')) then
          is_dyna = block(at:at) == '*'
          exit blocks
        end if
        line_end = scan(block(at:length), line_feed // carriage_return)
        at_line_start = line_end /= 0
        if (line_end == 0) exit
        at = at + line_end
      end do
    end do blocks
    close (unit)
  contains
    pure logical function has_extension(extension)
      character(*), intent(in) :: extension
      has_extension = ends_with(extension) .or. ends_with(extension // '.gz')
    end function

    pure logical function ends_with(ending)
      character(*), intent(in) :: ending
      ends_with = deck(max(1, len(deck) - len(ending) + 1):) == ending
    end function
  end function

  !> How many messages the block reader holds; those of a later write come after them.
  integer(c_int) function block_message_count() result(count)
    count = 0
    call cpp_get_message_number(count)
  end function

  !> Whether a message of the block reader after the first `before` tells a file that the library
  !> could not open, write or close: a write that it was asked for and did not do whole.
  logical function tells_unwritten_file(before) result(told)
    integer(c_int), intent(in) :: before
    character(text_capacity) :: text, file, keyword, context
    integer(c_int) :: i, id, level, line

    told = .false.
    do i = before + 1, block_message_count()
      call cpp_get_message_quarion(i, id, level, text, file, line, keyword, context)
      if (id == file_not_written) told = .true.
    end do
  end function

  !> Prints the messages of both readers, each with the catalogue's advice under it. One that names
  !> no file is put down to the deck, named as the messages name it: without its folder.
  subroutine print_messages(deck, counted)
    character(*), intent(in) :: deck
    type(tally), intent(out) :: counted

    call print_list(cpp_get_message_number, cpp_get_message_quarion, cpp_get_message_solution)
    call print_list(cpp_get_message_number_dyna, cpp_get_message_dyna, &
                    cpp_get_message_solution_dyna)
  contains
    subroutine print_list(add_count, fetch, fetch_solution)
      procedure(updates_integer) :: add_count
      procedure(fetches_message) :: fetch
      procedure(fetches_solution) :: fetch_solution
      character(text_capacity) :: text, file, keyword, context, solution
      integer(c_int) :: count, i, id, level, line

      count = 0
      call add_count(count)
      do i = 1, count
        call fetch(i, id, level, text, file, line, keyword, context)
        if (id == 0) cycle
        if (file(1:1) == c_null_char) file = deck(index(deck, '/', back=.true.) + 1:) // c_null_char
        ! A message of no card, such as one about the deck as a whole, gives its file alone.
        if (line > 0) then
          print '(a, ":", i0, ": ", a, 1x, i0, ": ", a)', &
              terminated(file), line, level_name(level), id, trim(terminated(text))
        else
          print '(a, ": ", a, 1x, i0, ": ", a)', &
              terminated(file), level_name(level), id, trim(terminated(text))
        end if
        call fetch_solution(i, solution)
        call print_indented(terminated(solution))
        if (level == level_error) counted%errors = counted%errors + 1
        if (level == level_warning) counted%warnings = counted%warnings + 1
      end do
    end subroutine
  end subroutine

  !> Each line of the text, under the message that it belongs to.
  subroutine print_indented(text)
    character(*), intent(in) :: text
    integer :: start, ending

    start = 1
    do while (start <= len(text))
      ending = index(text(start:), new_line('a'))
      if (ending == 0) ending = len(text) - start + 2
      print '(4x, a)', text(start:start + ending - 2)
      start = start + ending
    end do
  end subroutine

  pure function level_name(level) result(name)
    integer(c_int), intent(in) :: level
    character(:), allocatable :: name

    select case (level)
    case (level_warning)
      name = 'warning'
    case (level_error)
      name = 'error'
    case default
      name = 'note'
    end select
  end function

end module
