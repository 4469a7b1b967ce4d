/*
 * Builds a spring history group from a history that lists shells. The table of shells and springs
 * is indexed by shell, each listed shell is replaced by its springs in list order, and the result
 * is written to a new group while the source is only read.
 */
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "edits/model_edit.hpp"
#include "edits/starter_edits.hpp"

using namespace quarion;
using namespace quarion::edits;

namespace {

constexpr std::string_view kTitle =
    "/TH/SPRING Automatically generated from /TH/SPRING (Springs generated from 2d seatbelts)";

/// The springs made from each shell, through rows of (shell, first spring, second spring), where
/// 0 is no spring. A shell's rows keep their order.
class SpringsOfShells {
 public:
  explicit SpringsOfShells(std::span<const int> rows) : rows_(rows) {
    // Whole rows only: seven values give two rows. The rows themselves stay in the caller's table,
    // which must outlive this object.
    order_.resize(rows.size() / 3);
    for (uint32_t row = 0; row < order_.size(); ++row) order_[row] = row;
    // Sorting row numbers leaves the table as it is, and the order by shell is what the binary
    // search in Append relies on.
    std::ranges::stable_sort(order_, {}, [&](uint32_t row) { return ShellOf(row); });
  }

  /// Appends the springs of every row of the shell.
  void Append(int shell, std::vector<uint32_t>& springs) const {
    const auto rows =
        std::ranges::equal_range(order_, shell, {}, [&](uint32_t row) { return ShellOf(row); });
    for (const uint32_t row : rows) {
      // Row 2 has its shell at index 6 and its springs at 7 and 8.
      for (const int spring : rows_.subspan(3 * size_t{row} + 1, 2)) {
        if (spring != 0) springs.push_back(static_cast<uint32_t>(spring));
      }
    }
  }

 private:
  int ShellOf(uint32_t row) const { return rows_[3 * size_t{row}]; }

  std::span<const int> rows_;
  std::vector<uint32_t> order_;
};

}  // namespace

namespace quarion::edits {

void ConvertSeatbeltHistory(sdi::ModelViewEdit& view, const sdi::EntityRead& source,
                            int& history_counter, std::span<const int> table) {
  const ModelEdit edit(view);
  const int listed = ReadOr0<int>(source, "idsmax");
  const sdiValueEntityList shells = ReadOr0<sdiValueEntityList>(source, "ids");

  const SpringsOfShells springs_of(table);
  std::vector<uint32_t> springs;
  // A negative count becomes 0 before the cast, which would otherwise make it huge; a count beyond
  // the list stops at its end.
  const size_t shell_count = std::min(shells.ids.size(), static_cast<size_t>(std::max(listed, 0)));
  for (size_t k = 0; k < shell_count; ++k) {
    springs_of.Append(static_cast<int>(shells.ids[k]), springs);
  }

  // Raised first, so the new group's id equals the counter handed back.
  ++history_counter;
  const sdi::EntityEdit group = edit.Create("/TH/SPRING", kTitle, history_counter);
  group.SetValue(Key("idsmax"), static_cast<int>(springs.size()));
  if (!springs.empty()) group.SetValue(Key("ids"), edit.References("/SPRING", std::move(springs)));
  group.SetValue(Key("Number_Of_Variables"), 1);
  group.SetValue(Key("VAR"), sdiStringList{"DEF"});
}

}  // namespace quarion::edits
