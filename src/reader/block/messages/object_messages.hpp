#pragma once

#include <string>

#include "runtime/messages/kernel_messages.hpp"

namespace quarion {

/// The numbers of the block keywords' section of the message files, with each text's arguments.
enum class ObjectText {
  kUnknownKeyword = 2,     ///< keyword
  kNotInDeckVersion = 3,   ///< keyword, version
  kObjectNotRead = 11,     ///< keyword, id
  kBadUnitDirective = 35,  ///< line
  kUnitIsNumber = 36,      ///< dimension
  kUnknownDimension = 37,  ///< dimension
  kUnknownUnit = 38,       ///< unit, dimension
  kLaterVersionUsed = 51,  ///< keyword, version name
};

template <typename... Arguments>
std::string GetObjectMessageText(ObjectText text, const Arguments&... arguments) {
  return KernelMessage(MessageSection::kReadD005x, static_cast<int>(text), arguments...);
}

}  // namespace quarion
