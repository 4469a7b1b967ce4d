#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quarion/host.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/format_readers.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results::test_fixture {

/// The curves every format test file holds where its format can: data type "Displacement",
/// requests "Node 1" and "Node 2", components "X" and "Y", times 0 to 0.004 in steps of 0.001,
/// and value = 100 · request + 10 · component + step.
inline constexpr int kSteps = 5;
inline double Time(int step) { return step * 0.001; }
inline double Value(int request, int component, int step) {
  return 100.0 * request + 10.0 * component + step;
}
inline std::vector<double> Times() {
  std::vector<double> t;
  for (int s = 0; s < kSteps; ++s) t.push_back(Time(s));
  return t;
}
inline std::vector<double> Curve(int request, int component) {
  std::vector<double> v;
  for (int s = 0; s < kSteps; ++s) v.push_back(Value(request, component, s));
  return v;
}

/// Every reader installed; the host's gate stays closed, since the built-in readers need none.
/// Files read on demand.
class FormatReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetResultReaders();
    RegisterFormatReaders();
    PreloadSizeLimit() = 0;
  }
  void TearDown() override {
    CloseAllVectorFileControls();
    GetResultReaders() = saved_;
    SetReaderExtensionGate(nullptr);
    PreloadSizeLimit() = 2000000000;
  }

  /// A control object identified by `identify` as the reader order would for `kind`, not
  /// registered anywhere.
  template <typename Identify>
  std::unique_ptr<VectorFileControl> Identified(const std::string& path, ReaderKind kind,
                                                Identify identify, int* code = nullptr) {
    auto control = std::make_unique<VectorFileControl>(0);
    control->fileName = path;
    control->readerKind = kind;
    const int result = identify(*control);
    if (code != nullptr) *code = result;
    return control;
  }

  /// Marks one channel, reads, and gives its values; nothing when the read fails.
  static std::optional<std::vector<double>> Read(VectorFileControl& control, std::uint32_t dt,
                                                 std::uint32_t req, std::uint32_t comp) {
    control.MarkRange(dt, req, comp);
    if (control.ReadResultData() != 0) return std::nullopt;
    const DataVector* vector = control.GetDataVector(dt, req, comp);
    if (vector == nullptr) return std::nullopt;
    std::vector<double> values;
    vector->CopyValuesTo(values);
    return values;
  }

  static std::vector<std::string> Names(const NameList& names) {
    std::vector<std::string> out;
    for (const ShortString& name : names) out.emplace_back(name.view());
    return out;
  }

  test::ScratchDirectory scratch_;
  ResultReaders saved_;
};

}  // namespace quarion::results::test_fixture
