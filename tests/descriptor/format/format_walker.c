/*
 * Prints a file format as indented text, using nothing but the C query functions. PrintFormat goes
 * through the top cards; PrintCard writes a card's codes and then goes down into its cells, inner
 * cards and branches, and PrintCell does the same for a cell. Which codes a record has is found by
 * asking for each in turn and looking at the status. Two strings indexed by code tell how to read
 * and print each answer.
 */
#include "format_walker.h"

#include <limits.h>

typedef struct {
  FILE* out;
  const QfmtDescriptor* descriptor;
} Walker;

/* One slot that can take the answer to any code. It does not record which member was written, so
   the reader must choose by the code's letter or by the value kind. */
typedef union {
  int integer;
  unsigned natural;
  double real;
  char character;
  const char* text;
  const QfmtCard* card;
  const QfmtCell* cell;
  const QfmtBranch* branch;
} Output;

/* What each code gives, by code: i an int, a an attribute when positive, t a text, c a char. */
static const char kCardOutputs[] = "..taiai.i.i.taaaaiiatittitatt";
/* The position is the code: the letter at 6 is an a, so code 6 prints as an attribute, 6=J. A dot
   stands for a code whose entries are not printed as values, such as the branches. The loops end
   at the closing zero, so a code beyond the string is not asked for. */
static const char kCellOutputs[] = "..ittiaiaaaaaaai.iiatcc";

/* An attribute number without a name falls through to the last case and is printed as a number. So
   a list sized by N shows 3=N, and one of fixed size 3 shows 3=-3. */
static void PrintOutput(const Walker* walker, char type, Output output) {
  const char* name = NULL;
  if (type == 't') {
    fprintf(walker->out, "'%s'", output.text);
  } else if (type == 'c') {
    /* Written without quotes, so a separator that is itself an equals sign reads 21==. */
    fputc(output.character, walker->out);
  } else if (type == 'a' &&
             QFMT_get_descriptor_skeyword(walker->descriptor, output.integer, &name) == 0) {
    fputs(name, walker->out);
  } else {
    fprintf(walker->out, "%d", output.integer);
  }
}

static void PrintCode(const Walker* walker, int code, const char* types, Output output) {
  fprintf(walker->out, " %d=", code);
  PrintOutput(walker, types[code], output);
}

/* The kind decides which member of the union is valid; any kind outside 1 to 4 prints as NONE. */
static void PrintConstant(const Walker* walker, int value_kind, Output value) {
  switch (value_kind) {
    case 1: PrintOutput(walker, 'i', value); break;
    case 2: fprintf(walker->out, "%uu", value.natural); break;
    case 3: fprintf(walker->out, "%.1f", value.real); break;
    case 4: PrintOutput(walker, 't', value); break;
    default: fputs("NONE", walker->out);
  }
}

/* Asks for the parts of a logical expression first; a comparison refuses that query and is then
   asked for its own parts. A null condition answers neither and prints nothing, which the else
   branch and the missing right side of a not both rely on. */
static void PrintCondition(const Walker* walker, const QfmtExpression* condition) {
  static const char* const kComparisons[] = {"?", ">", ">=", "<", "<=", "==", "!="};
  static const char* const kLogicals[] = {"?", "and", "or", "not"};
  const QfmtExpression *left, *right;
  Output attribute, other, value;
  int operation, value_kind;

  if (QFMT_get_expression_attributes(condition, QFMT_EXPRESSION_LEFT, &left, QFMT_EXPRESSION_RIGHT,
                                     &right, QFMT_EXPRESSION_LOGICAL, &operation, 0) == 0) {
    fprintf(walker->out, "%s(", kLogicals[operation]);
    PrintCondition(walker, left);
    /* A not has no right side, so it gets no comma: not(S=='abc'). */
    if (right) fputc(',', walker->out);
    PrintCondition(walker, right);
    fputc(')', walker->out);
  } else if (QFMT_get_expression_attributes(
                 condition, QFMT_EXPRESSION_ATTRIBUTE, &attribute, QFMT_EXPRESSION_COMPARISON,
                 &operation, QFMT_EXPRESSION_VALUE_KIND, &value_kind, QFMT_EXPRESSION_VALUE, &value,
                 QFMT_EXPRESSION_RIGHT_ATTRIBUTE, &other, 0) == 0) {
    PrintOutput(walker, 'a', attribute);
    fputs(kComparisons[operation], walker->out);
    /* A positive right attribute means that two attributes are compared, as in I>=J; otherwise the
       right side is a constant, as in U<7u. */
    if (other.integer > 0) {
      PrintOutput(walker, 'a', other);
    } else {
      PrintConstant(walker, value_kind, value);
    }
  }
}

