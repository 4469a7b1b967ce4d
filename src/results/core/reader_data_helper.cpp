/*
 * Keeps named values per channel and units per data type for a reader. The channel look-ups go
 * through ValuesOf, which tells a channel without a list (null) from one with values, and returned
 * pointers refer directly into the stored lists. Unit texts live in lists indexed by data type
 * that grow on demand.
 */
#include "results/core/reader_data_helper.hpp"
#include "runtime/host/startup.hpp"

#include <string_view>

namespace quarion::results {
namespace {

// Comparing with a null pointer or building a string from it is undefined, so null is treated as
// empty text throughout.
std::string_view Text(const char* text) { return text != nullptr ? text : ""; }

void SetEntry(NameList& list, std::uint32_t dt, const char* text) {
  // Data types are 16-bit signed: an index beyond them names none, and must not grow the list
  // to billions of entries.
  if (dt > 0x7fff) return;
  // Grows the list just far enough; skipped data types get default entries. Setting 4 in an empty
  // list makes five.
  if (list.size() <= dt) list.resize(static_cast<std::size_t>(dt) + 1);
  list[dt].Assign(text);
}

std::string Entry(const NameList& list, std::uint32_t dt) {
  return dt < list.size() ? std::string(list[dt].view()) : std::string();
}

}  // namespace

// Uses find and not operator[], so that asking for an unknown channel does not create a list for
// it.
const std::vector<ChannelValue>* ReaderDataBaseHelper::ValuesOf(const ChannelKey& channel) const {
  const auto found = channelValues.find(channel);
  return found != channelValues.end() ? &found->second : nullptr;
}

std::uint32_t ReaderDataBaseHelper::GetNumChannelValues(const ChannelKey& channel) {
  const std::vector<ChannelValue>* values = ValuesOf(channel);
  return values != nullptr ? static_cast<std::uint32_t>(values->size()) : 0;
}

const ChannelValue* ReaderDataBaseHelper::FindChannelValueOccurrence(const char* name,
                                                                     std::uint32_t request,
                                                                     std::uint32_t occurrence) {
  const std::vector<ChannelValue>* values = ValuesOf(ChannelKey(0, request, 0));
  if (values == nullptr) return nullptr;
  for (const ChannelValue& value : *values) {
    // occurrence counts from 0 and goes down only on an equal name, because && skips the decrement
    // otherwise. For the names A, B, A, occurrence 1 of A is the third value.
    if (value.name == Text(name) && occurrence-- == 0) return &value;
  }
  return nullptr;
}

const ChannelValue* ReaderDataBaseHelper::FindChannelValue(const ChannelKey& channel,
                                                           const char* name) {
  const std::vector<ChannelValue>* values = ValuesOf(channel);
  if (values == nullptr) return nullptr;
  for (const ChannelValue& value : *values) {
    if (value.name == Text(name)) return &value;
  }
  return nullptr;
}

const ChannelValue* ReaderDataBaseHelper::GetChannelValue(const ChannelKey& channel,
                                                          std::uint32_t n) {
  const std::vector<ChannelValue>* values = ValuesOf(channel);
  // A channel without a list of its own uses the one stored under component -1. If it has a list,
  // an n beyond its end gives null without this second look-up.
  if (values == nullptr) {
    ChannelKey every = channel;
    every.component = -1;
    values = ValuesOf(every);
  }
  return values != nullptr && n < values->size() ? &(*values)[n] : nullptr;
}

// A name that exists is overwritten in place, so its position for GetChannelValue stays the same.
// A new name is appended, which may move the list and end the validity of pointers handed out
// before.
void ReaderDataBaseHelper::SetChannelValue(const ChannelKey& channel, const char* name,
                                           const char* label, const char* value,
                                           std::int32_t /*kind*/) {
  std::vector<ChannelValue>& values = channelValues[channel];
  for (ChannelValue& existing : values) {
    if (existing.name == Text(name)) {
      existing = {std::string(Text(name)), std::string(Text(label)), 2, std::string(Text(value))};
      return;
    }
  }
  values.push_back(
      {std::string(Text(name)), std::string(Text(label)), 2, std::string(Text(value))});
}

// A unit can come from the list per data type or from a single channel value, so the values are
// searched when the list is empty.
bool ReaderDataBaseHelper::HasUnitInformation() {
  if (!units.empty()) return true;
  for (const auto& [key, values] : channelValues) {
    for (const ChannelValue& value : values) {
      if (value.name == kUnitAttributeName) return true;
    }
  }
  return false;
}

void ReaderDataBaseHelper::SetDataTypeUnit(std::uint32_t dt, const char* unit) {
  SetEntry(units, dt, unit);
}

void ReaderDataBaseHelper::SetDataTypeUnitType(std::uint32_t dt, const char* unit_type) {
  SetEntry(unitTypes, dt, unit_type);
}

std::string ReaderDataBaseHelper::GetUnitType(const ChannelKey& channel) {
  // A negative data type such as -1 becomes 65535, beyond the last index SetEntry accepts (32767),
  // and so gives empty text.
  return Entry(unitTypes, static_cast<std::uint16_t>(channel.data_type));
}

std::string ReaderDataBaseHelper::GetUnit(const ChannelKey& channel) {
  return Entry(units, static_cast<std::uint16_t>(channel.data_type));
}

}  // namespace quarion::results
