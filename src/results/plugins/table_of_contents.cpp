/*
 * Turns the history sets of a subcase into data type records and table entries, in two passes over
 * the same list: one for ordinary sets, one for scalar sets, whose names join a type and a member
 * with the separator. For each set a trial record is made and compared with the stored ones; a
 * match takes its place, otherwise the trial record is stored. Components go into the chosen
 * record and a new entry before both are appended. The passes share the records, their name index
 * and the entries, so the second also finds the records of the first. Progress starts at 30 for
 * ordinary sets and at 60 for scalar ones, which supposes that order.
 */
#include <algorithm>
#include <cctype>

#include "results/core/guards.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

std::string Capitalised(std::string name) {
  // The cast keeps toupper defined for characters with a negative char value.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

void TrimRight(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Reports at every (n / 30)th set, at least every one, to keep the calls few. With n = 100 that is
// every third set, and i = 51 reports base + 15. n must not be 0, which holds because the calls
// sit inside loops over the sets.
void ReportEvery(std::size_t i, std::size_t n, const char* text, int base) {
  const std::size_t every = std::max<std::size_t>(1, n / 30);
  if (i % every == 0 && IsReaderProgressEnabled()) {
    ReportProgress(text, base + static_cast<int>(30 * i / n));
  }
}

// Both passes ask this same question, one skipping what the other takes, so no set is handled
// twice.
bool IsScalarSet(rxHistorySet* set, const std::string& separator) {
  return HasSingleComponent(set, separator);
}

/// A record for a set, before duplicates are looked for.
std::unique_ptr<PluginDataTypeRecord> NewRecord(const _FEReaderPrivateData& data,
                                                const std::string& name, const rxHistorySet& set,
                                                bool by_id, bool time_history, bool tessaloom) {
  auto record = std::make_unique<PluginDataTypeRecord>();
  AssignSharedName(record->name, name.c_str());
  AssignSharedName(record->label, set.entityText.c_str());
  AssignSharedName(record->entityText, set.entityText.c_str());
  record->entityType = set.entityType;
  record->byId = by_id;
  record->timeHistory = time_history;
  ClassifyPluginDataType(data, *record, set.entityText, tessaloom);
  return record;
}

// Compares the shared texts as AssignSharedName left them, so equal texts must have been given the
// same shared name.
bool SameKind(const PluginDataTypeRecord& a, const PluginDataTypeRecord& b) {
  return a.entityType == b.entityType && a.entityText == b.entityText;
}

/// The record of the same name, kind and time-history flag among those of the name, or null;
/// marks on the way what tells records of one name apart.
PluginDataTypeRecord* FindDuplicate(_FEReaderPrivateData& data, PluginDataTypeRecord& fresh,
                                    bool scalar_sets) {
  // The index gives the first record of a name; others of that name can only come later, so the
  // scan starts there.
  const auto first = data.recordNameIndex.find(fresh.name);
  if (first == data.recordNameIndex.end()) return nullptr;
  for (std::size_t r = first->second; r < data.records.size(); ++r) {
    PluginDataTypeRecord& other = *data.records[r];
    if (other.name != fresh.name) continue;
    if (SameKind(other, fresh) && other.timeHistory == fresh.timeHistory) return &other;
    // Same kind but no match means that the time-history flags differ: the one that is a time
    // history is marked to show it. Marks on stored records stay even if a later record turns out
    // to be the match.
    if (!scalar_sets && SameKind(other, fresh)) {
      (other.timeHistory ? other : fresh).showTimeHistory = true;
    }
  }
  // A different entity type is shown in preference to a different label; the label counts only
  // when the types agree. Both records are marked, as each needs telling from the other.
  const auto distinguish = [&](PluginDataTypeRecord& other) {
    if (other.entityType != fresh.entityType) {
      other.showEntity = fresh.showEntity = true;
    } else if (other.entityText != fresh.entityText) {
      other.showLabel = fresh.showLabel = true;
    }
  };
  // Ordinary sets are compared with the first record of the name only, scalar sets with every one
  // that has the same time-history flag.
  if (!scalar_sets) {
    distinguish(*data.records[first->second]);
  } else {
    for (std::size_t r = first->second; r < data.records.size(); ++r) {
      PluginDataTypeRecord& other = *data.records[r];
      if (other.name == fresh.name && other.timeHistory == fresh.timeHistory) distinguish(other);
    }
  }
  return nullptr;
}

// A null record means that the set joined an existing one, and only the entry is added. The index
// is taken before the push, and emplace keeps the first position of a name, where FindDuplicate
// starts.
void AppendRecordAndEntry(_FEReaderPrivateData& data, std::unique_ptr<PluginDataTypeRecord> fresh,
                          PluginTocEntry entry) {
  if (fresh) {
    const auto index = static_cast<std::uint32_t>(data.records.size());
    data.recordNameIndex.emplace(fresh->name, index);
    data.records.push_back(std::move(fresh));
  }
  data.entries.push_back(std::move(entry));
}

/// The components of an ordinary set, laid out as the user sees them.
void AddSetComponents(_FEReaderPrivateData& data, PluginDataTypeRecord& record,
                      PluginTocEntry& entry, rxHistorySet& set, std::uint32_t set_index,
                      const char* sub_name, bool tessaloom, bool wrapper, bool complex,
                      std::uint32_t subcase_index) {
  FEHistorySetCompReader reader;
  set.ReadComponents(reader);
  const std::vector<std::string>& names = reader.names;
  // The time entry reads the first component at position 0 and carries no sub-name.
  if (!tessaloom && !wrapper && !names.empty()) {
    AddPluginTocEntry(data, record, entry, "Time", names.front(), nullptr, set_index, 0, false);
  }
  const auto add = [&](const std::string& display, const std::string& component,
                       std::int64_t position) {
    AddPluginTocEntry(data, record, entry, display, component, sub_name, set_index, position,
                      false);
  };
  if (complex) {
    // Set before the complex entries are added, and again for each complex set, so it never
    // carries over from another subcase.
    data.separatedMagnitudePrefix = tessaloom && subcase_index != 0;
    if (names.size() == 1) {
      const bool value = EqualsIgnoringCase(names[0], "Scalar") || EqualsIgnoringCase(names[0], "Value");
      const std::string base = value ? "Value" : names[0];
      AddPluginComplexTocEntries(data, record, entry, base, names[0], sub_name, set_index, 0);
      AddPluginPhaseTocEntries(data, record, entry, base, names[0], sub_name, set_index, 1);
      return;
    }
    // Phases follow all the complex values: with three components the values have positions 0 to
    // 2, and the phase of the second has position 3 + 1 = 4.
    const std::int64_t n = static_cast<std::int64_t>(names.size());
    for (std::int64_t i = 0; i < n; ++i) {
      AddPluginComplexTocEntries(data, record, entry, names[i], names[i], sub_name, set_index, i);
    }
    for (std::int64_t i = 0; i < n; ++i) {
      AddPluginPhaseTocEntries(data, record, entry, names[i], names[i], sub_name, set_index, n + i);
    }
    return;
  }
  if (names.size() == 1) {
    const bool value = EqualsIgnoringCase(names[0], "Scalar") || EqualsIgnoringCase(names[0], "Value");
    add(value ? "Value" : names[0], names[0], 0);
    return;
  }
  // The magnitude is stored first but shown last; the positions still name the stored order, so
  // MAG keeps 0.
  if (names.size() == 4 && EqualsIgnoringCase(names[0], "Mag") && EqualsIgnoringCase(names[1], "X") &&
      EqualsIgnoringCase(names[2], "Y") && EqualsIgnoringCase(names[3], "Z")) {
    add("X", "X", 1);
    add("Y", "Y", 2);
    add("Z", "Z", 3);
    add("MAG", "Mag", 0);
    return;
  }
  // Counts as a tensor when every standard component is present, Intensity and Pressure being
  // optional. Sets of four components are not tested and keep their own order.
  if (names.size() != 4) {
    bool tensor = true;
    for (const std::string& standard : TensorComponentOrder()) {
      if (standard == "Intensity" || standard == "Pressure") continue;
      if (reader.Find(standard) < 0) tensor = false;
    }
    if (tensor) {
      AddPluginTensorTocEntries(data, record, entry, reader, sub_name, set_index);
      return;
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) add(names[i], names[i], static_cast<std::int64_t>(i));
}

}  // namespace

// Takes the ordinary sets in the order of data.sets, which must be filled before. Each kept set
// adds one entry, even when its record already exists.
void BuildPluginTableOfContents(PluginSubcase& subcase, const std::string& separator,
                                _FEReaderPrivateData& data, bool tessaloom, bool op2,
                                std::uint32_t subcase_index) {
  const bool complex = subcase.GetAnalysisType() == 1;
  const std::size_t n = data.sets.size();
  for (std::size_t i = 0; i < n; ++i) {
    ReportEvery(i, n, "Identifying file:  Parsing data types", 30);
    rxHistorySet* set = data.sets[i];
    if (set == nullptr || set->name.empty() || IsScalarSet(set, separator)) continue;
    const std::string& entity_text = set->entityText;
    if (tessaloom && (entity_text == "Beam" || entity_text == "Solid")) continue;

    std::string name = Capitalised(set->name);
    std::string sub_name;
    bool by_id = false;
    bool time_history = false;
    // These names are not searched for a sub-name. A complex "displacement" becomes "Displacements
    // (c)", which keeps it apart from the real type.
    if (tessaloom) {
      if (name == "Displacement") name = "Displacements";
      if (complex) name += " (c)";
      by_id = time_history = true;
    } else {
      by_id = set->entityType == 1 || set->entityType == 2;
      const std::size_t open = name.rfind('(');
      const std::size_t close = open == std::string::npos ? std::string::npos : name.find(')', open);
      // "Stress (top)" is split into the type "Stress" and the sub-name "top". Error estimates and
      // time histories keep their parentheses as part of the type's name, and a time history is
      // not by id.
      if (open != std::string::npos) {
        const std::string part = name.substr(open, close == std::string::npos ? close : close - open + 1);
        if (part.starts_with("(Err")) {
          // an error estimate: the whole name stays
        } else if (part == "(Time History)") {
          time_history = true;
          by_id = false;
        } else {
          sub_name = name.substr(open + 1, close == std::string::npos ? std::string::npos
                                                                       : close - open - 1);
          TrimRight(sub_name);
          name.erase(open);
          TrimRight(name);
        }
      }
    }
    const bool wrapper = IsNonlinearWrapperSet(set, op2);

    // The trial record is needed for the comparison, as FindDuplicate may mark it as well as the
    // stored ones.
    auto fresh = NewRecord(data, name, *set, by_id, time_history, tessaloom);
    PluginDataTypeRecord* duplicate = FindDuplicate(data, *fresh, false);
    PluginDataTypeRecord& record = duplicate != nullptr ? *duplicate : *fresh;
    // Emptying the pointer tells AppendRecordAndEntry that there is no new record; the reference
    // already points to the stored one.
    if (duplicate != nullptr) fresh.reset();
    // A set that joins an existing record adds its components only for entity type 2; otherwise
    // its entry stays without any.
    const bool add_components = duplicate == nullptr || duplicate->entityType == 2;

    if (add_components) {
      // Once one set has more than 100000 items, the later ones are no longer counted, so empty
      // sets among them are kept.
      if (!data.headerReadingOff) {
        FEHistoryHeaderItemReader header;
        if (set->ReadItems(header) != 0) data.dataDelivered = true;
        if (header.count == 0) continue;  // a set without items is dropped
        // Counting items of very large files costs more than it tells.
        if (header.count > 100000) data.headerReadingOff = true;
      }
      data.dataDelivered = true;
    }
    PluginTocEntry entry;
    // The entry keeps the set's own name, without the changes made above, and its index in
    // data.sets.
    entry.name = set->name;
    entry.setIndex = static_cast<std::uint32_t>(i);
    if (add_components) {
      AddSetComponents(data, record, entry, *set, static_cast<std::uint32_t>(i),
                       sub_name.empty() ? nullptr : sub_name.c_str(), tessaloom, wrapper, complex,
                       subcase_index);
    }
    // The components must be in place by now, as both objects are moved away. The record itself
    // stays at its address.
    AppendRecordAndEntry(data, std::move(fresh), std::move(entry));
    data.hasEntries = true;
  }
}

// Sets that share a type name, kind and time-history flag gather in one record, each adding its
// member. Items are not counted here, so empty sets stay.
void BuildPluginScalarSets(PluginSubcase& subcase, const std::string& separator,
                           _FEReaderPrivateData& data, bool tessaloom, bool op2) {
  const bool complex = subcase.GetAnalysisType() == 1;
  const std::size_t n = data.sets.size();
  for (std::size_t i = 0; i < n; ++i) {
    ReportEvery(i, n, "Identifying file:  Parsing scalar sets", 60);
    rxHistorySet* set = data.sets[i];
    if (set == nullptr || set->name.empty() || !IsScalarSet(set, separator)) continue;
    const std::string full = Capitalised(set->name);
    // With separator "|", "stress|XX" gives the type "Stress" and the member "XX".
    const std::size_t cut = full.find(separator);
    const std::string name = full.substr(0, cut);
    const std::string member = full.substr(cut + separator.size());
    // Searched in the full name, so the mark counts on either side of the separator.
    const bool time_history = full.find("(Time History)") != std::string::npos;
    const bool by_id = !tessaloom && !time_history && (set->entityType == 1 || set->entityType == 2);

    auto fresh = NewRecord(data, name, *set, by_id, time_history, tessaloom);
    // When the set joins an existing record, this table goes with the trial record and the stored
    // one keeps its own.
    if (data.fileName.find("non-matrix") == std::string::npos) {
      fresh->requestTable = std::make_unique<PluginRequestTable>();
    }
    PluginDataTypeRecord* duplicate = FindDuplicate(data, *fresh, true);
    PluginDataTypeRecord& record = duplicate != nullptr ? *duplicate : *fresh;
    if (duplicate != nullptr) fresh.reset();

    FEHistorySetCompReader reader;
    set->ReadComponents(reader);
    const std::string component = reader.names.empty() ? std::string() : reader.names.front();
    const auto index = static_cast<std::uint32_t>(i);
    PluginTocEntry entry;
    entry.name = set->name;
    entry.setIndex = index;
    if (!tessaloom && !IsNonlinearWrapperSet(set, op2)) {
      // The first time entry of a record is plain "Time"; once the record has components, a set
      // for YY gives "YY (Time)", so the names stay distinct.
      const std::string time = record.components.empty() ? "Time" : member + " (Time)";
      AddPluginTocEntry(data, record, entry, time, component, nullptr, index, 0, false);
    }
    // Counted after the time entry, so the member comes behind whatever that put into the entry:
    // after one component it has position 1, and its phase 2.
    const std::int64_t position = static_cast<std::int64_t>(entry.components.size());
    if (complex) {
      AddPluginComplexTocEntries(data, record, entry, member, component, nullptr, index, position);
      AddPluginPhaseTocEntries(data, record, entry, member, component, nullptr, index,
                               position + 1);
    } else {
      AddPluginTocEntry(data, record, entry, member, component, nullptr, index, position, false);
    }
    AppendRecordAndEntry(data, std::move(fresh), std::move(entry));
    data.hasScalarEntries = true;
  }
}

}  // namespace quarion::results
