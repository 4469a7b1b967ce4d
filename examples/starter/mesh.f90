!> Fetches the mesh as a solver does: ask for a count, size the arrays, have one call fill them.
module mesh
  use quarion_reader
  implicit none
  private
  public :: node_table, element_table, element_kind, element_kinds
  public :: fetch_nodes, count_elements, fetch_elements
  public :: order_of

  type :: node_table
    integer(c_int), allocatable :: ids(:), submodels(:), unit_ids(:)
    real(c_double), allocatable :: positions(:, :)
  end type

  !> One kind's elements, held as the reads give them and never copied: a million shells take 52
  !> bytes each. Column k of `rows` is element k's row of the read: the solver's own slot, the
  !> nodes from `first_node` to `last_node`, and the id last; `more` holds the nodes that follow.
  !> What only some kinds have is in `integer1`, `integer2` and `real1` to `real3`, as each kind's
  !> read gives it: shells an angle, a thickness and a unit; quadrangles and triangles a unit; beams
  !> the vector of their orientation; springs a skew; particles a flag, a mass and a unit; others
  !> their node group. Those that a kind's read does not fill are empty.
  type :: element_table
    integer(c_int), allocatable :: rows(:, :), more(:, :), parts(:), submodels(:)
    integer(c_int), allocatable :: integer1(:), integer2(:)
    real(c_double), allocatable :: real1(:), real2(:), real3(:)
    integer :: first_node = 2, last_node = 1
  contains
    procedure :: id => element_id
  end type

  !> The library puts the first nodes of an element into its row, and the rest into a second array.
  !> `integers` and `reals` count the per-element arrays of the kind that its read fills.
  type :: element_kind
    character(8) :: keyword
    integer(c_int) :: row_nodes, more_nodes = 0
    integer :: integers = 0, reals = 0
  end type

  !> Six-node solids come as bricks whose last two nodes are 0.
  type(element_kind), parameter :: element_kinds(*) = [ &
      element_kind('/SHELL', 4, integers=1, reals=2), &
      element_kind('/SH3N', 3, integers=1, reals=2), &
      element_kind('/QUAD', 4, integers=1), element_kind('/TRIA', 3, integers=1), &
      element_kind('/BRICK', 8), element_kind('/BRIC20', 8, 12), element_kind('/SHEL16', 8, 8), &
      element_kind('/TETRA4', 4), element_kind('/TETRA10', 4, 6), &
      element_kind('/BEAM', 3, reals=3), element_kind('/TRUSS', 2), &
      element_kind('/SPRING', 3, 1, integers=1), element_kind('/RIVET', 2), &
      element_kind('/SPHCEL', 2, integers=2, reals=1), element_kind('/XELEM', 0, integers=1)]

contains

  type(node_table) function fetch_nodes() result(nodes)
    real(c_double), allocatable :: search_values(:)
    integer(c_int) :: n

    n = 0
    call cpp_node_count(n)
    allocate (nodes%ids(n), nodes%positions(3, n), nodes%submodels(n), nodes%unit_ids(n))
    allocate (search_values(n))
    call cpp_nodes_read(nodes%ids, nodes%positions, search_values, nodes%submodels, nodes%unit_ids)
  end function

  integer(c_int) function count_elements(kind) result(count)
    type(element_kind), intent(in) :: kind

    call cpp_elem_count(kind%keyword, len_trim(kind%keyword), count, flag=0)
  end function

  !> The elements of one kind, in one call of its read.
  subroutine fetch_elements(kind, elements)
    type(element_kind), intent(in) :: kind
    type(element_table), intent(out) :: elements
    integer(c_int) :: n, width

    n = count_elements(kind)
    width = kind%row_nodes + 2
    allocate (elements%rows(width, n), elements%more(kind%more_nodes, n), elements%parts(n), &
              elements%submodels(n), source=0)
    allocate (elements%integer1(merge(n, 0, kind%integers >= 1)), &
              elements%integer2(merge(n, 0, kind%integers >= 2)), source=0)
    allocate (elements%real1(merge(n, 0, kind%reals >= 1)), &
              elements%real2(merge(n, 0, kind%reals >= 2)), &
              elements%real3(merge(n, 0, kind%reals >= 3)), source=0.0_c_double)
    elements%last_node = width - 1

    associate (rows => elements%rows, more => elements%more, parts => elements%parts, &
               submodels => elements%submodels, i1 => elements%integer1, &
               i2 => elements%integer2, r1 => elements%real1, r2 => elements%real2, &
               r3 => elements%real3, more_width => kind%more_nodes)
      select case (kind%keyword)
      case ('/SHELL');   call cpp_shell_read(rows, width, parts, r1, r2, submodels, i1)
      case ('/SH3N');    call cpp_sh3n_read(rows, width, parts, r1, r2, submodels, i1)
      case ('/QUAD');    call cpp_quad_read(rows, width, parts, submodels, i1)
      case ('/TRIA');    call cpp_tria_read(rows, width, parts, submodels, i1)
      case ('/BRICK');   call cpp_brick_read(rows, width, parts, submodels)
      case ('/BRIC20');  call cpp_brick20_read(rows, width, more, more_width, 0, parts, submodels)
      case ('/SHEL16');  call cpp_shel16_read(rows, width, more, more_width, 0, parts, submodels)
      case ('/TETRA4');  call cpp_tetra4_read(rows, width, 0, parts, submodels)
      case ('/TETRA10'); call cpp_tetra10_read(rows, width, more, more_width, 0, parts, submodels)
      case ('/BEAM');    call cpp_beam_read(rows, width, parts, submodels, r1, r2, r3)
      case ('/TRUSS');   call cpp_truss_read(rows, width, parts, submodels)
      case ('/SPRING');  call cpp_spring_read(rows, width, more, more_width, parts, submodels, i1)
      case ('/RIVET');   call cpp_rivet_read(rows, width, parts, submodels)
      case ('/SPHCEL');  call cpp_sphcel_read(rows, width, parts, submodels, i1, r1, i2)
      case ('/XELEM');   call cpp_xelem_read(rows(width, :), i1, parts, submodels)
      end select
    end associate
    if (kind%keyword == '/SPHCEL') then
      ! A particle has its node's id, which follows a 1 in its row.
      elements%first_node = 3
      elements%last_node = 3
    end if
  end subroutine

  integer(c_int) function element_id(elements, at)
    class(element_table), intent(in) :: elements
    integer, intent(in) :: at

    element_id = elements%rows(size(elements%rows, 1), at)
  end function

  !> The positions 1, 2, ... of `ids` in a stable order of the ids, by merging runs that double.
  pure function order_of(ids) result(order)
    integer(c_int), intent(in) :: ids(:)
    integer, allocatable :: order(:), merged(:)
    integer :: n, width, first, middle, last, i, j, k

    n = size(ids)
    order = [(i, i = 1, n)]
    allocate (merged(n))
    width = 1
    do while (width < n)
      do first = 1, n, 2 * width
        middle = min(first + width, n + 1)
        last = min(first + 2 * width, n + 1)
        i = first
        j = middle
        do k = first, last - 1
          ! Of equal ids the left run's goes first, so that the order stays stable.
          if (j >= last) then
            merged(k) = order(i)
            i = i + 1
          else if (i >= middle) then
            merged(k) = order(j)
            j = j + 1
          else if (ids(order(j)) < ids(order(i))) then
            merged(k) = order(j)
            j = j + 1
          else
            merged(k) = order(i)
            i = i + 1
          end if
        end do
      end do
      order = merged
      width = 2 * width
    end do
  end function

end module
