/*
 * Converts layout names to codes and back, and prints radio buttons and flag lists. Both displays
 * end their header through the same layout helper, which also opens the brace that they close
 * themselves.
 */
#include "descriptor/features/choice_features.hpp"

#include <algorithm>
#include <array>

#include "descriptor/features/display_text.hpp"

namespace quarion {
namespace {

// In the order of the codes.
constexpr std::array<std::string_view, 6> kOrientationNames = {"UNKNOWN", "ROW",  "COLUMN",
                                                               "MATRIX",  "MENU", "LAST"};

/// Ends the header of a feature with its layout.
void DisplayLayout(std::ostream& out, const KdDataOrientationFeature_t& layout) {
  out << ",ORIENTATION=" << kdOrientationName(layout.orientation);
  // Only a matrix layout shows its two numbers: 2 and 3 print as ORIENTATION=MATRIX(2,3).
  if (layout.orientation == Orientation::kMatrix) {
    out << '(' << layout.first_number << ',' << layout.second_number << ')';
  }
  out << ") {\n";
}

// Visits a button's value. The exact overloads win over the generic one, which leaves it only the
// numbers. A button without a value writes nothing, so its entry starts with "(,".
struct ButtonValueWriter {
  void operator()(std::monostate) const {}
  void operator()(const std::string& text) const { out << '"' << text << '"'; }
  void operator()(auto number) const { out << number; }

  std::ostream& out;
};

}  // namespace

Orientation kdOrientationCode(std::string_view name) {
  // The position in the table is the code, so MENU at index 4 becomes kMenu. Reordering the names
  // would break both conversions.
  const auto found = std::ranges::find(kOrientationNames, name);
  if (found == kOrientationNames.end()) return Orientation::kUnknown;
  return static_cast<Orientation>(found - kOrientationNames.begin());
}

std::string_view kdOrientationName(Orientation orientation) {
  const auto code = static_cast<std::size_t>(orientation);
  // A code past the table, such as 9, reads as UNKNOWN instead of indexing out of bounds.
  return kOrientationNames[code < kOrientationNames.size() ? code : 0];
}

std::ostream& KdDataRadioFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                            int level) const {
  DisplayLayout(displayHeader(out, descriptor, level, "RADIO"), *this);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    out << Indent{level} << "  BUTTON[" << i << "]=(";
    std::visit(ButtonValueWriter{out}, buttons[i].value);
    out << ",\"" << buttons[i].title << "\"," << kdDomainName(buttons[i].domain) << ")\n";
  }
  return out << Indent{level} << '}';
}

std::ostream& KdDataFlagListFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                               int level) const {
  DisplayLayout(displayTitled(out, level, "FLAG_LIST"), *this);
  displayEntries(out, descriptor, level + 1, "FLAG");
  return out << Indent{level} << '}';
}

}  // namespace quarion
