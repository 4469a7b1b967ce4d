#include "api/frame.hpp"
#include "api/session.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "sdi/block/attribute_dimensions.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

/// An edit that the model cannot hold.
constexpr std::uint32_t kValueRefused = 306;

/// Rows and columns as the caller counts them; 0 is none.
constexpr int kWhole = 0;
constexpr int kFirst = 1;

/// The starter tells a field that the deck left blank by the found flag, so a descriptor default
/// does not count as found.
sdi::AttributeKey KeyIn(const char* name, const int* length, int row = kWhole,
                        int column = kWhole) {
  return sdi::AttributeKey(TextIn(name, length), 0, static_cast<uint32_t>(row) - 1,
                           static_cast<uint32_t>(column) - 1)
      .AsGiven();
}

const sdi::EntityEdit& Entity() { return GetSession().entity(); }

/// Empty when the current entity has none.
sdiValue Read(const sdi::AttributeKey& key) {
  sdiValue value;
  Entity().GetValue(key, value);
  return value;
}

void WriteSubmodelIndex(int* submodel) {
  if (Entity()) *submodel = GetSession().SubmodelIndex(Entity().GetIncludeId());
}

struct Integer {
  int value = 0;
  int reference_class = 0;
};

Integer Reference(uint32_t id, std::string_view keyword) {
  constexpr int kNodeClass = 2;
  constexpr int kOtherClass = 7;
  const int known = keyword.starts_with("/NODE") ? kNodeClass : ClassOfKeyword(keyword);
  return {static_cast<int>(id), known != 0 ? known : kOtherClass};
}

std::optional<Integer> ReadInteger(const sdi::AttributeKey& key) {
  const sdi::EntityRead& entity = Entity();
  if (!entity) return std::nullopt;
  if (key.name == "id") return Integer{static_cast<int>(entity.GetId())};
  if (key.name == "submodel") return Integer{GetSession().SubmodelIndex(entity.GetIncludeId())};
  if (key.name == "include") {
    return entity.GetIncludeId() == 0 ? Integer() : Reference(entity.GetIncludeId(), "#include");
  }
  const sdiValue value = Read(key.name == "unitid" ? sdi::AttributeKey(key.name).AsGiven() : key);
  if (sdiValueEntity reference; value.GetValue(reference)) {
    if (key.name == "unitid") return Integer{static_cast<int>(reference.id)};
    const uint32_t type = reference.type.code();
    return Reference(reference.id, type != 0 ? entity.GetModelView()->GetKeyword(type)
                                             : reference.type.keyword());
  }
  if (int number; value.GetValue(number)) return Integer{number};
  if (uint32_t number; value.GetValue(number)) return Integer{static_cast<int>(number)};
  return std::nullopt;
}

/// Real powers stay as the caller had them when the attribute has no dimension; whole ones are 0.
template <typename Power>
void WriteDimension(const sdi::AttributeKey& key, Power* l, Power* m, Power* t) {
  std::optional<sdi::DimensionExponents> powers =
      sdi::GetAttributeDimensionValues(Entity(), key.name);
  if (!powers && std::is_floating_point_v<Power>) return;
  if (!powers) powers.emplace();
  *l = static_cast<Power>(powers->length);
  *m = static_cast<Power>(powers->mass);
  *t = static_cast<Power>(powers->time);
}

template <typename Power>
void ReadRealWithDimension(const sdi::AttributeKey& key, double* value, bool* found, Power* l,
                           Power* m, Power* t, int* unit_id, int* submodel) {
  WriteSubmodelIndex(submodel);
  *unit_id = UnitIdOf(Entity());
  const sdiValue read = Read(key);
  const double* real = read.GetValuePtr<double>();
  *found = real != nullptr;
  *value = real ? *real : 0;
  if (!Entity()) return;
  if (real || read.empty()) {
    WriteDimension(key, l, m, t);
  } else if constexpr (std::is_integral_v<Power>) {
    *l = *m = *t = 0;
  }
}

