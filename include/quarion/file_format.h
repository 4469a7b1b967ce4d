#ifndef QUARION_FILE_FORMAT_H_
#define QUARION_FILE_FORMAT_H_

/* Read-only access, from C, to a keyword's descriptor and its file formats.
 *
 * A format is a list of cards, and a card a list of cells. Handles and texts belong to the
 * descriptor and live as long as it does. Attributes are given by ikeyword; 0 is none.
 *
 * Every query returns 0 when done, and 1 for a null handle; other statuses are listed with it. The
 * variadic ones take pairs of a code and the address of its output, ended by 0. They stop with
 * status 2 at the first code that the record's kind does not have, and what they wrote before
 * stays. Outputs are int unless a code says otherwise; a text is a const char*.
 */

#include <stdbool.h>
#include <stddef.h>

#include "quarion/export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QfmtDescriptor QfmtDescriptor;
typedef struct QfmtFormat QfmtFormat;
typedef struct QfmtCard QfmtCard;
typedef struct QfmtCell QfmtCell;
typedef struct QfmtBranch QfmtBranch; /* Of an `if` card or of a CELL_COND cell. */
typedef struct QfmtExpression QfmtExpression;

/* ---- Formats and cards ---- */

enum QfmtCardKind {
  QFMT_BLANK = 1,
  QFMT_COMMENT = 2,
  QFMT_CARD = 3,
  QFMT_LIST = 4,
  QFMT_CELL_LIST = 5,
  QFMT_CARD_LIST = 6,
  QFMT_IF = 7,
  QFMT_OBJECT_LIST = 8,
  QFMT_SUBOBJECTS = 9,
  QFMT_HEADER = 10,
  QFMT_FF_CARD = 11,
  QFMT_CARD_PREREAD = 12,
  QFMT_ASSIGN = 13
};

enum QfmtCardCode {
  QFMT_CARD_KIND = 1,
  QFMT_CARD_COMMENT = 2,         /* Text. OBJECT_LIST. */
  QFMT_CARD_SIZE = 3,            /* CELL_LIST, CARD_LIST: a size attribute, or minus a count. */
  QFMT_CARD_VALUES_PER_LINE = 4, /* LIST, CELL_LIST, OBJECT_LIST. */
  QFMT_CARD_FREE = 5,            /* The attribute of a FREE_CARD; 1 for the free lists; else 0. */
  QFMT_CARD_NB_CELLS = 6,
  QFMT_CARD_CELLS = 7,    /* Array of const QfmtCell*. */
  QFMT_CARD_NB_CARDS = 8, /* CARD_LIST. */
  QFMT_CARD_CARDS = 9,    /* Array of const QfmtCard*. */
  QFMT_CARD_NB_BRANCHES = 10,
  QFMT_CARD_BRANCHES = 11, /* Array of const QfmtBranch*. */
  QFMT_CARD_FORMAT = 12,   /* Text. This and the next six: OBJECT_LIST. */
  QFMT_CARD_FIRST_SIZE = 13,
  QFMT_CARD_SECOND_SIZE = 14,
  QFMT_CARD_FIRST_ARRAY = 15,
  QFMT_CARD_SECOND_ARRAY = 16,
  QFMT_CARD_NB_OBJECT_TYPES = 17,
  QFMT_CARD_OBJECT_TYPES = 18, /* Array of entity type codes. */
  QFMT_CARD_ATTRIBUTE = 19,    /* SUBOBJECTS. */
  QFMT_CARD_KEYWORD = 20,      /* Text. SUBOBJECTS. */
  /* Unsigned: 2 NO_COMMENT, 4 FIXED_FORMAT, 8 NO_END, 16 BLOCK_TOGETHER, 32 OFFSET,
     64 BLANK_SLOTS. */
  QFMT_CARD_FLAGS = 21,
  QFMT_CARD_OFFSET_FORMAT = 22,        /* Text. CELL_LIST. */
  QFMT_CARD_OFFSET_TEXT = 23,          /* Text. CELL_LIST. */
  QFMT_CARD_NB_END_TOKENS = 24,        /* CARD_LIST. */
  QFMT_CARD_END_TOKENS = 25,           /* Array of texts. */
  QFMT_CARD_LINE_COUNT_ATTRIBUTE = 26, /* LIST; passed over, without failure, for other kinds. */
  QFMT_CARD_PARENT_LINK = 27,          /* Text. SUBOBJECTS. */
  QFMT_CARD_CHILD_LINK = 28            /* Text. SUBOBJECTS. */
};

/* 2 for a null output. */
QUARION_EXPORT int QFMT_get_fileformat_nb_cards(const QfmtFormat* format, int* count);
/* 2 for an index out of range, 3 for a null output. */
QUARION_EXPORT int QFMT_get_fileformat_card(const QfmtFormat* format, int index,
                                            const QfmtCard** card);
QUARION_EXPORT int QFMT_get_ff_card_attributes(const QfmtCard* card, ...);
/* One element of an array: 2 for a wrong code, 3 for an index out of range, 4 for a null output. */
QUARION_EXPORT int QFMT_get_ff_card_tab(const QfmtCard* card, int code, int index, void* element);

