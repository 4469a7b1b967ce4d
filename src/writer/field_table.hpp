#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "writer/collected_cards.hpp"
#include "writer/writer_options.hpp"

namespace quarion {

struct FieldKey {
  /// The attribute: "name" for the title, "id" for the id, and empty for a literal.
  std::string name = {};
  /// The element of an array; -1 for none.
  int element = -1;
};

struct FieldPosition {
  enum class Code { kField = 0, kLabel = 4 };

  int line = 0;
  /// From 1.
  int column = 0;
  /// 0 when it is not known.
  int width = 0;
  /// The title of the attribute.
  std::string label = {};
  Code code = Code::kField;
  /// What stands in the field of a label.
  std::string text = {};
};

struct FieldRecord {
  FieldKey key;
  /// What to call the field before a user.
  std::string caption;
  FieldPosition position;
};

/// Where the parts of a keyword would stand if it were written without its empty cards.
struct FieldTable {
  /// Fixed texts, and the values that choose a layout rather than being data.
  std::vector<FieldRecord> labels;
  std::vector<FieldRecord> fields;
};

/// The attribute's title. Where that names alternatives, or the attribute may refer to several
/// types, it is the `count` characters of `comment` that end at column `end`.
std::string GetAttributeText(const KdDescriptor_t& descriptor, int ikeyword, int end, int count,
                             std::string_view comment);

FieldTable BuildFieldTable(std::span<const CollectedObject> objects, const WriterOptions& options,
                           int first_line);

}  // namespace quarion
