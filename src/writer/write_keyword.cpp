/*
 * Writes one keyword through a data writer set up for block decks, then checks whether its title
 * got lost. Cards and title share one loss callback, which swaps an attribute's name for its card
 * label where there is one. The title check comes last and reports only a title that no card can
 * hold and that was not made up.
 */
#include "writer/write_keyword.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "runtime/text/format.hpp"
#include "writer/card_layouts.hpp"
#include "writer/data_writer.hpp"
#include "writer/model_scanner.hpp"

namespace quarion {
namespace {

bool HoldsTitle(const Cell& cell, const KdDescriptor_t& descriptor) {
  const Attribute* attribute =
      cell.attribute > 0 ? descriptor.findAttribute(cell.attribute) : nullptr;
  if (attribute && attribute->skeyword.starts_with("TITLE")) return true;
  // A cell may hold its attribute only in its branches, so these are searched to any depth,
  // whichever of them the instance would choose.
  return std::ranges::any_of(cell.branches, [&descriptor](const CellBranch& branch) {
    return HoldsTitle(branch.cell, descriptor);
  });
}

/// Whether a card of the format gives the keyword's title.
bool HoldsTitle(const FileFormat& format, const KdDescriptor_t& descriptor) {
  bool holds = false;
  ForEachCard(format.cards, [&](const Card& card) {
    holds = holds || std::ranges::any_of(card.cells, [&descriptor](const Cell& cell) {
              return HoldsTitle(cell, descriptor);
            });
  });
  return holds;
}

}  // namespace

void WriteBlockKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor,
                       WriterModel* model, std::function<void(const FieldLoss&)> on_loss) {
  constexpr int kLineLength = 100;
  const FileFormat* format = descriptor.getBlockFileFormatAtOrBelow(input_version::kLastBlock);
  if (!format) return;

  // A loss names its field as the written deck does, by the label over its columns.
  const auto labelled = [&descriptor, format, on_loss = std::move(on_loss)](const FieldLoss& loss) {
    // The writer is always given this wrapper, even when the caller passed no callback, and
    // calling an empty `std::function` would throw.
    if (!on_loss) return;
    const int ikeyword = loss.attribute.empty() ? 0 : descriptor.getIKeyword(loss.attribute);
    const std::optional<std::string> label =
        ikeyword > 0 ? CardLabel(format->cards, ikeyword) : std::nullopt;
    if (!label) return on_loss(loss);
    FieldLoss named = loss;
    // The attribute is a view of the local `label`, so a receiver that keeps the name after the
    // call must copy it.
    named.attribute = *label;
    on_loss(named);
  };
  NOXSingleFileWriter lines(file, kLineLength);
  NOXDataWriter writer(lines, {.line_length = kLineLength,
                               .format_version = input_version::kLastBlock,
                               .reals = {.mode = RealMode::kTrimmed, .no_exponent_letter = true},
                               .on_loss = labelled});
  const KdModelScanner_t scanner(model);
  writer.WriteCards(*format, instance, descriptor, &scanner);
  if (!HoldsTitle(*format, descriptor) && !instance.IsTitleMadeUp()) {
    const std::string* attribute = instance.GetStringValue("TITLE");
    // The title in the header wins; the TITLE attribute counts only when the header has none.
    const std::string_view title =
        !instance.GetTitle().empty() || !attribute ? instance.GetTitle() : *attribute;
    // A title that repeats the keyword names nothing that the deck loses, nor the name that the
    // reader gives a failure of the deck, "Failure_JOHNSON_12" of /FAIL/JOHNSON 12.
    std::string keyword = instance.GetInputFullType();
    const std::size_t kind = keyword.find('/', 1);
    // This needs the slashes, so it comes before they are replaced: /FAIL/JOHNSON with id 12 gives
    // "Failure_JOHNSON_12".
    const std::string read_name =
        kind == std::string::npos
            ? std::string()
            : Printf("Failure_%s_%u", keyword.substr(kind + 1), instance.GetId());
    std::ranges::replace(keyword, '/', '_');
    // The keyword is compared without its first character: /FAIL/JOHNSON has become
    // "_FAIL_JOHNSON", so the title "FAIL_JOHNSON" is no loss. The test for an empty keyword keeps
    // `substr(1)` within range.
    if (!title.empty() && (keyword.empty() || title != std::string_view(keyword).substr(1)) &&
        !(keyword.starts_with("_FAIL_") && title == read_name)) {
      labelled({FieldLoss::Kind::kNoTitleCard, instance.GetInputFullType(), title, 0});
    }
  }
}

}  // namespace quarion