/* ---- Cells ---- */

enum QfmtCellKind {
  QFMT_LITERAL = 1,
  QFMT_VALUE = 2,
  QFMT_ID = 3,
  QFMT_DIRECTION_RADIO = 4,
  QFMT_DIRECTION_FLAGS = 5,
  QFMT_DIGITS = 6,
  QFMT_SCALAR_OR_OBJECT = 7,
  QFMT_FLAGGED_OBJECT = 8,
  QFMT_SCALAR_OR_STRING = 9,
  QFMT_CONDITIONAL = 10,
  QFMT_PAIR = 11,
  QFMT_ARRAY = 12,
  QFMT_SKIPPED = 13,
  QFMT_NAME_VALUE = 14,
  QFMT_APPEND_OPTIONS = 15
};

enum QfmtCellCode {
  QFMT_CELL_KIND = 1,
  QFMT_CELL_TEXT_LENGTH = 2, /* LITERAL. */
  QFMT_CELL_TEXT = 3,        /* Text. LITERAL. */
  QFMT_CELL_FORMAT = 4,      /* Text. Every kind but LITERAL and CONDITIONAL. */
  QFMT_CELL_NB_DIGITS = 5,
  QFMT_CELL_ATTRIBUTE = 6,      /* VALUE, DIRECTION_RADIO, PAIR, ARRAY; an array for DIGITS. */
  QFMT_CELL_DOUBLE_LETTERS = 7, /* DIRECTION_RADIO: 1 when "XX", "YY" and "ZZ" are allowed. */
  QFMT_CELL_X = 8,              /* This and the next two: DIRECTION_FLAGS. */
  QFMT_CELL_Y = 9,
  QFMT_CELL_Z = 10,
  QFMT_CELL_FLAG = 11,   /* SCALAR_OR_OBJECT, FLAGGED_OBJECT, SCALAR_OR_STRING. */
  QFMT_CELL_SCALAR = 12, /* SCALAR_OR_OBJECT, SCALAR_OR_STRING. */
  QFMT_CELL_OBJECT = 13, /* SCALAR_OR_OBJECT, FLAGGED_OBJECT. */
  QFMT_CELL_STRING = 14, /* SCALAR_OR_STRING. */
  QFMT_CELL_NB_BRANCHES = 15,
  QFMT_CELL_BRANCHES = 16,        /* Array of const QfmtBranch*. */
  QFMT_CELL_INDEX = 17,           /* ARRAY: the one element meant; -1 for all. */
  QFMT_CELL_NB_PAIRS = 18,        /* This and the rest: NAME_VALUE. */
  QFMT_CELL_PAIR_ATTRIBUTES = 19, /* Array. */
  QFMT_CELL_PAIR_NAMES = 20,      /* Array of texts. */
  QFMT_CELL_ASSIGNMENT_CHAR = 21, /* One char. */
  QFMT_CELL_SEPARATOR_CHAR = 22   /* One char. */
};

QUARION_EXPORT int QFMT_get_ff_cell_attributes(const QfmtCell* cell, ...);
/* As QFMT_get_ff_card_tab. */
QUARION_EXPORT int QFMT_get_ff_cell_tab(const QfmtCell* cell, int code, int index, void* element);

/* ---- Branches and their conditions ---- */

/* 2 for a null output. The condition of an `else` is null; both names serve both kinds of branch.
 */
QUARION_EXPORT int QFMT_get_ff_condcardlist_expression(const QfmtBranch* branch,
                                                       const QfmtExpression** condition);
QUARION_EXPORT int QFMT_get_ff_condcell_expression(const QfmtBranch* branch,
                                                   const QfmtExpression** condition);
/* Of a card's branch. 2 for a null output. */
QUARION_EXPORT int QFMT_get_ff_condcardlist_nb_cards(const QfmtBranch* branch, int* count);
/* Of a card's branch. 2 for an index out of range, 3 for a null output. */
QUARION_EXPORT int QFMT_get_ff_condcardlist_card(const QfmtBranch* branch, int index,
                                                 const QfmtCard** card);
/* Of a cell's branch. 2 for a null output. */
QUARION_EXPORT int QFMT_get_ff_condcell_cell(const QfmtBranch* branch, const QfmtCell** cell);

enum QfmtExpressionCode {
  QFMT_EXPRESSION_KIND = 1, /* 1 a comparison, 2 a logical operation. */
  /* A comparison. */
  QFMT_EXPRESSION_ATTRIBUTE = 2,
  QFMT_EXPRESSION_COMPARISON = 3, /* 1 >, 2 >=, 3 <, 4 <=, 5 ==, 6 != */
  QFMT_EXPRESSION_VALUE_KIND = 4, /* 1 int, 2 unsigned, 3 double, 4 text; 0 attribute, 5 NONE. */
  QFMT_EXPRESSION_VALUE = 5,      /* Of the value kind; passed over for kinds 0 and 5. */
  QFMT_EXPRESSION_RIGHT_ATTRIBUTE = 9, /* -1 when the right-hand side is a value. */
  /* A logical operation. */
  QFMT_EXPRESSION_LEFT = 6,   /* const QfmtExpression* */
  QFMT_EXPRESSION_RIGHT = 7,  /* const QfmtExpression*; null for ! */
  QFMT_EXPRESSION_LOGICAL = 8 /* 1 &&, 2 ||, 3 ! */
};

