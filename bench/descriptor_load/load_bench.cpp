// Every descriptor of a profile is parsed when the profile is loaded, so this is paid by each run
// of the starter. The budget is a tenth of a second for 800 descriptors.

#include <benchmark/benchmark.h>

#include <fstream>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

// Times the construction of a CFGKernel plus a request for its hierarchy, over either a generated
// tree of descriptors or the bundled configuration. Both kinds of run end in LoadProfile, which
// points the environment at the tree before its timed loop. Writing and deleting the generated
// tree stay outside that loop.
constexpr int kCards = 6;
constexpr int kFieldsPerCard = 5;

/// A descriptor the size of a middling material law.
std::string SampleDescriptor() {
  std::string attributes, defaults, gui, cards;
  for (int card = 0; card < kCards; ++card) {
    std::string comment, format, arguments;
    for (int field = 0; field < kFieldsPerCard; ++field) {
      // Names run from VALUE_00 to VALUE_54. With counts past ten they could collide: (1, 11) and
      // (11, 1) both give VALUE_111.
      const std::string name = Printf("VALUE_%d%d", card, field);
      AppendPrintf(attributes, "  %s = VALUE(FLOAT, \"Coefficient of the yield stress\");\n", name);
      AppendPrintf(gui, "  SCALAR(%s) { DIMENSION = \"PRESSURE\"; }\n", name);
      if (field == 0) AppendPrintf(defaults, "  %s = 1.0;\n", name);
      AppendPrintf(comment, "%20s", name);
      format += "%20lg";
      arguments += ", " + name;
    }
    // The # replaces the first padding blank, so each name still ends at its 20-column field's
    // edge.
    AppendPrintf(cards, "  COMMENT(\"#%s\");\n  CARD(\"%s\"%s);\n", comment.substr(1), format,
                 arguments);
  }
  // Only this literal is scanned for conversions, so %%d comes out as %d while the %20lg inside
  // cards passes through unchanged.
  return Printf(
      "ATTRIBUTES {\n%s}\nDEFAULTS {\n%s}\nGUI {\n%s}\n"
      "FORMAT(quarion51) {\n  HEADER(\"/MAT/LAW/%%d\", _ID_);\n%s}\n",
      attributes, defaults, gui, cards);
}

void WriteTree(const std::string& root, int count) {
  for (const char* directory : {"/quarion2612", "/quarion110", "/quarion110/MAT"}) {
    MakeDirectory(root + directory);
  }
  const std::string descriptor = SampleDescriptor();
  std::ofstream hierarchy(root + "/quarion2612/data_hierarchy.cfg");
  hierarchy << "HIERARCHY { KEYWORD=MAT; TYPE=MAT;\n";
  for (int i = 0; i < count; ++i) {
    hierarchy << Printf("HIERARCHY { USER_NAMES=(MAT_LAW%d); FILE=\"MAT/law%d.cfg\"; }\n", i, i);
    // The temporary stream closes at the end of the statement, so one descriptor file is open at a
    // time.
    std::ofstream(Printf("%s/quarion110/MAT/law%d.cfg", root, i)) << descriptor;
  }
  hierarchy << "}\n";
}

void LoadProfile(benchmark::State& state, const char* profile, const std::string& tree) {
  SetEnvironment("TQ_MSG_DIR", QUARION_DATA_DIR "/messages");
  SetEnvironment("TQ_KD_UNITS_DIR", QUARION_DATA_DIR "/config/CFG/UNITS");
  SetEnvironment("TQ_KD_CFG_DIR", tree);
  // The kernel is a temporary: each iteration parses afresh, and its destruction is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(CFGKernel(profile).getHierarchy());
}

void LoadGenerated(benchmark::State& state) {
  const std::string root = MakeUniqueDirectory(SystemTemporaryDirectory() + "/tree").value();
  WriteTree(root, static_cast<int>(state.range(0)));
  LoadProfile(state, "quarion2612", root);
  DeleteDirectoryTree(root);
}
BENCHMARK(LoadGenerated)->Arg(800)->Unit(benchmark::kMillisecond);

void LoadBundled(benchmark::State& state, const char* profile) {
  LoadProfile(state, profile, QUARION_DATA_DIR "/config/CFG");
}
BENCHMARK_CAPTURE(LoadBundled, block, "quarion2612")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadBundled, dyna, "Keyword971_R15.0")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
