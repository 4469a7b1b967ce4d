#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "results/formats/line_file.hpp"
#include "results/import/import_template.hpp"

namespace quarion::results {

/// The most characters of a line that a template reads at once: a longer line comes in pieces
/// of this length, each taken as a line.
inline constexpr std::size_t kLongestTemplateLine = 16383;

/// What one import template learns of one file: names, counts, the values of the marked
/// requests, and the working fields its operations share while a program runs. Building it
/// runs the header program and counts the records; a state whose errorState is not 0 has not
/// claimed the file. Not thread-safe: templates run on one thread at a time.
class TemplateReaderState {
 public:
  enum ErrorState : std::int32_t {
    kClaimed = 0,
    kFileNotFound = 1,
    kNoRecordProgram = 3,
    kHeaderFailed = 4,
  };

  /// Opens the file, runs the header from `start` (0 when negative) and counts the records.
  TemplateReaderState(const std::string& file_name, const ImportTemplate& import_template,
                      std::int64_t start);

  bool Succeeded() const { return errorState == kClaimed; }

  /// Reads the records of the window into the value lists of the selected requests; true on
  /// failure.
  bool ReadRecords();

  const ImportTemplate& import_template() const { return *template_; }

  // ---- Names and counts ---------------------------------------------------------------------
  std::string fileName;
  /// Per request, per component, one value per stored record.
  std::vector<std::vector<std::vector<double>>> values;
  std::vector<bool> selected;
  std::vector<std::string> requestTypeNames;
  std::vector<std::string> longNames;
  std::vector<std::string> shortNames;
  std::vector<std::string> requestNotes;
  std::vector<std::string> componentNames;
  std::vector<std::string> categories;
  std::vector<std::string> typeNames;
  std::vector<std::int32_t> requestTypeIndex;
  double unitScale = 1.0;
  std::vector<std::int32_t> variableValues;
  std::int32_t recordCount = 0;
  std::int32_t requestCount = 0;
  std::int32_t componentCount = 0;
  std::int32_t firstRecord = 0;
  std::int32_t lastRecord = -1;
  std::int32_t recordStep = 1;
  std::int32_t errorState = kClaimed;
  bool nanSeen = false;
  /// Texts of `string` reads by the key stored as their value.
  std::map<double, std::string> notes;

  // ---- Working fields of the operations ------------------------------------------------------
  std::int32_t currentRequest = 0;
  std::int32_t currentComponent = 0;
  std::int32_t recordIndex = 0;
  bool fastNumbers = false;
  std::int64_t dataStart = 0;
  std::int64_t markPosition = 0;
  std::int64_t mark2Position = 0;
  std::int64_t linePosition = 0;
  /// The line in hand, without its line end, and the read position in it; at its end the
  /// next read takes a new line.
  std::string line;
  std::size_t position = 0;
  std::string textBuffer;
  std::string defaultTypeName = "Unknown";
  std::int32_t maxFind = 100000;
  std::int32_t conditionFlag = 0;
  LineFile file;

  /// Takes the next line of the file; false at its end (the read position then stays).
  bool NextLine();
  /// Makes sure text lies at the read position, taking lines; false at the end of the file.
  bool EnsureText();
  bool AtEndOfText() const { return position >= line.size(); }
  void DropLine() { position = line.size(); }
  /// The number of requests that counts of `do` and `skipln` see: without the explicit time.
  std::int32_t LoopRequestCount() const;
  /// Sets the number of requests; an explicit time adds its own request, named "Time".
  void SetRequestCount(std::int32_t count);

 private:
  bool ReadHeader();
  /// Gives the requests and components that the header left unnamed their numbered names.
  void NameRequests();
  void CountRecords();
  void AssignRequestTypes();

  const ImportTemplate* template_;
  bool timeNamed_ = false;  // The explicit time has its names; a count set again adds none.
  /// While the records are read, a last line cut inside a value is told, once for the state.
  bool readingRecords_ = false;
  CutEndWarning cutEnd_;
};

/// Runs a program: true when some operation stopped it, false when it ran to its end.
bool RunTemplateProgram(const ImportOperation* program, TemplateReaderState& state);

}  // namespace quarion::results
