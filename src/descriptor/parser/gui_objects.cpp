// DATA, SUBOBJECT, TOOL, SUPPORT and APPEND.

#include <algorithm>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/type_map.hpp"
#include "descriptor/parser/gui_parser.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// In an OBJECTS list, all of these stand for the type ELEMENT.
constexpr std::string_view kElementWords[] = {"ELEMENTS", "1D_ELEMENTS", "2D_ELEMENTS",
                                              "3D_ELEMENTS"};

SkewOrigin ToOrigin(const ConfigParser& in, const std::string& word) {
  if (word == "UNALLOWED") return SkewOrigin::kUnallowed;
  if (word == "OPTIONAL") return SkewOrigin::kOptional;
  if (word == "MANDATORY") return SkewOrigin::kMandatory;
  in.fail(KernelError::kUnknownOrigin, word);
}

/// "/TYPE/SUBTYPE", whether or not the word has the first slash.
std::string AsKeyword(const std::string& word) { return word.starts_with('/') ? word : '/' + word; }

/// An item of a SUBTYPES list without its empty pieces. More than two pieces name nothing.
std::string SubtypeItemKeyword(const std::string& item) {
  // "PART" gives "/PART", and "/PROP/SOLID" gives "/PROP/SOLID" again.
  std::vector<std::string> pieces;
  kdSplitString(item, pieces, "/");
  if (pieces.size() == 1) return '/' + pieces[0];
  return pieces.size() == 2 ? '/' + pieces[0] + '/' + pieces[1] : "";
}

}  // namespace

// DATA, TOOL and SUPPORT accept only attributes that refer to objects, and this is where they
// check it.
int GuiParser::readObjectAttribute() {
  const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
  if (descriptor_.getValueType(ikeyword) != ValueType::kObject)
    failOn(KernelError::kNotAnObject, ikeyword);
  return ikeyword;
}

// Serves DATA and SUBOBJECT, which differ in the class that is made and in how a repeated
// attribute is registered.
FeaturePtr GuiParser::readData(Request request) {
  in_.expect('(');
  const int ikeyword = readObjectAttribute();
  requireUnique(ikeyword, request.place);
  const int object_type = descriptor_.getObjectType(ikeyword);
  std::string title = readTitleAndClose(ikeyword);
  std::unique_ptr<KdDataDataFeature_t> feature =
      request.type == FeatureType::kSubobject
          ? std::make_unique<KdDataSubobjectFeature_t>(std::move(title), ikeyword, object_type)
          : std::make_unique<KdDataDataFeature_t>(std::move(title), ikeyword, object_type);

  // Becomes true once an entry waits for a subtype that is filled in later. The set of allowed
  // types can then be empty here although the block did restrict it.
  bool awaits_subtypes = false;
  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "TITLE") {
      feature->title = readAssignedText();
    } else if (key == "SUBTYPES") {
      // The result is joined with |= because readSubtypes must run for each SUBTYPES key to take
      // its input; a short-circuiting || would skip it once the flag is set.
      awaits_subtypes |= readSubtypes(*feature);
    } else if (key.starts_with("/FILTER")) {
      feature->filters.push_back(in_.readFilter(key));
    } else {
      return false;
    }
    return true;
  });
  // With no restriction, the attribute's own object type is allowed. Adding it while subtypes are
  // pending would open the feature to the whole type.
  if (feature->allowed_types.empty() && !awaits_subtypes)
    feature->allowed_types.emplace(object_type);

  KdDataFeature_t* earlier = in_.getFeature(ikeyword);
  // An earlier feature can exist here only inside a branch, because requireUnique has refused the
  // other cases. A SUBOBJECT still takes over the registration.
  if (!earlier || request.type != FeatureType::kData)
    return registered(std::move(feature), settings);
  // The attribute has a feature in another branch, which stays the registered one.
  earlier->link = feature.get();
  // This path bypasses registered(), which would otherwise apply the settings.
  settings.applyTo(*feature);
  return feature;
}

// Reads the list after SUBTYPES, where "=" allows the items and "!=" excludes them. The result
// tells whether an item was put off until its subtype can be resolved.
bool GuiParser::readSubtypes(KdDataDataFeature_t& feature) {
  const bool excludes = in_.accept('!');
  if ((excludes ? in_.getNextChar() : in_.skipBlanks()) != '=') in_.failExpecting("=");
  in_.expect('(');

  // The pending entries below keep this reference, so the feature must still exist when they are
  // resolved. Handing on its unique_ptr does no harm, since the feature stays at the same address.
  KdQualifiedTypeSet& allowed = feature.allowed_types;
  bool awaits_subtypes = false;
  do {
    const std::string item = in_.readWord();
    const std::string keyword = SubtypeItemKeyword(item);
    const KdQualifiedType_t kind(in_.kernel(), keyword);
    if (kind.type == type_code::kUnknown) in_.fail(KernelError::kUnknownType, item);

    std::vector<const KdSubtype_t*> siblings;
    if (excludes) siblings = in_.kernel().getSubtypeDescriptors(kind.type);
    for (const KdSubtype_t* sibling : siblings) {
      // Exclusion is stored as its opposite: for a type with subtypes A, B and C, the list !=(A)
      // allows B and C.
      if (sibling != kind.subtype) allowed.emplace(kind.type, sibling);
    }
    // `siblings` is filled only for exclusions, so an allowed item with a subtype is always put
    // off. An excluded one is put off only when its type has no subtypes yet. An allowed item
    // without a subtype goes straight into the set.
    if (siblings.empty() && !kind.subtype_text.empty()) {
      using Kind = PendingSubtypeRef::Kind;
      // The callback adds to the set whatever type the entry is resolved to, after this method has
      // returned.
      in_.pendingSubtypes().push_back(
          {keyword, excludes ? Kind::kOtherSubtypes : Kind::kThisSubtype,
           [&allowed](const KdQualifiedType_t& type) { allowed.insert(type); }});
      awaits_subtypes = true;
    } else if (!excludes) {
      allowed.insert(kind);
    }
  } while (continuesTypeList());
  return awaits_subtypes;
}

