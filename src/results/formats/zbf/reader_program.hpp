#pragma once

#include <memory>
#include <string>

#include "runtime/platform/child_process.hpp"

namespace quarion::results {

class VectorFileControl;

/// A reader program started for one pass, writing its stream into a pipe that the pass reads.
/// The checklist file of a data pass is deleted with this object; the program is left to end
/// on its own, unless it did not answer in time.
struct ReaderProgramRun {
  ReaderProgramRun() = default;
  ReaderProgramRun(const ReaderProgramRun&) = delete;
  ReaderProgramRun& operator=(const ReaderProgramRun&) = delete;
  ~ReaderProgramRun();

  std::unique_ptr<ChildProcess> child;
  std::string checklist;
  bool timing = false;  ///< the stream begins with "TIMING"
};

/// Starts the program named by `externalReader` for the opening pass (`format_version` 0) or a
/// data pass: 0 started, 1 failed (reported where the program is missing), -1 nothing to ask.
int StartReaderProgram(VectorFileControl& control, double format_version, double target_version,
                       ReaderProgramRun& run);

/// The pass's `code`, or 1, reported, when the program kept the pass waiting for longer than the
/// bridges' time-out.
int FinishReaderProgram(const VectorFileControl& control, const ReaderProgramRun& run, int code);

/// The path after "-file": as it stands, since no shell parses a child's arguments here.
std::string ReaderProgramFileArgument(const std::string& path);

}  // namespace quarion::results