/// The attribute of that name, in the keyword or else in a kind of its sub-objects; null if none.
const Attribute* FindAttribute(const KdDescriptor_t* descriptor, std::string_view name) {
  if (!descriptor) return nullptr;
  if (const Attribute* attribute = descriptor->findAttribute(name)) return attribute;
  for (const SubobjectRecord& record : descriptor->getSubobjectRecords()) {
    const KdDescriptor_t* kind = GetDescriptorOfKeyword(record.keyword);
    if (const Attribute* attribute = kind ? kind->findAttribute(name) : nullptr) return attribute;
  }
  return nullptr;
}

/// Whether the number, as the attribute's type holds it, is the mark of a field that the deck
/// leaves blank, and would be written so.
bool IsBlankMark(const sdiValue& value, const Attribute* attribute) {
  const ValueType type = attribute                     ? attribute->value_type
                         : value.GetValuePtr<double>() ? ValueType::kFloat
                                                       : ValueType::kInt;
  switch (type) {
    case ValueType::kFloat:
      return CoerceValueToDouble(value) <= std::numeric_limits<double>::lowest();
    case ValueType::kInt:
      return CoerceValueToInt(value) == std::numeric_limits<int>::min();
    case ValueType::kUInt:
      return CoerceValueToUInt(value) == std::numeric_limits<std::uint32_t>::max();
    default:
      return false;
  }
}

/// Why a number cannot be set as it is; empty when it can. A size counts the rows of its arrays,
/// which no export sets with it.
std::string_view RefusalOf(const sdi::AttributeKey& key, const sdiValue& value) {
  const Attribute* attribute = FindAttribute(Entity().GetDescriptor(), key.name);
  if (IsBlankMark(value, attribute)) return "it stands for a blank field";
  if (attribute && attribute->kind == AttributeKind::kSize &&
      CoerceValueToInt(value) != CoerceValueToInt(Read(key))) {
    return "it counts the rows of arrays, which keep their length";
  }
  return {};
}

/// The key of the sub-object that a read of the key finds. Without a row, a read takes the first
/// sub-object that holds the attribute, and a write the first that may hold it: a clause that
/// leaves it out would take the value of the clause that gives it. With the row of the sub-object
/// that holds it, both go there.
sdi::AttributeKey SubobjectKeyOf(const sdi::AttributeKey& key) {
  const KdDescriptor_t* descriptor = Entity().GetDescriptor();
  const NOXPreObject* instance = Entity().GetInstance();
  if (key.has_row() || !descriptor || !instance || descriptor->findAttribute(key.name)) return key;
  const std::size_t count = instance->GetSubObjects().size();
  for (std::uint32_t row = 0; row < count; ++row) {
    if (!Read(key.At(row)).empty()) return row == 0 ? key : key.At(row);
  }
  return key;
}

/// A number set to a reference is the id of the entity that it names, of the kind that the
/// reference holds, else of the one kind that the attribute names. Empty, with the reason, where
/// the number names no entity. No field holds an id beyond the largest int, and the largest
/// unsigned one would stand for a reference left blank.
std::pair<sdiValue, std::string_view> AsReference(const sdi::AttributeKey& key,
                                                  const sdiValue& number,
                                                  const Attribute& attribute) {
  const double id = CoerceValueToDouble(number);
  if (!(id >= 0 && id <= std::numeric_limits<int>::max() && id == std::trunc(id))) {
    return {{}, "an id is a whole number from 0 up to 2147483647"};
  }
  sdiValueEntityType type;
  if (sdiValueEntity held; Read(key).GetValue(held)) type = held.type;
  if (type.empty() && attribute.object_type != type_code::kElement &&
      attribute.object_type != type_code::kSets &&
      attribute.object_type != type_code::kMultiObject) {
    type = sdiValueEntityType(static_cast<std::uint32_t>(attribute.object_type));
  }
  if (type.empty())
    return {{}, "it refers to entities of several kinds, and holds none to tell which"};
  return {sdiValue(sdiValueEntity(type, static_cast<std::uint32_t>(id))), {}};
}

