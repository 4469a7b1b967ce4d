#include "convert/core/field_census.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "descriptor/format/attribute.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A field that has no effect on the block model, on keywords that begin with `keyword` (any
/// keyword when it is empty).
struct NoEffect {
  std::string_view keyword;
  std::string_view field;
  std::string_view reason;
};

/// A field that ends in "*" stands for every field that begins so.
constexpr NoEffect kNoEffect[] = {
    {"", "LSD_TitleOpt", "whether the keyword has a title; its name tells"},
    {"", "HAS_*", "whether the deck gave an optional card or option; its values are read as such"},
    {"", "SSID_type", "the kind of the side's reference, which follows its type code SSTYP"},
    {"", "MSID_type", "the kind of the side's reference, which follows its type code MSTYP"},
    {"", "SID_type", "the kind of the reference, which follows its type code"},
    {"", "SD1_type", "the kind of the reference, which follows its type code"},
    {"", "SD2_type", "the kind of the reference, which follows its type code"},
    {"", "SID3_type", "the kind of the reference, which follows its type code"},
    {"", "CARD_MPP_EXISTS", "whether the deck gave the optional card; its values are read as such"},
    {"", "ECHANGE_OPTION", "the option word of the keyword, which its name tells"},
    {"", "TIEBREAK_OPTION", "the option word of the keyword, which its name tells"},
    {"", "axisOptFlag", "which axis fields the cards hold; the fields are read as such"},
    {"*CONTROL_PARALLEL", "NCPU", "the number of processors is the run's, not the model's"},
    {"*DAMPING_GLOBAL", "VALDAMP", "with a curve, the damping follows the curve alone"},
};

bool HasNoEffect(std::string_view keyword, std::string_view field) {
  return std::ranges::any_of(kNoEffect, [&](const NoEffect& row) {
    const bool matches = row.field.ends_with('*')
                             ? field.starts_with(row.field.substr(0, row.field.size() - 1))
                             : field == row.field;
    return matches && keyword.starts_with(row.keyword);
  });
}

/// The descriptor's default of the attribute as a number; 0 when it has none.
double NumberDefault(const DefaultValue* fallback) {
  if (!fallback) return 0;
  return std::visit(
      [](const auto& value) -> double {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(value);
        } else {
          return 0;
        }
      },
      *fallback);
}

/// Whether the value, or any element of it, is other than the attribute's default.
bool IsGiven(const sdiValue& value, const DefaultValue* fallback) {
  const uint32_t rows = value.IsArray() ? value.GetArrayLength() : 1;
  for (uint32_t row = 0; row < rows; ++row) {
    const sdiValue element = value.IsArray() ? sdiValue(value, row) : value;
    if (element.empty()) continue;
    if (element.IsReference()) {
      sdiValueEntity reference;
      if (element.GetValue(reference) && reference.id != 0) return true;
    } else if (const auto* text = element.GetValuePtr<std::string>()) {
      const auto* default_text = fallback ? std::get_if<std::string>(fallback) : nullptr;
      if (!text->empty() && (!default_text || *text != *default_text)) return true;
    } else if (CoerceValueToDouble(element) != NumberDefault(fallback)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Source> KeywordInstances(const Conversion& conversion) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  std::vector<Source> instances;
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    if (keyword.empty() || deck.GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, keyword)) {
      if (entity.GetType() == type && entity.GetInstance()) instances.emplace_back(entity);
    }
  }
  return instances;
}

void FieldReads::OnRead(sdi::HandleRead entity, std::string_view name) {
  std::vector<std::string>& names = names_[entity.object];
  if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
}

bool FieldReads::WasRead(sdi::HandleRead entity, std::string_view name,
                         const KdDescriptor_t& descriptor) const {
  const auto found = names_.find(entity.object);
  if (found == names_.end()) return false;
  return std::ranges::any_of(found->second, [&](const std::string& read) {
    if (read == name || descriptor.getSKeywordOfSolverName(read) == name) return true;
    return std::ranges::any_of(
        descriptor.getSolverNameAlternatives(read),
        [&](const auto& alternative) { return alternative.skeyword == name; });
  });
}

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads) {
  std::vector<UnreadField> unread;
  std::set<std::pair<std::string, std::string>, std::less<>> listed;
  for (const Source& entity : KeywordInstances(conversion)) {
    const sdi::HandleRead handle = entity.GetHandle();
    if (!conversion.log.IsUsed(handle) || conversion.log.IsTold(handle)) continue;
    const KdDescriptor_t* descriptor = entity.GetDescriptor();
    if (!descriptor) continue;
    const std::string keyword(entity.base_keyword());
    for (const Key& key : entity.GetAttributeKeys()) {
      if (reads.WasRead(handle, key.name, *descriptor) || HasNoEffect(keyword, key.name)) continue;
      const int ikeyword = descriptor->getIKeyword(key.name);
      // The length of an array says nothing of its own.
      if (ikeyword <= 0 || descriptor->getAttributeKind(ikeyword) == AttributeKind::kSize) continue;
      sdiValue value;
      if (!entity.GetValue(Maybe(key), value)) continue;
      if (!IsGiven(value, descriptor->findDefaultValue(ikeyword))) continue;
      if (listed.emplace(keyword, key.name).second) unread.push_back({keyword, key.name, entity});
    }
  }
  return unread;
}

}  // namespace quarion::sdiD2Q
