// Reads files whose first line is "TESTREADER": the fixture curves "Displacement" of requests
// "Node 1" and "Node 2", components "X" and "Y", 100 * request + 10 * component + step over the
// time 0 to 0.004. A first line "TESTREADER REFUSE" is refused with -3, "TESTREADER RELEASE"
// asks to be closed right after identification.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "quarion/results/reader_library.hpp"

using namespace quarion::results;

extern "C" {
// C linkage keeps these names plain, so the test can look them up in the loaded library. Nothing
// here sets them back to 0.
int test_reader_closes = 0;
int test_reader_reads = 0;
int test_reader_identifies = 0;
}

namespace {

// Finds the option that starts with "filepath:" and returns the file's first line without its line
// end. A missing option, a file that does not open or an empty file gives an empty text, which
// Identify answers with -1.
std::string FirstLine(const std::vector<std::string>& options) {
  for (const std::string& option : options) {
    if (option.rfind("filepath:", 0) != 0) continue;
    // Skips the 9 characters of "filepath:".
    std::FILE* file = std::fopen(option.c_str() + 9, "r");
    if (file == nullptr) return {};
    char line[64] = {};
    if (std::fgets(line, sizeof line, file) == nullptr) line[0] = '\0';
    std::fclose(file);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  return {};
}

class Reader final : public ExternalReader {
 public:
  std::int32_t Execute(std::int32_t operation, std::vector<std::string>* options,
                       IVFCSharedLibReaderInterface* callbacks) override {
    switch (static_cast<ExternalReaderOperation>(operation)) {
      case ExternalReaderOperation::kIdentify:
        ++test_reader_identifies;
        return Identify(FirstLine(*options), *callbacks);
      case ExternalReaderOperation::kRead:
      // Reopening needs no step of its own, since the reader keeps no state between calls.
      case ExternalReaderOperation::kReopenAndRead:
        return Read(*callbacks);
      case ExternalReaderOperation::kClose:
        ++test_reader_closes;
        // The object came from new in CreateReader and frees itself here, so the caller must not
        // use it after a close.
        delete this;
        return 0;
    }
    return -1;
  }

 private:
  static std::int32_t Identify(const std::string& line, IVFCSharedLibReaderInterface& to) {
    if (line.rfind("TESTREADER", 0) != 0) return -1;
    // Decided before anything is declared, so a refused file adds nothing to the table of
    // contents.
    if (line == "TESTREADER REFUSE") return -3;
    if (line == "TESTREADER RELEASE") to.SetReleasePolicy(0);
    std::uint32_t time = 0, displacement = 0, index = 0;
    // Time comes first and so gets data type 0 and Displacement 1; Read relies on this with its
    // fixed keys.
    to.AddDataType("Time", 0, &time);
    to.AddRequest("Time", static_cast<std::int32_t>(time), &index);
    to.AddComponent("Time", static_cast<std::int32_t>(time), &index);
    to.AddDataType("Displacement", 1, &displacement);
    const auto d = static_cast<std::int32_t>(displacement);
    to.AddRequest("Node 1", d, &index);
    to.AddRequest("Node 2", d, &index);
    to.AddRequest("Node 1", d, &index);  // already there
    std::vector<std::int32_t> positions;
    to.AddComponents({"X", "Y"}, d, positions);
    // Component -1 ties the unit to request 0 as a whole and not to X or Y.
    to.SetChannelValue(static_cast<std::int16_t>(d), 0, -1, "ZWUnit", "unit", "mm", 0);
    to.SetSolverName("TESTSOLVER");
    return 0;
  }

  static std::int32_t Read(IVFCSharedLibReaderInterface& to) {
    ++test_reader_reads;
    // The marked vectors must exist before values are set.
    if (to.CreateMarkedVectors(8) != 0) return -1;
    const double times[] = {0.0, 0.001, 0.002, 0.003, 0.004};
    if (to.IsVectorEmpty(0, 0, 0)) to.SetDoubleValues(0, 0, 0, times, 5);
    for (std::uint32_t r = 0; r < 2; ++r) {
      for (std::uint32_t c = 0; c < 2; ++c) {
        // A channel nobody asked for is left alone.
        if (!to.IsMarked(1, r, c)) continue;
        float values[5];
        for (int step = 0; step < 5; ++step) {
          // For "Node 2", "Y" at the last step: 100 * 2 + 10 * 2 + 4 = 224.
          values[step] = static_cast<float>(100 * (r + 1) + 10 * (c + 1) + step);
        }
        to.SetFloatValues(1, static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), values,
                          5);
      }
    }
    return 0;
  }
};

class Factory : public ExternalReaderFactory {
 public:
  ExternalReader* CreateReader(std::vector<std::string>& /*options*/) override {
    return new Reader;
  }
  // The factory is a static object, so there is nothing to free.
  void Release() override {}
};

}  // namespace

extern "C" ExternalReaderFactory* GetExternalReaderFactoryInterface() {
  static Factory factory;
  return &factory;
}
