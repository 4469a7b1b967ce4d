#pragma once

// For a shared library that a template adds with `registerexternalfunction`. It exports
//
//   extern "C" bool Call(CalqoraValue* result, std::uint64_t count, CalqoraValue* arguments,
//                        ICalqoraFunctionManager* manager);
//
// and links nothing of ours.

#include <cstdint>
#include <string>
#include <vector>

struct CalqoraValue {
  enum Type : std::uint32_t { kScalar = 1, kMatrix = 2, kString = 3 };

  std::uint32_t type;
  std::uint8_t owned;  ///< 1: `data` came from `malloc`, and its receiver frees it. 0: it is lent.
  std::uint64_t rows;
  std::uint64_t columns;
  void* data;  ///< One double, a matrix's doubles row by row, or a terminated text.
};
static_assert(sizeof(CalqoraValue) == 32);

/// A function of the expression language. It lives as long as the process.
class ICalqoraFunction {
 public:
  /// A scalar result is lent until the thread's next call; a matrix or a text is handed over.
  virtual bool Call(CalqoraValue& result, const std::vector<CalqoraValue>& arguments) = 0;
  virtual ~ICalqoraFunction() = default;
};

class ICalqoraFunctionManager {
 public:
  virtual bool ListFunctions(std::vector<std::string>& names) = 0;
  virtual bool FindFunction(ICalqoraFunction** function, const std::string& name) = 0;
  virtual void ReportError(const std::string& text) = 0;
  virtual void ReportWarning(const std::string& text) = 0;

  /// Makes the calling expression fail with this message.
  virtual void SetFunctionError(const char* text) = 0;
  virtual ~ICalqoraFunctionManager() = default;
};
