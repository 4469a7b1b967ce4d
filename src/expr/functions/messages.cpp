#include "expr/functions/messages.hpp"

#include <atomic>
#include <iostream>
#include <mutex>
#include <set>
#include <string_view>

#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

std::atomic<MessageCallback> message_callback = nullptr;

void Report(ReportLevel level, std::string_view prefix, const std::string& text) {
  if (!NotifyHost(level, text)) std::cerr << prefix << text << std::endl;
}

bool IsFirstOccurrence(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  const std::lock_guard lock(mutex);
  return seen.insert(text).second;
}

}  // namespace

MessageCallback SetMessageCallback(MessageCallback callback) {
  return message_callback.exchange(callback);
}

bool HasMessageCallback() { return message_callback != nullptr; }

bool NotifyHost(ReportLevel level, const std::string& text) {
  const MessageCallback callback = message_callback;
  if (callback == nullptr) return false;
  callback(static_cast<int>(level), text.c_str());
  return true;
}

void ReportError(const std::string& text) { Report(ReportLevel::kError, "error:  ", text); }

void ReportWarning(const std::string& text) { Report(ReportLevel::kWarning, "warning:  ", text); }

void ReportMessage(const std::string& text) { Report(ReportLevel::kMessage, "", text); }

void ReportAnnotation(const std::string& text) {
  Report(ReportLevel::kAnnotation, "error:  ", text);
}

bool IsTestMode() { return FindEnvironment("QA_TEST_MODE") || FindEnvironment("STARTTIME"); }

void ReportMessageOnce(ReportLevel level, const std::string& text) {
  if (!HasMessageCallback()) return;
  static const bool quiet = IsTestMode();
  if (!quiet && IsFirstOccurrence(text)) NotifyHost(level, text);
}

}  // namespace quarion
