// SCALAR, TRIPLE, POINT, FILE, DIR, FLAG, UNIT and ASSIGN.

#include <utility>

#include "descriptor/features/assign_feature.hpp"
#include "descriptor/parser/assignment_reader.hpp"
#include "descriptor/parser/gui_parser.hpp"

namespace quarion {
namespace {

// `readVectorType` searches this table for an exact match, so a spelling that is not listed here
// ends in `kUnknownVectorType`.
constexpr std::pair<std::string_view, VectorType> kVectorTypes[] = {
    {"BASE", VectorType::kBase},
    {"RELATIVE", VectorType::kRelative},
    {"VALUE_DIFFERENTIATOR_POSITION", VectorType::kPosition},
    {"VALUE_DIFFERENTIATOR_DIRECTION", VectorType::kDirection},
    {"VALUE_DIFFERENTIATOR_VECTOR", VectorType::kVector},
    {"VALUE_DIFFERENTIATOR_RGB", VectorType::kRgb},
};

// Fills what a branch left unsaid from the feature's own settings. It runs once the whole block
// has been read, so a TITLE or DIMENSION that stands after the `if` chain can still reach a branch
// that has none.
void Inherit(ScalarSettings& branch, const ScalarSettings& own) {
  if (branch.title.empty()) branch.title = own.title;
  branch.dimension.InheritFrom(own.dimension);
}

struct AssignText {
  std::string expression;
  /// TRUE, FALSE or nothing.
  std::string flag;
};

/// Reads up to the parenthesis that closes the header. Blanks are dropped, and so are the square
/// brackets that protect commas.
AssignText ReadAssignText(ConfigParser& in) {
  AssignText text;
  bool in_brackets = false;
  // The depth starts at 1 because `readAssign` has already taken the header's opening parenthesis.
  // For the rest `[max(a, b)], TRUE)` the first comma is kept, as it stands at depth 2 and in
  // brackets; the second, at depth 1 outside them, starts the flag. The last parenthesis brings
  // the depth to 0, which gives the expression `max(a,b)` and the flag TRUE.
  for (int depth = 1;;) {
    const char c = in.skipBlanks();
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return text;

    if (c == '[' || c == ']') {
      // This is a switch and not a count: the first `]` ends the protection, however many `[` came
      // before it.
      in_brackets = c == '[';
    } else if (c == ',' && depth == 1 && !in_brackets) {
      text.flag = in.readWord();
      if (text.flag != "TRUE" && text.flag != "FALSE") in.failExpecting(",");
    } else {
      text.expression += c;
    }
  }
}

}  // namespace

// The header gives the title and dimension that hold outside the branches, and the block may
// override them. Whether an `if` chain turned up decides between the two classes of feature, so
// the feature can be built only after the block has been read.
FeaturePtr GuiParser::readScalar(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute();
  requireUnique(ikeyword, request.place);
  ScalarSettings own;
  if (in_.accept(',')) {
    own.title = in_.readQuotedString();
    if (in_.accept(',')) own.dimension = in_.readDimension();
  } else {
    own.title = descriptor_.getTitle(ikeyword);
  }
  in_.expect(')');

  // A conditional branch starts with the title and the dimension index known when its brace opens;
  // the rest of its dimension is empty until `Inherit`. An else branch starts with nothing and
  // takes the final values there.
  const auto begin_branch = [&](bool is_else) {
    return is_else ? ScalarSettings{} : ScalarSettings{own.title, {own.dimension.index, {}}};
  };
  // The answer false hands the entry to `readSetting`, which is how display settings are read
  // inside branches as well as outside. They all land in one `DisplaySettings` for the whole
  // feature.
  const auto read_value = [&](const std::string& key, ScalarSettings& value) {
    if (key == "TITLE") {
      value.title = readAssignedText();
    } else if (key == "DIMENSION") {
      value.dimension = readAssignedDimension();
    } else {
      return false;
    }
    return true;
  };
  Branches<ScalarSettings> branches;
  const DisplaySettings settings = readConditionalBlock(own, branches, begin_branch, read_value);

  // A chain begins by adding a conditional branch, so an empty list means that the block had no
  // `if` at all.
  if (branches.conditional.empty()) {
    return registered(std::make_unique<KdDataUncondScalarFeature_t>(std::move(own.title), ikeyword,
                                                                    std::move(own.dimension)),
                      settings);
  }
  // This has to come before `own.title` is moved into the feature, or the branches would inherit
  // from a moved-from string.
  for (auto& branch : branches.conditional) Inherit(branch.value, own);
  // Done even when the chain had no else, so that `otherwise` then carries the feature's own title
  // and dimension.
  Inherit(branches.otherwise, own);
  auto feature = std::make_unique<KdDataCondScalarFeature_t>(std::move(own.title), ikeyword);
  feature->branches = std::move(branches);
  return registered(std::move(feature), settings);
}

// Serves TRIPLE and POINT, which differ only in the class that is built. The feature exists before
// the rest of the header is read, and header and block both write straight into it, so a later
// entry replaces an earlier value.
FeaturePtr GuiParser::readTriple(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute();
  requireThreeComponents(ikeyword);
  std::unique_ptr<KdDataTripleFeature_t> feature =
      request.type == FeatureType::kPoint ? std::make_unique<KdDataPointFeature_t>("", ikeyword)
                                          : std::make_unique<KdDataTripleFeature_t>("", ikeyword);
  feature->component_titles = descriptor_.getTitle(ikeyword);
  // The three optional arguments have a fixed order. When one is left out no comma follows, so the
  // later tests fail as well; a vector type in the header thus needs a title and a dimension
  // before it.
  if (in_.accept(',')) feature->title = in_.readQuotedString();
  if (in_.accept(',')) feature->dimension = in_.readDimension();
  if (in_.accept(',')) feature->vector_type = readVectorType();
  in_.expect(')');

  // TITLE(attribute) is the title of the components; TITLE and TITLE(NO_FIELD) that of the whole.
  const auto read_title = [&] {
    bool of_components = false;
    if (in_.accept('(')) {
      const std::string field = in_.readWord();
      of_components = field != "NO_FIELD";
      // An attribute named here must be the triple's own; `TITLE(other)` is an error even if
      // `other` is declared.
      if (of_components && descriptor_.getIKeyword(field) != ikeyword) {
        in_.fail(KernelError::kUnknownName, field);
      }
      in_.expect(')');
    }
    (of_components ? feature->component_titles : feature->title) = readAssignedText();
  };
  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "TITLE") {
      read_title();
    } else if (key == "DIMENSION") {
      feature->dimension = readAssignedDimension();
    } else if (key == "TYPE") {
      in_.expect('=');
      feature->vector_type = readVectorType();
    } else {
      return false;
    }
    return true;
  });
  settings.applyTo(*feature);
  return feature;
}

