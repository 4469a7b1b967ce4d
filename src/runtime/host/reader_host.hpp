#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/messages/reader_messages.hpp"

// A deck reader runs as a translator: it is given an argument vector, perhaps a host, and a hook
// for its messages. This is the process-wide state of the current run.

namespace quarion {

struct IncludeReport {
  int counter = 0;
  std::string_view name = {};
  std::string_view path = {};
  int parent_index = 0;
  bool flags[3] = {};
};

class IncludeReporter {
 public:
  virtual ~IncludeReporter() = default;
  virtual void ReportInclude(const IncludeReport& report) = 0;
};

/// An application that runs a reader and wants to hear of its includes.
class ReaderHost {
 public:
  virtual ~ReaderHost() = default;
  virtual int GetTypeCode(std::string_view type_name) = 0;
  virtual IncludeReporter* GetIncludeReporter(std::string_view name, std::string_view path,
                                              int parent_index) = 0;
};

/// The host is not owned, and may be null.
void SetReaderHost(ReaderHost* host);
void ReportIncludeToHost(const IncludeReport& report);

/// Names an object type or category code of the current reader; empty for a code it does not know.
using LabelCallback = std::function<std::string(int code)>;
void SetTypeLabelCallback(LabelCallback callback);
void SetTypeCategoryLabelCallback(LabelCallback callback);

/// What the registered callback calls the code. Empty without a callback, for the code 0 and for a
/// code that it does not know: the caller then takes a default text of its own.
std::string GetTypeLabel(int code);
std::string GetTypeCategoryLabel(int code);

/// `place` is where in the deck the message belongs; it is empty when the sender cannot tell.
using HostMessageHook = std::function<int(MessageLevel level, std::string_view text,
                                          std::string_view extra_text, const MessagePlace& place)>;
void SetHostMessageHook(HostMessageHook hook);

/// The hook's result; 0 without a hook.
int SendHostMessage(MessageLevel level, std::string_view text, std::string_view extra_text = {});
int SendHostMessageAt(MessageLevel level, const MessagePlace& place, std::string_view text,
                      std::string_view extra_text = {});

/// Starts a run from {program, deck, temporary file, options...}: takes the options, announces the
/// read through the hook and resets the entity counts. False when the run is not to go on: too few
/// arguments, or "-name", which only prints the product.
bool ParseTranslatorOptions(std::string_view product, std::string_view version,
                            std::string_view build, std::span<const std::string> arguments);

const std::string& GetInputDeckName();

/// The value of "-fedata".
const std::optional<std::string>& GetReaderOptionsFileName();

enum class IncludeImportMode { kSkip = 0, kMerge = 1, kPreserve = 2 };
void SetIncludeImportMode(IncludeImportMode mode);
IncludeImportMode GetIncludeImportMode();

inline constexpr unsigned kEntityTypeCount = 367;

/// The next running number of a type, from 1; 0 for a type that does not exist.
std::uint32_t NextEntityCount(unsigned entity_type);
void ResetEntityCounts();

/// Registers the run's temporary file, deleting the one registered before. Passing nothing only
/// forgets that one.
void SetHostTemporaryFile(std::optional<std::string> path);

/// Writes a line to standard error.
void PrintToStderr(std::string_view text);
void PrintToStderr(std::string_view format, std::string_view argument);

}  // namespace quarion
