#pragma once

#include <string>
#include <string_view>

namespace quarion {

/// Every deck format and version has a code, which is also the profile index of its kernel. Within
/// one format a later version has a higher code.
namespace input_version {
inline constexpr int kUnknown = 0;
inline constexpr int kFirstBlock = 2;
inline constexpr int kQuarion51 = 11;
inline constexpr int kQuarion110 = 19;
inline constexpr int kLastBlock = 51;
inline constexpr int kFirstDyna = 53;
inline constexpr int kKeyword970 = 54;
inline constexpr int kKeyword971 = 55;
inline constexpr int kLastDyna = 70;
inline constexpr int kFirstRegistered = 1000;
inline constexpr int kLast = 2000;  ///< Closes the codes.
}  // namespace input_version

/// 0 for an unknown name.
int kdVersionCode(std::string_view name);
/// The canonical name; "UNKNOWN" for an unknown code.
const std::string& kdVersionName(int code);
/// Gives a new name the next code from 1000 on. Does nothing for an empty or known name, or once
/// the codes have run out.
void kdRegisterVersionName(std::string_view name);

/// The code of a block-format version directory, whose letter may be of either case; else 0.
int kdVersionCodeOfDirectory(std::string_view directory);
/// The lower-case directory name of a block-format version; "UNKNOWN" for any other code.
std::string kdVersionDirectory(int code);
/// The code of a block-format version number such as 2612; 0 when unknown. Version 41 comes in two
/// variants.
int kdBlockVersionCode(int version_number, bool fixed_variant = false);

/// True for the codes that have a version directory.
bool IsBlockVersion(int code);
constexpr bool IsDynaVersion(int code) {
  return code >= input_version::kFirstDyna && code <= input_version::kLastDyna;
}

}  // namespace quarion