QUARION_EXPORT int QFMT_get_expression_attributes(const QfmtExpression* expression, ...);

/* ---- Descriptors ---- */

typedef struct QfmtDimension {
  int value; /* The fixed length, or the size attribute. */
  bool is_static;
} QfmtDimension;

enum QfmtAttributeCode {
  QFMT_ATTRIBUTE_TABLE = 1,       /* The value type of a scalar; 6 for an array. */
  QFMT_ATTRIBUTE_POSITION = 2,    /* Its number in that table. */
  QFMT_ATTRIBUTE_KIND = 3,        /* 1 value, 2 size, 3 static array, 4 dynamic array. */
  QFMT_ATTRIBUTE_VALUE_TYPE = 4,  /* 0 BOOL, 1 INT, 2 UINT, 3 FLOAT, 4 STRING, 5 OBJECT. */
  QFMT_ATTRIBUTE_SKEYWORD = 5,    /* Text. */
  QFMT_ATTRIBUTE_TITLE = 6,       /* Text. */
  QFMT_ATTRIBUTE_SOLVER_NAME = 7, /* Text. */
  QFMT_ATTRIBUTE_WIDTH = 8,
  /* The rest give status 3 for an attribute of another kind. */
  QFMT_ATTRIBUTE_OBJECT_TYPE = 9,
  QFMT_ATTRIBUTE_ARRAY_SIZE = 10,    /* A static array. */
  QFMT_ATTRIBUTE_SIZE_IKEYWORD = 11, /* A dynamic array. */
  QFMT_ATTRIBUTE_SIZE_SKEYWORD = 12, /* Text. A dynamic array. */
  QFMT_ATTRIBUTE_NB_USERS = 13,      /* A size: how many arrays it sizes. */
  QFMT_ATTRIBUTE_USERS = 14,         /* Array. */
  QFMT_ATTRIBUTE_NB_DIMENSIONS = 15,
  QFMT_ATTRIBUTE_DIMENSIONS = 16 /* const QfmtDimension* */
};

/* Also 2 for an ikeyword without attribute. */
QUARION_EXPORT int QFMT_get_descriptor_attribute(const QfmtDescriptor* descriptor, int ikeyword,
                                                 ...);
/* 2 for a wrong ikeyword or code, 3 for a null output, 4 for an index out of range. */
QUARION_EXPORT int QFMT_get_descriptor_attribute_tab(const QfmtDescriptor* descriptor, int ikeyword,
                                                     int code, int index, int* element);
/* 2 for an ikeyword out of range, 3 for a null output, 4 for an ikeyword without attribute. */
QUARION_EXPORT int QFMT_get_descriptor_skeyword(const QfmtDescriptor* descriptor, int ikeyword,
                                                const char** skeyword);
/* Gives 0 for an unknown name. 2 for a null name, 3 for a null output. */
QUARION_EXPORT int QFMT_get_descriptor_ikeyword(const QfmtDescriptor* descriptor,
                                                const char* skeyword, int* ikeyword);

/* The rest give 2 for a null output. The walk over the ikeywords ascends, and ends with 0. */
QUARION_EXPORT int QFMT_get_descriptor_first_ikeyword(const QfmtDescriptor* descriptor, int* first);
QUARION_EXPORT int QFMT_get_descriptor_next_ikeyword(const QfmtDescriptor* descriptor, int ikeyword,
                                                     int* next);
QUARION_EXPORT int QFMT_get_descriptor_nb_ikeywords(const QfmtDescriptor* descriptor, int* highest);
QUARION_EXPORT int QFMT_get_descriptor_code(const QfmtDescriptor* descriptor, int* code);
/* The format of a version code, and that of the highest version below it. 3 when there is none. */
QUARION_EXPORT int QFMT_get_descriptor_fileformat(const QfmtDescriptor* descriptor, int version,
                                                  const QfmtFormat** format);
QUARION_EXPORT int QFMT_get_descriptor_previous_fileformat(const QfmtDescriptor* descriptor,
                                                           int version, const QfmtFormat** format);

/* ---- Memory ---- */

/* A zero-filled block of `count` elements; null when `count` is below 1 or memory has run out. */
QUARION_EXPORT void* my_malloc(int count, size_t size);
/* Resizes a block, zero-filling what is new. Frees it, and gives null, when `new_count` is below 1.
 * When memory has run out it gives null and leaves the block as it was. */
QUARION_EXPORT void* my_realloc(void* block, int old_count, int new_count, size_t size);
QUARION_EXPORT void own_free_(void* block);

#ifdef __cplusplus
}
#endif

#endif /* QUARION_FILE_FORMAT_H_ */
