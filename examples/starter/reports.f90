!> What the starter prints and writes about the current model.
module reports
  use mesh
  use options
  use quarion_reader
  implicit none
  private
  public :: print_counts, print_submodels, print_parts, print_mesh

  !> The families of keywords that are counted.
  character(*), parameter :: families(*) = [character(17) :: &
      '/UNIT', '/PART', '/SUBSET', '/MAT', '/EOS', '/FAIL', '/ALE/MAT', '/EULER/MAT', '/HEAT/MAT', &
      '/LEAK/MAT', '/THERM_STRESS/MAT', '/VISC/PRONY', '/PROP', &
      '/SET', '/GRNOD', '/GRPART', '/GRBRIC', '/GRQUAD', '/GRSHEL', '/GRSH3N', '/GRTRIA', &
      '/GRBEAM', '/GRTRUS', '/GRSPRI', '/SURF', '/LINE', &
      '/FUNCT', '/FUNCT_SMOOTH', '/MOVE_FUNCT', '/TABLE', '/SKEW', '/TRANSFORM', &
      '/XREF', '/ADMAS', '/RBODY', '/MERGE', '/BCS', '/IMPACC', '/IMPDISP', '/IMPVEL', &
      '/INIVEL', '/INTER', '/FRICTION', '/RWALL', '/SECT', '/MONVOL', '/SENSOR', '/DAMP', '/TH', &
      '/ANIM', '/RUN']

  type :: line
    character(:), allocatable :: text
  end type

  !> The entities of a family, each as the text that stands for it under a part.
  type :: catalogue
    integer(c_int), allocatable :: ids(:)
    type(line), allocatable :: lines(:)
    !> The positions of the entries in the order of their ids; of one id, the first entry first.
    integer, allocatable :: order(:)
  end type

