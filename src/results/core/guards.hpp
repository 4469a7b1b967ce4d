#pragma once

#include <cstdint>
#include <string>

#include "quarion/math_function.hpp"

// Process-wide reporting switches of the result readers, and scoped objects that turn one off
// for a block. Guards nest when they are destroyed in reverse order; none of this is locked.

namespace quarion::results {

class VectorFileControl;

/// A host progress call-back: (text, percent), percent −1 at the start.
using ProgressCallback = void (*)(const char* text, int percent);
void SetProgressCallback(ProgressCallback callback);
/// A progress call-back is installed and progress reporting is on.
bool IsReaderProgressEnabled();
void ReportProgress(const char* text, int percent);

/// Host notifications around reader attempts, each called only when installed: start and end
/// receive (file name, reader name, seconds since 1970), done (file name, reader name, seconds
/// the successful attempt took).
struct ReaderNotifications {
  using Notification = void (*)(const char* file_name, const char* reader_name, double seconds);
  Notification start = nullptr;
  Notification end = nullptr;
  Notification done = nullptr;
};
void SetReaderNotifications(const ReaderNotifications& notifications);
/// Seconds since 1970, with the fraction.
double ReaderClockSeconds();
void NotifyReaderStart(const std::string& file_name, const std::string& reader_name,
                       double seconds);
void NotifyReaderEnd(const std::string& file_name, const std::string& reader_name, double seconds);
void NotifyReaderDone(const std::string& file_name, const std::string& reader_name, double elapsed);

/// Whether identification reports "File not found:  ".
bool GetReaderErrorReporting();
void SetReaderErrorReporting(bool on);

/// While above 0 every control object takes its file as unchanged.
unsigned FileCheckSuspensionCount();

/// Seconds since 1970, or the last stamp plus 1 when that is not greater: strictly increasing.
std::int64_t NextUniqueTimestamp(std::int64_t* now);

class MessageCallbackSuspender {
 public:
  MessageCallbackSuspender();
  ~MessageCallbackSuspender();
  MessageCallbackSuspender(const MessageCallbackSuspender&) = delete;
  MessageCallbackSuspender& operator=(const MessageCallbackSuspender&) = delete;

 private:
  MessageCallback saved_;
};

class ProgressSuspender {
 public:
  ProgressSuspender();
  ~ProgressSuspender();
  ProgressSuspender(const ProgressSuspender&) = delete;
  ProgressSuspender& operator=(const ProgressSuspender&) = delete;

 private:
  bool saved_;
};

class ReaderErrorReportingSuspender {
 public:
  ReaderErrorReportingSuspender();
  ~ReaderErrorReportingSuspender();
  ReaderErrorReportingSuspender(const ReaderErrorReportingSuspender&) = delete;
  ReaderErrorReportingSuspender& operator=(const ReaderErrorReportingSuspender&) = delete;

 private:
  bool saved_;
};

class FileChangeCheckSuspender {
 public:
  FileChangeCheckSuspender();
  ~FileChangeCheckSuspender();
  FileChangeCheckSuspender(const FileChangeCheckSuspender&) = delete;
  FileChangeCheckSuspender& operator=(const FileChangeCheckSuspender&) = delete;
};

/// Saves the marks of a control object (null: nothing) and puts them back at the end.
class MarkStateGuard {
 public:
  explicit MarkStateGuard(VectorFileControl* control);
  ~MarkStateGuard();
  MarkStateGuard(const MarkStateGuard&) = delete;
  MarkStateGuard& operator=(const MarkStateGuard&) = delete;

 private:
  VectorFileControl* control_;
};

}  // namespace quarion::results
