#pragma once

#include <string>
#include <vector>

#include "results/core/guards.hpp"

namespace quarion::test {

/// While it lives, records the host notifications of reader attempts: "+reader" at the start,
/// "-reader" at the end, "=reader" when the attempt succeeded (with a time not below 0).
class RecordedReaderNotes {
 public:
  RecordedReaderNotes() {
    Notes().clear();
    results::ReaderNotifications notifications;
    notifications.start = [](const char*, const char* reader, double) { Add("+", reader); };
    notifications.end = [](const char*, const char* reader, double) { Add("-", reader); };
    notifications.done = [](const char*, const char* reader, double seconds) {
      Add(seconds >= 0 ? "=" : "?", reader);
    };
    results::SetReaderNotifications(notifications);
  }
  ~RecordedReaderNotes() { results::SetReaderNotifications({}); }
  RecordedReaderNotes(const RecordedReaderNotes&) = delete;
  RecordedReaderNotes& operator=(const RecordedReaderNotes&) = delete;

  static std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
  }

 private:
  static void Add(const char* mark, const char* reader) {
    Notes().push_back(mark + std::string(reader));
  }
};

}  // namespace quarion::test
