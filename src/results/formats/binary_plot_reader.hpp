#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quarion/results/reader_data.hpp"

namespace quarion::results {

class VectorFileControl;

/// The binary plot reader's private data: where each channel's values begin in the file.
class BinaryPlotReaderData : public ReaderDataBase {
 public:
  using ReaderDataBase::ReaderDataBase;
  std::string GetReaderName() override { return "Internal Gyrotracer binary reader"; }

  /// Per data type, request and component, the offset of the channel's first value.
  std::vector<std::vector<std::vector<std::uint32_t>>> positions;
};

/// Reads the header and table of contents of a binary plot file: 0 recognised, 1 when it cannot
/// be opened or its header does not fit the file, 3 for an unknown version text.
int IdentifyGyrotracerBinary(VectorFileControl& control);

/// Reads the marked channels: 0 done, 1 when a vector cannot be made, 2 when the file cannot be
/// opened or holds fewer values than its header says.
int ReadGyrotracerBinary(VectorFileControl& control);

}  // namespace quarion::results
