#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quarion {

enum class AccessPattern : unsigned {
  kNone = 0,
  kSequential = 1,
  kRandom = 2,
  kDoubleBuffered = 3
};

/// How the file layer behaves. Each member comes from the `VEXLOR_` variable named beside it.
struct FileSettings {
  static FileSettings FromEnvironment();

  /// The longest read-ahead.
  std::size_t LargestJob() const { return stream_count * stream_size; }

  bool buffered = true;                         ///< ZW_FILE_SUPPORT, ZW_FILE_DISABLE_APP
  std::size_t stream_count = 4;                 ///< FILE_NUM_ASYNC_OPER: reads in flight at once.
  std::size_t stream_size = 65536;              ///< FILE_BUFFERING_SIZE: the size of one read.
  std::size_t granule = 512;                    ///< FILE_MIN_BUFFERING_SIZE
  int pattern_change_limit = 5;                 ///< FILE_ATTR_CHANGE_LIMIT
  bool synchronous = false;                     ///< FILE_IO_SYNCHRONOUS: one read at a time.
  std::optional<AccessPattern> access_pattern;  ///< FILE_ACCESS_PATTERN, over the open mode's.
  int throttle = 0;                             ///< FILE_THROTTLE_SPEED: how read-ahead grows.
  bool delay_destruction = false;               ///< FILE_DELAY_DESTRUCT

  /// How long a device may deliver nothing; for ever with SLOW_NETWORK.
  std::optional<std::chrono::milliseconds> timeout = std::chrono::seconds(100);
};

/// Whether `program`'s path ends with one of the names of a ';'-separated list, in any case.
bool IsApplicationListed(std::string_view list, std::string_view program);

}  // namespace quarion
