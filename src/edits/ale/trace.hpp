#pragma once

#include <cstdarg>
#include <cstdio>

namespace quarion::edits::ale {

/// The structured mesh's trace lines, printed on standard output when the caller asks for them.
/// They stand beside the starter's own output, so the stream is flushed when the trace ends.
class Trace {
 public:
  explicit Trace(bool on) : on_(on) {}
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace() {
    if (on_) std::fflush(stdout);
  }

  bool on() const { return on_; }

  __attribute__((format(printf, 2, 3))) void operator()(const char* format, ...) const {
    if (!on_) return;
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
  }

 private:
  bool on_;
};

}  // namespace quarion::edits::ale
