#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quarion/results/short_string.hpp"

namespace quarion::results {

/// "Not found" and "none" for every index of a result file.
inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

/// One channel, (data type, request, component), as a key of hash sets and maps. The widths are
/// those the keys are hashed and compared with.
struct ChannelKey {
  std::int16_t data_type = 0;
  std::int32_t request = 0;
  std::int32_t component = 0;

  ChannelKey() = default;
  ChannelKey(std::uint32_t dt, std::uint32_t req, std::uint32_t comp)
      : data_type(static_cast<std::int16_t>(dt)),
        request(static_cast<std::int32_t>(req)),
        component(static_cast<std::int32_t>(comp)) {}

  friend bool operator==(const ChannelKey&, const ChannelKey&) = default;
};

struct ChannelKeyHash {
  std::size_t operator()(const ChannelKey& key) const {
    // The 80 bits of the key through a full 64-bit mix, so that neighbouring channels spread.
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.request)) << 32 |
                       static_cast<std::uint32_t>(key.component)) ^
                      static_cast<std::uint64_t>(static_cast<std::uint16_t>(key.data_type)) *
                          0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

/// A named value that a reader keeps beside a channel (GETVALUE reads `value` as a number).
struct ChannelValue {
  std::string name;
  std::string label;
  std::int32_t kind = 0;
  std::string value;
};

struct EntityName {
  std::uint32_t id = 0;
  std::string name;
};
using EntityNameList = std::vector<EntityName>;

class VectorFileControl;

/// The private data that the reader which claimed a file keeps in its control object. The
/// control object owns it and destroys it through the virtual destructor. Every operation has a
/// default that means "the reader knows nothing of this"; a reader overrides what it serves.
/// Indexes are as in the control object: ~0 is "not found".
class ReaderDataBase {
 public:
  explicit ReaderDataBase(VectorFileControl* owner = nullptr) : owner_(owner) {}
  virtual ~ReaderDataBase() = default;
  ReaderDataBase(const ReaderDataBase&) = delete;
  ReaderDataBase& operator=(const ReaderDataBase&) = delete;

  VectorFileControl* owner() const { return owner_; }
  void set_owner(VectorFileControl* owner) { owner_ = owner; }

  // Alternative names. The lists stay owned by the reader.
  virtual const NameList* GetDataTypeAliases(std::uint32_t /*dt*/) { return nullptr; }
  virtual const NameList* GetRequestAliases(std::uint32_t /*dt*/, std::uint32_t /*req*/) {
    return nullptr;
  }
  virtual const NameList* GetComponentAliases(std::uint32_t /*dt*/, std::uint32_t /*comp*/) {
    return nullptr;
  }
  virtual void AddSubcaseAlias(std::uint32_t /*subcase*/, const char* /*name*/) {}
  virtual void AddDataTypeAlias(std::uint32_t /*dt*/, const char* /*name*/) {}
  virtual void AddRequestAlias(std::uint32_t /*dt*/, std::uint32_t /*req*/, const char* /*name*/) {}
  virtual void AddComponentAlias(std::uint32_t /*dt*/, std::uint32_t /*comp*/,
                                 const char* /*name*/) {}

  // The control object falls back on these when its own names do not match.
  virtual std::uint32_t FindSubcaseByAlias(const char* /*name*/) { return kNoIndex; }
  virtual std::uint32_t FindDataTypeByAlias(const char* /*name*/) { return kNoIndex; }
  virtual std::uint32_t FindRequestByAlias(std::uint32_t /*dt*/, const char* /*name*/) {
    return kNoIndex;
  }
  virtual std::uint32_t FindComponentByAlias(std::uint32_t /*dt*/, const char* /*name*/) {
    return kNoIndex;
  }

  // Entities by type word ("node", "shell", "solid", "line", ...).
  virtual void AddEntityName(const char* /*type*/, std::uint32_t /*id*/, const char* /*name*/) {}
  virtual std::uint32_t FindEntityIdByName(const char* /*type*/, const char* /*name*/) {
    return kNoIndex;
  }
  virtual const char* GetEntityName(const char* /*type*/, std::uint32_t /*id*/) { return nullptr; }
  virtual const EntityNameList* GetEntityList(const char* /*type*/) { return nullptr; }
  virtual EntityNameList* GetEntityListForUpdate(const char* /*type*/) { return nullptr; }

  // Named values per channel.
  virtual std::uint32_t GetNumChannelValues(const ChannelKey& /*channel*/) { return 0; }
  virtual const ChannelValue* FindChannelValueOccurrence(const char* /*name*/,
                                                         std::uint32_t /*request*/,
                                                         std::uint32_t /*occurrence*/) {
    return nullptr;
  }
  virtual const ChannelValue* FindChannelValue(const ChannelKey& /*channel*/,
                                               const char* /*name*/) {
    return nullptr;
  }
  virtual const ChannelValue* GetChannelValue(const ChannelKey& /*channel*/, std::uint32_t /*n*/) {
    return nullptr;
  }
  virtual void SetChannelValue(const ChannelKey& /*channel*/, const char* /*name*/,
                               const char* /*label*/, const char* /*value*/,
                               std::int32_t /*kind*/) {}

  // Units.
  virtual bool IsUnitSystemKnown() { return false; }
  virtual bool HasUnitInformation() { return false; }
  virtual void SetDataTypeUnit(std::uint32_t /*dt*/, const char* /*unit*/) {}
  virtual void SetDataTypeUnitType(std::uint32_t /*dt*/, const char* /*unit_type*/) {}
  virtual std::string GetUnitType(const ChannelKey& /*channel*/) { return {}; }
  virtual std::string GetUnit(const ChannelKey& /*channel*/) { return {}; }

  /// The file's own format version.
  virtual double GetFormatVersion() { return 0.0; }
  /// Whether what the reader delivers depends on the reader target version.
  virtual bool HasTargetVersion() { return false; }
  virtual double GetTargetVersion() { return 0.0; }
  /// Written to the reader log after "Claimed by reader:   ".
  virtual std::string GetReaderName() { return {}; }
  /// Asks a running read to stop; true when the reader accepts.
  virtual bool RequestAbort() { return false; }
  virtual bool IsAbortRequested() { return false; }

 private:
  VectorFileControl* owner_;
};

}  // namespace quarion::results