// Only the last dimension has to be a static 3. Sizes `[3]` and `[n][3]` pass, while `[3][n]`
// fails as dynamic and `[4]` as a wrong size, as does an attribute without dimensions. Emptiness
// is tested before each `back()`, which is undefined on an empty vector.
void GuiParser::requireThreeComponents(int ikeyword) const {
  const std::vector<KdArrayDimension>& dimensions = descriptor_.getArrayDimensions(ikeyword);
  if (dimensions.size() > 2) in_.fail(KernelError::kTripleOfTooManyDimensions);
  if (!dimensions.empty() && !dimensions.back().is_static)
    in_.fail(KernelError::kTripleOfDynamicSize);
  if (dimensions.empty() || dimensions.back().value != 3) in_.fail(KernelError::kTripleOfWrongSize);
}

VectorType GuiParser::readVectorType() {
  const std::string word = in_.readWord();
  for (const auto& [name, type] : kVectorTypes) {
    if (name == word) return type;
  }
  in_.fail(KernelError::kUnknownVectorType, word);
}

// Serves FILE and DIR, which share syntax and checks and differ in the class built at the end.
FeaturePtr GuiParser::readPath(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute();
  requireUnique(ikeyword, request.place);
  if (descriptor_.getValueType(ikeyword) != ValueType::kString)
    failOn(KernelError::kNotText, ikeyword);
  std::string title = readTitleAndClose(ikeyword);
  const DisplaySettings settings = readSettingsBlock();
  if (request.type == FeatureType::kDir) {
    return registered(std::make_unique<KdDataDirFeature_t>(std::move(title), ikeyword), settings);
  }
  return registered(std::make_unique<KdDataFileFeature_t>(std::move(title), ikeyword), settings);
}

FeaturePtr GuiParser::readFlag(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
  const ValueType type = descriptor_.getValueType(ikeyword);
  if (type != ValueType::kInt && type != ValueType::kBool) failOn(KernelError::kNotAFlag, ikeyword);
  requireUnique(ikeyword, request.place);
  // The title from the header, or else the attribute's, is stored first, because `readTitleBlock`
  // writes a TITLE entry over it in place.
  auto feature = std::make_unique<KdDataFlagFeature_t>(readTitleAndClose(ikeyword), ikeyword);
  const DisplaySettings settings = readTitleBlock(feature->title);
  return registered(std::move(feature), settings);
}

// The header names no attribute, so the feature is tied to the one called UNIT. The title may be
// missing, and a ';' must follow at once: no block is read.
FeaturePtr GuiParser::readUnit(Request) {
  in_.expect('(');
  std::string title = in_.peek() == ')' ? std::string() : in_.readQuotedString();
  in_.expect(')');
  in_.expect(';');
  return std::make_unique<KdDataUnitFeature_t>(std::move(title), descriptor_.getIKeyword("UNIT"));
}

FeaturePtr GuiParser::readAssign(Request) {
  in_.expect('(');
  const int ikeyword = readAttribute();
  in_.expect(',');
  // This also takes the header's closing parenthesis, so the settings block can be read right
  // after it.
  AssignText text = ReadAssignText(in_);
  const DisplaySettings settings = readSettingsBlock();

  auto feature = std::make_unique<KdDataAssignFeature_t>(descriptor_.getTitle(ikeyword), ikeyword);
  // The assignment is built from the expression with its quotes still in place. They are erased
  // only from the text that the feature keeps, so this call must come before the move below.
  feature->assignment = buildAssignment(in_, ikeyword, text.expression);
  // A header without a flag leaves the word empty, which counts as false.
  feature->flag = text.flag == "TRUE";
  feature->text = std::move(text.expression);
  std::erase(feature->text, '"');
  return registered(std::move(feature), settings);
}

}  // namespace quarion