void TellRefused(const sdi::AttributeKey& key, const sdiValue& value, std::string_view refusal) {
  const std::string number = value.GetValuePtr<double>()
                                 ? Printf("%.17g", *value.GetValuePtr<double>())
                                 : Printf("%d", CoerceValueToInt(value));
  const CardPlace place = CardPlaceOf(Entity());
  AddReaderMessageAt(
      GetQuarionReaderMessages(), kReaderMessageIdBase + kValueRefused, MessageLevel::kError,
      {.context1 = Entity().GetKeyword(), .fileName = place.file, .line = place.line}, number,
      key.name, MessageNameOf(Entity()), refusal);
}

bool SetNumber(const sdi::AttributeKey& given, const sdiValue& value, std::string_view kind) {
  const std::string& keyword = Entity().GetKeyword();
  if (Contains(keyword, "PARAMETER") && !Contains(keyword, kind)) return false;
  if (!Entity()) return false;
  const sdi::AttributeKey key = SubobjectKeyOf(given);
  // Stored as it is, a number would leave the reference as it was, and be reported set.
  const Attribute* attribute = FindAttribute(Entity().GetDescriptor(), key.name);
  if (attribute && attribute->value_type == ValueType::kObject) {
    const auto [reference, refusal] = AsReference(key, value, *attribute);
    if (!refusal.empty()) {
      TellRefused(key, value, refusal);
      return false;
    }
    return Entity().SetValue(key, reference);
  }
  if (const std::string_view refusal = RefusalOf(key, value); !refusal.empty()) {
    TellRefused(key, value, refusal);
    return false;
  }
  return Entity().SetValue(key, value);
}

}  // namespace

void CPP_GET_INTV_2INDEX(const char* name, const int* length, int* value, const int* row,
                         int* submodel, bool* found, int* reference_class, const int* column) {
  std::optional<Integer> read;
  Guarded([&] {
    WriteSubmodelIndex(submodel);
    read = ReadInteger(KeyIn(name, length, *row, *column));
  });
  *found = read.has_value();
  *value = read ? read->value : 0;
  *reference_class = read ? read->reference_class : 0;
}
QUARION_ALIASES(CPP_GET_INTV_2INDEX, cpp_get_intv_2index);

void CPP_GET_INTV_INDEX(const char* name, const int* length, int* value, const int* row,
                        int* submodel, bool* found, int* reference_class) {
  CPP_GET_INTV_2INDEX(name, length, value, row, submodel, found, reference_class, &kWhole);
}
QUARION_ALIASES(CPP_GET_INTV_INDEX, cpp_get_intv_index);

void CPP_GET_INTV(const char* name, const int* length, int* value, int* submodel, bool* found,
                  int* reference_class) {
  CPP_GET_INTV_INDEX(name, length, value, &kWhole, submodel, found, reference_class);
}
QUARION_ALIASES(CPP_GET_INTV, cpp_get_intv);

void CPP_GET_FLOATV_ONLY(const char* name, const int* length, double* value, bool* found) {
  sdiValue read;
  Guarded([&] { read = Read(KeyIn(name, length)); });
  *found = !read.empty();
  *value = read.GetOr(0.0);
}
QUARION_ALIASES(CPP_GET_FLOATV_ONLY, cpp_get_floatv_only);

void CPP_GET_FLOATV_2INDEX(const char* name, const int* length, double* value, const int* row,
                           bool* found, int* l, int* m, int* t, int* unit_id, int* submodel,
                           const int* column) {
  *found = false;
  Guarded([&] {
    ReadRealWithDimension(KeyIn(name, length, *row, *column), value, found, l, m, t, unit_id,
                          submodel);
  });
}
QUARION_ALIASES(CPP_GET_FLOATV_2INDEX, cpp_get_floatv_2index);

void CPP_GET_FLOATV_INDEX(const char* name, const int* length, double* value, const int* row,
                          bool* found, int* l, int* m, int* t, int* unit_id, int* submodel) {
  CPP_GET_FLOATV_2INDEX(name, length, value, row, found, l, m, t, unit_id, submodel, &kWhole);
}
QUARION_ALIASES(CPP_GET_FLOATV_INDEX, cpp_get_floatv_index);

