#include "sdi/views/attribute_read.hpp"

#include <algorithm>
#include <optional>

#include "reader/instance/attribute_functions.hpp"
#include "sdi/conditions.hpp"
#include "sdi/views/referenced_type.hpp"

namespace quarion::sdi {
namespace {

/// Where an instance keeps a value.
struct Place {
  TableKind kind;
  TableType type;
  int position;
};

std::optional<Place> FindIn(const NOXPreObject& instance, TableKind kind, TableType type,
                            std::string_view name) {
  const int position = instance.GetIndex(kind, type, name);
  return position < 0 ? std::nullopt : std::optional(Place{kind, type, position});
}

/// Scalars count before arrays, and within a kind the first type that holds the name; each table
/// is searched once.
std::optional<Place> FindStored(const NOXPreObject& instance, std::string_view name) {
  const AttributeTables::Place place = instance.FindAnywhere(name);
  if (place.kind == TableKind::kNone) return std::nullopt;
  return Place{place.kind, place.type, place.position};
}

/// The same by a name that the instance's schema resolved, from where the last instance of its
/// keyword kept it.
std::optional<Place> FindStored(const NOXPreObject& instance, const NamedField& field) {
  const AttributeTables::Place place = instance.FindAnywhere(field.stored, field.last);
  if (place.kind == TableKind::kNone) return std::nullopt;
  field.last = place;
  return Place{place.kind, place.type, place.position};
}

/// A solver name whose conditions are being evaluated. They may well test that very name.
struct PendingName {
  const NOXPreObject* instance;
  const SolverNameAlternative* alternatives;
  const PendingName* outer;
};

/// One read: of a value, or of its parameter, or of both.
class Reader {
 public:
  Reader(const ModelViewPO& view, sdiValue& value, ParameterLink* link = nullptr,
         const PendingName* pending = nullptr)
      : view_(view), value_(value), link_(link), pending_(pending) {}

  bool Read(const NOXPreObject& instance, const AttributeKey& key) const;
  /// As `Read`, but a scalar that no instance holds has the descriptor's default.
  bool ReadOrDefault(const NOXPreObject& instance, const AttributeKey& key) const {
    return Read(instance, key) || ReadDefault(instance, key);
  }

 private:
  bool ReadDefault(const NOXPreObject& instance, const AttributeKey& key) const {
    return DefaultOf(instance, key) == Default::kGiven;
  }
  enum class Default { kUnknown, kNone, kGiven };
  Default DefaultOf(const NOXPreObject& instance, const AttributeKey& key) const;
  /// What a name that the instance does not hold as it stands reads as: the attribute it stands
  /// for, or the sub-objects'.
  bool ReadUnstored(const NOXPreObject& instance, const KeywordSchema& schema,
                    const NameMeaning& meaning, const AttributeKey& key) const;
  bool ReadPlace(const NOXPreObject& instance, Place place, std::string_view name,
                 uint32_t row) const;
  template <typename T>
  bool ReadElement(const NOXPreObject& instance, int position, std::string_view name,
                   int row) const;
  template <typename T>
  bool ReadArray(const NOXPreObject& instance, int position, std::string_view name) const;
  bool ReadSubobjects(const NOXPreObject& instance, const AttributeKey& key) const;
  bool RowIsSibling(const NOXPreObject& instance, size_t index, uint32_t row) const;

  /// The attribute that `Read` took a name of `key` on `instance` to mean, kept for
  /// `ReadDefault`, which would otherwise evaluate the same conditions again.
  struct Decided {
    const NOXPreObject* instance = nullptr;
    const AttributeKey* key = nullptr;
    const Attribute* attribute = nullptr;
  };

  const ModelViewPO& view_;
  sdiValue& value_;
  ParameterLink* link_;
  const PendingName* pending_;
  mutable Decided decided_;
};

class InstanceSource final : public AttributeSource {
 public:
  InstanceSource(const ModelViewPO& view, const PendingName& pending)
      : view_(view), pending_(pending) {}

  bool GetValue(const AttributeKey& key, sdiValue& value) const override {
    return Reader(view_, value, nullptr, &pending_).ReadOrDefault(*pending_.instance, key);
  }

