#ifndef QUARION_READER_H_
#define QUARION_READER_H_

/* The interface through which the solver's starter reads its input.
 *
 * Every argument goes by address. A text going in is its characters and, in the next argument,
 * their number; nothing is trimmed. Positions and indexes count from 1. Flags are one byte. Arrays
 * are the caller's, sized by the matching count. One thread calls at a time, no exception leaves
 * the library, and a call without a model or a current entity is harmless.
 *
 * Each function has four names, to suit any Fortran compiler: CPP_X, cpp_x, cpp_x_ and cpp_x__.
 * The exceptions, declared name by name, are part of the interface. */

#include <stdbool.h>

#include "quarion/export.h"

/* Texts that come without a capacity are cut to these lengths, and then ended by a zero byte. */
#define QUARION_MAX_KEYWORD_LENGTH 100
#define QUARION_MAX_TITLE_LENGTH 500
#define QUARION_MAX_LIST_TITLE_LENGTH 100 /* Of cpp_option_read_list_. */
#define QUARION_MAX_MESSAGE_LENGTH 999    /* Each of a message's four texts. */
#define QUARION_MAX_MAPPING_LENGTH 999

#define QUARION_NAMES(result, a, b, c, d, ...) \
  QUARION_EXPORT result a(__VA_ARGS__);        \
  QUARION_EXPORT result b(__VA_ARGS__);        \
  QUARION_EXPORT result c(__VA_ARGS__);        \
  QUARION_EXPORT result d(__VA_ARGS__)
