!> A small stand-in for a solver's starter: reads a deck through the exports alone, and lists it.
program starter
  use, intrinsic :: iso_fortran_env, only: error_unit
  use block_deck
  use decks
  use quarion_reader
  use reports
  implicit none

  integer, parameter :: exit_success = 0, exit_bad_deck = 1, exit_cannot_run = 2

  character(*), parameter :: usage(*) = [character(80) :: &
      'usage: quarion-starter [OPTION...] DECK', &
      'Reads a block-format deck, or converts an LS-DYNA one, and lists the model.', &
      'The deck''s first keyword line tells its format: * LS-DYNA, / the block format;', &
      'a gzip deck is known by its name: .k.gz, .key.gz or .dyn.gz is an LS-DYNA one.', &
      'Values are listed in the deck''s units with their dimensions (L length, M mass,', &
      'T time: L^-3 M is a density), or in those of the /UNIT that the listing names', &
      'for a sub-model of units of its own; "in N" of --mesh is the sub-model, as', &
      'numbered under Includes, that holds the node or element (0: the main model),', &
      'and "within N" under Includes the one that holds the include.', &
      '  --mesh             list every node and element', &
      '  --local-mesh       the same, without the id offsets of sub-models', &
      '  --write FILE       write the model as a whole block-format deck', &
      '  --mapping FILE     write which LS-DYNA entity became which of the model', &
      '  --parameters FILE  write the parameters and their uses (a converted LS-DYNA', &
      '                     deck keeps none, so its file is empty)', &
      'Exits with 1 if the deck has errors, and with 2 if it could not start or could', &
      'not write a file asked for; its messages and summary are printed all the same.']

  type :: request
    character(:), allocatable :: deck, keywords_file, mapping_file, parameters_file
    logical :: mesh = .false., local_mesh = .false.
  end type

  integer :: exit_code

  exit_code = run()
  stop exit_code, quiet=.true.

contains

  integer function run()
    type(request) :: asked
    type(tally) :: counted
    logical :: has_model, written

    call parse_arguments(asked)
    if (.not. configure()) call give_up('QRN_CFG_PATH names no complete configuration tree')

    has_model = read_deck(asked%deck)
    written = .true.
    if (has_model) written = report(asked)
    call print_messages(asked%deck, counted)
    call cpp_delete_model()
    run = merge(exit_success, exit_bad_deck, has_model .and. counted%errors == 0)
    if (.not. written) run = exit_cannot_run
    call print_summary(counted, run)
  end function

  !> The last line: what the messages came to, and the exit status that follows from them.
  subroutine print_summary(counted, status)
    type(tally), intent(in) :: counted
    integer, intent(in) :: status
    integer(c_int) :: unconverted

    unconverted = 0
    call cpp_get_unconverted_number(unconverted)
    print '("Summary: errors ", i0, ", warnings ", i0, ", keyword instances not converted ", &
          &i0, ", exit status ", i0)', counted%errors, counted%warnings, unconverted, status
  end subroutine

  !> Lists the model and writes the files asked for. False when one of them could not be written:
  !> the library tells why among the messages.
  logical function report(asked) result(written)
    type(request), intent(in) :: asked
    logical :: done
    integer(c_int) :: before

    call print_counts()
    call print_submodels()
    if (asked%local_mesh) then
      call cpp_unapply_submodel_offsets()
      call print_mesh()
      call cpp_apply_submodel_offsets()
    end if
    if (asked%mesh) call print_mesh()
    call print_parts()

    written = .true.
    if (allocated(asked%keywords_file)) then
      ! The library empties the file that it opens.
      call take(write_block_deck(asked%keywords_file), asked%keywords_file, written)
    end if
    ! The library tells a file that it could not write whole among its messages: the run fails
    ! for it as for one that could not be created.
    if (allocated(asked%mapping_file)) then
      done = create_empty(asked%mapping_file)
      before = block_message_count()
      call cpp_print_dyna(asked%mapping_file, len(asked%mapping_file))
      if (tells_unwritten_file(before)) done = .false.
      call take(done, asked%mapping_file, written)
    end if
    if (allocated(asked%parameters_file)) then
      done = create_empty(asked%parameters_file)
      before = block_message_count()
      call cpp_print_parameters(asked%parameters_file, len(asked%parameters_file))
      if (tells_unwritten_file(before)) done = .false.
      call take(done, asked%parameters_file, written)
    end if
  end function

  !> Notes a file that could not be written, and goes on.
  subroutine take(done, file, written)
    logical, intent(in) :: done
    character(*), intent(in) :: file
    logical, intent(inout) :: written

    if (done) return
    write (error_unit, '("quarion-starter: cannot write ", a)') file
    written = .false.
  end subroutine

  !> The library appends its reports; one that it cannot open it tells among the messages.
  logical function create_empty(file) result(created)
    character(*), intent(in) :: file
    integer :: unit, status

    open (newunit=unit, file=file, status='replace', action='write', iostat=status)
    created = status == 0
    if (created) close (unit)
  end function

  subroutine parse_arguments(asked)
    type(request), intent(out) :: asked
    character(:), allocatable :: word
    integer :: taken, i

    taken = 0
    do while (taken < command_argument_count())
      call take_argument(taken, word)
      select case (word)
      case ('--mesh');       asked%mesh = .true.
      case ('--local-mesh'); asked%local_mesh = .true.
      case ('--write');      call take_argument(taken, asked%keywords_file)
      case ('--mapping');    call take_argument(taken, asked%mapping_file)
      case ('--parameters'); call take_argument(taken, asked%parameters_file)
      case ('--help', '-h')
        print '(a)', (trim(usage(i)), i=1, size(usage))
        print '(a)', 'QRN_CFG_PATH names the configuration tree; unset, it is ' // bundled_tree
        stop
      case default
        if (index(word, '-') == 1) call give_up('unknown option ' // word // ' (try --help)')
        if (allocated(asked%deck)) call give_up('one deck at a time')
        asked%deck = word
      end select
    end do
    if (.not. allocated(asked%deck)) call give_up('no deck given (try --help)')
  end subroutine

  subroutine take_argument(taken, word)
    integer, intent(inout) :: taken
    character(:), allocatable, intent(out) :: word
    integer :: length

    taken = taken + 1
    if (taken > command_argument_count()) call give_up('the last option needs a file name')
    call get_command_argument(taken, length=length)
    allocate (character(length) :: word)
    call get_command_argument(taken, word)
  end subroutine

  subroutine give_up(reason)
    character(*), intent(in) :: reason

    write (error_unit, '("quarion-starter: ", a)') reason
    stop exit_cannot_run, quiet=.true.
  end subroutine

end program