 private:
  const ModelViewPO& view_;
  const PendingName& pending_;
};

const Attribute* Resolve(const ModelViewPO& view, const NOXPreObject& instance,
                         const KeywordSchema& schema, const NameMeaning& meaning, uint32_t row,
                         const PendingName* outer) {
  // Most names stand for no attribute under conditions.
  if (meaning.alternatives.empty()) return meaning.by_default;
  const PendingName pending = {&instance, meaning.alternatives.data(), outer};
  for (const PendingName* each = outer; each; each = each->outer) {
    if (each->instance == &instance && each->alternatives == pending.alternatives) {
      return meaning.by_default;
    }
  }
  const SolverNameAlternative* chosen =
      SelectAlternative(InstanceSource(view, pending), schema.descriptor(), meaning.alternatives,
                        static_cast<int>(row));
  if (!chosen || chosen->skeyword.empty()) return meaning.by_default;
  return schema.descriptor().findAttribute(chosen->ikeyword);
}

bool Reader::Read(const NOXPreObject& instance, const AttributeKey& key) const {
  if (key.name == kUnitIdName) {
    value_ = sdiValueEntity(view_.types().unit, instance.GetUnitId());
    return true;
  }

  if (key.key != 0) {
    const KeywordSchema* schema = view_.schemas().Of(instance);
    const Attribute* attribute = schema ? schema->FindNumbered(key.key) : nullptr;
    if (!attribute) return false;
    const KdDescriptor_t& descriptor = schema->descriptor();
    const auto place = FindIn(instance, TableKindOf(descriptor, attribute->ikeyword),
                              TableTypeOf(descriptor, attribute->ikeyword), attribute->skeyword);
    return place ? ReadPlace(instance, *place, attribute->skeyword, key.row)
                 : ReadSubobjects(instance, key);
  }

  // Where the schema is at hand, its record of the name serves every instance of the keyword.
  if (const KeywordSchema* schema = view_.schemas().AtHand(instance)) {
    const NamedField& field = schema->Field(key.name);
    if (const auto place = FindStored(instance, field)) {
      return ReadPlace(instance, *place, key.name, key.row);
    }
    return ReadUnstored(instance, *schema, field.meaning, key);
  }
  if (const auto place = FindStored(instance, key.name)) {
    return ReadPlace(instance, *place, key.name, key.row);
  }
  if (const KeywordSchema* schema = view_.schemas().Of(instance)) {
    return ReadUnstored(instance, *schema, schema->Resolve(key.name), key);
  }
  return ReadSubobjects(instance, key);
}

bool Reader::ReadUnstored(const NOXPreObject& instance, const KeywordSchema& schema,
                          const NameMeaning& meaning, const AttributeKey& key) const {
  const Attribute* resolved = Resolve(view_, instance, schema, meaning, key.row, pending_);
  const Attribute* attribute = resolved ? resolved : meaning.attribute;
  if (!decided_.instance) decided_ = {&instance, &key, attribute};
  if (attribute) {
    for (const std::string* name : {&attribute->skeyword, &attribute->solver_name}) {
      const auto place = *name == key.name ? std::nullopt : FindStored(instance, *name);
      if (place) return ReadPlace(instance, *place, attribute->skeyword, key.row);
    }
  }
  return ReadSubobjects(instance, key);
}

// The card readers store nothing for a blank field, so the default of a field left blank, cut off
// by a short line or on an absent card is only found here. The first instance whose descriptor
// has the attribute decides; sub-objects are asked when the instance's own descriptor lacks it.
auto Reader::DefaultOf(const NOXPreObject& instance, const AttributeKey& key) const -> Default {
  if (const KeywordSchema* schema = view_.schemas().Of(instance)) {
    const Attribute* attribute = nullptr;
    if (key.key != 0) {
      attribute = schema->FindNumbered(key.key);
    } else if (decided_.instance == &instance && decided_.key == &key) {
      attribute = decided_.attribute;
    } else {
      const NameMeaning meaning = schema->Resolve(key.name);
      const Attribute* resolved = Resolve(view_, instance, *schema, meaning, key.row, pending_);
      attribute = resolved ? resolved : meaning.attribute;
    }
    if (attribute) {
      if (attribute->is_array()) return Default::kNone;
      sdiValue fallback = GetDefaultValue(schema->descriptor(), *attribute);
      if (fallback.empty()) return Default::kNone;
      value_ = std::move(fallback);
      return Default::kGiven;
    }
  }
  // The first sub-object that knows the attribute decides, as the instance itself would have: the
  // rows of a keyword are not each asked again for a field that has no default.
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    if (!subobject) continue;
    if (const Default decided = DefaultOf(*subobject, key); decided != Default::kUnknown) {
      return decided;
    }
  }
  return Default::kUnknown;
}

bool Reader::ReadPlace(const NOXPreObject& instance, Place place, std::string_view name,
                       uint32_t row) const {
  const bool is_scalar = place.kind == TableKind::kScalar;
  const int element = is_scalar ? -1 : static_cast<int>(row);
  if (link_) link_->name = instance.GetAttributeParameter(name, element, &link_->negated);

  const auto size =
      static_cast<uint32_t>(is_scalar ? 0 : instance.GetArraySize(place.type, place.position));
  bool found = false;
  VisitTableType(place.type, [&]<typename T>() {
    if (is_scalar || row < size) {
      found = ReadElement<T>(instance, place.position, name, element);
    } else if (row == kNoIndex && size != 0) {
      found = ReadArray<T>(instance, place.position, name);
    }
  });
  return found;
}

template <typename T>
bool Reader::ReadElement(const NOXPreObject& instance, int position, std::string_view name,
                         int row) const {
  if constexpr (std::is_same_v<T, std::string>) {
    // A view, so that an array kept as one text builds no strings for the read of a row.
    value_ = std::string(instance.GetStringArrayView(position, row));
    return true;
  }
  // An element that a blank cell of a list left unset is no value, as a blank field is none.
  const auto& element = instance.GetElement<T>(position, row);
  if constexpr (std::is_same_v<T, ObjectRef>) {
    if (element.type().empty() || (element.id() == kUnsetUIntElement && element.name().empty())) {
      return false;
    }
    value_ = sdiValueEntity(GetReferencedEntityType(view_, instance, name, element, nullptr, row),
                            element.id());
  } else {
    if (row >= 0 && IsUnsetElement(element)) return false;
    value_ = element;
  }
  return true;
}

template <typename T>
bool Reader::ReadArray(const NOXPreObject& instance, int position, std::string_view name) const {
  if constexpr (std::is_same_v<T, std::string>) {
    // Row by row, for the same reason.
    sdiStringList strings(instance.GetArraySize(TableType::kString, position));
    for (std::size_t row = 0; row < strings.size(); ++row) {
      strings[row] = instance.GetStringArrayView(position, static_cast<int>(row));
    }
    value_ = std::move(strings);
    return true;
  }
  const std::vector<T>& array = instance.GetArrayAt<T>(position);
  if constexpr (std::is_same_v<T, ObjectRef>) {
    const auto typed =
        std::ranges::find_if(array, [](const ObjectRef& each) { return !each.type().empty(); });
    if (typed == array.end()) {
      if (!value_.empty()) value_ = sdiValueEntityList();
      return false;
    }
    // A whole list gives 0 for the elements that no cell set.
    sdiUIntList ids(array.size());
    std::ranges::transform(array, ids.begin(), [](const ObjectRef& each) {
      return each.id() == kUnsetUIntElement && each.name().empty() ? 0u : each.id();
    });
    bool by_id = false;
    const int first = static_cast<int>(typed - array.begin());
    sdiValueEntityList list(GetReferencedEntityType(view_, instance, name, *typed, &by_id, first),
                            std::move(ids));
    // Each row by its own id or kind, where the rows may be of different types, as frames among
    // skews; an untyped row takes the list's.
    if (by_id || !HaveOneKernelType(array) || HasRowTypes(instance, name)) {
      for (size_t row = 0; row < array.size(); ++row) {
        if (array[row].type().empty()) continue;
        list.SetTypeAt(row, GetReferencedEntityType(view_, instance, name, array[row], nullptr,
                                                    static_cast<int>(row)));
      }
    }
    value_ = std::move(list);
  } else if constexpr (std::is_same_v<T, bool>) {
    value_ = array;
  } else {
    std::vector<T> numbers = array;
    std::ranges::replace_if(
        numbers, [](T each) { return IsUnsetElement(each); }, T{});
    value_ = std::move(numbers);
  }
  return true;
}

bool Reader::ReadSubobjects(const NOXPreObject& instance, const AttributeKey& key) const {
  const std::vector<PreObjectPtr>& subobjects = instance.GetSubObjects();
  for (size_t index = 0; index < subobjects.size(); ++index) {
    const NOXPreObject& subobject = *subobjects[index];
    if (key.has_row()) {
      const KeywordSchema* schema = view_.schemas().Of(subobject);
      if (schema && !schema->Resolve(key.name).is_known()) continue;
      if (index + key.row < subobjects.size() && RowIsSibling(instance, index, key.row)) {
        return Read(*subobjects[index + key.row], key.At(key.column));
      }
    }
    if (Read(subobject, key)) return true;
  }
  return false;
}

/// Whether a row counts the sub-objects from `index` on, rather than the elements of an array.
bool Reader::RowIsSibling(const NOXPreObject& instance, size_t index, uint32_t row) const {
  const std::vector<PreObjectPtr>& subobjects = instance.GetSubObjects();
  const std::string& keyword = subobjects[index]->GetKernelFullType();
  KeywordSchemas& schemas = view_.schemas();
  const KeywordSchema* kind = schemas.Of(*subobjects[index]);
  if (const KeywordSchema* parent = schemas.Of(instance); parent && !keyword.empty()) {
    for (const SubobjectRecord& record : parent->descriptor().getSubobjectRecords()) {
      if (record.keyword == keyword || (kind && schemas.OfKernelKeyword(record.keyword) == kind)) {
        return IsArray(parent->descriptor().getAttributeKind(record.attribute));
      }
    }
  }
  return row != 0 && subobjects[index + row]->GetKernelFullType() == keyword;
}

/// `seen` ends the search in descriptors that hold sub-objects of their own kind.
bool SchemaDeclares(const ModelViewPO& view, const KeywordSchema* schema, const AttributeKey& key,
                    ValueType type, std::vector<const KeywordSchema*>& seen) {
  if (!schema || std::ranges::count(seen, schema) != 0) return false;
  seen.push_back(schema);
  const auto fits = [&](const Attribute* attribute) {
    return attribute && (type == ValueType::kNone || attribute->value_type == type);
  };
  if (key.key != 0) return fits(schema->FindNumbered(key.key));

  const KdDescriptor_t& descriptor = schema->descriptor();
  const NameMeaning meaning = schema->Resolve(key.name);
  if (fits(meaning.attribute) || fits(meaning.by_default)) return true;
  for (const SolverNameAlternative& alternative : meaning.alternatives) {
    if (fits(descriptor.findAttribute(alternative.ikeyword))) return true;
  }
  const auto kind_declares = [&](std::string_view keyword) {
    return SchemaDeclares(view, view.schemas().OfKernelKeyword(keyword), key, type, seen);
  };
  return std::ranges::any_of(descriptor.getSubobjectRecords(), kind_declares,
                             &SubobjectRecord::keyword) ||
         std::ranges::any_of(descriptor.attributes(), [&](const Attribute& holder) {
           return kind_declares(schema->GetSubobjectKeyword(holder));
         });
}

}  // namespace

