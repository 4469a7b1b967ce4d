#pragma once

#include "runtime/messages/kernel_messages.hpp"
#include "runtime/text/error.hpp"

namespace quarion {

/// The messages of section `KERNEL`. The comments give their arguments.
enum class KernelError {
  kFileNotFound = 0,            // file
  kEmptyUserName = 2,           //
  kUnknownWord = 4,             // word
  kDescriptorNotRead = 5,       //
  kExpectedBlock = 6,           //
  kExpectedEqualSign = 7,       //
  kExpectedSeparator = 8,       //
  kUnknownType = 9,             // word
  kUnknownSubtype = 10,         // word
  kSubtypeWithoutType = 11,     //
  kNotAnInteger = 12,           // word
  kExpected = 13,               // text
  kUnknownValueType = 14,       // word
  kNoIKeyword = 15,             // attribute
  kNotASize = 16,               // attribute
  kUndeclaredAttribute = 17,    // word
  kObjectDefault = 19,          // attribute
  kUnknownName = 20,            // word
  kUnknownDomain = 21,          // word
  kUnknownOption = 22,          // word
  kUnknownDimension = 23,       // text
  kNotAnObject = 24,            // attribute
  kFileWithoutType = 35,        // title
  kUnknownFormat = 36,          // word
  kUnknownCard = 37,            // word
  kBadFormat = 38,              // text
  kTypeOutOfRange = 39,         // user id, type name
  kInExpression = 48,           // text
  kAlreadyDeclared = 49,        // attribute, expected text
  kBadConversion = 58,          // text
  kWrongArgumentType = 59,      // attribute, "is expected to be an", types
  kMissingOperand = 66,         //
  kUnknownDirection = 67,       // word
  kLockWithoutFeature = 72,     // attribute
  kNotADynamicArray = 80,       // attribute
  kNotAnObjectArray = 81,       // attribute
  kWrongValueType = 84,         // attribute, text
  kBlockAfterDeclaration = 85,  // expected text
  kFilterWithoutFields = 86,    //
  kFilterWithoutValue = 87,     //
  kDimensionArguments = 88,     // dimension, count
  kFilterWithoutMessage = 92,   //
};

/// The error for a failure that belongs to no line of a file.
template <typename... Arguments>
QE_Error_t KernelFailure(KernelError error, const Arguments&... arguments) {
  return QE_Error_t(KernelMessage(MessageSection::kKernel, static_cast<int>(error), arguments...));
}

}  // namespace quarion
