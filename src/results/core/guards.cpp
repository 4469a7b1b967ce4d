#include "results/core/guards.hpp"

#include <chrono>
#include <ctime>

#include "results/core/vector_file_control.hpp"

namespace quarion::results {
namespace {

ProgressCallback g_progress = nullptr;
ReaderNotifications g_notifications;
bool g_progress_on = true;
bool g_error_reporting = true;
unsigned g_file_check_suspensions = 0;
std::int64_t g_last_stamp = 0;

}  // namespace

void SetProgressCallback(ProgressCallback callback) { g_progress = callback; }
bool IsReaderProgressEnabled() { return g_progress != nullptr && g_progress_on; }
void ReportProgress(const char* text, int percent) {
  if (IsReaderProgressEnabled()) g_progress(text, percent);
}

void SetReaderNotifications(const ReaderNotifications& notifications) {
  g_notifications = notifications;
}

double ReaderClockSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void NotifyReaderStart(const std::string& file_name, const std::string& reader_name,
                       double seconds) {
  if (g_notifications.start) g_notifications.start(file_name.c_str(), reader_name.c_str(), seconds);
}

void NotifyReaderEnd(const std::string& file_name, const std::string& reader_name, double seconds) {
  if (g_notifications.end) g_notifications.end(file_name.c_str(), reader_name.c_str(), seconds);
}

void NotifyReaderDone(const std::string& file_name, const std::string& reader_name,
                      double elapsed) {
  if (g_notifications.done) g_notifications.done(file_name.c_str(), reader_name.c_str(), elapsed);
}

bool GetReaderErrorReporting() { return g_error_reporting; }
void SetReaderErrorReporting(bool on) { g_error_reporting = on; }
unsigned FileCheckSuspensionCount() { return g_file_check_suspensions; }

std::int64_t NextUniqueTimestamp(std::int64_t* now) {
  const std::int64_t seconds = static_cast<std::int64_t>(std::time(nullptr));
  if (now != nullptr) *now = seconds;
  g_last_stamp = seconds > g_last_stamp ? seconds : g_last_stamp + 1;
  return g_last_stamp;
}

MessageCallbackSuspender::MessageCallbackSuspender() : saved_(SetMessageCallback(nullptr)) {}
MessageCallbackSuspender::~MessageCallbackSuspender() { SetMessageCallback(saved_); }

ProgressSuspender::ProgressSuspender() : saved_(g_progress_on) { g_progress_on = false; }
ProgressSuspender::~ProgressSuspender() { g_progress_on = saved_; }

ReaderErrorReportingSuspender::ReaderErrorReportingSuspender() : saved_(g_error_reporting) {
  g_error_reporting = false;
}
ReaderErrorReportingSuspender::~ReaderErrorReportingSuspender() { g_error_reporting = saved_; }

FileChangeCheckSuspender::FileChangeCheckSuspender() { ++g_file_check_suspensions; }
FileChangeCheckSuspender::~FileChangeCheckSuspender() {
  if (g_file_check_suspensions > 0) --g_file_check_suspensions;
}

MarkStateGuard::MarkStateGuard(VectorFileControl* control) : control_(control) {
  if (control_ != nullptr) control_->PushMarks();
}
MarkStateGuard::~MarkStateGuard() {
  if (control_ != nullptr) control_->PopMarks();
}

}  // namespace quarion::results
