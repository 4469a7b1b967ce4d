// External reader programs: what the library gives them (command line, environment, checklist)
// and the pipe their stream comes back through.

#include "results/formats/zbf/reader_program.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "quarion/host.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {
namespace {

// Starts an external reader program and hands it what it needs for one pass. StartReaderProgram
// builds the argument words and the environment, and for a data pass from format 3.0 on has
// BuildChecklist turn the marks into bytes, which Put appends in this machine's own byte order and
// which go into a temporary file. The child process and the file's path end up in
// ReaderProgramRun, whose destructor lets go of both, so the run has to outlive the reading of the
// pipe.
template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// The wanted requests; the checklist bytes in `out`.
std::uint64_t BuildChecklist(const VectorFileControl& control, double version, std::string& out) {
  std::uint64_t wanted = 0;
  const std::uint32_t types = control.GetNumDataTypes();
  Put<std::uint32_t>(out, types);
  for (std::uint32_t t = 0; t < types; ++t) {
    const std::uint32_t requests = control.GetNumRequests(t);
    // From format 10 each component lists its own ranges of requests: a count, then pairs of first
    // and end, with end not included. Before 10 each data type has one letter per request, 'y' or
    // 'n', shared by its components.
    if (version >= 10) {
      const std::uint32_t components = control.GetNumComponents(t);
      Put<std::uint32_t>(out, components);
      // Collects the requests over all components so that one asked for by several counts once:
      // ranges 0 to 3 and 2 to 5 on two components mark requests 0 to 4 and add 5 to `wanted`, not
      // 6.
      std::vector<bool> asked(requests, false);
      for (std::uint32_t c = 0; c < components; ++c) {
        const RangeList* ranges = control.marks().Entry(t, c);
        const std::vector<RequestRange> list =
            ranges != nullptr ? ranges->ranges() : std::vector<RequestRange>();
        Put<std::int32_t>(out, static_cast<std::int32_t>(list.size()));
        for (const RequestRange& range : list) {
          Put<std::uint32_t>(out, static_cast<std::uint32_t>(range.first));
          Put<std::uint32_t>(out, static_cast<std::uint32_t>(range.end));
          for (std::int32_t r = range.first; r < range.end; ++r) {
            if (static_cast<std::uint32_t>(r) < requests) asked[static_cast<std::size_t>(r)] = true;
          }
        }
      }
      wanted += static_cast<std::uint64_t>(std::count(asked.begin(), asked.end(), true));
    } else {
      Put<std::uint32_t>(out, requests);
      for (std::uint32_t r = 0; r < requests; ++r) {
        const bool asked = control.IsRequestMarked(t, r);
        out += asked ? 'y' : 'n';
        wanted += asked ? 1 : 0;
      }
    }
  }
  return wanted;
}

std::string VersionText(double version) {
  char text[64];
  // Six decimals: 11.2 goes out as "11.200000".
  std::snprintf(text, sizeof text, "%f", version);
  return text;
}

}  // namespace

ReaderProgramRun::~ReaderProgramRun() {
  if (child) child->Detach();
  if (!checklist.empty()) DeleteFileByName(checklist);
}

// The program gets its arguments as they stand, with no shell between: the path goes unchanged, as
// this system writes it, blanks and all.
std::string ReaderProgramFileArgument(const std::string& path) { return path; }

int StartReaderProgram(VectorFileControl& control, double format_version, double target_version,
                       ReaderProgramRun& run) {
  const std::string& program = control.externalReader;
  const bool opening = format_version == 0.0;
  if (program.find("wqdaisy") != std::string::npos &&
      ReaderOptionsContain(control, "(USE_RXRESULT_READER_FOR_DSY)")) {
    return 1;
  }
  if (!GetFileStatus(program)) {
    if (opening) UnregisterExternalReader(program, "all");
    ReportError("error:  external reader not found: '" + program + "'\n");
    return 1;
  }
  run.timing = opening && FindSetting("QA_TEST_MODE").has_value() && GetReaderLogFile();

  ChildOptions options;
  options.program = program;
  options.words = {"extern", "-pipe", "{pipe}"};
  // Index of "{pipe}" in `words`; a word put in front of it would have to move this number too.
  options.output_number_word = 2;
  options.pipe_output = true;
  options.environment.insert_or_assign("ZBF_V10", std::string("1"));
  // The folder of the installation's reader programs, as the first pass of the process found it.
  static std::optional<std::string> readers_folder;
  if (GetInstallationInfo() != nullptr) {
    if (!readers_folder) {
      if (auto folder = GetInstalledProductDirectory("EXTERNALREADERS_DIR");
          folder && !folder->empty())
        readers_folder = *folder;
    }
    if (readers_folder) options.environment["ZBF_READERS_BIN_DIR"] = *readers_folder;
  }
  if (opening) {
    options.words.push_back(IsSmallResultFile(control) ? "-zwpreload" : "-delay");
    options.words.push_back(run.timing ? "-zwtiming" : "-zwnotiming");
  } else {
    options.words.push_back("-checklist");
    if (format_version >= 3.0) {
      // Comes before the checklist, which is built from the marks. The data pass later skips by
      // the same marks, so they must not change between the two.
      UnmarkLoadedChannels(control);
      std::string bytes;
      if (BuildChecklist(control, format_version, bytes) == 0) return -1;
      CreatedFile file = CreateUniqueFile(SystemTemporaryDirectory() + "/zbfchecklist");
      if (!file.stream) return 1;
      // Noted before the write, so that the destructor deletes the file even when writing fails.
      run.checklist = file.path;
      if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream.get()) != bytes.size()) return 1;
      // Closes the file, which writes out what is still buffered, before the child is started and
      // can read it.
      file.stream.reset();
      options.words.push_back(run.checklist);
    }
  }
  if (opening || format_version >= 3.0) {
    const std::vector<std::string> rest = {
        "-subcase",   std::to_string(control.GetSubcaseIndex()),
        "-zwprocess", std::to_string(CurrentProcessId()),
        "-zwversion", VersionText(target_version),
        "-file",      ReaderProgramFileArgument(control.fileName)};
    options.words.insert(options.words.end(), rest.begin(), rest.end());
  }
  run.child = ChildProcess::Start(options);
  return run.child ? 0 : 1;
}

}  // namespace quarion::results
