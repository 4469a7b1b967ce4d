#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdi/handle.hpp"

namespace quarion::sdi {

/// An attribute access that loses data without anyone being the wiser.
struct AccessFault {
  enum class Kind {
    /// The keyword has no attribute of the name that was read. One that it has, but that the deck
    /// did not give, is no fault.
    kUnknownName,
    /// A typed read asked for another type than the attribute has.
    kReadOfWrongType,
    kWriteStoredNothing,
    /// The value went in under another type or shape than the descriptor gives the attribute, or a
    /// text went in as zero. Converting one type of number to another is no fault.
    kWriteOfWrongType,
  };

  /// "/MAT/LAW2 7: write of \"Rho\" stored nothing".
  std::string ToString() const;

  Kind kind;
  std::string keyword;
  uint32_t id = 0;
  std::string attribute;
};

/// Is told of every read of an attribute through a view, whether the entity has it or not, so
/// that what was never read can be found afterwards.
class ReadObserver {
 public:
  virtual ~ReadObserver() = default;
  virtual void OnRead(HandleRead entity, std::string_view name) = 0;
  /// A reader that has found that, as the entity stands, the field changes nothing (another value
  /// supersedes it, or it belongs to a form the entity does not have). It counts as read.
  virtual void OnWithoutEffect(HandleRead entity, std::string_view name) { OnRead(entity, name); }
  /// A reader that has told the field as not converted: read, and lost all the same.
  virtual void OnToldNotConverted(HandleRead /*entity*/, std::string_view /*name*/) {}
};

/// The test mode of a model view: is told of every fault whose key is not marked optional.
class AccessObserver {
 public:
  virtual ~AccessObserver() = default;
  virtual void OnAccessFault(const AccessFault& fault) = 0;
};

}  // namespace quarion::sdi
