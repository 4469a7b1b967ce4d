#include "runtime/messages/counted_instances.hpp"

#include <algorithm>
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
    if (place.line == roll.last_line && place.fileName == roll.last_file &&
        place.copy == roll.last_copy)
      return;
    roll.last_line = place.line;
    roll.last_file = place.fileName;
    roll.last_copy = place.copy;
  }
  if (roll.named.size() < InstanceRoll::kNamed) {
    roll.named.push_back({id, place.line, std::string(place.fileName), std::string(detail),
                          std::string(place.copy)});
  }
  ++roll.count;
  if (notes_) notes_->push_back({&roll, roll.added});
  ++roll.added;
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

void CountedInstances::TakeBack(std::span<const Note> notes, std::uint32_t kept_id) {
  for (const Note& note : notes) {
    Roll& roll = *note.roll;
    if ((kept_id != 0 && roll.id == kept_id) || roll.count == 0) continue;
    --roll.count;
    if (note.ordinal < roll.named.size()) roll.named[note.ordinal].withdrawn = true;
    roll.last_line = 0;
  }
}

std::vector<std::pair<std::size_t, const CountedInstances::Roll*>> CountedInstances::FindRecords(
    const zwReaderMessageList& list) const {
  std::map<std::tuple<std::uint32_t, std::string_view, std::uint32_t, std::string_view>,
           const Roll*>
      wanted;
  for (const auto& [key, roll] : rolls_) {
    if (roll.kept && roll.count > 1) {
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

void CountedInstances::AppendTo(zwReaderMessageList& list,
                                std::span<const std::pair<std::size_t, const Roll*>> told) {
  for (const auto& [index, kept] : told) {
    zwReaderMessage& message = list[index];
    // A record that the tally left as it was counts nothing.
    if (message.id == kept->id) continue;
    // A keyword read again later stands in the deck where it was read first: the deck's order
    // is that of the lines within each file, the files taken in the order they were met, and
    // each copy of a file that the deck reads more than once in its turn.
    std::vector<const Roll::Named*> named;
    std::map<std::pair<std::string_view, std::string_view>, std::size_t> file_order;
    for (const Roll::Named& each : kept->named) {
      if (each.withdrawn) continue;
      named.push_back(&each);
      file_order.try_emplace(std::pair<std::string_view, std::string_view>(each.file, each.copy),
                             file_order.size());
    }
    std::ranges::stable_sort(named, {}, [&file_order](const Roll::Named* each) {
      return std::pair(file_order.at({each->file, each->copy}), each->line);
    });
    InstanceRoll roll;
    bool has_ids = false;
    for (const Roll::Named* each : named) {
      roll.Add(each->id, each->file, each->line, each->detail, each->copy);
      has_ids = has_ids || each->id != 0;
    }
    for (std::size_t more = named.size(); more < kept->count; ++more) roll.Count();
    // Instances named by id are what the message is about; lines alone say where it stands.
    const std::string lead = has_ids ? " They are" : " They stand";
    const std::string_view text = message.text;
    roll.SetLead(text.ends_with('.') ? lead : '.' + lead);
    const std::string sentence =
        roll.Sentence(message.fileName, kMessageTextCap - std::min(kMessageTextCap, text.size()));
    if (!sentence.empty()) message.text = message.text + sentence;
  }
}

void PlacedFieldFaultTally::Tell(zwReaderMessageList& list, std::uint32_t id,
                                 const MessagePlace& place, std::string_view key,
                                 const std::string& shown, MessageLevel level,
                                 std::uint32_t instance_id, std::string_view counted) {
  if (key.empty()) {
    faults_.Tell(list, id, place, key, shown, level);
    return;
  }
  const std::uint32_t stored = id < list.idBase ? id + list.idBase : id;
  const std::string counted_key = Printf("%u %s", stored, key);
  instances_.Add(counted_key, place, instance_id);
  const std::size_t before = list.size();
  faults_.Tell(list, id, place, key, shown, level, counted);
  // The tally tells a key's first instance, and the next after its record was taken back.
  if (list.size() > before) instances_.Keep(counted_key, list.back());
}

}  // namespace quarion