bool GetPreObjectAttributeValue(const ModelViewPO& view, const NOXPreObject& instance,
                                const AttributeKey& key, sdiValue& value) {
  const Reader reader(view, value);
  return key.is_as_given ? reader.Read(instance, key) : reader.ReadOrDefault(instance, key);
}

ParameterLink GetPreObjectParameter(const ModelViewPO& view, const NOXPreObject& instance,
                                    const AttributeKey& key) {
  sdiValue unused;
  ParameterLink link;
  Reader(view, unused, &link).Read(instance, key);
  return link;
}

const Attribute* ResolveSolverName(const ModelViewPO& view, const NOXPreObject& instance,
                                   const KeywordSchema& schema, const NameMeaning& meaning,
                                   uint32_t row) {
  return Resolve(view, instance, schema, meaning, row, nullptr);
}

bool DeclaresAttribute(const ModelViewPO& view, const NOXPreObject& instance,
                       const AttributeKey& key, ValueType type) {
  std::vector<const KeywordSchema*> seen;
  return SchemaDeclares(view, view.schemas().Of(instance), key, type, seen) ||
         std::ranges::any_of(instance.GetSubObjects(), [&](const PreObjectPtr& subobject) {
           return DeclaresAttribute(view, *subobject, key, type);
         });
}

}  // namespace quarion::sdi
