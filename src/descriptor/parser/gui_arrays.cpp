// SIZE, ARRAY, ARRAY_TO_SINGLE and MATRIX.

#include <algorithm>

#include "descriptor/parser/gui_parser.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

/// Every element of a fixed array has a title, so a damaged count could take all memory.
constexpr int kMaxTitledElements = 1'000'000;

}  // namespace

// An ASSIGN registered earlier for the same attribute is not counted as a second feature, so
// ASSIGN followed by SIZE passes and the SIZE then takes over the entry in state_.features. Any
// other earlier feature goes through requireUnique.
FeaturePtr GuiParser::readSize(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute();
  // A size may be computed before it is shown.
  const KdDataFeature_t* earlier = in_.getFeature(ikeyword);
  if (earlier && earlier->type != FeatureType::kAssign) requireUnique(ikeyword, request.place);
  auto feature = std::make_unique<KdDataSizeFeature_t>(readTitleAndClose(ikeyword), ikeyword);
  const DisplaySettings settings = readTitleBlock(feature->title);
  return registeredSize(std::move(feature), settings);
}

FeaturePtr GuiParser::registeredSize(std::unique_ptr<KdDataSizeFeature_t> size,
                                     const DisplaySettings& settings) {
  // readArray looks sizes up here, apart from state_.features. The raw pointer has to be taken
  // before the move; it stays good afterwards because moving the unique_ptr does not move the
  // feature itself.
  state_.size_features[size->ikeyword] = size.get();
  return registered(std::move(size), settings);
}

// The first word decides the kind of array. The name of a size attribute gives a dynamic array,
// and a number such as the 5 in ARRAY(5, "Gap") gives a static one with five element titles. A
// dynamic array needs its SIZE or SIZE_RADIO to be read first, since the array is attached to that
// feature.
FeaturePtr GuiParser::readArray(Request) {
  in_.expect('(');
  const std::string size_word = in_.readWord();
  const int size_ikeyword = descriptor_.getIKeyword(size_word);
  KdDataSizeFeature_t* size = nullptr;
  if (size_ikeyword != 0) {
    if (descriptor_.getAttributeKind(size_ikeyword) != AttributeKind::kSize) {
      failOn(KernelError::kNotASize, size_ikeyword);
    }
    size = state_.size_features[size_ikeyword];
    if (!size) failOn(KernelError::kSizeWithoutFeature, size_ikeyword);
  } else if (!ReadLeadingInteger(size_word)) {
    in_.fail(KernelError::kUnknownName, size_word);
  }
  in_.expect(',');
  ArrayTitles titles{in_.readQuotedString(), {}, size == nullptr};
  // Elements start with the array's own title, which is how readArrayTitle later recognises those
  // that were not titled one by one.
  if (titles.is_static) titles.elements = makeElementTitles(LeadingInt(size_word), titles.title);
  in_.expect(')');

  std::vector<FeaturePtr> features;
  // TITLE lines in the block change `titles`, so the array feature can be built only after the
  // block is read.
  if (opensBlock()) features = readFeatures(kInArray, &titles);
  if (titles.is_static) {
    return filled(std::make_unique<KdDataStaticArrayFeature_t>(std::move(titles.title),
                                                               std::move(titles.elements)),
                  std::move(features));
  }
  auto array =
      std::make_unique<KdDataDynamicArrayFeature_t>(std::move(titles.title), size_ikeyword);
  // `size` cannot be null here, because a null size made the array static and returned above.
  size->addArray(*array);
  return filled(std::move(array), std::move(features));
}

// A negative count gives an empty list instead of a huge unsigned length.
std::vector<std::string> GuiParser::makeElementTitles(int count, const std::string& title) const {
  if (count > kMaxTitledElements) in_.fail(KernelError::kIndexOutOfRange, count);
  return std::vector<std::string>(std::max(count, 0), title);
}

// TITLE[1] = "Mid" sets one element, counted from 0. A plain TITLE = "Width" sets the array title
// and the elements that are empty or still carry the old title: three elements "Gap", "Mid", "Gap"
// become "Width", "Mid", "Width".
void GuiParser::readArrayTitle(ArrayTitles& titles) {
  if (titles.is_static && in_.accept('[')) {
    const int index = in_.readInt();
    if (index < 0 || index >= std::ssize(titles.elements))
      in_.fail(KernelError::kIndexOutOfRange, index);
    in_.expect(']');
    titles.elements[index] = readAssignedText();
    return;
  }
  std::string title = readAssignedText();
  for (std::string& element : titles.elements) {
    if (element.empty() || element == titles.title) element = title;
  }
  // This must follow the loop, which compares the elements with the old title.
  titles.title = std::move(title);
}

FeaturePtr GuiParser::readArrayToSingle(Request) {
  in_.expect('(');
  const int index = in_.readInt();
  in_.expect(',');
  auto array = std::make_unique<KdDataArrayToSingleFeature_t>(in_.readQuotedString(), index);
  in_.expect(')');
  std::vector<FeaturePtr> features;
  if (opensBlock()) features = readFeatures(kInArrayToSingle);
  return filled(std::move(array), std::move(features));
}

FeaturePtr GuiParser::filled(std::unique_ptr<KdDataArrayFeature_t> array,
                             std::vector<FeaturePtr> features) {
  array->sub_features = std::move(features);
  // Only the numbers in an array can be given by parameters.
  descriptor_.setFeatureDisplayFlag(array.get(), DisplayFlag::kParameterized, false,
                                    {ValueType::kString, ValueType::kObject});
  return array;
}

// Unlike an array, a matrix cannot end in ';' without a block. Attributes after the title become
// its dimensions, in the order written.
FeaturePtr GuiParser::readMatrix(Request) {
  in_.expect('(');
  const int size_ikeyword = readAttribute();
  in_.expect(',');
  auto matrix =
      std::make_unique<KdDataDynamicMatrixFeature_t>(in_.readQuotedString(), size_ikeyword);
  while (in_.accept(',')) matrix->dimension_ikeywords.push_back(readAttribute());
  in_.expect(')');

  DisplaySettings settings;
  for (in_.expect('{'); !in_.accept('}');) {
    const std::string word = in_.readWord();
    // SCALAR is the one feature word taken here; other words go to readSetting.
    if (word == "SCALAR") {
      matrix->sub_features.push_back(readFeature(word, kInArray));
    } else {
      readSetting(word, settings);
      in_.expect(';');
    }
  }
  settings.applyTo(*matrix);
  return matrix;
}

}  // namespace quarion
