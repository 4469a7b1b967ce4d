!> The exports of the Quarion reader, for Fortran. quarion/reader.h says what each one does.
!>
!> A text goes in with its significant length. Outputs that an export may leave as they were are
!> intent(inout). Flags are one byte.
module quarion_reader
  use, intrinsic :: iso_c_binding, only: c_bool, c_char, c_double, c_int, c_null_char, c_ptr
  implicit none

  !> Lengths of the buffers for texts that come back without a capacity, terminator included.
  integer, parameter :: keyword_capacity = 101, title_capacity = 501, text_capacity = 1000

  integer(c_int), parameter :: level_information = 0, level_warning = 1, level_error = 2

  ! ---- Argument lists that several exports share

  abstract interface
    subroutine no_arguments() bind(C)
    end subroutine

    subroutine takes_text(text, length) bind(C)
      import
      character(kind=c_char), intent(in) :: text(*)
      integer(c_int), intent(in) :: length
    end subroutine

    subroutine updates_integer(value) bind(C)
      import
      integer(c_int), intent(inout) :: value
    end subroutine

    subroutine fetches_message(index, id, level, text, file, line, keyword, context) bind(C)
      import
      integer(c_int), intent(in) :: index
      integer(c_int), intent(out) :: id
      integer(c_int), intent(inout) :: level, line
      character(kind=c_char), intent(inout) :: text(*), file(*), keyword(*), context(*)
    end subroutine

    subroutine fetches_solution(index, solution) bind(C)
      import
      integer(c_int), intent(in) :: index
      character(kind=c_char), intent(inout) :: solution(*)
    end subroutine

    subroutine reads_nodes(ids, positions, search_values, submodels, unit_ids) bind(C)
      import
      integer(c_int), intent(inout) :: ids(*), submodels(*), unit_ids(*)
      real(c_double), intent(inout) :: positions(*), search_values(*)
    end subroutine

    subroutine reads_two_columns(first, second) bind(C)
      import
      integer(c_int), intent(inout) :: first(*), second(*)
    end subroutine

    subroutine reads_elements(rows, row_length, parts, submodels) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*)
      integer(c_int), intent(in) :: row_length
    end subroutine

    subroutine reads_plane_elements(rows, row_length, parts, submodels, unit_ids) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*), unit_ids(*)
      integer(c_int), intent(in) :: row_length
    end subroutine

    subroutine reads_shells(rows, row_length, parts, angles, thicknesses, submodels, &
        unit_ids) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*), unit_ids(*)
      integer(c_int), intent(in) :: row_length
      real(c_double), intent(inout) :: angles(*), thicknesses(*)
    end subroutine

    subroutine appends_solids(rows, row_length, rows_before, parts, submodels) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*)
      integer(c_int), intent(in) :: row_length, rows_before
    end subroutine

    subroutine appends_quadratic_solids(rows, row_length, more_nodes, more_length, rows_before, &
        parts, submodels) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), more_nodes(*), parts(*), submodels(*)
      integer(c_int), intent(in) :: row_length, more_length, rows_before
    end subroutine
  end interface

  ! ---- Configuration and models

  interface
    subroutine tq_reader_variables(missing_files, input_version) bind(C)
      import
      integer(c_int), intent(out) :: missing_files
      integer(c_int), intent(in) :: input_version
    end subroutine

    subroutine tq_build_id(text, capacity, length) bind(C)
      import
      character(kind=c_char), intent(inout) :: text(*)
      integer(c_int), intent(in) :: capacity
      integer(c_int), intent(out) :: length
    end subroutine

    subroutine cpp_build_model(deck, length, status) bind(C)
      import
      character(kind=c_char), intent(in) :: deck(*)
      integer(c_int), intent(in) :: length
      integer(c_int), intent(out) :: status
    end subroutine

    subroutine cpp_build_model_inc(deck, length, status, dyna_includes, directory, &
        directory_length) bind(C)
      import
      character(kind=c_char), intent(in) :: deck(*), directory(*)
      integer(c_int), intent(in) :: length, directory_length
      integer(c_int), intent(out) :: status
      integer(c_int), intent(inout) :: dyna_includes
    end subroutine

    function cpp_read_dyna_and_convert(deck, length, unused, unused_text, unused_length) bind(C)
      import
      character(kind=c_char), intent(in) :: deck(*), unused_text(*)
      integer(c_int), intent(in) :: length, unused, unused_length
      logical(c_bool) :: cpp_read_dyna_and_convert
    end function
  end interface
  procedure(updates_integer), bind(C) :: tq_build_number
  procedure(no_arguments), bind(C) :: cpp_delete_model

  ! ---- Walking the entities of a keyword

  interface
    subroutine cpp_option_count(keyword, length, count) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length
      integer(c_int), intent(inout) :: count
    end subroutine

    subroutine cpp_option_read(id, unit_id, submodel, keyword, keyword_length, title, &
        title_length, keyword_class, position) bind(C)
      import
      integer(c_int), intent(inout) :: id, submodel, keyword_class
      integer(c_int), intent(out) :: unit_id, keyword_length, title_length
      character(kind=c_char), intent(out) :: keyword(*), title(*)
      integer(c_int), intent(in) :: position
    end subroutine

    subroutine cpp_current_option(id, unit_id, submodel, keyword, keyword_length, title, &
        title_length) bind(C)
      import
      integer(c_int), intent(inout) :: id, submodel
      integer(c_int), intent(out) :: unit_id, keyword_length, title_length
      character(kind=c_char), intent(out) :: keyword(*), title(*)
    end subroutine

    subroutine cpp_select_option_by_name(keyword, length, name, name_length, submodel) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*), name(*)
      integer(c_int), intent(in) :: length, name_length, submodel
    end subroutine

    subroutine cpp_option_is_crypted(crypted) bind(C)
      import
      logical(c_bool), intent(out) :: crypted
    end subroutine
  end interface
  procedure(takes_text), bind(C) :: cpp_option_start, cpp_option_start_list
  procedure(no_arguments), bind(C) :: cpp_option_next

  ! ---- Values of the current entity

  interface
    subroutine cpp_get_intv(name, length, value, submodel, found, reference_class) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length
      integer(c_int), intent(out) :: value, reference_class
      integer(c_int), intent(inout) :: submodel
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_get_intv_index(name, length, value, row, submodel, found, &
        reference_class) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row
      integer(c_int), intent(out) :: value, reference_class
      integer(c_int), intent(inout) :: submodel
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_get_intv_2index(name, length, value, row, submodel, found, reference_class, &
        column) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row, column
      integer(c_int), intent(out) :: value, reference_class
      integer(c_int), intent(inout) :: submodel
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_get_floatv_only(name, length, value, found) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length
      real(c_double), intent(out) :: value
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_get_floatv_index(name, length, value, row, found, length_power, mass_power, &
        time_power, unit_id, submodel) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row
      real(c_double), intent(out) :: value
      logical(c_bool), intent(out) :: found
      integer(c_int), intent(inout) :: length_power, mass_power, time_power, submodel
      integer(c_int), intent(out) :: unit_id
    end subroutine

    subroutine cpp_get_floatv_2index(name, length, value, row, found, length_power, mass_power, &
        time_power, unit_id, submodel, column) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row, column
      real(c_double), intent(out) :: value
      logical(c_bool), intent(out) :: found
      integer(c_int), intent(inout) :: length_power, mass_power, time_power, submodel
      integer(c_int), intent(out) :: unit_id
    end subroutine

    subroutine cpp_get_floatv_floatd(name, length, value, found, length_power, mass_power, &
        time_power, unit_id, submodel) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length
      real(c_double), intent(out) :: value
      logical(c_bool), intent(out) :: found
      real(c_double), intent(inout) :: length_power, mass_power, time_power
      integer(c_int), intent(out) :: unit_id
      integer(c_int), intent(inout) :: submodel
    end subroutine

    subroutine cpp_get_floatv_floatd_index(name, length, value, row, found, length_power, &
        mass_power, time_power, unit_id, submodel) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row
      real(c_double), intent(out) :: value
      logical(c_bool), intent(out) :: found
      real(c_double), intent(inout) :: length_power, mass_power, time_power
      integer(c_int), intent(out) :: unit_id
      integer(c_int), intent(inout) :: submodel
    end subroutine

    subroutine cpp_get_float_array(name, length, values, found, length_power, mass_power, &
        time_power, unit_id, submodel, row) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row
      real(c_double), intent(inout) :: values(*), length_power, mass_power, time_power
      logical(c_bool), intent(out) :: found
      integer(c_int), intent(out) :: unit_id
      integer(c_int), intent(inout) :: submodel
    end subroutine

    subroutine cpp_get_boolv(name, length, value, found) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length
      logical(c_bool), intent(out) :: value, found
    end subroutine

    subroutine cpp_get_string(name, length, text, capacity, found) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, capacity
      character(kind=c_char), intent(inout) :: text(*)
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_get_string_index(name, length, text, row, capacity, found) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, row, capacity
      character(kind=c_char), intent(inout) :: text(*)
      logical(c_bool), intent(out) :: found
    end subroutine

    subroutine cpp_set_intv(name, length, value, stored) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length, value
      logical(c_bool), intent(out) :: stored
    end subroutine

    subroutine cpp_set_floatv(name, length, value, stored) bind(C)
      import
      character(kind=c_char), intent(in) :: name(*)
      integer(c_int), intent(in) :: length
      real(c_double), intent(in) :: value
      logical(c_bool), intent(out) :: stored
    end subroutine
  end interface
  procedure(updates_integer), bind(C) :: cpp_get_submodel_index

  ! ---- Messages and questions about the model

  interface
    subroutine cpp_get_include_files_list(names) bind(C)
      import
      type(c_ptr), intent(out) :: names(*)
    end subroutine

    subroutine cpp_get_max_id(keyword, length, id) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length
      integer(c_int), intent(out) :: id
    end subroutine

    subroutine cpp_entity_reference_number(keyword, length, id, count) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length, id
      integer(c_int), intent(out) :: count
    end subroutine

    subroutine cpp_group_is_used(keyword, length, id, used) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length, id
      logical(c_bool), intent(out) :: used
    end subroutine

    subroutine cpp_is_part_with_elements(id, has_elements) bind(C)
      import
      integer(c_int), intent(in) :: id
      logical(c_bool), intent(out) :: has_elements
    end subroutine
  end interface
  procedure(updates_integer), bind(C) :: cpp_get_message_number, cpp_get_message_number_dyna, &
      cpp_get_number_of_include_files, cpp_get_unconverted_number
  procedure(fetches_message), bind(C) :: cpp_get_message, cpp_get_message_quarion, &
      cpp_get_message_dyna
  procedure(fetches_solution), bind(C) :: cpp_get_message_solution, cpp_get_message_solution_dyna
  procedure(no_arguments), bind(C) :: cpp_delete_entity

  ! ---- Nodes

  interface
    subroutine cpp_nodes_count(plain, with_search_value) bind(C)
      import
      integer(c_int), intent(out) :: plain, with_search_value
    end subroutine
  end interface
  ! These have no linkage name in plain lower case.
  procedure(updates_integer), bind(C, name="CPP_NODE_COUNT") :: cpp_node_count
  procedure(reads_nodes), bind(C, name="CPP_NODE_READ") :: cpp_node_read
  procedure(reads_nodes), bind(C, name="CPP_CNODE_READ") :: cpp_cnode_read
  procedure(reads_nodes), bind(C, name="CPP_NODES_READ") :: cpp_nodes_read
  procedure(reads_two_columns), bind(C) :: cpp_node_id_read

  ! ---- Elements

  interface
    subroutine cpp_elem_count(keyword, length, count, flag) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length, flag
      integer(c_int), intent(out) :: count
    end subroutine

    subroutine cpp_beam_read(rows, row_length, parts, submodels, vx, vy, vz) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*)
      integer(c_int), intent(in) :: row_length
      real(c_double), intent(inout) :: vx(*), vy(*), vz(*)
    end subroutine

    subroutine cpp_spring_read(rows, row_length, more_nodes, more_length, parts, submodels, &
        skews) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), more_nodes(*), parts(*), submodels(*), skews(*)
      integer(c_int), intent(in) :: row_length, more_length
    end subroutine

    subroutine cpp_sphcel_read(rows, row_length, parts, submodels, flags, masses, &
        unit_ids) bind(C)
      import
      integer(c_int), intent(inout) :: rows(*), parts(*), submodels(*), flags(*), unit_ids(*)
      integer(c_int), intent(in) :: row_length
      real(c_double), intent(inout) :: masses(*)
    end subroutine

    subroutine cpp_xelem_read(ids, node_groups, parts, submodels) bind(C)
      import
      integer(c_int), intent(inout) :: ids(*), node_groups(*), parts(*), submodels(*)
    end subroutine
  end interface
  procedure(reads_shells), bind(C) :: cpp_shell_read, cpp_sh3n_read
  procedure(reads_plane_elements), bind(C) :: cpp_quad_read, cpp_tria_read
  procedure(reads_elements), bind(C) :: cpp_brick_read, cpp_truss_read, cpp_rivet_read
  procedure(appends_solids), bind(C) :: cpp_tetra4_read, cpp_penta6_read
  procedure(appends_quadratic_solids), bind(C) :: cpp_brick20_read, cpp_shel16_read, &
      cpp_tetra10_read
  procedure(reads_two_columns), bind(C) :: cpp_xelem_preread

  ! ---- Sub-models

  interface
    subroutine cpp_submodel_count(includes, largest_id) bind(C)
      import
      integer(c_int), intent(out) :: includes
      integer(c_int), intent(inout) :: largest_id
    end subroutine

    subroutine cpp_submodel_build(parents, submodel_ids, unused, offsets, unit_ids) bind(C)
      import
      integer(c_int), intent(inout) :: parents(*), submodel_ids(*), offsets(*), unit_ids(*)
      integer(c_int), intent(in) :: unused
    end subroutine

    subroutine cpp_node_sub_tag(submodels) bind(C, name="CPP_NODE_SUB_TAG")
      import
      integer(c_int), intent(inout) :: submodels(*)
    end subroutine

    subroutine cpp_elem_sub_tag(element_code, tags) bind(C)
      import
      integer(c_int), intent(in) :: element_code
      integer(c_int), intent(inout) :: tags(*)
    end subroutine
  end interface
  procedure(reads_two_columns), bind(C, name="CPP_NODE_SUB_TAG_DYNA") :: cpp_node_sub_tag_dyna
  procedure(no_arguments), bind(C) :: cpp_apply_submodel_offsets, cpp_unapply_submodel_offsets

  ! ---- Written output, and the origins of converted entities

  interface
    subroutine cpp_find_dyna(keyword, length, id, text, text_length) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length, id
      character(kind=c_char), intent(inout) :: text(*)
      integer(c_int), intent(inout) :: text_length
    end subroutine

    subroutine cpp_find_dyna_mess(keyword, length, id, text, text_length, indentation) bind(C)
      import
      character(kind=c_char), intent(in) :: keyword(*)
      integer(c_int), intent(in) :: length, id, indentation
      character(kind=c_char), intent(out) :: text(*)
      integer(c_int), intent(out) :: text_length
    end subroutine
  end interface
  procedure(takes_text), bind(C) :: cpp_model_open_file, cpp_debug_model_open_file, &
      cpp_print_dyna, cpp_print_parameters
  procedure(updates_integer), bind(C) :: cpp_global_entity_sdi_write, cpp_option_write
  procedure(no_arguments), bind(C) :: cpp_model_close_file, cpp_debug_model_close_file, &
      cpp_debug_global_entity_sdi_write

  ! ---- Model edits, once the model is built

  interface
    subroutine cpp_count_elements_in_part(count) bind(C)
      import
      integer(c_int), intent(out) :: count
    end subroutine

    subroutine cpp_convert_tetra4_to_tetra10(itetra4) bind(C)
      import
      integer(c_int), intent(in) :: itetra4
    end subroutine

    subroutine cpp_convert_2d_element_seatbelt(unused, part_counter, property_counter, &
        material_counter, element_counter, offset) bind(C)
      import
      integer(c_int), intent(in) :: unused, offset
      integer(c_int), intent(inout) :: part_counter, property_counter, material_counter, &
          element_counter
    end subroutine

    subroutine cpp_convert_2d_elements_seatbelt(part_id, part_counter, property_counter, &
        material_counter, element_counter, offset, table, row) bind(C)
      import
      integer(c_int), intent(in) :: part_id, offset
      integer(c_int), intent(inout) :: part_counter, property_counter, material_counter, &
          element_counter, table(*), row
    end subroutine

    subroutine cpp_convert_th_2d_element_seatbelt(history_counter, unused, table, row_count) &
        bind(C)
      import
      integer(c_int), intent(inout) :: history_counter
      integer(c_int), intent(in) :: unused, table(*), row_count
    end subroutine

    subroutine cpp_add_rbody_main_node(node_id) bind(C)
      import
      integer(c_int), intent(inout) :: node_id
    end subroutine

    subroutine cpp_convert_fail_tab(table_counter, second_counter, offset) bind(C)
      import
      integer(c_int), intent(inout) :: table_counter, second_counter
      integer(c_int), intent(in) :: offset
    end subroutine

    subroutine cpp_convert_inter_type19(interface_counter, group_counter, line_counter, offset, &
        take_over) bind(C)
      import
      integer(c_int), intent(inout) :: interface_counter, group_counter, line_counter, take_over
      integer(c_int), intent(in) :: offset
    end subroutine

    subroutine cpp_evaluate_rbodies_number_from_rigid_parts(counts) bind(C)
      import
      integer(c_int), intent(inout) :: counts(*)
    end subroutine

    subroutine cpp_create_rbodies_from_rigid_parts(part_ids, rbody_ids) bind(C)
      import
      integer(c_int), intent(inout) :: part_ids(*), rbody_ids(*)
    end subroutine
  end interface

  ! ---- Structured ALE meshes

  interface
    !> Builds the mesh of the current /ALE/STRUCTURED_MESH option; slots(0:44), see reader.h.
    subroutine cpp_sale_mesh_create(slots) bind(C)
      import
      integer(c_int), intent(inout) :: slots(0:44)
    end subroutine
  end interface

contains

  !> What the library wrote into a buffer, up to its terminator.
  pure function terminated(buffer) result(text)
    character(*), intent(in) :: buffer
    character(:), allocatable :: text

    text = buffer(:index(buffer, c_null_char) - 1)
  end function

end module
