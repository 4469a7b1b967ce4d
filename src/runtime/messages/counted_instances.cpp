#include "runtime/messages/counted_instances.hpp"

#include <ranges>
#include <tuple>

#include "runtime/text/format.hpp"

namespace quarion {

void CountedInstances::Add(std::string_view key, const MessagePlace& place, std::uint32_t id,
                           std::string_view detail) {
  auto found = rolls_.find(key);
  if (found == rolls_.end()) found = rolls_.try_emplace(std::string(key)).first;
  Roll& roll = found->second;
  if (id == 0 && place.line != 0) {
    if (place.line == roll.last_line && place.fileName == roll.last_file) return;
    roll.last_line = place.line;
    roll.last_file = place.fileName;
  }
  InstanceRoll& instances = roll.instances;
  found->second.has_ids = found->second.has_ids || (id != 0 && !instances.IsFull());
  if (instances.IsFull()) {
    instances.Count();
  } else {
    instances.Add(id, place.fileName, place.line, detail);
  }
}

void CountedInstances::Keep(std::string_view key, const zwReaderMessage& told) {
  const auto found = rolls_.find(key);
  if (found == rolls_.end()) return;
  Roll& roll = found->second;
  roll.id = told.id;
  roll.file_name = told.fileName;
  roll.line = told.line;
  roll.text = told.text;
  roll.kept = true;
}

std::vector<std::pair<std::size_t, const CountedInstances::Roll*>> CountedInstances::FindRecords(
    const zwReaderMessageList& list) const {
  std::map<std::tuple<std::uint32_t, std::string_view, std::uint32_t, std::string_view>,
           const Roll*>
      wanted;
  for (const auto& [key, roll] : rolls_) {
    if (roll.kept && roll.instances.count() > 1) {
      wanted.try_emplace({roll.id, roll.file_name, roll.line, roll.text}, &roll);
    }
  }
  std::vector<std::pair<std::size_t, const Roll*>> told;
  // From the end, as the tally searches: the records of the read that is finishing are the last.
  for (std::size_t index = list.size(); index-- > 0 && !wanted.empty();) {
    const zwReaderMessage& message = list[index];
    const auto found = wanted.find({message.id, message.fileName, message.line, message.text});
    if (found == wanted.end()) continue;
    told.emplace_back(index, found->second);
    wanted.erase(found);
  }
  return told;
}

void CountedInstances::AppendTo(
    zwReaderMessageList& list, std::span<const std::pair<std::size_t, const Roll*>> told) {
  for (const auto& [index, kept] : told) {
    zwReaderMessage& message = list[index];
    // A record that the tally left as it was counts nothing.
    if (message.id == kept->id) continue;
    InstanceRoll roll = kept->instances;
    const std::string_view text = message.text;
    const std::string_view lead = kept->has_ids ? " They are" : " They stand";
    roll.SetLead(text.ends_with('.') ? std::string(lead) : '.' + std::string(lead));
    const std::string sentence = roll.Sentence(message.fileName);
    if (!sentence.empty()) message.text = message.text + sentence;
  }
}

void PlacedFieldFaultTally::Tell(zwReaderMessageList& list, std::uint32_t id,
                                 const MessagePlace& place, std::string_view key,
                                 const std::string& shown, MessageLevel level,
                                 std::uint32_t instance_id) {
  if (key.empty()) {
    faults_.Tell(list, id, place, key, shown, level);
    return;
  }
  const std::uint32_t stored = id < list.idBase ? id + list.idBase : id;
  const std::string counted_key = Printf("%u %s", stored, key);
  const bool is_new = instances_.IsNew(counted_key);
  instances_.Add(counted_key, place, instance_id);
  const std::size_t before = list.size();
  faults_.Tell(list, id, place, key, shown, level);
  if (is_new && list.size() > before) instances_.Keep(counted_key, list.back());
}

}  // namespace quarion
