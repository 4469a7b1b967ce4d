// The curve-stream reader: where identification and reading come in, the reader programs are
// started, and the passes of stream_pass.cpp run.

#include <cstdio>
#include <string>
#include <vector>

#include "expr/functions/messages.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/reader_program.hpp"
#include "results/formats/zbf/zbf_pass.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "results/formats/zbf/zbf_stream.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {
namespace {

/// The file a pass reads: the first part of a multi-part set stands for the whole set.
FileStream OpenSource(const VectorFileControl& control, std::string* base, std::uint32_t* digits) {
  std::string path = control.fileName;
  if (!IsReadingFurtherPart() && ParseMultiPartZbfName(path, *base, *digits)) {
    path = MakePartFileName(*base, 0, *digits);
  }
  return OpenFile(path, "rb");
}

template <typename Body>
int Guarded(Body&& body) {
  try {
    return body();
  } catch (const ZbfFailure& failure) {
    return failure.code;
  } catch (...) {
    return 1;
  }
}

/// The file exists, but the pass refused it.
void TellRefusedFile(const VectorFileControl& control) {
  char head[64];
  std::size_t got = 0;
  if (FileStream file = OpenFile(control.fileName, "rb")) {
    got = std::fread(head, 1, sizeof head, file.get());
  }
  ReportError("File not recognized:  " + control.fileName + ": " +
              WhyZbfHeadIsRefused(std::string_view(head, got)));
}

ZbfStream PipeStream(ChildProcess& child) {
  return ZbfStream([&child](char* bytes, std::size_t n) { return child.Read({bytes, n}); });
}

int OpenOnce(VectorFileControl& control, bool* restart) {
  std::string base;
  std::uint32_t digits = 0;
  if (!control.externalReader.empty()) {
    ReaderProgramRun run;
    if (StartReaderProgram(control, 0.0, GetReaderTargetVersion(), run) != 0) return 1;
    ZbfStream in = PipeStream(*run.child);
    return FinishReaderProgram(
        control, run, Guarded([&] { return RunOpeningPass(control, in, run.timing, restart); }));
  }
  FileStream file = OpenSource(control, &base, &digits);
  if (!file) return 1;
  ZbfStream in(file.get());
  const int code = Guarded([&] { return RunOpeningPass(control, in, false, restart); });
  if (auto* data = dynamic_cast<ZBFReaderPrivateDatatype*>(control.GetReaderData())) {
    data->partBaseName = base;
    data->partDigits = digits;
  }
  return code;
}

}  // namespace

int RunExternalReader(VectorFileControl& control) {
  bool restart = false;
  int code = OpenOnce(control, &restart);
  if (restart) {
    ResetContents(control);
    code = OpenOnce(control, &restart);
  }
  if (code != 0) {
    // A refused source keeps nothing of what the pass had read, so that no half-filled table
    // of contents is later taken for the file's.
    ResetContents(control);
    control.readerKind = ReaderKind::kNone;
    // A file that begins as curve streams is taken by no other reader: the host learns why.
    if (control.externalReader.empty()) TellRefusedFile(control);
  }
  return code;
}

void ResetContents(VectorFileControl& control) {
  control.ReleaseDataVectors(-1, -1, -1, false);
  control.ReleaseReaderData();
  control.SetReaderQueries(nullptr);
  control.subcaseNames.clear();
  control.subcaseIds.clear();
  control.ClearDataTypes();
  control.abscissaDataType = kNoIndex;
  control.indexDataType = kNoIndex;
  control.abscissaMap.clear();
  control.abscissaReverseMap.clear();
  control.abscissaChannels.clear();
  control.emptyChannels.clear();
}

void UnmarkLoadedChannels(VectorFileControl& control) {
  std::vector<ChannelKey> loaded;
  const auto& rows = control.marks().rows();
  for (std::uint32_t dt = 0; dt < rows.size(); ++dt) {
    for (std::uint32_t comp = 0; comp < rows[dt].size(); ++comp) {
      for (const RequestRange& range : rows[dt][comp].ranges()) {
        for (std::int32_t req = range.first; req < range.end; ++req) {
          if (control.GetDataVector(dt, static_cast<std::uint32_t>(req), comp) != nullptr) {
            loaded.emplace_back(dt, static_cast<std::uint32_t>(req), comp);
          }
        }
      }
    }
  }
  for (const ChannelKey& key : loaded) {
    control.Unmark(static_cast<std::uint16_t>(key.data_type),
                   static_cast<std::uint32_t>(key.request),
                   static_cast<std::uint32_t>(key.component));
  }
}

int ReadZbfStream(VectorFileControl& control) {
  auto* data = dynamic_cast<ZBFReaderPrivateDatatype*>(control.GetReaderData());
  if (data == nullptr) return 0;
  UnmarkLoadedChannels(control);
  if (!control.HasAnyMarks()) return 0;
  std::string base;
  std::uint32_t digits = 0;
  ReaderProgramRun run;
  FileStream file;
  if (!control.externalReader.empty()) {
    const int started = StartReaderProgram(control, data->formatVersion, data->targetVersion, run);
    if (started != 0) return started < 0 ? 0 : 1;
  } else {
    file = OpenSource(control, &base, &digits);
    if (!file) return 1;
  }
  EvaluationScope scope(control);
  return FinishReaderProgram(control, run, Guarded([&] {
                               ZbfStream in =
                                   run.child ? PipeStream(*run.child) : ZbfStream(file.get());
                               if (const int code = RunDataPass(control, in); code != 0)
                                 return code;
                               // The marked channels of the first part, by name, before the
                               // computed ones join them.
                               const std::vector<ContinuedChannel> continued =
                                   IsReadingFurtherPart() || data->partBaseName.empty()
                                       ? std::vector<ContinuedChannel>()
                                       : CollectContinuedChannels(control);
                               file.reset();
                               if (run.child) run.child->Detach();
                               run.child.reset();
                               EvaluateComputedChannels(control, *data, scope.state());
                               if (!continued.empty())
                                 AppendContinuationParts(control, *data, continued);
                               return 0;
                             }));
}

void InstallZbfReader() {
  ResultReaders& readers = GetResultReaders();
  readers.run_stream = RunExternalReader;
  readers.read[static_cast<std::size_t>(ReaderKind::kStream)] = ReadZbfStream;
}

namespace {

// The library's start-up.
[[maybe_unused]] const bool kZbfReaderInstalled = (InstallZbfReader(), true);

}  // namespace

}  // namespace quarion::results