static void PrintBranch(const Walker* walker, const QfmtExpression* condition, int depth) {
  /* The empty string padded to twice the depth makes the indentation. */
  fprintf(walker->out, "%*s%s", 2 * depth, "", condition ? "if " : "else");
  PrintCondition(walker, condition);
  fputc('\n', walker->out);
}

static void PrintCell(const Walker* walker, const QfmtCell* cell, int depth) {
  Output output;
  QFMT_get_ff_cell_attributes(cell, QFMT_CELL_KIND, &output, 0);
  fprintf(walker->out, "%*scell %d", 2 * depth, "", output.integer);
  /* The kind is already printed, so the codes start after it. */
  for (int code = QFMT_CELL_KIND + 1; kCellOutputs[code]; ++code) {
    if (QFMT_get_ff_cell_attributes(cell, code, &output, 0) == 0) {
      PrintCode(walker, code, kCellOutputs, output);
    }
    /* Some codes answer with one value and others with a list, so both queries are tried. A list
       repeats its code for each entry, as in 19=X 19=J, and ends at the first index that is
       refused. */
    for (int i = 0; kCellOutputs[code] != '.' && QFMT_get_ff_cell_tab(cell, code, i, &output) == 0;
         ++i) {
      PrintCode(walker, code, kCellOutputs, output);
    }
  }
  fputc('\n', walker->out);

  for (int i = 0; QFMT_get_ff_cell_tab(cell, QFMT_CELL_BRANCHES, i, &output) == 0; ++i) {
    const QfmtExpression* condition;
    const QfmtCell* chosen;
    QFMT_get_ff_condcell_expression(output.branch, &condition);
    QFMT_get_ff_condcell_cell(output.branch, &chosen);
    PrintBranch(walker, condition, depth + 1);
    /* The chosen cell stands one level below its condition line. */
    PrintCell(walker, chosen, depth + 2);
  }
}

static void PrintCard(const Walker* walker, const QfmtCard* card, int depth) {
  Output output;
  QFMT_get_ff_card_attributes(card, QFMT_CARD_KIND, &output, 0);
  fprintf(walker->out, "%*scard %d", 2 * depth, "", output.integer);
  for (int code = QFMT_CARD_KIND + 1; kCardOutputs[code]; ++code) {
    output.integer = INT_MIN; /* A code may succeed and write nothing. */
    if (QFMT_get_ff_card_attributes(card, code, &output, 0) == 0 && output.integer != INT_MIN) {
      PrintCode(walker, code, kCardOutputs, output);
    }
    for (int i = 0; kCardOutputs[code] != '.' && QFMT_get_ff_card_tab(card, code, i, &output) == 0;
         ++i) {
      PrintCode(walker, code, kCardOutputs, output);
    }
  }
  fputc('\n', walker->out);

  /* Cells, inner cards and branches each end at the first refused index, so a card without them
     prints only its own line. */
  for (int i = 0; QFMT_get_ff_card_tab(card, QFMT_CARD_CELLS, i, &output) == 0; ++i) {
    PrintCell(walker, output.cell, depth + 1);
  }
  for (int i = 0; QFMT_get_ff_card_tab(card, QFMT_CARD_CARDS, i, &output) == 0; ++i) {
    PrintCard(walker, output.card, depth + 1);
  }
  for (int i = 0; QFMT_get_ff_card_tab(card, QFMT_CARD_BRANCHES, i, &output) == 0; ++i) {
    const QfmtExpression* condition;
    int count;
    QFMT_get_ff_condcardlist_expression(output.branch, &condition);
    QFMT_get_ff_condcardlist_nb_cards(output.branch, &count);
    PrintBranch(walker, condition, depth + 1);
    /* A branch with no cards still shows its condition line. */
    for (int j = 0; j < count; ++j) {
      const QfmtCard* chosen;
      QFMT_get_ff_condcardlist_card(output.branch, j, &chosen);
      PrintCard(walker, chosen, depth + 2);
    }
  }
}

/* The descriptor must have a format for exactly this version, as there is no fall back to an
   earlier one. */
void PrintFormat(FILE* out, const QfmtDescriptor* descriptor, int version) {
  const Walker walker = {out, descriptor};
  const QfmtFormat* format;
  int count;
  QFMT_get_descriptor_fileformat(descriptor, version, &format);
  QFMT_get_fileformat_nb_cards(format, &count);
  for (int i = 0; i < count; ++i) {
    const QfmtCard* card;
    QFMT_get_fileformat_card(format, i, &card);
    PrintCard(&walker, card, 0);
  }
}