contains

  subroutine print_counts()
    integer(c_int) :: nodes
    integer :: i
    logical :: headed

    ! A deck that could not be read has nothing to count, and gets no heading either.
    headed = .false.
    nodes = 0
    call cpp_node_count(nodes)
    call print_count('/NODE', nodes)
    do i = 1, size(element_kinds)
      call print_count(element_kinds(i)%keyword, count_elements(element_kinds(i)))
    end do
    do i = 1, size(families)
      call print_count(families(i), start_walk(families(i)))
    end do
    call print_other_families()
    call print_count('/PARAMETER', start_walk('/PARAMETER'))
  contains
    !> Every other family that the model holds, in the order met: a kind left out of the list
    !> above is counted all the same, so that nothing converted looks lost.
    subroutine print_other_families()
      type(line), allocatable :: others(:)
      integer(c_int), allocatable :: counts(:)
      character(:), allocatable :: family
      type(option) :: entity
      integer :: k, j

      allocate (others(0), counts(0))
      do k = 1, start_walk('DECK')
        entity = next_option()
        family = family_of(entity%keyword)
        if (is_listed(family)) cycle
        j = 1
        do while (j <= size(others))
          if (others(j)%text == family) exit
          j = j + 1
        end do
        if (j > size(others)) then
          call add_family(others, family)
          counts = [counts, 0]
        end if
        counts(j) = counts(j) + 1
      end do
      do k = 1, size(others)
        call print_count(others(k)%text, counts(k))
      end do
    end subroutine

    !> Appends `family` to `names`, moving the texts already there: an array constructor of
    !> elements with allocatable parts would leave the old texts allocated.
    subroutine add_family(names, family)
      type(line), allocatable, intent(inout) :: names(:)
      character(*), intent(in) :: family
      type(line), allocatable :: grown(:)
      integer :: m

      allocate (grown(size(names) + 1))
      do m = 1, size(names)
        call move_alloc(names(m)%text, grown(m)%text)
      end do
      grown(size(grown))%text = family
      call move_alloc(grown, names)
    end subroutine

    !> Whether the list above or the starter's other lines count the family already.
    logical function is_listed(family)
      character(*), intent(in) :: family
      character(*), parameter :: elsewhere(*) = [character(10) :: &
          '/BEGIN', '/PARAMETER', '/NODE', '#include', '/END']
      integer :: k

      is_listed = len(family) == 0 .or. any(elsewhere == family)
      do k = 1, size(families)
        is_listed = is_listed .or. starts_with(family, trim(families(k)))
      end do
      do k = 1, size(element_kinds)
        is_listed = is_listed .or. element_kinds(k)%keyword == family
      end do
    end function
    subroutine print_count(keyword, count)
      character(*), intent(in) :: keyword
      integer(c_int), intent(in) :: count
      if (count <= 0) return
      if (.not. headed) print '(a)', 'Counts'
      headed = .true.
      print '(2x, a, t20, i10)', keyword, count
    end subroutine
  end subroutine

  subroutine print_submodels()
    integer, parameter :: offset_slots = 7, offsets_given = 6
    integer(c_int), allocatable :: parents(:), ids(:), offsets(:, :), unit_ids(:)
    integer(c_int) :: includes, largest_id, i
    type(option) :: file

    largest_id = 0
    call cpp_submodel_count(includes, largest_id)
    if (includes == 0) return
    allocate (parents(includes), ids(includes), offsets(offset_slots, includes), &
              unit_ids(includes), source=0)
    call cpp_submodel_build(parents, ids, 0, offsets, unit_ids)

    print '(a)', 'Includes'
    do i = 1, start_walk('#include')
      file = next_option()
      write (*, '(2x, i0, 1x, a)', advance='no') file%id, file%title
      if (parents(i) /= 0) write (*, '(", within ", i0)', advance='no') parents(i)
      if (ids(i) /= 0) write (*, '(", sub-model ", i0)', advance='no') ids(i)
      ! A sub-model whose ids the read moved already holds no offsets, and its title names the
      ! ones that its ids took: a row of zeros beside them would say that its ids did not move.
      if (ids(i) /= 0 .and. any(offsets(:offsets_given, i) /= 0)) &
          write (*, '(", offsets", *(1x, i0, :))', advance='no') offsets(:offsets_given, i)
      print '(a)', ''
    end do
  end subroutine

  subroutine print_parts()
    type(catalogue) :: materials, properties
    type(option) :: part
    integer(c_int) :: i, material_id, property_id

    materials = catalogue_of('/MAT', [character(5) :: 'RHO_I', 'E'])
    properties = catalogue_of('/PROP', ['THICK'])
    do i = 1, start_walk('/PART')
      if (i == 1) print '(a)', 'Parts'
      part = next_option()
      material_id = integer_value('mat_ID')
      property_id = integer_value('prop_ID')
      print '(2x, i0, a)', part%id, quoted(part%title)
      print '(4x, "material ", i0, a)', material_id, entry_of(materials, material_id)
      print '(4x, "property ", i0, a)', property_id, entry_of(properties, property_id)
    end do
  end subroutine

  !> Describes every entity of the family, with those of the named reals that it has.
  type(catalogue) function catalogue_of(family, names) result(entries)
    character(*), intent(in) :: family, names(:)
    type(option) :: entity
    integer :: count, i, j
    character(12) :: unit_text

    count = start_walk(family)
    allocate (entries%ids(count), entries%lines(count))
    do i = 1, count
      entity = next_option()
      entries%ids(i) = entity%id
      entries%lines(i)%text = ' ' // entity%keyword // quoted(entity%title)
      do j = 1, size(names)
        call append_quantity(entries%lines(i)%text, trim(names(j)), real_value(names(j)))
      end do
      ! An entity of a sub-model of units of its own gives its values in those.
      if (entity%unit_id /= 0) then
        write (unit_text, '(i0)') entity%unit_id
        entries%lines(i)%text = entries%lines(i)%text // ', in the units of /UNIT ' // &
                                trim(unit_text)
      end if
    end do
    entries%order = order_of(entries%ids)
  end function

  !> The text of the first entry of the id, found by halving: every part looks up two.
  pure function entry_of(entries, id) result(text)
    type(catalogue), intent(in) :: entries
    integer(c_int), intent(in) :: id
    character(:), allocatable :: text
    integer :: low, high, middle

    ! The first position of the order whose id is not below `id`.
    low = 1
    high = size(entries%order) + 1
    do while (low < high)
      middle = low + (high - low) / 2
      if (entries%ids(entries%order(middle)) < id) then
        low = middle + 1
      else
        high = middle
      end if
    end do
    text = ' (not defined)'
    if (low <= size(entries%order)) then
      if (entries%ids(entries%order(low)) == id) text = entries%lines(entries%order(low))%text
    end if
  end function

  !> Appends, for instance, ", E = 2.1000E+02 L^-1 M T^-2".
  subroutine append_quantity(text, name, q)
    character(:), allocatable, intent(inout) :: text
    character(*), intent(in) :: name
    type(quantity), intent(in) :: q
    character(*), parameter :: symbols = 'LMT'
    character(16) :: number
    integer :: i, power

    if (.not. q%found) return
    write (number, '(es16.4)') q%value
    text = text // ', ' // name // ' = ' // trim(adjustl(number))
    do i = 1, len(symbols)
      power = nint(q%powers(i))
      if (power == 0) cycle
      write (number, '("^", i0)') power
      if (power == 1) number = ''
      text = text // ' ' // symbols(i:i) // trim(number)
    end do
  end subroutine

  !> The keyword's family: "/GRAV" of "/GRAV", "/INISHE" of "/INISHE/...", "/MAT" of "/MAT/LAW1".
  pure function family_of(keyword) result(family)
    character(*), intent(in) :: keyword
    character(:), allocatable :: family
    integer :: slash

    slash = index(keyword(2:), '/')
    family = keyword
    if (slash > 0) family = keyword(:slash)
  end function

  pure logical function starts_with(text, prefix)
    character(*), intent(in) :: text, prefix

    starts_with = len(text) >= len(prefix)
    if (starts_with) starts_with = text(:len(prefix)) == prefix
  end function

  pure function quoted(title) result(text)
    character(*), intent(in) :: title
    character(:), allocatable :: text

    text = ''
    if (len(title) > 0) text = ' "' // title // '"'
  end function

  !> A line for each node and element. `in` is the include that is its sub-model, or 0.
  subroutine print_mesh()
    type(element_table) :: elements
    integer :: i, k

    print '(a)', 'Mesh'
    call print_nodes()
    do k = 1, size(element_kinds)
      call fetch_elements(element_kinds(k), elements)
      do i = 1, size(elements%parts)
        print '(2x, a, 1x, i0, " in ", i0, ", part ", i0, :, ":", *(1x, i0, :))', &
            trim(element_kinds(k)%keyword), elements%id(i), elements%submodels(i), &
            elements%parts(i), elements%rows(elements%first_node:elements%last_node, i), &
            elements%more(:, i)
      end do
    end do
  end subroutine

  subroutine print_nodes()
    type(node_table) :: nodes
    integer :: i

    nodes = fetch_nodes()
    do i = 1, size(nodes%ids)
      print '(2x, "/NODE ", i0, " in ", i0, ":", 3es15.7)', &
          nodes%ids(i), nodes%submodels(i), nodes%positions(:, i)
    end do
  end subroutine

end module
