#include "writer/write_keyword.hpp"

#include "descriptor/model/input_versions.hpp"
#include "writer/data_writer.hpp"
#include "writer/model_scanner.hpp"

namespace quarion {

void WriteBlockKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor,
                       WriterModel* model, std::function<void(const FieldLoss&)> on_loss) {
  constexpr int kLineLength = 100;
  const FileFormat* format = descriptor.getBlockFileFormatAtOrBelow(input_version::kLastBlock);
  if (!format) return;

  NOXSingleFileWriter lines(file, kLineLength);
  NOXDataWriter writer(lines, {.line_length = kLineLength,
                               .format_version = input_version::kLastBlock,
                               .reals = {.mode = RealMode::kTrimmed, .no_exponent_letter = true},
                               .on_loss = std::move(on_loss)});
  const KdModelScanner_t scanner(model);
  writer.WriteCards(*format, instance, descriptor, &scanner);
}

}  // namespace quarion
