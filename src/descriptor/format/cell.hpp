#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "descriptor/format/attribute.hpp"
#include "descriptor/format/expression_record.hpp"

namespace quarion {

enum class CellKind : int {
  kLiteral = 1,         ///< A piece of the format that does not begin with '%'.
  kValue = 2,           ///< An attribute.
  kId = 3,              ///< _ID_
  kDirectionRadio = 4,  ///< DIRECTION(RADIO, attribute)
  kDirectionFlags = 5,  ///< DIRECTION(FLAGS, x, y, z)
  kDigits = 6,          ///< DIGITS
  kScalarOrObject = 7,  ///< SCALAR_OR_OBJECT and SCALAR_OR_FUNCTION
  kFlaggedObject = 8,   ///< FLAGGED_OBJECT
  kScalarOrString = 9,  ///< SCALAR_OR_STRING
  kConditional = 10,    ///< CELL_COND
  kPair = 11,           ///< CELL_PAIR
  kList = 12,           ///< CELL_LIST
  kBlank = 13,          ///< _BLANK_
  kNameValue = 14,      ///< NAME_VALUE
  kAppendOptions = 15,  ///< APPEND_OPTIONS
};

/// A printf-style field format, taken apart once so that no card has to.
struct FieldFormat {
  int width = 0;        ///< Never negative; 0 when the format gives none.
  int precision = -1;   ///< -1 when the format gives none.
  char conversion = 0;  ///< 'd', 'g', 's', ..., after any length modifier; 0 when there is none.
  bool left_aligned = false;

  /// Reads formats such as "%10d", "%-100s" and "%20.12lg".
  static FieldFormat Parse(std::string_view format);
};

/// One pair of a NAME_VALUE cell.
struct NameValuePair {
  int attribute = 0;
  std::string name;  ///< Empty when the pair gives none.
};

/// A keyword option such as "_TITLE", and the value that stands for it.
struct OptionEntry {
  /// The index of the alternative is the ValueType.
  using Value = std::variant<bool, int, unsigned, double, std::string>;

  std::string text;
  Value value;
};

/// One bracketed group of an APPEND_OPTIONS cell: the options that set one attribute.
struct OptionGroup {
  ValueType value_type = ValueType::kNone;
  int attribute = 0;
  std::string attribute_name;
  std::vector<OptionEntry> entries;
};

struct CellBranch;

/// One field, or one literal piece, of a card. Attributes are ikeywords. Each member names the
/// kinds that use it, and is left alone by the others.
struct Cell {
  /// Derives `field` from the text.
  explicit Cell(CellKind kind = CellKind::kLiteral, std::string text = {});

  CellKind kind;
  /// The format taken apart. Of a literal, only the width is set: the length of its text.
  FieldFormat field;
  /// The text of a literal; of every other kind but kConditional, the format.
  std::string text;

  int attribute = 0;           ///< kValue, kDirectionRadio, kPair, kList.
  int index = -1;              ///< kList: the one element meant; -1 for all.
  bool double_letters = true;  ///< kDirectionRadio: "XX", "YY" and "ZZ" are allowed.
  char assignment_char = 0;    ///< kNameValue: the first byte of the first quoted text.
  char separator_char = 0;     ///< kNameValue: the first byte of the second.
  std::array<int, 3> axes{};   ///< kDirectionFlags: x, y and z.

  // SCALAR_OR_OBJECT(flag, scalar, object), SCALAR_OR_STRING(flag, scalar, string) and
  // FLAGGED_OBJECT(object, flag).
  int flag_attribute = 0;
  int scalar_attribute = 0;
  int object_attribute = 0;
  int string_attribute = 0;

  std::vector<int> digits;           ///< kDigits: the attributes in written order.
  std::vector<CellBranch> branches;  ///< kConditional: in written order, `else` last.
  std::vector<NameValuePair> pairs;  ///< kNameValue.
  std::vector<OptionGroup> options;  ///< kAppendOptions.
};

struct CellBranch : Branch {
  Cell cell;
};

}  // namespace quarion
