/*
 * Writes the features that refer to model objects and keeps the type sets of a support feature in
 * step with its entries. The constructors of the skew, sensor and accelerometer features fix the
 * type code of the object they refer to, while a data feature prints its own object type and
 * subtypes. Most display methods extend the shared header and close its parenthesis themselves.
 */
#include "descriptor/features/object_features.hpp"

#include "descriptor/features/display_text.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion {
namespace {

void DisplayTypes(std::ostream& out, const KdQualifiedTypeSet& types) {
  DisplayCommaSeparated(out, types, [&](const KdQualifiedType_t& type) { out << type.toString(); });
}

// The switch has no default, so a compiler can warn when an enumerator is added without a name.
// The last return serves values outside the enumeration.
const char* OriginName(SkewOrigin origin) {
  switch (origin) {
    case SkewOrigin::kUnallowed:
      return "UNALLOWED";
    case SkewOrigin::kOptional:
      return "OPTIONAL";
    case SkewOrigin::kMandatory:
      return "MANDATORY";
  }
  return "UNKNOWN";
}

}  // namespace

std::ostream& KdDataDataFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                           int level) const {
  displayHeader(out, descriptor, level, "DATA") << ",OBJECT_TYPE=" << kdTypeName(object_type);
  DisplayTypes(out << ",SUBTYPES=(", allowed_types);
  // The first parenthesis closes the list of subtypes, the second the feature; with no allowed
  // types the text still holds an empty `SUBTYPES=()`.
  return out << "))";
}

// The caller chooses the origin but not the object type, which is the system type for every skew
// feature.
KdDataSkewFeature_t::KdDataSkewFeature_t(std::string title, int ikeyword, SkewOrigin origin)
    : KdDataObjectFeature_t(FeatureType::kSkew, std::move(title), ikeyword, type_code::kSystem),
      origin(origin) {}

std::ostream& KdDataSkewFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                           int level) const {
  return displayHeader(out, descriptor, level, "SKEW") << ",ORIGIN=" << OriginName(origin) << ')';
}

KdDataSensorFeature_t::KdDataSensorFeature_t(std::string title, int ikeyword)
    : KdDataObjectFeature_t(FeatureType::kSensor, std::move(title), ikeyword, type_code::kSensor) {}

std::ostream& KdDataSensorFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                             int level) const {
  return displayHeader(out, descriptor, level, "SENSOR") << ')';
}

KdDataAcceleroFeature_t::KdDataAcceleroFeature_t(std::string title, int ikeyword)
    : KdDataObjectFeature_t(FeatureType::kAccelerometer, std::move(title), ikeyword,
                            type_code::kAccelerometer) {}

std::ostream& KdDataAcceleroFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                               int level) const {
  return displayHeader(out, descriptor, level, "ACCEL") << ')';
}

// Entries should be added through here and not pushed onto `entries` directly, since this is where
// an attribute that refers to sets makes sets a supported type. The descriptor must already know
// the attribute's object type.
void KdDataSupportFeature_t::addEntry(const KdDescriptor_t& descriptor, Entry entry) {
  if (descriptor.getObjectType(entry.ikeyword) == type_code::kSets) {
    supported_types.emplace(type_code::kSets);
  }
  // The move comes last because the check above still reads the entry.
  entries.push_back(std::move(entry));
}

// The type goes into both sets: `object_types` holds what was declared and is what display writes,
// while `supported_types` also takes in the sets that addEntry derives from attributes.
void KdDataSupportFeature_t::addObjectType(const KdQualifiedType_t& object_type) {
  object_types.insert(object_type);
  supported_types.insert(object_type);
}

std::ostream& KdDataSupportFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                              int level) const {
  displayTitled(out, level, "SUPPORT") << ") {\n";
  displayEntries(out, descriptor, level + 1, "ATTRIB");
  // The whole line is dropped when no object type was declared, even if addEntry has made sets a
  // supported type.
  if (!object_types.empty()) {
    DisplayTypes(out << Indent{level + 1} << "OBJECTS=(", object_types);
    out << ")\n";
  }
  return out << Indent{level} << '}';
}

std::ostream& KdDataAppendFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                             int level) const {
  displayTitled(out, level, "APPEND");
  // An attribute of 0 means that there is no local keyword, so the field is left out and no
  // look-up is made for it.
  if (ikeyword != 0) out << ",LOC_KEYWORD=" << descriptor.getSKeyword(ikeyword);
  return out << ",EXT_FULLTYPE=" << external_type.toString() << ",EXT_KEYWORD=" << external_keyword
             << (is_default ? ",DEFAULT)" : ")");
}

}  // namespace quarion
