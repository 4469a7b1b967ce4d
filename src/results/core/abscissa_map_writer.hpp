#pragma once

#include <cstdint>
#include <memory>

#include "results/core/vector_file_control.hpp"

namespace quarion::results {

/// What a reader tells a control object about abscissas while it reads: which channel is the
/// abscissa of which, which data types do not depend on the request, and which vectors channels
/// share. Without a control object it answers the defaults and records nothing.
class AbscissaMapWriter {
 public:
  explicit AbscissaMapWriter(VectorFileControl* control) : control_(control) {}

  /// Links a channel to its abscissa channel, both ways, replacing earlier links of the same
  /// keys. A link to the primary abscissa data type is implied and not recorded.
  void MapToAbscissa(std::uint32_t dt, std::uint32_t req, std::uint32_t comp, std::uint32_t adt,
                     std::uint32_t areq, std::uint32_t acomp);
  void SetRequestIndependent(std::uint32_t dt, bool on);
  /// An abscissa vector that already holds these values, or null.
  std::shared_ptr<DataVector> FindShareableVector(const DataVector* vector) const;
  /// The read window counted from 0; the last is 0x7fffffff without an end.
  std::uint32_t GetReadFirst() const { return control_ != nullptr ? control_->firstStep : 0; }
  std::uint32_t GetReadLast() const { return control_ != nullptr ? control_->lastStep : 0; }
  std::int32_t GetReadStep() const {
    return control_ != nullptr ? static_cast<std::int32_t>(control_->stepIncrement) : 1;
  }
  /// Lets a valid channel use a vector that another channel owns as well.
  void StoreChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                    std::shared_ptr<DataVector> vector);

 private:
  VectorFileControl* control_;
};

}  // namespace quarion::results