#define QUARION_FUNCTION(result, UPPER, lower, ...) \
  QUARION_NAMES(result, UPPER, lower, lower##_, lower##__, __VA_ARGS__)
#define QUARION_ROUTINE(UPPER, lower, ...) QUARION_FUNCTION(void, UPPER, lower, __VA_ARGS__)

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Configuration and models. Whatever goes wrong in a read is among the messages. */

/* Sets the solver's input version and, from QRN_CFG_PATH, the configuration directories. Gives the
 * number of required files that cannot be opened, or 1 when a directory is not set. */
QUARION_FUNCTION(int, TQ_READER_VARIABLES, tq_reader_variables, int* result, const int* version);
/* 17 characters, date and revision; the length is -1 when they do not fit. */
QUARION_ROUTINE(TQ_BUILD_ID, tq_build_id, char* buffer, const int* capacity, int* length);
QUARION_ROUTINE(TQ_BUILD_NUMBER, tq_build_number, int* number);
/* Reads a block-format deck, which replaces the current model. The status is 0. */
QUARION_ROUTINE(CPP_BUILD_MODEL, cpp_build_model, const char* path, const int* length, int* status);
/* The same with the sub-model offsets applied, and with the decks of /INCLUDE_LS-DYNA converted
 * into it. Their names are appended to `directory` as it stands. */
QUARION_ROUTINE(CPP_BUILD_MODEL_INC, cpp_build_model_inc, const char* path, const int* length,
                int* status, int* include_count, const char* directory,
                const int* directory_length);
/* Converts an LS-DYNA deck into the current model; false when none came of it. */
QUARION_FUNCTION(bool, CPP_READ_DYNA_AND_CONVERT, cpp_read_dyna_and_convert, const char* path,
                 const int* length, const void* unused, const char* unused_text,
                 const int* unused_length);
QUARION_ROUTINE(CPP_DELETE_MODEL, cpp_delete_model, void);

/* ---- Options: a walk over the entities whose keyword begins with a text. MATERIAL, PROPERTY,
 * PART, TRANSFORM, SUBSET and FAILURE stand for their keywords, DECK for all that a deck written
 * from the model holds, in its order. The walk of an empty text is empty. */

QUARION_ROUTINE(CPP_OPTION_START, cpp_option_start, const char* keyword, const int* length);
/* Starts a walk as well. */
QUARION_ROUTINE(CPP_OPTION_COUNT, cpp_option_count, const char* keyword, const int* length,
                int* count);
/* Lists the entities for access by position. */
QUARION_ROUTINE(CPP_OPTION_START_LIST, cpp_option_start_list, const char* keyword,
                const int* length);
QUARION_ROUTINE(CPP_OPTION_NEXT, cpp_option_next, void);
/* The sub-model index of an entity is the id of the nearest include around it that is the body of
 * a sub-model; 0 in the main model. */
QUARION_ROUTINE(CPP_CURRENT_OPTION, cpp_current_option, int* id, int* unit_id, int* submodel,
                char* keyword, int* keyword_length, char* title, int* title_length);
/* Goes on (position 0) or to a position of the list, and identifies that entity. Its class is 3
 * for a part, 4 for a material or its addition, 5 for a property, 6 for a sub-model, 7 for a
 * subset, and otherwise not written. */
QUARION_ROUTINE(CPP_OPTION_READ, cpp_option_read, int* id, int* unit_id, int* submodel,
                char* keyword, int* keyword_length, char* title, int* title_length,
                int* keyword_class, const int* position);
QUARION_EXPORT void cpp_option_read_list_(const int* position, int* id, int* unit_id, int* submodel,
                                          char* keyword, int* keyword_length, char* title,
                                          int* title_length, int* keyword_class);
/* Walks to the parameter of that name in that sub-model. */
QUARION_ROUTINE(CPP_SELECT_OPTION_BY_NAME, cpp_select_option_by_name, const char* keyword,
                const int* keyword_length, const char* name, const int* name_length,
                const int* submodel);
QUARION_ROUTINE(CPP_OPTION_IS_CRYPTED, cpp_option_is_crypted, bool* is_crypted);

/* ---- Attributes of the current entity. Types are never converted; what is not found is 0. A
 * field that the deck leaves blank is not found, whatever default its keyword has. */

/* Also answers "id", "include", "submodel" and "unitid". A reference gives its id and the class of
 * its target: 2 for a node, 3 to 6 as above, 7 for any other. */
QUARION_ROUTINE(CPP_GET_INTV, cpp_get_intv, const char* name, const int* length, int* value,
                int* submodel, bool* found, int* reference_class);
QUARION_ROUTINE(CPP_GET_INTV_INDEX, cpp_get_intv_index, const char* name, const int* length,
                int* value, const int* row, int* submodel, bool* found, int* reference_class);
QUARION_ROUTINE(CPP_GET_INTV_2INDEX, cpp_get_intv_2index, const char* name, const int* length,
                int* value, const int* row, int* submodel, bool* found, int* reference_class,
                const int* column);
QUARION_ROUTINE(CPP_GET_FLOATV_ONLY, cpp_get_floatv_only, const char* name, const int* length,
                double* value, bool* found);
/* These give the powers of length (l), mass (m) and time (t) in the attribute's dimension. For
 * an attribute without a dimension the real powers keep the caller's values; whole ones are 0. */
QUARION_ROUTINE(CPP_GET_FLOATV_INDEX, cpp_get_floatv_index, const char* name, const int* length,
                double* value, const int* row, bool* found, int* l, int* m, int* t, int* unit_id,
                int* submodel);
QUARION_ROUTINE(CPP_GET_FLOATV_2INDEX, cpp_get_floatv_2index, const char* name, const int* length,
                double* value, const int* row, bool* found, int* l, int* m, int* t, int* unit_id,
                int* submodel, const int* column);
QUARION_ROUTINE(CPP_GET_FLOATV_FLOATD, cpp_get_floatv_floatd, const char* name, const int* length,
                double* value, bool* found, double* l, double* m, double* t, int* unit_id,
                int* submodel);
QUARION_ROUTINE(CPP_GET_FLOATV_FLOATD_INDEX, cpp_get_floatv_floatd_index, const char* name,
                const int* length, double* value, const int* row, bool* found, double* l, double* m,
                double* t, int* unit_id, int* submodel);
/* All values of the attribute (row 0), or those of one row. */
QUARION_ROUTINE(CPP_GET_FLOAT_ARRAY, cpp_get_float_array, const char* name, const int* length,
                double* values, bool* found, double* l, double* m, double* t, int* unit_id,
                int* submodel, const int* row);
QUARION_ROUTINE(CPP_GET_BOOLV, cpp_get_boolv, const char* name, const int* length, bool* value,
                bool* found);
/* Also answer "keyword", "solverkeyword" and "name". They neither end nor pad the text. */
QUARION_ROUTINE(CPP_GET_STRING, cpp_get_string, const char* name, const int* length, char* buffer,
                const int* capacity, bool* found);
QUARION_ROUTINE(CPP_GET_STRING_INDEX, cpp_get_string_index, const char* name, const int* length,
                char* buffer, const int* row, const int* capacity, bool* found);
QUARION_ROUTINE(CPP_GET_SUBMODEL_INDEX, cpp_get_submodel_index, int* submodel);
/* A parameter takes only a value of its own kind. */
QUARION_ROUTINE(CPP_SET_INTV, cpp_set_intv, const char* name, const int* length, const int* value,
                bool* ok);
QUARION_ROUTINE(CPP_SET_FLOATV, cpp_set_floatv, const char* name, const int* length,
                const double* value, bool* ok);

/* ---- Messages: those of the block reader, and those of LS-DYNA reads and conversions, kept for
 * the process: releasing a model, or reading another, leaves them. Counts are added to the caller's
 * value. Levels are 0 (information), 1 (warning) and 2 (error). A note, such as the one that names
 * each deck read, has the id 0 and comes with its level and text; an index outside the list gives
 * the id 0 and writes nothing else. The suffixed forms give the text on one line. */

QUARION_EXPORT void CPP_GET_MESSAGE_NUMBER(int* count);
QUARION_EXPORT void cpp_get_message_number(int* count);
QUARION_EXPORT void cpp_get_message_number__(int* count);
QUARION_EXPORT void CPP_GET_MESSAGE_NUMBER_QUARION(int* count);
QUARION_EXPORT void cpp_get_message_numberr_quarion(int* count);
QUARION_EXPORT void cpp_get_message_numberr_quarion__(int* count);
QUARION_ROUTINE(CPP_GET_MESSAGE_NUMBER_DYNA, cpp_get_message_number_dyna, int* count);
QUARION_ROUTINE(CPP_GET_MESSAGE, cpp_get_message, const int* index, int* id, int* level, char* text,
                char* file, int* line, char* context1, char* context2);
QUARION_ROUTINE(CPP_GET_MESSAGE_QUARION, cpp_get_message_quarion, const int* index, int* id,
                int* level, char* text, char* file, int* line, char* context1, char* context2);
QUARION_ROUTINE(CPP_GET_MESSAGE_DYNA, cpp_get_message_dyna, const int* index, int* id, int* level,
                char* text, char* file, int* line, char* context1, char* context2);
/* What the analyst can do about the message at `index` of either list, as the message catalogue
 * advises; empty for a note and for an index outside the list. */
QUARION_ROUTINE(CPP_GET_MESSAGE_SOLUTION, cpp_get_message_solution, const int* index,
                char* solution);
QUARION_ROUTINE(CPP_GET_MESSAGE_SOLUTION_DYNA, cpp_get_message_solution_dyna, const int* index,
                char* solution);
/* Adds the number of LS-DYNA keyword instances that the conversions made nothing of: those that
 * the messages tell were not converted, or made nothing in the model. */
QUARION_ROUTINE(CPP_GET_UNCONVERTED_NUMBER, cpp_get_unconverted_number, int* count);

/* ---- Questions about the model */

/* Adds to the count. */
QUARION_ROUTINE(CPP_GET_NUMBER_OF_INCLUDE_FILES, cpp_get_number_of_include_files, int* count);
/* The caller frees each name with free(). */
QUARION_ROUTINE(CPP_GET_INCLUDE_FILES_LIST, cpp_get_include_files_list, char** names);
/* Replaces the option walk. */
QUARION_ROUTINE(CPP_GET_MAX_ID, cpp_get_max_id, const char* keyword, const int* length, int* id);
/* Removes the current entity, if it is a keyword instance. */
QUARION_ROUTINE(CPP_DELETE_ENTITY, cpp_delete_entity, void);
QUARION_ROUTINE(CPP_ENTITY_REFERENCE_NUMBER, cpp_entity_reference_number, const char* keyword,
                const int* length, const int* id, int* count);
QUARION_ROUTINE(CPP_GROUP_IS_USED, cpp_group_is_used, const char* keyword, const int* length,
                const int* id, bool* is_used);
QUARION_ROUTINE(CPP_IS_PART_WITH_ELEMENTS, cpp_is_part_with_elements, const int* id, bool* result);
/* Appends the parameters, with their values and uses, to a file. */
QUARION_ROUTINE(CPP_PRINT_PARAMETERS, cpp_print_parameters, const char* path, const int* length);

/* ---- Writing. Each write first advances the option walk; CPP_OPTION_WRITE does so twice. A file
 * that cannot be opened, written or closed is told by error 100344 among the block reader's
 * messages (CPP_GET_MESSAGE), naming the file and the system's cause; the writes after it write
 * nothing. */

QUARION_ROUTINE(CPP_MODEL_OPEN_FILE, cpp_model_open_file, const char* path, const int* length);
QUARION_ROUTINE(CPP_MODEL_CLOSE_FILE, cpp_model_close_file, void);
QUARION_ROUTINE(CPP_GLOBAL_ENTITY_SDI_WRITE, cpp_global_entity_sdi_write, const void* unused);
QUARION_ROUTINE(CPP_OPTION_WRITE, cpp_option_write, const void* unused);
/* Only the first call of a process empties the file. */
QUARION_ROUTINE(CPP_DEBUG_MODEL_OPEN_FILE, cpp_debug_model_open_file, const char* path,
                const int* length);
QUARION_ROUTINE(CPP_DEBUG_MODEL_CLOSE_FILE, cpp_debug_model_close_file, void);
QUARION_ROUTINE(CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE, cpp_debug_global_entity_sdi_write, void);

/* ---- Where converted entities came from, over all conversions of the process */

/* By full keyword. Writes nothing for an entity that was not converted. */
QUARION_ROUTINE(CPP_FIND_DYNA, cpp_find_dyna, const char* keyword, const int* keyword_length,
                const int* id, char* text, int* length);
/* By the keyword's first word; three lines for a message. */
QUARION_NAMES(void, CPP_FIND_DYNA_MESS, cpp_find_dyna_mess, cpp_find_dyna_mess_,
              cpp_find_dyna__mess__, const char* category, const int* category_length,
              const int* id, char* text, int* length, const int* indentation);
/* Appends the whole mapping to a file. */
QUARION_ROUTINE(CPP_PRINT_DYNA, cpp_print_dyna, const char* path, const int* length);

/* ---- Nodes. Those with a search value (/CNODE) are counted and read apart, or with the others. */

QUARION_NAMES(void, CPP_NODE_COUNT, CPP_node_count, cpp_node_count_, cpp_node_count__, int* count);
QUARION_ROUTINE(CPP_NODES_COUNT, cpp_nodes_count, int* plain_count, int* search_count);
QUARION_NAMES(void, CPP_NODE_READ, c_node_read, cpp_node_read_, cpp_node_read__, int* ids,
              double* xyz, const void* unused, int* submodels, int* unit_ids);
QUARION_NAMES(void, CPP_CNODE_READ, c_cnode_read, cpp_cnode_read_, cpp_cnode_read__, int* ids,
              double* xyz, double* search_values, int* submodels, int* unit_ids);
/* All nodes; the search values are packed. */
QUARION_NAMES(void, CPP_NODES_READ, c_nodes_read, cpp_nodes_read_, cpp_nodes_read__, int* ids,
              double* xyz, double* search_values, int* submodels, int* unit_ids);
QUARION_ROUTINE(CPP_NODE_ID_READ, cpp_node_id_read, int* ids, int* submodels);

/* ---- Elements. Each has a row of `width` integers: the first is left alone, the node ids follow,
 * and the last is the element's id. `first` rows of that array, and as many entries of the others,
 * are passed over. Further nodes go to rows of `more_width` in `more`, from its start. */

/* The keyword may lack its '/'. "/BRICK20" stands for "/BRIC20" when the flag is 0. */
QUARION_ROUTINE(CPP_ELEM_COUNT, cpp_elem_count, const char* keyword, const int* length, int* count,
                const int* flag);
QUARION_ROUTINE(CPP_SHELL_READ, cpp_shell_read, int* rows, const int* width, int* parts,
                double* angles, double* thicknesses, int* submodels, int* unit_ids);
QUARION_ROUTINE(CPP_SH3N_READ, cpp_sh3n_read, int* rows, const int* width, int* parts,
                double* angles, double* thicknesses, int* submodels, int* unit_ids);
QUARION_ROUTINE(CPP_QUAD_READ, cpp_quad_read, int* rows, const int* width, int* parts,
                int* submodels, int* unit_ids);
QUARION_ROUTINE(CPP_TRIA_READ, cpp_tria_read, int* rows, const int* width, int* parts,
                int* submodels, int* unit_ids);
/* Six-node solids come as bricks with two nodes of 0. */
QUARION_ROUTINE(CPP_BRICK_READ, cpp_brick_read, int* rows, const int* width, int* parts,
                int* submodels);
QUARION_ROUTINE(CPP_BRICK20_READ, cpp_brick20_read, int* rows, const int* width, int* more,
                const int* more_width, const int* first, int* parts, int* submodels);
QUARION_ROUTINE(CPP_SHEL16_READ, cpp_shel16_read, int* rows, const int* width, int* more,
                const int* more_width, const int* first, int* parts, int* submodels);
QUARION_ROUTINE(CPP_TETRA10_READ, cpp_tetra10_read, int* rows, const int* width, int* more,
                const int* more_width, const int* first, int* parts, int* submodels);
QUARION_ROUTINE(CPP_TETRA4_READ, cpp_tetra4_read, int* rows, const int* width, const int* first,
                int* parts, int* submodels);
QUARION_ROUTINE(CPP_PENTA6_READ, cpp_penta6_read, int* rows, const int* width, const int* first,
                int* parts, int* submodels);
QUARION_ROUTINE(CPP_BEAM_READ, cpp_beam_read, int* rows, const int* width, int* parts,
                int* submodels, double* vx, double* vy, double* vz);
QUARION_ROUTINE(CPP_TRUSS_READ, cpp_truss_read, int* rows, const int* width, int* parts,
                int* submodels);
QUARION_ROUTINE(CPP_RIVET_READ, cpp_rivet_read, int* rows, const int* width, int* parts,
                int* submodels);
QUARION_ROUTINE(CPP_SPRING_READ, cpp_spring_read, int* rows, const int* width, int* more,
                const int* more_width, int* parts, int* submodels, int* skews);
/* In place of nodes, a row has 1 and the cell's id. */
QUARION_ROUTINE(CPP_SPHCEL_READ, cpp_sphcel_read, int* rows, const int* width, int* parts,
                int* submodels, int* flags, double* masses, int* unit_ids);
QUARION_ROUTINE(CPP_XELEM_PREREAD, cpp_xelem_preread, int* node_groups, int* submodels);
QUARION_ROUTINE(CPP_XELEM_READ, cpp_xelem_read, int* ids, int* node_groups, int* parts,
                int* submodels);

/* ---- Sub-models */

/* The number of include files. The largest of their ids only ever raises `largest_id`. */
QUARION_ROUTINE(CPP_SUBMODEL_COUNT, cpp_submodel_count, int* count, int* largest_id);
/* For each include file: its parent (as CPP_ELEM_SUB_TAG would tag it), the id of the sub-model
 * whose body it is, and that sub-model's unit and offsets: general, node, element, part, material
 * and property, in a row of seven. */
QUARION_ROUTINE(CPP_SUBMODEL_BUILD, cpp_submodel_build, int* parents, int* submodel_ids,
                const void* unused, int* offsets, int* unit_ids);
QUARION_ROUTINE(CPP_APPLY_SUBMODEL_OFFSETS, cpp_apply_submodel_offsets, void);
QUARION_ROUTINE(CPP_UNAPPLY_SUBMODEL_OFFSETS, cpp_unapply_submodel_offsets, void);
QUARION_NAMES(void, CPP_NODE_SUB_TAG, c_node_sub_tag, cpp_node_sub_tag_, c_node_sub_tag__,
              int* submodels);
QUARION_NAMES(void, CPP_NODE_SUB_TAG_DYNA, c_node_sub_tag_dyna, cpp_node_sub_tag_dyna_,
              c_node_sub_tag_dyna__, int* submodels, int* ids);
/* The sub-model index of each spring (21), beam (60), truss (61), three-node shell (103), shell
 * (104) or brick (208). Outside sub-models it is the id of the outermost include instead of 0. */
QUARION_ROUTINE(CPP_ELEM_SUB_TAG, cpp_elem_sub_tag, const int* code, int* tags);

/* ---- Model edits: rewrites of the current model once it is built. New entities land in the
 * include of the entity they derive from. Counters hand out counter - offset + 1 and come back
 * raised by one. */

/* The number of elements of the part on which the option walk stands; 0 without one. */
QUARION_ROUTINE(CPP_COUNT_ELEMENTS_IN_PART, cpp_count_elements_in_part, int* count);
/* Raises each /TETRA4 of the parts whose property has that Itetra4 to a /TETRA10 of the same id
 * and part, with a new node at the middle of each edge, shared along the edge. The /TETRA4 stays,
 * with id 0. */
QUARION_ROUTINE(CPP_CONVERT_TETRA4_TO_TETRA10, cpp_convert_tetra4_to_tetra10, const int* itetra4);
/* Makes, from the /FAIL/TAB1 on which the option walk stands and that lists its functions of strain
 * rate, a /FAIL/TAB1 with the next free id that refers to a new /TABLE/1 of order 2 holding them.
 * Both counters are raised by one. */
QUARION_ROUTINE(CPP_CONVERT_FAIL_TAB, cpp_convert_fail_tab, int* table_counter, int* second_counter,
                const int* offset);
/* Splits the type 19 interface on which the option walk stands into /INTER/TYPE7 interfaces, one
 * for each direction, and an /INTER/TYPE11, with the /GRNOD/SURF, /LINE/SURF and /LINE/EDGE that
 * its surface sides need. The first interface takes counter - offset, groups and lines counter -
 * offset + 1; the counters rise by 2, 1, 2 for a contact of one surface with itself and by 3, 2,
 * 4 for two. A take-over flag of 1 gives the first /INTER/TYPE7 the type 19 interface's id, and
 * comes back as 0. */
QUARION_ROUTINE(CPP_CONVERT_INTER_TYPE19, cpp_convert_inter_type19, int* interface_counter,
                int* group_counter, int* line_counter, const int* offset, int* take_over);
/* The number of rigid bodies that each part, in model order, would yield: 1 for a part of a rigid
 * material or with Irigid 1, the number of connected pieces of its mesh for Irigid 2, 0 for Irigid
 * 0. A part of another Irigid, of a deformable material, has no entry: the next part's follows. */
QUARION_ROUTINE(CPP_EVALUATE_RBODIES_NUMBER_FROM_RIGID_PARTS,
                cpp_evaluate_rbodies_number_from_rigid_parts, int* counts);
/* Makes those rigid bodies, each over a new /SET/GENERAL of the part or of the piece's nodes, and
 * gives the part id and the new /RBODY id of each, in turn. */
QUARION_ROUTINE(CPP_CREATE_RBODIES_FROM_RIGID_PARTS, cpp_create_rbodies_from_rigid_parts,
                int* part_ids, int* rbody_ids);
/* Turn the four-node shells of a seatbelt part into /SPRING elements along the belt, one for each
 * distinct long edge, in a new /PART of a new /PROP/TYPE23 and /MAT/LAW114. The part is the one on
 * which the option walk stands, or the one of that id. Each spring takes the raised element
 * counter as id; the second form, which tells the belt's sides apart by the nodes of its
 * property's skew, gives rows of (shell, spring, spring), each id plus the offset, from `row` on,
 * and leaves `row` at the last one written. */
QUARION_ROUTINE(CPP_CONVERT_2D_ELEMENT_SEATBELT, cpp_convert_2d_element_seatbelt, const int* unused,
                int* part_counter, int* property_counter, int* material_counter,
                int* element_counter, const int* offset);
QUARION_ROUTINE(CPP_CONVERT_2D_ELEMENTS_SEATBELT, cpp_convert_2d_elements_seatbelt,
                const int* part_id, int* part_counter, int* property_counter, int* material_counter,
                int* element_counter, const int* offset, int* table, int* row);
/* Makes a /TH/SPRING, with the raised history counter as id, of the springs that the table's rows
 * (shell, spring, spring; 0 for none) give the shells of the time history on which the option walk
 * stands. The second argument is not read. */
QUARION_ROUTINE(CPP_CONVERT_TH_2D_ELEMENT_SEATBELT, cpp_convert_th_2d_element_seatbelt,
                int* history_counter, const int* unused, const int* table, const int* row_count);
/* Gives the rigid body on which the option walk stands a new main node at the origin, when it has
 * none, with ICOG 2; its id goes out. */
QUARION_NAMES(void, CPP_ADD_RBODY_main_NODE, cpp_add_rbody_main_node, cpp_add_rbody_main_node_,
              cpp_add_rbody_main_node__, int* node_id);

/* Builds the structured ALE mesh of the current "/ALE/STRUCTURED_MESH" option into the model. Slot
 * 0 of the 45 is the trace flag on entry; counts, ids and the status (slot 37, 0 when built) come
 * back in the others. */
QUARION_ROUTINE(CPP_SALE_MESH_CREATE, cpp_sale_mesh_create, int* slots);

#ifdef __cplusplus
} /* extern "C" */

namespace quarion::sdi {
class ModelViewRead;
}
namespace quarion::sdiD2Q {
class ConversionLog;
}

/* CPP_BUILD_MODEL and CPP_BUILD_MODEL_INC with terminated texts, under C++ names. */
QUARION_EXPORT int cfgreader(const char* path);
QUARION_EXPORT int cfgreader_inc(const char* path, int* include_count, const char* directory,
                                 const int* directory_length);
/* Adds a conversion into the current model to what CPP_FIND_DYNA and its kin know. */
extern "C" QUARION_EXPORT void BuildMapping(const quarion::sdiD2Q::ConversionLog& log,
                                            const quarion::sdi::ModelViewRead* source);
#endif

#endif /* QUARION_READER_H_ */
