// The text of an instance in debug dumps.

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

// At 12 characters this is also the least width of the name column, so the longer and the shorter
// type label line up even in an instance without attributes.
constexpr std::string_view kKernelTypeLabel = "KERNEL_FTYPE";

// These overloads must stand above the array template: for a built-in element type such as double,
// the template finds only the overloads declared before it.
std::string ValueText(bool value) { return value ? "1" : "0"; }
std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(uint32_t value) { return std::to_string(value); }
// Six significant digits are kept, so 1234567.0 prints as 1.23457e+06: the dump is for reading,
// not for restoring values.
std::string ValueText(double value) { return Printf("%lg", value); }
std::string ValueText(const std::string& value) { return '"' + value + '"'; }
std::string ValueText(const ObjectRef& value) {
  return Printf("/%s/%d/%s/%d", value.type(), static_cast<int>(value.id()), value.name(),
                static_cast<int>(value.aux()));
}

// Three ints print as (1,2,3), an empty array as ().
template <typename T>
std::string ValueText(const std::vector<T>& array) {
  std::string text = "(";
  for (size_t row = 0; row < array.size(); ++row) {
    if (row > 0) text += ',';
    text += ValueText(array[row]);
  }
  return text + ')';
}

/// Strings are read one by one, so that an array kept as one text stays so.
template <typename T>
std::string ArrayText(const NOXPreObject& instance, int position) {
  if constexpr (std::is_same_v<T, std::string>) {
    std::string text = "(";
    for (int row = 0; row < instance.GetArraySize(TableType::kString, position); ++row) {
      if (row > 0) text += ',';
      text += '"';
      text += instance.GetStringArrayView(position, row);
      text += '"';
    }
    return text + ')';
  } else {
    return ValueText(instance.GetArrayAt<T>(position));
  }
}

// The name is borrowed from the instance, so the lines are to be used up before its attributes
// change.
struct AttributeLine {
  std::string_view name;
  std::string value;
  /// Null when there is no descriptor or it lacks the attribute.
  const Attribute* described;
};

// Lines come grouped by table kind, then by value type, then by position, which starts again at 0
// in each table; that need not be the order of the cards.
std::vector<AttributeLine> ListAttributes(const NOXPreObject& instance,
                                          const KdDescriptor_t* descriptor) {
  std::vector<AttributeLine> lines;
  for (const TableKind kind : kTableKinds) {
    for (const TableType type : kTableTypes) {
      for (int position = 0; position < instance.GetNbValues(kind, type); ++position) {
        const std::string& name = instance.GetValueName(kind, type, position);
        // Turns the run-time type into the template argument T, which the typed getters need.
        VisitTableType(type, [&]<typename T>() {
          lines.push_back({name,
                           kind == TableKind::kScalar ? ValueText(instance.GetAt<T>(position))
                                                      : ArrayText<T>(instance, position),
                           descriptor ? descriptor->findAttribute(name) : nullptr});
        });
      }
    }
  }
  return lines;
}

std::string Padded(std::string_view text, size_t width) {
  std::string padded(text);
  // The larger of the two sizes is taken because a plain resize to the width would cut a longer
  // text.
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}

/// The widths of the name and comment columns of one instance.
class Columns {
 public:
  explicit Columns(const std::vector<AttributeLine>& lines) {
    for (const AttributeLine& line : lines) {
      name_width_ = std::max(name_width_, line.name.size());
      // The width stays 0 when no attribute has a titled description; the comment column is then
      // dropped from each line.
      if (line.described) comment_width_ = std::max(comment_width_, line.described->title.size());
    }
  }

  std::string Label(std::string_view name) const { return "  " + Padded(name, name_width_) + ' '; }

  std::string HeaderLine(std::string_view name, const std::string& value) const {
    // The 3 stands for the two brackets and the blank that Comment puts around a title: with a
    // longest title of 7, the gap is 10, and the equals signs stay in one column.
    const size_t gap = comment_width_ == 0 ? 0 : comment_width_ + 3;
    return Label(name) + std::string(gap, ' ') + "= " + value + '\n';
  }

  std::string Line(const AttributeLine& line) const {
    return Label(line.name) + Comment(line.described) + "= " + line.value + ";\n";
  }

 private:
  std::string Comment(const Attribute* described) const {
    if (comment_width_ == 0) return "";
    // Round brackets hold a title; empty square ones mark an attribute that the descriptor lacks.
    return described ? '(' + Padded(described->title, comment_width_) + ") "
                     : '[' + Padded("", comment_width_) + "] ";
  }

  size_t name_width_ = kKernelTypeLabel.size();
  size_t comment_width_ = 0;
};

}  // namespace

std::string NOXPreObject::Print(const KdDescriptor_t* descriptor, DescriptorLookup describe) const {
  // All lines are gathered before any is written, as the column widths depend on the longest name
  // and title.
  const std::vector<AttributeLine> lines = ListAttributes(*this, descriptor);
  const Columns columns(lines);

  std::string text = Printf("%s/%d/%s {\n", GetKernelFullType(), static_cast<int>(id_), GetTitle());
  // Tests for a set symbol, not for text: an input keyword set to the empty text still gets its
  // line.
  if (kind_->input_keyword().is_set()) text += columns.HeaderLine("INPUT_FTYPE", GetInputFullType());
  text += columns.HeaderLine(kKernelTypeLabel, GetKernelFullType());
  text += columns.Label("Include ID: ") + Printf("%d\n", static_cast<int>(include_id_));
  text += columns.Label("Submodel ID: ") + Printf("%d\n", static_cast<int>(submodel_id_));
  for (const AttributeLine& line : lines) text += columns.Line(line);
  text += '}';

  // Sub-objects follow the closing brace instead of standing inside it, and each aligns its own
  // columns.
  for (const PreObjectPtr& sub_object : GetSubObjects()) {
    // An instance printed without a descriptor passes none down, even when there is a lookup.
    text += sub_object->Print(
        descriptor && describe ? describe(sub_object->GetKernelFullType()) : nullptr, describe);
  }
  return text;
}

}  // namespace quarion
