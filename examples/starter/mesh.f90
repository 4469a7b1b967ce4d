!> Fetches the mesh as a solver does: ask for a count, size the arrays, have one call fill them.
module mesh
  use quarion_reader
  implicit none
  private
  public :: node_table, element_table, element_kind, element_kinds
  public :: fetch_nodes, count_elements, fetch_elements

  type :: node_table
    integer(c_int), allocatable :: ids(:), submodels(:), unit_ids(:)
    real(c_double), allocatable :: positions(:, :)
  end type

  !> What only some kinds have is in `reals` and `integers`, as each kind's read gives it: shells an
  !> angle, a thickness and a unit; quadrangles and triangles a unit; beams the vector of their
  !> orientation; springs a skew; particles a flag, a mass and a unit; others their node group.
  type :: element_table
    integer(c_int), allocatable :: ids(:), parts(:), submodels(:), nodes(:, :)
    integer(c_int), allocatable :: integers(:, :)
    real(c_double), allocatable :: reals(:, :)
  end type

  !> The library puts the first nodes of an element into its row, and the rest into a second array.
  type :: element_kind
    character(8) :: keyword
    integer(c_int) :: row_nodes, more_nodes = 0
  end type

  !> Six-node solids come as bricks whose last two nodes are 0.
  type(element_kind), parameter :: element_kinds(*) = [ &
      element_kind('/SHELL', 4), element_kind('/SH3N', 3), &
      element_kind('/QUAD', 4), element_kind('/TRIA', 3), &
      element_kind('/BRICK', 8), element_kind('/BRIC20', 8, 12), element_kind('/SHEL16', 8, 8), &
      element_kind('/TETRA4', 4), element_kind('/TETRA10', 4, 6), &
      element_kind('/BEAM', 3), element_kind('/TRUSS', 2), element_kind('/SPRING', 3, 1), &
      element_kind('/RIVET', 2), element_kind('/SPHCEL', 2), element_kind('/XELEM', 0)]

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

  type(element_table) function fetch_elements(kind) result(elements)
    type(element_kind), intent(in) :: kind
    ! A row holds a slot of the solver's own, the nodes, and the element's id.
    integer(c_int), allocatable :: rows(:, :), more(:, :), parts(:), submodels(:)
    ! What only some kinds have (units, skews, thicknesses and so on).
    integer(c_int), allocatable :: i1(:), i2(:)
    real(c_double), allocatable :: r1(:), r2(:), r3(:)
    integer(c_int) :: n, width, more_width

    n = count_elements(kind)
    width = kind%row_nodes + 2
    more_width = kind%more_nodes
    allocate (rows(width, n), more(more_width, n), parts(n), submodels(n), i1(n), i2(n), source=0)
    allocate (r1(n), r2(n), r3(n), source=0.0_c_double)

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

    if (kind%keyword == '/SPHCEL') then
      ! A particle has its node's id, which follows a 1 in its row.
      elements%nodes = rows(3:3, :)
    else
      allocate (elements%nodes(kind%row_nodes + more_width, n))
      elements%nodes(:kind%row_nodes, :) = rows(2:width - 1, :)
      elements%nodes(kind%row_nodes + 1:, :) = more
    end if
    elements%ids = rows(width, :)
    elements%integers = reshape([i1, i2], [n, 2])
    elements%reals = reshape([r1, r2, r3], [n, 3])
    call move_alloc(parts, elements%parts)
    call move_alloc(submodels, elements%submodels)
  end function

end module
