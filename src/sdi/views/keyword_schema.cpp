/*
 * Resolves keywords to schemas, and names within a schema to field records, and remembers the
 * answers, including failed look-ups. For an instance, the kernel keyword is tried first by
 * address and then by text; if that gives no schema, the input keyword is mapped, and a success is
 * written back into the instance. Schemas are owned by descriptor, so keywords with the same
 * descriptor share one. Within a schema, a name is sought in a pair of recent slots, then in the
 * name map, and only then in the descriptor.
 */
#include "sdi/views/keyword_schema.hpp"

#include "reader/instance/pre_object.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

const NamedField& KeywordSchema::Field(std::string_view name) const {
  const Head head = HeadOf(name);
  Recent* const recent = &recent_[RecentSet(head)];
  if (recent[0].Matches(head, name)) return *recent[0].field;
  if (recent[1].Matches(head, name)) {
    // The first slot of a pair holds the name used last, and a miss pushes out the second. Asking
    // for a, b, a and then c within one pair leaves c and a, and b has to come from the map again.
    std::swap(recent[0], recent[1]);
    return *recent[0].field;
  }
  const NamedField* field = nullptr;
  if (const auto known = by_name_.find(name); known != by_name_.end()) {
    field = known->second;
  } else {
    NamedField& made = fields_.emplace_back();
    made.name = std::string(name);
    made.meaning = {
        .attribute = descriptor_.findAttribute(name),
        .alternatives = descriptor_.getSolverNameAlternatives(name),
        .by_default = descriptor_.findAttribute(descriptor_.getSKeywordOfSolverName(name)),
    };
    made.stored = AttributeTables::FieldName(made.name);
    by_name_.emplace(made.name, &made);
    field = &made;
  }
  if (!name.empty()) {
    recent[1] = recent[0];
    recent[0] = {head, field};
  }
  return *field;
}

const Attribute* KeywordSchema::FindNumbered(uint32_t identifier) const {
  return descriptor_.findAttribute(
      descriptor_.getIKeywordOfIdentifier(kCommonDomain, static_cast<int>(identifier)));
}

const std::string& KeywordSchema::GetSubobjectKeyword(const Attribute& holder) const {
  // The entry starts as an empty symbol, so a holder without sub-objects is remembered too and the
  // records are not searched again for it.
  const auto [known, is_new] = subobject_keywords_.try_emplace(holder.ikeyword);
  if (!is_new) return known->second.text();
  Symbol& keyword = known->second;
  // The first allowed target takes precedence over the descriptor's records: type name T with
  // subtype S gives /T/S. Without a subtype there, the records decide.
  if (holder.object_type == type_code::kSubobject && !holder.allowed_targets.empty()) {
    const AllowedTarget& target = holder.allowed_targets.front();
    if (!target.subtype.empty()) {
      keyword = Symbol("/" + kdTypeName(target.type) + "/" + target.subtype);
      return keyword.text();
    }
  }
  for (const SubobjectRecord& record : descriptor_.getSubobjectRecords()) {
    if (record.attribute == holder.ikeyword) {
      keyword = Symbol(record.keyword);
      return keyword.text();
    }
  }
  return keyword.text();
}

KeywordSchema::MadeSubobjects& KeywordSchema::SubobjectsMade(std::string_view keyword) const {
  for (MadeSubobjects& made : made_subobjects_) {
    if (made.keyword == keyword) return made;
  }
  MadeSubobjects& made = made_subobjects_.emplace_back();
  made.keyword = keyword;
  return made;
}

