#pragma once

#include "runtime/messages/kernel_messages.hpp"
#include "runtime/text/error.hpp"

namespace quarion {

/// The messages of section `KERNEL`. The comments give their arguments.
enum class KernelError {
  kFileNotFound = 0,                // file
  kEmptyUserName = 2,               //
  kUnknownWord = 4,                 // word
  kDescriptorNotRead = 5,           //
  kExpectedBlock = 6,               //
  kExpectedEqualSign = 7,           //
  kExpectedSeparator = 8,           //
  kUnknownType = 9,                 // word
  kUnknownSubtype = 10,             // word
  kSubtypeWithoutType = 11,         //
  kNotAnInteger = 12,               // word
  kExpected = 13,                   // text
  kUnknownValueType = 14,           // word
  kNoIKeyword = 15,                 // attribute
  kNotASize = 16,                   // attribute
  kUndeclaredAttribute = 17,        // word
  kObjectDefault = 19,              // attribute
  kUnknownName = 20,                // word
  kUnknownDomain = 21,              // word
  kUnknownOption = 22,              // word
  kUnknownDimension = 23,           // text
  kNotAnObject = 24,                // attribute
  kNotATool = 25,                   // type name
  kIndexOutOfRange = 26,            // number
  kUnknownOrientation = 27,         // word
  kNotAFloat = 28,                  // attribute
  kNotACurve = 29,                  // attribute
  kNotARadioType = 30,              // attribute
  kNotAFlag = 31,                   // attribute
  kNotAStaticArray = 32,            // attribute
  kCountBeyondArray = 33,           // attribute, count
  kExpectedEither = 34,             // text, text
  kFileWithoutType = 35,            // title
  kUnknownFormat = 36,              // word
  kUnknownCard = 37,                // word
  kBadFormat = 38,                  // text
  kTypeOutOfRange = 39,             // user id, type name
  kSecondFeature = 43,              // attribute
  kElseWithoutBranch = 44,          //
  kSizeWithoutFeature = 46,         // attribute
  kInExpression = 48,               // text
  kAlreadyDeclared = 49,            // attribute, expected text
  kUnknownDrawableType = 52,        // word
  kUnknownDrawable = 55,            // word
  kNotText = 58,                    // text
  kWrongArgumentType = 59,          // attribute, "is expected to be an", types
  kMissingOperand = 66,             //
  kUnknownDirection = 67,           // word
  kUnknownParameterType = 68,       // word
  kLockWithoutFeature = 72,         // attribute
  kUnknownOrigin = 73,              // word
  kDifferentValueTypes = 78,        // attribute, attribute
  kSecondScaling = 79,              // attribute
  kNotADynamicArray = 80,           // attribute
  kNotAnObjectArray = 81,           // attribute
  kNotANumber = 82,                 // word
  kUnknownVectorType = 83,          // word
  kWrongValueType = 84,             // attribute, text
  kBlockAfterDeclaration = 85,      // expected text
  kFilterWithoutFields = 86,        //
  kFilterWithoutValue = 87,         //
  kDimensionArguments = 88,         // dimension, count
  kTripleOfWrongSize = 89,          //
  kTripleOfDynamicSize = 90,        //
  kTripleOfTooManyDimensions = 91,  //
  kFilterWithoutMessage = 92,       //
};

/// The error for a failure that belongs to no line of a file.
template <typename... Arguments>
QE_Error_t KernelFailure(KernelError error, const Arguments&... arguments) {
  return QE_Error_t(KernelMessage(MessageSection::kKernel, static_cast<int>(error), arguments...));
}

}  // namespace quarion