void CPP_GET_FLOATV_FLOATD_INDEX(const char* name, const int* length, double* value, const int* row,
                                 bool* found, double* l, double* m, double* t, int* unit_id,
                                 int* submodel) {
  *found = false;
  Guarded([&] {
    ReadRealWithDimension(KeyIn(name, length, *row), value, found, l, m, t, unit_id, submodel);
  });
}
QUARION_ALIASES(CPP_GET_FLOATV_FLOATD_INDEX, cpp_get_floatv_floatd_index);

void CPP_GET_FLOATV_FLOATD(const char* name, const int* length, double* value, bool* found,
                           double* l, double* m, double* t, int* unit_id, int* submodel) {
  CPP_GET_FLOATV_FLOATD_INDEX(name, length, value, &kFirst, found, l, m, t, unit_id, submodel);
}
QUARION_ALIASES(CPP_GET_FLOATV_FLOATD, cpp_get_floatv_floatd);

void CPP_GET_FLOAT_ARRAY(const char* name, const int* length, double* values, bool* found,
                         double* l, double* m, double* t, int* unit_id, int* submodel,
                         const int* row) {
  *found = false;
  Guarded([&] {
    WriteSubmodelIndex(submodel);
    *unit_id = UnitIdOf(Entity());
    if (!Entity()) return;
    const sdi::AttributeKey key = KeyIn(name, length, *row);
    const sdiValue read = Read(key);
    if (const auto* reals = read.GetValuePtr<sdiDoubleList>()) {
      std::ranges::copy(*reals, values);
    } else {
      read.GetValue(*values);
    }
    *found = !read.empty();
    WriteDimension(key, l, m, t);
  });
}
QUARION_ALIASES(CPP_GET_FLOAT_ARRAY, cpp_get_float_array);

void CPP_GET_BOOLV(const char* name, const int* length, bool* value, bool* found) {
  *value = *found = false;
  Guarded([&] { *found = Read(KeyIn(name, length, kFirst)).GetValue(*value); });
}
QUARION_ALIASES(CPP_GET_BOOLV, cpp_get_boolv);

void CPP_GET_STRING_INDEX(const char* name, const int* length, char* buffer, const int* row,
                          const int* capacity, bool* found) {
  *found = false;
  Guarded([&] {
    if (!Entity()) return;
    const sdi::AttributeKey key = KeyIn(name, length, *row);
    std::string text;
    if (key.name == "keyword" || key.name == "solverkeyword") {
      text = Entity().GetKeyword();
    } else if (key.name == "name") {
      text = Entity().GetName();
    } else if (!Read(key).GetValue(text)) {
      return;
    } else if (const Attribute* attribute = FindAttribute(Entity().GetDescriptor(), key.name);
               text.empty() && attribute && attribute->is_array()) {
      // The blank cell of a list holds no text, as a blank field holds no number.
      return;
    }
    text.copy(buffer, std::max(*capacity, 0));
    *found = true;
  });
}
QUARION_ALIASES(CPP_GET_STRING_INDEX, cpp_get_string_index);

void CPP_GET_STRING(const char* name, const int* length, char* buffer, const int* capacity,
                    bool* found) {
  CPP_GET_STRING_INDEX(name, length, buffer, &kFirst, capacity, found);
}
QUARION_ALIASES(CPP_GET_STRING, cpp_get_string);

void CPP_GET_SUBMODEL_INDEX(int* submodel) {
  *submodel = 0;
  Guarded([&] { WriteSubmodelIndex(submodel); });
}
QUARION_ALIASES(CPP_GET_SUBMODEL_INDEX, cpp_get_submodel_index);

void CPP_SET_INTV(const char* name, const int* length, const int* value, bool* ok) {
  *ok = false;
  Guarded([&] { *ok = SetNumber(KeyIn(name, length), *value, "INTEGER"); });
}
QUARION_ALIASES(CPP_SET_INTV, cpp_set_intv);

void CPP_SET_FLOATV(const char* name, const int* length, const double* value, bool* ok) {
  *ok = false;
  Guarded([&] { *ok = SetNumber(KeyIn(name, length), *value, "REAL"); });
}
QUARION_ALIASES(CPP_SET_FLOATV, cpp_set_floatv);