const KeywordSchema* KeywordSchemas::Of(const NOXPreObject& instance) {
  const std::string& keyword = instance.GetKernelFullType();
  // A kernel keyword's schema, once found, is that keyword's for good.
  Recent& recent = recent_[RecentSlot(&keyword)];
  if (recent.keyword == &keyword) return recent.schema;
  // The entry points into a flat map, whose elements move when it grows, so nothing called before
  // its last use may add to this map.
  const auto [entry, is_new] = by_kernel_symbol_.try_emplace(&keyword);
  if (is_new) entry->second = OfKernelKeyword(keyword);
  // A null schema stays out of the recent slots, so a hit there can be returned at once, while a
  // keyword without a schema still gets to the input keyword below.
  if (entry->second) recent = {&keyword, entry->second};
  // To its clients, the kernel keyword of an instance is only a memo of its input keyword.
  return entry->second ? entry->second : AdoptInputKeyword(const_cast<NOXPreObject&>(instance));
}

const KeywordSchema* KeywordSchemas::AtHand(const NOXPreObject& instance) {
  const std::string& keyword = instance.GetKernelFullType();
  Recent& recent = recent_[RecentSlot(&keyword)];
  if (recent.keyword == &keyword) return recent.schema;
  auto known = by_kernel_symbol_.find(&keyword);
  if (known == by_kernel_symbol_.end()) {
    // A keyword asked for by its text, under another of its symbols; a keyword never asked for is
    // left to `Of`, which may read its descriptor.
    const auto by_text =
        keyword.empty() ? by_kernel_keyword_.end() : by_kernel_keyword_.find(keyword);
    if (by_text == by_kernel_keyword_.end() || !by_text->second) return nullptr;
    known = by_kernel_symbol_.emplace(&keyword, by_text->second).first;
  }
  if (!known->second) return nullptr;
  recent = {&keyword, known->second};
  return known->second;
}

// The argument must be a lasting symbol. With a temporary string, another text later stored at the
// same address would get the first one's code.
int KeywordSchemas::TypeCodeOfSymbol(const std::string& type) {
  const auto [entry, is_new] = type_codes_.try_emplace(&type);
  if (is_new) entry->second = kdTypeCode(type);
  return entry->second;
}

// The result lies in a flat map, so it must not be held across a call that may add another
// category.
const ObjectRef& KeywordSchemas::ReferenceTo(int category) {
  const auto [entry, is_new] = references_.try_emplace(category);
  if (is_new) entry->second = ObjectRef::ById(kdTypeName(category), 0);
  return entry->second;
}

const KeywordSchema* KeywordSchemas::OfKernelKeyword(std::string_view keyword) {
  if (keyword.empty()) return nullptr;
  const auto known = by_kernel_keyword_.find(keyword);
  if (known != by_kernel_keyword_.end()) return known->second;
  // The right side is evaluated first, so the entry is added once the answer is known; a null is
  // stored as well.
  return by_kernel_keyword_[std::string(keyword)] = OfDescriptor(view_.GetDescriptor(keyword));
}

const KeywordSchema* KeywordSchemas::OfDescriptor(const KdDescriptor_t* descriptor) {
  if (!descriptor) return nullptr;
  // The map owns the schemas through pointers, so the raw pointers given out stay valid when it
  // grows.
  std::unique_ptr<KeywordSchema>& schema = by_descriptor_[descriptor];
  if (!schema) schema = std::make_unique<KeywordSchema>(*descriptor);
  return schema.get();
}

const KeywordSchema* KeywordSchemas::AdoptInputKeyword(NOXPreObject& instance) {
  const std::string& keyword = instance.GetInputFullType();
  if (keyword.empty()) return nullptr;
  auto known = by_input_symbol_.find(&keyword);
  if (known == by_input_symbol_.end()) {
    ModelViewPO::MappedKeyword mapped = view_.MapInputKeyword(keyword);
    InputKeyword entry = {std::move(mapped.kernel_keyword), OfDescriptor(mapped.descriptor)};
    known = by_input_symbol_.emplace(&keyword, std::move(entry)).first;
  }
  const auto& [kernel_keyword, schema] = known->second;
  // Without a schema the instance stays unchanged and comes here again on the next request, where
  // the stored null spares a second mapping.
  if (schema) instance.SetKernelFullType(kernel_keyword);
  return schema;
}

}  // namespace quarion::sdi
