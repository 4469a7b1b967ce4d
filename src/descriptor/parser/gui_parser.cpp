/*
 * Reads a GUI block into a tree of features and hands the top-level ones to the descriptor under
 * the block's domain. Control runs from read() to readFeatures, which takes one word at a time,
 * and on to readFeature, whose table picks the reading method; arrays and `if` come back to
 * readFeatures for their own blocks. Ownership travels upwards in the returned pointers, while
 * state_ keeps plain pointers by attribute for duplicate checks and size lookups. Input order
 * therefore matters: a size has to be read before the dynamic arrays that use it.
 */
#include "descriptor/parser/gui_parser.hpp"

#include <algorithm>
#include <utility>

#include "descriptor/features/if_feature.hpp"
#include "descriptor/parser/blocks.hpp"

namespace quarion {
namespace {

/// An array passes the mark on to what it shows.
void MarkGraphical(KdDataFeature_t& feature) {
  feature.graphical = true;
  if (feature.type == FeatureType::kDynamicArray || feature.type == FeatureType::kStaticArray) {
    // The mark goes one level down: the contents of an array inside this array are not marked
    // here.
    for (const FeaturePtr& sub_feature : feature.subFeatures()) sub_feature->graphical = true;
  }
}

}  // namespace

void readGui(KdDescriptorParser_t& parser) { GuiParser(parser).read(); }

void GuiParser::read() {
  // The domain must be known before the features are read, since radio buttons without a domain of
  // their own take this one.
  domain_ = in_.readBlockHead();
  for (FeaturePtr& feature : readFeatures(kInGui)) {
    descriptor_.addFeature(domain_, std::move(feature), /*global=*/false);
  }
  // Features of the common domain stay known to later blocks, so their attributes cannot be shown
  // again there. Those of another domain are forgotten, which lets the next block use the same
  // attributes. The size map is not cleared.
  if (domain_ != kCommonDomain) state_.features.clear();
}

// Expects the '{' to be taken already and reads up to and including the matching '}'. `titles` is
// given only for an ARRAY block; without it, TITLE is looked up as a feature word and refused.
std::vector<FeaturePtr> GuiParser::readFeatures(Place place, ArrayTitles* titles) {
  const ConfigParser::Nesting nesting(in_);
  const bool was_optional = state_.optional;
  bool graphical = false;
  std::vector<FeaturePtr> features;
  while (!in_.accept('}')) {
    const std::string word = in_.readWord();
    if (word == "graphical") {
      graphical = true;
    } else if (word == "optional" || word == "mandatory") {
      // A label holds until the next one. After "optional:" two scalars are both optional, and a
      // third one behind "mandatory:" is not.
      state_.optional = word == "optional";
      in_.expect(':');
    } else if (titles && word == "TITLE") {
      readArrayTitle(*titles);
      in_.expect(';');
    } else {
      // The reference is to the feature, not to the vector's slot, so growth of the vector cannot
      // break it. Blocks nested in the feature have put state_.optional back by now, so the next
      // line sees the label of this block.
      KdDataFeature_t& feature = *features.emplace_back(readFeature(word, place));
      feature.optional = state_.optional;
      // "graphical" marks just the next feature, so the flag is cleared as it is used.
      if (std::exchange(graphical, false)) MarkGraphical(feature);
    }
  }
  // A label in the GUI block itself holds for the later blocks too.
  if (place != kInGui) state_.optional = was_optional;
  return features;
}

// A word is accepted only where its row allows it. UNIT inside an `if` fails with the same error
// as a word that is not in the table.
FeaturePtr GuiParser::readFeature(const std::string& word, Place place) {
  struct Word {
    std::string_view text;
    // Place values joined as bits and tested with & against the current place.
    int places;
    FeaturePtr (GuiParser::*read)(Request);
    FeatureType type;
    FunctionFieldKind function_kind = {};
  };
  using enum FeatureType;
  using Kind = FunctionFieldKind;
  constexpr int kOutsideArrays = kInGui | kInBranch;
  constexpr int kAnywhere = kOutsideArrays | kInArray | kInArrayToSingle;
  static constexpr Word kWords[] = {
      {"SCALAR", kAnywhere, &GuiParser::readScalar, kScalar},
      {"DATA", kAnywhere, &GuiParser::readData, kData},
      {"SUBOBJECT", kAnywhere, &GuiParser::readData, kSubobject},
      {"RADIO", kAnywhere, &GuiParser::readRadio, kRadio},
      {"FLAG", kAnywhere, &GuiParser::readFlag, kFlag},
      {"FLAG_LIST", kAnywhere, &GuiParser::readFlagList, kFlagList},
      {"FILE", kAnywhere, &GuiParser::readPath, kFile},
      {"DIR", kAnywhere, &GuiParser::readPath, kDir},
      {"TRIPLE", kAnywhere, &GuiParser::readTriple, kTriple},
      {"POINT", kAnywhere, &GuiParser::readTriple, kPoint},
      {"TOOL", kAnywhere, &GuiParser::readTool, kSkew},
      {"SUPPORT", kAnywhere, &GuiParser::readSupport, kSupport},
      {"ASSIGN", kAnywhere, &GuiParser::readAssign, kAssign},
      {"FUNCTION", kAnywhere, &GuiParser::readFunction, kFunction, Kind::kFunction},
      {"TABLE", kAnywhere, &GuiParser::readFunction, kFunction, Kind::kTable},
      {"DEFINE_FUNCTION", kAnywhere, &GuiParser::readFunction, kFunction, Kind::kDefineFunction},
      {"FUNCTION_OR_TABLE", kAnywhere, &GuiParser::readFunction, kFunction, Kind::kFunctionOrTable},
      {"FUNCTION_OR_DEFINE_FUNCTION", kAnywhere, &GuiParser::readFunction, kFunction,
       Kind::kFunctionOrDefineFunction},
      {"if", kOutsideArrays | kInArray, &GuiParser::readIf, kIf},
      {"ARRAY", kOutsideArrays | kInArray, &GuiParser::readArray, kDynamicArray},
      {"SIZE", kOutsideArrays, &GuiParser::readSize, kSize},
      {"SIZE_RADIO", kOutsideArrays, &GuiParser::readSizeRadio, kSizeRadio},
      {"RADIO_ARRAY", kOutsideArrays, &GuiParser::readRadioArray, kRadioArray},
      {"ARRAY_TO_SINGLE", kOutsideArrays, &GuiParser::readArrayToSingle, kArrayToSingle},
      {"MATRIX", kOutsideArrays, &GuiParser::readMatrix, kMatrix},
      {"APPEND", kOutsideArrays, &GuiParser::readAppend, kAppend},
      {"SEPARATOR", kOutsideArrays, &GuiParser::readSeparator, kSeparator},
      {"UNIT", kInGui, &GuiParser::readUnit, kUnit},
  };

  const Word* found = std::ranges::find(kWords, word, &Word::text);
  if (found == std::end(kWords) || !(found->places & place)) {
    in_.fail(KernelError::kUnknownOption, word);
  }
  // The row's type and function kind go along in the request, so one method can serve several
  // words, as readPath does for FILE and DIR.
  return (this->*found->read)({found->type, found->function_kind, place});
}

FeaturePtr GuiParser::readIf(Request) {
  auto feature = std::make_unique<KdDataIfFeature_t>();
  // Each branch is read as a list of features of its own. The place kInBranch is what allows an
  // attribute to appear in more than one branch.
  readChain(feature->branches, [&](bool) { return readFeatures(kInBranch); });
  return feature;
}

// The title and the word OPEN are optional, and SEPARATOR() has an empty title until the block
// sets one. Display settings are not accepted, because each key other than TITLE fails.
FeaturePtr GuiParser::readSeparator(Request) {
  auto feature = std::make_unique<KdDataSeparatorFeature_t>("", false);
  in_.expect('(');
  if (!in_.accept(')')) {
    feature->title = in_.readQuotedString();
    feature->open = in_.accept(',') && in_.readWord() == "OPEN";
    in_.expect(')');
  }
  readBlock([&](const std::string& key) {
    feature->title = readAssignedText();
    if (key != "TITLE") in_.fail(KernelError::kUnknownName, key);
    return true;
  });
  return feature;
}

}  // namespace quarion