// Takes the separator as well: a comma means another item follows, and ')' ends the list. Callers
// must therefore not expect the ')' again.
bool GuiParser::continuesTypeList() {
  const char c = in_.skipBlanks();
  if (c != ',' && c != ')') in_.fail(KernelError::kExpectedEither, ",", ")");
  return c == ',';
}

// The leading slash is optional in the input. An error shows the word as it was written.
KdQualifiedType_t GuiParser::toQualifiedType(const std::string& word) const {
  KdQualifiedType_t kind(in_.kernel(), AsKeyword(word));
  if (kind.type == type_code::kUnknown) in_.fail(KernelError::kUnknownType, word);
  return kind;
}

// The object type of the attribute, not the word TOOL, decides which feature is made.
FeaturePtr GuiParser::readTool(Request request) {
  in_.expect('(');
  const int ikeyword = readObjectAttribute();
  requireUnique(ikeyword, request.place);
  const int object_type = descriptor_.getObjectType(ikeyword);
  std::string title = readTitleAndClose(ikeyword);
  SkewOrigin origin = SkewOrigin::kUnallowed;
  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "TITLE") {
      title = readAssignedText();
    } else if (key == "ORIGIN") {
      // An origin has a meaning only for a skew system, so for other tools the key counts as
      // unknown.
      if (object_type != type_code::kSystem) in_.fail(KernelError::kUnknownName, key);
      origin = ToOrigin(in_, readAssignedWord());
    } else {
      return false;
    }
    return true;
  });

  // The feature is made after the block because its constructor takes the final title and origin.
  // An attribute of another object type is reported only at this point.
  switch (object_type) {
    case type_code::kSystem:
      return registered(std::make_unique<KdDataSkewFeature_t>(title, ikeyword, origin), settings);
    case type_code::kSensor:
      return registered(std::make_unique<KdDataSensorFeature_t>(title, ikeyword), settings);
    case type_code::kAccelerometer:
      return registered(std::make_unique<KdDataAcceleroFeature_t>(title, ikeyword), settings);
    default:
      in_.fail(KernelError::kNotATool, kdTypeName(object_type));
  }
}

// A support covers several attributes through its ADD entries. It is not entered in
// state_.features, so it does not keep these attributes from having a feature of their own.
FeaturePtr GuiParser::readSupport(Request) {
  in_.expect('(');
  auto feature = std::make_unique<KdDataSupportFeature_t>(in_.readQuotedString());
  in_.expect(')');

  const auto read_objects = [&] {
    in_.expect('=');
    in_.expect('(');
    // An empty list is accepted and adds no type. It has to be caught here because the loop below
    // reads an item first.
    if (in_.accept(')')) return;
    do {
      const std::string word = in_.readWord();
      // The element words, with or without a dimension, all become the one element type; the
      // dimension is not kept.
      feature->addObjectType(std::ranges::count(kElementWords, word)
                                 ? KdQualifiedType_t(type_code::kElement)
                                 : toQualifiedType(word));
    } while (continuesTypeList());
  };
  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "ADD") {
      in_.expect('(');
      const int ikeyword = readObjectAttribute();
      feature->addEntry(descriptor_, {ikeyword, readTitleAndClose(ikeyword)});
    } else if (key == "OBJECTS") {
      read_objects();
    } else {
      return false;
    }
    return true;
  });
  settings.applyTo(*feature);
  return feature;
}

// The four items are positional: attribute, external type, external keyword and title. The feature
// is not registered under its attribute.
FeaturePtr GuiParser::readAppend(Request) {
  in_.expect('(');
  const int ikeyword = descriptor_.getIKeyword(in_.readWord());
  in_.expect(',');
  KdQualifiedType_t external_type = toQualifiedType(in_.readWord());
  in_.expect(',');
  std::string external_keyword = in_.readWord();
  in_.expect(',');
  std::string title = in_.readQuotedString();
  // The fifth item is optional, and a word other than DEFAULT is read but leaves the flag false.
  const bool is_default = in_.accept(',') && in_.readWord() == "DEFAULT";
  in_.expect(')');

  auto feature =
      std::make_unique<KdDataAppendFeature_t>(std::move(title), ikeyword, std::move(external_type),
                                              std::move(external_keyword), is_default);
  readSettingsBlock().applyTo(*feature);
  return feature;
}

}  // namespace quarion
