/*
 * Lets a reader ask each deck format for its directive words, with the include test built on them.
 */
#pragma once

#include <string_view>

#include "runtime/text/strings.hpp"

namespace quarion {

/// The directive words of a deck format.
class InputInfos {
 public:
  virtual ~InputInfos() = default;

  virtual std::string_view GetSubmodelKeyword() const = 0;
  virtual std::string_view GetEndSubmodelKeyword() const = 0;
  virtual std::string_view GetKeyKeyword() const = 0;
  virtual std::string_view GetIncludeKeyword() const = 0;
  virtual std::string_view GetEndDataKeyword() const = 0;
  virtual bool IsEndLine(std::string_view text) const = 0;

  // An empty include keyword matches no line; as a prefix it would otherwise fit every one.
  bool IsIncludeLine(std::string_view line) const {
    return !GetIncludeKeyword().empty() && StartsWithIgnoringCase(line, GetIncludeKeyword());
  }
};

}  // namespace quarion
