#include "writer/write_keyword.hpp"

#include <optional>
#include <string>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "writer/data_writer.hpp"
#include "writer/model_scanner.hpp"

namespace quarion {

void WriteBlockKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor,
                       WriterModel* model, std::function<void(const FieldLoss&)> on_loss) {
  constexpr int kLineLength = 100;
  const FileFormat* format = descriptor.getBlockFileFormatAtOrBelow(input_version::kLastBlock);
  if (!format) return;

  // A loss names its field as the written deck does, by the label over its columns.
  const auto labelled = [&descriptor, format, on_loss = std::move(on_loss)](const FieldLoss& loss) {
    if (!on_loss) return;
    const int ikeyword = loss.attribute.empty() ? 0 : descriptor.getIKeyword(loss.attribute);
    const std::optional<std::string> label =
        ikeyword > 0 ? CardLabel(format->cards, ikeyword) : std::nullopt;
    if (!label) return on_loss(loss);
    FieldLoss named = loss;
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
}

}  // namespace quarion
