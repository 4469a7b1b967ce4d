/*
 * Enters the functions for column, binary plot and punch files in the shared reader table, on
 * loading and again on each call, which stores the same pointers.
 */
#include "results/formats/format_readers.hpp"

#include "results/core/reader_table.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/binary_plot_reader.hpp"
#include "results/formats/column_reader.hpp"
#include "results/formats/punch_reader.hpp"

namespace quarion::results {

void RegisterFormatReaders() {
  ResultReaders& readers = GetResultReaders();
  // Finds the slot of a reader kind, whose numeric value is the index.
  const auto read = [&readers](ReaderKind kind) -> ResultReaders::Attempt& {
    return readers.read[static_cast<std::size_t>(kind)];
  };
  readers.identify_column = IdentifyColumnFile;
  read(ReaderKind::kColumn) = ReadColumnData;
  readers.identify_binary_plot = IdentifyGyrotracerBinary;
  read(ReaderKind::kBinaryPlot) = ReadGyrotracerBinary;
  readers.parse_punch = ParseNastranPunch;
  read(ReaderKind::kPunch) = ReadNastranPunch;
}

namespace {
// The comma expression registers first, then yields true.
[[maybe_unused]] const bool kRegistered = (RegisterFormatReaders(), true);
}  // namespace

}  // namespace quarion::results
