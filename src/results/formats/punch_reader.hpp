#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quarion/results/reader_data.hpp"

namespace quarion::results {

class VectorFileControl;

/// Component order of a node in a punch file: X Y Z Rx Ry Rz, their phases, AbsX AbsY AbsZ
/// (computed from a part and its phase) and Unknown.
inline constexpr std::uint32_t kPunchComponents = 16;

/// Where the punch reader finds each curve: the offset of its first data line and its own
/// number of points.
class PunchReaderData : public ReaderDataBase {
 public:
  struct Curve {
    std::int64_t position = 0;
    std::uint32_t points = 0;
  };
  static constexpr std::int32_t kNoCurve = -1;

  using ReaderDataBase::ReaderDataBase;
  std::string GetReaderName() override { return "Internal NASTRAN reader"; }

  std::vector<Curve> curves;
  /// Per load case, the curve that carries its abscissa values.
  std::vector<std::int32_t> loadCases;
  /// Per node data type (data type − 1), per request, per component: an index into `curves`.
  std::vector<std::vector<std::array<std::int32_t, kPunchComponents>>> channels;
};

/// Scans a punch file into nodes, requests and components: 0 recognised, 1 otherwise.
int ParseNastranPunch(VectorFileControl& control);

/// Reads the marked channels: 0 done, 1 when a vector cannot be made, 2 when the file cannot be
/// opened or a curve ends before its points.
int ReadNastranPunch(VectorFileControl& control);

/// Orders "Node <id>" names by id, and other names by their bytes: −1, 0 or 1.
int CompareNastranNodeNames(const std::string& a, const std::string& b);

}  // namespace quarion::results
