#pragma once

#include <cstdint>
#include <memory>

#include "sdi/handle.hpp"

namespace quarion::sdi {

/// A walk over some entities of a view, all of one category. Whatever is looked up, created,
/// renumbered or removed meanwhile, it visits each entity that remains once.
class SDISelectionData {
 public:
  virtual ~SDISelectionData() = default;

  /// The next entity; a null handle at the end.
  virtual HandleRead Next() = 0;
  /// Goes back to before the first entity.
  virtual void Restart() = 0;
  /// The length of the whole walk, wherever it stands.
  virtual uint32_t Count() const = 0;
  /// The same walk, at its start.
  virtual std::unique_ptr<SDISelectionData> Clone() const = 0;
};

class EntityRead;

/// Is told about the client selections over a view. `selection` only tells them apart.
class SDISelectionObserver {
 public:
  virtual ~SDISelectionObserver() = default;

  virtual void OnSelectionCreated(const SDISelectionData& selection) = 0;
  /// `current` is invalid when the selection has run past its end.
  virtual void OnSelectionMoved(const SDISelectionData& selection, const EntityRead& current) = 0;
  virtual void OnSelectionDeleted(const SDISelectionData& selection) = 0;
};

}  // namespace quarion::sdi
