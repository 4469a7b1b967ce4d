/*
 * Passes what a reader learns about abscissas on to the control object it was made with. Links,
 * flags and vectors are stored in that object and nowhere else, so it must outlive the writer.
 * Without one, each method returns at once.
 */
#include "results/core/abscissa_map_writer.hpp"

namespace quarion::results {

void AbscissaMapWriter::MapToAbscissa(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                      std::uint32_t adt, std::uint32_t areq, std::uint32_t acomp) {
  if (control_ == nullptr || adt == control_->abscissaDataType) return;
  const ChannelKey channel(dt, req, comp);
  const ChannelKey abscissa(adt, areq, acomp);
  control_->abscissaMap[channel] = abscissa;
  // Several channels may share one abscissa. Each then has its own forward link, while the reverse
  // map keeps only the channel linked last.
  control_->abscissaReverseMap[abscissa] = channel;
  control_->NoteAbscissaChannel(abscissa);
}

void AbscissaMapWriter::SetRequestIndependent(std::uint32_t dt, bool on) {
  // Data types are 16-bit signed; beyond them is no data type (and dt + 1 would wrap).
  if (control_ == nullptr || dt > 0x7fff) return;
  std::vector<bool>& bits = control_->requestIndependentAbscissa;
  // The list grows on demand: setting type 5 in an empty list makes six entries, the new ones
  // false.
  if (bits.size() <= dt) bits.resize(dt + 1);
  bits[dt] = on;
}

std::shared_ptr<DataVector> AbscissaMapWriter::FindShareableVector(const DataVector* vector) const {
  return control_ != nullptr ? control_->FindSharedAbscissaVector(vector) : nullptr;
}

void AbscissaMapWriter::StoreChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                     std::shared_ptr<DataVector> vector) {
  if (control_ == nullptr || !control_->IsValidChannel(dt, req, comp)) return;
  control_->SetDataVector(dt, req, comp, std::move(vector));
  control_->sharedChannels.insert(ChannelKey(dt, req, comp));
}

}  // namespace quarion::results
