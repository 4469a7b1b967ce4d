// Pre-processors write one *ELEMENT_MASS keyword for each mass. A run of them makes one instance.

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/keywords/key_reader.hpp"

namespace quarion {
namespace {

struct MassField {
  std::string_view attribute;
  std::string_view format;
};
constexpr MassField kMassFields[] = {
    {"location_unit_solvermass", "%8d"},
    {"nodeid", "%8d"},
    {"masses", "%16lg"},
    {"componentid", "%8d"},
};

}  // namespace

/// False, with nothing consumed, when the cards are to be read in the usual way.
bool DynaKeyReader::ReadElementMassRun(NOXPreObject& instance) {
  if (keyword_.entry->type != type_code::kSolverMass || name_ != "*ELEMENT_MASS") return false;
  const std::optional<int> count = CountElementMassRun();
  if (!count) return false;

  CardTarget target(instance, *keyword_.entry->descriptor, &factory_);
  instance.Add<int>("entityidsmax", *count);
  std::vector<Cell> cells;
  for (const MassField& field : kMassFields) {
    Cell& cell = cells.emplace_back(CellKind::kValue, std::string(field.format));
    cell.attribute = target.descriptor().getIKeyword(field.attribute);
    target.ResizeArray(target[cell.attribute], *count);
  }
  for (int row = 0; row < *count;) {
    const std::string_view text = ReadLine(false, true).value();
    if (RepeatsKeyword(text)) continue;
    CardLine line(text, cards_->line_length(), syntax_.IsFreeFormatLine(text));
    for (const Cell& cell : cells) cards_->ReadCell(line, cell, row);
    ++row;
  }
  // A last keyword without a mass of its own still belongs to the run.
  PushPosition();
  std::optional<std::string_view> line;
  do {
    line = ReadLine(false, false);
  } while (line && syntax_.IsCommentLine(*line) && !Contains(*line, "$TQNAME"));
  line && RepeatsKeyword(*line) ? DropPosition() : PopPosition();
  return true;
}

/// The masses up to another keyword or the name of another group. Nothing unless every keyword on
/// the way has exactly one.
std::optional<int> DynaKeyReader::CountElementMassRun() {
  if (offset() < no_mass_run_before_) return std::nullopt;
  PushPosition();
  int count = 0;
  bool wants_mass = true;
  bool is_run = true;
  for (auto line = ReadLine(false, true); line; line = ReadLine(false, false)) {
    const bool is_keyword = syntax_.IsKeywordLine(*line);
    if (is_keyword ? !RepeatsKeyword(*line) : Contains(*line, "$TQNAME")) break;
    if (syntax_.IsCommentLine(*line)) continue;
    if (is_keyword == wants_mass) {
      is_run = false;
      RewindLine();
      no_mass_run_before_ = offset();
      break;
    }
    count += wants_mass;
    wants_mass = !wants_mass;
  }
  PopPosition();
  return is_run ? std::optional(count) : std::nullopt;
}

}  // namespace quarion
