// A result or curve file: identified by every reader, its table of contents walked, and each of
// its first channels read. The first byte picks the file's extension, which steers identification.

#include <array>

#include "fuzz_support.hpp"
#include "quarion/host.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/format_readers.hpp"
#include "results/formats/zbf/zbf_reader.hpp"

namespace {

constexpr std::array<const char*, 8> kNames = {"curves",     "curves.csv", "curves.pch",
                                               "curves.dsp", "curves.zbf", "curves.bin",
                                               "curves.txt", "curves.thp"};
constexpr std::uint32_t kMostRead = 8;  // of each level, so that one input stays quick

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::UseBundledConfiguration();
  quarion::results::RegisterFormatReaders();
  quarion::results::InstallZbfReader();
  quarion::SetReaderExtensionGate([] { return 1; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace results = quarion::results;
  const std::string path =
      quarion::fuzz::Scratch().Write(kNames[data[0] % kNames.size()], data + 1, size - 1);
  if (const results::VectorFileControl* control =
          results::OpenVectorFileControl(0, path, 1, 0, 1)) {
    const std::int32_t data_types = control->dataTypeCount;
    for (std::int32_t dt = 0; dt < data_types && dt < static_cast<std::int32_t>(kMostRead); ++dt) {
      const auto index = static_cast<std::size_t>(dt);
      const std::uint32_t requests =
          index < control->requestCounts.size() ? control->requestCounts[index] : 0;
      const std::uint32_t components =
          index < control->componentCounts.size() ? control->componentCounts[index] : 0;
      for (std::uint32_t req = 0; req < requests && req < kMostRead; ++req) {
        for (std::uint32_t comp = 0; comp < components && comp < kMostRead; ++comp) {
          results::ReadCurveValues(path, 0, dt, static_cast<std::int32_t>(req),
                                   static_cast<std::int32_t>(comp));
        }
      }
    }
  }
  results::CloseAllVectorFileControls();
  return 0;
}
