/*
 * Files instances in one list per type and finds them by id or kernel keyword through hash maps
 * made on the first search. Each search first extends the maps to the end of the list, so adding
 * at the end needs no upkeep. Reordering or removing goes through `Edit`, which drops the maps,
 * and a later search builds them anew.
 */
#include "reader/instance/keyword_table.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <iterator>

namespace quarion {
namespace {

template <typename Map, typename Key>
NOXPreObject* FindIn(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

// The maps own nothing: the keyword views and instance pointers must stay valid as long as the
// index does.
struct KeywordTable::Index {
  /// How many instances of the list the maps cover.
  size_t size = 0;
  boost::unordered_flat_map<uint32_t, NOXPreObject*> by_id;
  boost::unordered_flat_map<std::string_view, NOXPreObject*> by_keyword;
};

KeywordTable::KeywordTable() = default;
KeywordTable::KeywordTable(KeywordTable&&) noexcept = default;
KeywordTable& KeywordTable::operator=(KeywordTable&&) noexcept = default;
KeywordTable::~KeywordTable() = default;

NOXPreObject& KeywordTable::Add(int type, PreObjectPtr instance) {
  return *lists_.at(type).emplace_back(std::move(instance));
}

const KeywordTable::List& KeywordTable::Instances(int type) const {
  static const List kNone;
  return type >= 0 && type < kTypeCount ? lists_[type] : kNone;
}

KeywordTable::List& KeywordTable::Edit(int type) {
  // `at` checks the range for both arrays, which have the same length.
  indexes_.at(type).reset();
  return lists_[type];
}

void KeywordTable::MoveKeywordsToType(int from,
                                      std::initializer_list<std::string_view> input_keywords,
                                      int to) {
  if (Instances(from).empty() || to < 0 || to >= kTypeCount || to == from) return;
  List& source = Edit(from);
  const auto moved = std::stable_partition(source.begin(), source.end(), [&](const auto& instance) {
    return std::ranges::find(input_keywords, instance->GetInputFullType()) == input_keywords.end();
  });
  // The target keeps its index: the newcomers stand behind what it covers, and the next search
  // adds them.
  std::move(moved, source.end(), std::back_inserter(lists_[to]));
  source.erase(moved, source.end());
}

NOXPreObject* KeywordTable::FindById(int type, uint32_t id) const {
  return Instances(type).empty() ? nullptr : FindIn(IndexOf(type).by_id, id);
}

NOXPreObject* KeywordTable::FindByKernelFullType(int type, std::string_view keyword) const {
  return Instances(type).empty() ? nullptr : FindIn(IndexOf(type).by_keyword, keyword);
}

void KeywordTable::ForgetIndexes() {
  for (std::unique_ptr<Index>& index : indexes_) index.reset();
}

const KeywordTable::Index& KeywordTable::IndexOf(int type) const {
  if (!indexes_[type]) indexes_[type] = std::make_unique<Index>();
  Index& index = *indexes_[type];
  // With 5 instances and `size` 3, only those at 3 and 4 are added. `try_emplace` leaves a key
  // that is already there, so the earlier instance keeps it.
  for (const List& list = lists_[type]; index.size < list.size(); ++index.size) {
    NOXPreObject* instance = list[index.size].get();
    index.by_id.try_emplace(instance->GetId(), instance);
    index.by_keyword.try_emplace(instance->GetKernelFullType(), instance);
  }
  return index;
}

}  // namespace quarion
