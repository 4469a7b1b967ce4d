// A descriptor's attributes, named sets and file formats.

#include "descriptor/model/descriptor.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/format/card.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/error.hpp"

namespace quarion {
namespace {

Attribute MakeAttribute(AttributeKind kind, ValueType type, int ikeyword, std::string_view skeyword,
                        std::string_view title) {
  Attribute attribute;
  attribute.ikeyword = ikeyword;
  attribute.kind = kind;
  attribute.value_type = type;
  attribute.skeyword = skeyword;
  attribute.title = title;
  return attribute;
}

// Relies on the order of the enumerators: a type placed between kBool and kString would be
// accepted as a plain value.
bool IsPlainValue(ValueType type) { return type >= ValueType::kBool && type <= ValueType::kString; }

// FirstDimension reads the front of an array's dimensions without a check, so an array with none
// must not get into the record.
bool IsSoundArray(const Attribute& attribute) {
  return attribute.is_array() && !attribute.dimensions.empty();
}

}  // namespace

KdDescriptor_t::KdDescriptor_t(int code) { setCode(code); }
KdDescriptor_t::~KdDescriptor_t() = default;

// Stands in for every unknown ikeyword, in all descriptors. Its users, dimensions and targets are
// empty, so queries on it find nothing and need no null check.
const Attribute& KdDescriptor_t::NoAttribute() {
  static const Attribute none =
      MakeAttribute(AttributeKind::kNone, ValueType::kNone, 0, "UNKNOWN", "");
  return none;
}

// The one way in for every kind of attribute. The checks come before the first change, so a
// rejected attribute leaves neither a record nor an entry in a domain's list.
void KdDescriptor_t::Add(std::string_view operation, int domain, bool is_valid,
                         Attribute&& attribute) {
  // Read before the attribute is moved into the record, since the domain's list needs it
  // afterwards.
  const int ikeyword = attribute.ikeyword;
  if (!is_valid || ikeyword < 1 || attributes().size() == DescriptorRecord::kMaxAttributes) {
    throw QE_Error_t("KdDescriptor_t::%s -> Error when adding %s", operation, attribute.skeyword);
  }
  record_.Add(std::move(attribute));
  addDomainIKeyword(domain, ikeyword);
}

void KdDescriptor_t::addValue(int domain, ValueType type, int ikeyword, std::string_view skeyword,
                              std::string_view title) {
  Add("addValue", domain, IsPlainValue(type),
      MakeAttribute(AttributeKind::kValue, type, ikeyword, skeyword, title));
}

void KdDescriptor_t::addObject(int domain, int object_type, int ikeyword, std::string_view skeyword,
                               std::string_view title) {
  Attribute object =
      MakeAttribute(AttributeKind::kValue, ValueType::kObject, ikeyword, skeyword, title);
  object.object_type = object_type;
  Add("addObject", domain, true, std::move(object));
}

void KdDescriptor_t::addSize(int domain, int ikeyword, std::string_view skeyword,
                             std::string_view title) {
  Add("addSize", domain, true,
      MakeAttribute(AttributeKind::kSize, ValueType::kInt, ikeyword, skeyword, title));
}

void KdDescriptor_t::addValueArray(int domain, ValueType type, int ikeyword,
                                   std::string_view skeyword, std::string_view title,
                                   AttributeKind kind, std::vector<KdArrayDimension> dimensions) {
  Attribute array = MakeAttribute(kind, type, ikeyword, skeyword, title);
  array.dimensions = std::move(dimensions);
  // std::move only makes a reference here. The array is still whole when IsSoundArray reads it, in
  // whatever order the arguments are evaluated.
  Add("addValueArray", domain, IsPlainValue(type) && IsSoundArray(array), std::move(array));
}

void KdDescriptor_t::addObjectArray(int domain, int object_type, int ikeyword,
                                    std::string_view skeyword, std::string_view title,
                                    AttributeKind kind, std::vector<KdArrayDimension> dimensions) {
  Attribute array = MakeAttribute(kind, ValueType::kObject, ikeyword, skeyword, title);
  array.object_type = object_type;
  array.dimensions = std::move(dimensions);
  Add("addObjectArray", domain, IsSoundArray(array), std::move(array));
}

// Touches the domain's list alone, not the record, and does not look for duplicates: an ikeyword
// entered twice is listed twice.
void KdDescriptor_t::addDomainIKeyword(int domain, int ikeyword) {
  domain_ikeywords_[domain].push_back(ikeyword);
}

void KdDescriptor_t::setAllowedTargets(int ikeyword, std::vector<AllowedTarget> targets) {
  // An unknown ikeyword has value type kNone and leaves here too, so the result of Find below is
  // never null.
  if (getValueType(ikeyword) != ValueType::kObject) return;
  record_.Find(ikeyword)->allowed_targets = std::move(targets);
}

IKeywordSet KdDescriptor_t::getIKeywordSet(const std::set<std::string>& skeywords) const {
  IKeywordSet ikeywords;
  // An unknown skeyword gives 0, so the set then holds a 0, and several unknown names leave just
  // one.
  for (const std::string& skeyword : skeywords) ikeywords.insert(getIKeyword(skeyword));
  return ikeywords;
}

std::set<std::string> KdDescriptor_t::getSKeywordSet(const IKeywordSet& ikeywords) const {
  std::set<std::string> skeywords;
  for (const int ikeyword : ikeywords) skeywords.insert(getSKeyword(ikeyword));
  return skeywords;
}

IKeywordList KdDescriptor_t::getIKeywordsByDomain(int mask) const {
  IKeywordList list;
  for (const auto& [domain, ikeywords] : domain_ikeywords_) {
    // Any common bit selects a domain: mask 6 takes one keyed 2 and passes over one keyed 1. An
    // ikeyword entered under two selected domains appears twice.
    if (domain & mask) list.insert(list.end(), ikeywords.begin(), ikeywords.end());
  }
  return list;
}

IKeywordList KdDescriptor_t::getIKeywordsByKind(int mask, AttributeKind kind) const {
  IKeywordList list = getIKeywordsByDomain(mask);
  // Erasing keeps the order of the rest, so the list still runs domain by domain.
  std::erase_if(list, [&](int ikeyword) { return getAttributeKind(ikeyword) != kind; });
  return list;
}

IKeywordList KdDescriptor_t::getIKeywordsByValueType(int mask, ValueType type) const {
  IKeywordList list = getIKeywordsByDomain(mask);
  std::erase_if(list, [&](int ikeyword) { return getValueType(ikeyword) != type; });
  return list;
}

IKeywordList KdDescriptor_t::getIKeywordsByKindAndType(int mask, AttributeKind kind,
                                                       ValueType type) const {
  IKeywordList list = getIKeywordsByKind(mask, kind);
  std::erase_if(list, [&](int ikeyword) { return getValueType(ikeyword) != type; });
  return list;
}

// Takes the exact key of one domain, not a mask. The static empty list lets it return a reference
// without entering the domain in the map.
const IKeywordList& KdDescriptor_t::getDomainIKeywords(int domain) const {
  static const IKeywordList kNone;
  const auto found = domain_ikeywords_.find(domain);
  return found == domain_ikeywords_.end() ? kNone : found->second;
}

IKeywordTables KdDescriptor_t::getIKeywordTables(int mask) const {
  IKeywordTables tables;
  // The order of the kinds shows in the result: among the scalars of one value type all plain
  // values come before the sizes, and among the arrays the static ones come before the dynamic
  // ones.
  for (const AttributeKind kind : {AttributeKind::kValue, AttributeKind::kSize,
                                   AttributeKind::kStaticArray, AttributeKind::kDynamicArray}) {
    auto& group = IsArray(kind) ? tables.arrays : tables.scalars;
    for (const int ikeyword : getIKeywordsByKind(mask, kind)) {
      group[static_cast<int>(getValueType(ikeyword))].push_back(ikeyword);
    }
  }
  return tables;
}

bool KdDescriptor_t::isMultiTypeObject(int ikeyword) const {
  const int type = getObjectType(ikeyword);
  return type == type_code::kElement || type == type_code::kSets || type == type_code::kMultiObject;
}

IKeywordSet KdDescriptor_t::getArraysOfSize(int size_ikeyword) const {
  const std::vector<int>& users = At(size_ikeyword).users;
  return {users.begin(), users.end()};
}

IKeywordSet KdDescriptor_t::getArraysSharingSize(int ikeyword) const {
  // For anything but a dynamic array the size ikeyword is 0, which no attribute has, so the result
  // is empty.
  IKeywordSet arrays = getArraysOfSize(getSizeIKeyword(ikeyword));
  arrays.erase(ikeyword);
  return arrays;
}

// The array itself does not count: a main array that is the sole user of its size gives false.
bool KdDescriptor_t::isSizeSharedWithMain(int ikeyword) const {
  return std::ranges::any_of(At(getSizeIKeyword(ikeyword)).users, [&](int other) {
    return other != ikeyword && isMainAttribute(other);
  });
}

void KdDescriptor_t::addDefinition(int domain, std::string_view name, IKeywordSet ikeywords) {
  // A second definition of the same name in the same domain replaces the first; the two are not
  // merged.
  definitions_[domain][std::string(name)] = std::move(ikeywords);
}

// Gives the set of the first matching domain that has the name, even an empty one. Sets of the
// same name in higher domains are not added to it.
const IKeywordSet& KdDescriptor_t::getDefinition(int mask, std::string_view name) const {
  static const IKeywordSet kNone;
  for (const auto& [domain, sets] : definitions_) {
    if (!IsDomainOfMask(domain, mask)) continue;
    if (const auto found = sets.find(name); found != sets.end()) return found->second;
  }
  return kNone;
}

bool KdDescriptor_t::isInDefinition(int mask, std::string_view name, int ikeyword) const {
  return std::ranges::any_of(definitions_, [&](const auto& entry) {
    // Asks domain by domain, because getDefinition with the whole mask stops at the first domain
    // that has the name. If domains 1 and 2 both define it and only the set of 2 holds the
    // ikeyword, mask 3 still gives true.
    return getDefinition(entry.first & mask, name).contains(ikeyword);
  });
}

void KdDescriptor_t::addConditionalGroup(int domain, KdConditionalGroup_t group) {
  conditional_groups_[domain].push_back(std::move(group));
}

std::vector<const KdConditionalGroup_t*> KdDescriptor_t::getConditionalGroups(int mask) const {
  std::vector<const KdConditionalGroup_t*> found;
  for (const auto& [domain, groups] : conditional_groups_) {
    if (!IsDomainOfMask(domain, mask)) continue;
    // The pointers lead into the stored vectors, so adding another group to the same domain can
    // invalidate them.
    for (const KdConditionalGroup_t& group : groups) found.push_back(&group);
  }
  return found;
}

void KdDescriptor_t::addFileFormat(int version, FileFormat format) {
  record_.AddFormat(version, std::move(format));
}

// The previous format is the one with the next lower code, whichever solver that belongs to. The
// two searches below stay within the codes of one format.
const FileFormat* KdDescriptor_t::getFileFormatOrPrevious(int version) const {
  const FileFormat* format = getFileFormat(version);
  return format ? format : getPreviousFileFormat(version);
}

const FileFormat* KdDescriptor_t::getKeywordFileFormatAtOrBelow(int version) const {
  // A version above the last LS-DYNA code starts at that code. One that is not an LS-DYNA code
  // after this limit ends the loop at once and gives null.
  for (int code = std::min(version, input_version::kLastDyna); IsDynaVersion(code); --code) {
    if (const FileFormat* format = getFileFormat(code)) return format;
  }
  return nullptr;
}

const FileFormat* KdDescriptor_t::getBlockFileFormatAtOrBelow(int version) const {
  // Among the block codes lie an unused one and two of another format.
  constexpr int kPassedOver[] = {8, 10, 14};
  for (int code = std::min(version, input_version::kLastBlock); code >= input_version::kFirstBlock;
       --code) {
    const FileFormat* format = getFileFormat(code);
    // The passed-over codes are skipped even when asked for directly: version 10 goes on to 9,
    // although a format may be stored under 10.
    if (format && !std::ranges::count(kPassedOver, code)) return format;
  }
  return nullptr;
}

// The exact version is tried first, whatever its solver. `*version` changes only when an older
// format is found, so after a null result it still holds what the caller asked for.
const FileFormat* KdDescriptor_t::findFileFormat(int* version) const {
  if (!version) return nullptr;
  if (const FileFormat* format = getFileFormat(*version)) return format;
  // The clamp lets every version take part: one above the range starts at kLastDyna, and one below
  // it is raised to kKeyword970, so that a format newer than the version asked for can be the
  // answer.
  for (int code = std::clamp(*version, input_version::kKeyword970, input_version::kLastDyna);
       code >= input_version::kKeyword970; --code) {
    if (const FileFormat* format = getFileFormat(code)) {
      *version = code;
      return format;
    }
  }
  return nullptr;
}

}  // namespace quarion
