// RADIO, SIZE_RADIO, RADIO_ARRAY and FLAG_LIST.

#include "descriptor/parser/gui_parser.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {

// The header is positional: a first comma brings the title and a second one the orientation, so an
// orientation cannot be given without a title. Without a title the attribute's own is used.
FeaturePtr GuiParser::readRadio(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
  if (descriptor_.getValueType(ikeyword) == ValueType::kObject)
    failOn(KernelError::kNotARadioType, ikeyword);
  requireUnique(ikeyword, request.place);
  std::string title = in_.accept(',') ? in_.readQuotedString() : descriptor_.getTitle(ikeyword);
  RadioChoices choices;
  if (in_.accept(',')) readOrientation(choices);
  in_.expect(')');

  // The display settings of a RADIO have a second block to themselves.
  readBlock([&](const std::string& key) {
    // An unknown key fails at once instead of returning false, so a display setting is not
    // accepted among the buttons.
    if (!readRadioEntry(key, ikeyword, title, choices)) in_.fail(KernelError::kUnknownName, key);
    return true;
  });
  // The second block may be left out, in which case the feature keeps its default settings.
  const DisplaySettings settings = in_.peek() == '{' ? readSettingsBlock() : DisplaySettings();
  return registered(
      std::make_unique<KdDataRadioFeature_t>(std::move(title), ikeyword, std::move(choices)),
      settings);
}

// Buttons and display settings share one block here, unlike in RADIO. Keys that readRadioEntry
// does not know are handed back to readBlock.
FeaturePtr GuiParser::readSizeRadio(Request request) {
  in_.expect('(');
  const int ikeyword = descriptor_.getIKeyword(in_.readWord());
  requireUnique(ikeyword, request.place);
  if (descriptor_.getValueType(ikeyword) == ValueType::kObject)
    failOn(KernelError::kNotARadioType, ikeyword);
  std::string title = readTitleAndClose(ikeyword);
  RadioChoices choices;
  const DisplaySettings settings = readBlock(
      [&](const std::string& key) { return readRadioEntry(key, ikeyword, title, choices); });

  // Without an ADD there is nothing to choose from, so the result is a plain size feature. Both
  // kinds go through registeredSize, so arrays can refer to either.
  if (choices.buttons.empty()) {
    return registeredSize(std::make_unique<KdDataSizeFeature_t>(std::move(title), ikeyword),
                          settings);
  }
  return registeredSize(
      std::make_unique<KdDataSizeRadioFeature_t>(std::move(title), ikeyword, std::move(choices)),
      settings);
}

// Shared by RADIO and SIZE_RADIO. It returns false before taking any input after the key, so the
// caller can still treat the key in another way. A TITLE entry overwrites the title from the
// header.
bool GuiParser::readRadioEntry(const std::string& key, int ikeyword, std::string& title,
                               RadioChoices& choices) {
  if (key == "ADD") {
    RadioButton& button =
        choices.buttons.emplace_back(readButton(descriptor_.getValueType(ikeyword)));
    // The optional third item limits the button to a domain. ADD(1, "On") gets the domain of the
    // GUI block being read.
    button.domain = in_.accept(',') ? in_.readDomain() : domain_;
    in_.expect(')');
  } else if (key == "TITLE") {
    title = readAssignedText();
  } else if (key == "ORIENTATION") {
    in_.expect('=');
    readOrientation(choices);
  } else if (key == "DO_PREFIX_VALUE") {
    // Only the word that differs from the default has an effect: FALSE here, TRUE for
    // ENUM_VALUE_FLAG below. Other words are read and ignored.
    if (readAssignedWord() == "FALSE") choices.do_prefix_value = false;
  } else if (key == "ENUM_VALUE_FLAG") {
    if (readAssignedWord() == "TRUE") choices.enum_value_flag = true;
  } else {
    return false;
  }
  return true;
}

// Reads "(value, title" and leaves the closing parenthesis to the caller, because a RADIO button
// may have a domain after its title. The value must be quoted when the attribute is a string.
RadioButton GuiParser::readButton(ValueType type) {
  RadioButton button;
  in_.expect('(');
  const std::string text = type == ValueType::kString ? in_.readQuotedString() : in_.readWord();
  if (type == ValueType::kString) button.value = text;
  if (type == ValueType::kInt) button.value = in_.toInt(text);
  if (type == ValueType::kUInt) button.value = static_cast<unsigned>(in_.toInt(text));
  if (type == ValueType::kFloat) {
    const LeadingNumber<double> number = ReadLeadingReal(text);
    if (!number) in_.fail(KernelError::kNotANumber, text);
    button.value = number.value;
  }
  in_.expect(',');
  button.title = in_.readQuotedString();
  return button;
}

FeaturePtr GuiParser::readRadioArray(Request request) {
  in_.expect('(');
  const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
  if (descriptor_.getValueType(ikeyword) != ValueType::kInt)
    failOn(KernelError::kNotARadioType, ikeyword);
  if (descriptor_.getAttributeKind(ikeyword) != AttributeKind::kStaticArray) {
    failOn(KernelError::kNotAStaticArray, ikeyword);
  }
  requireUnique(ikeyword, request.place);

  ArrayTitles titles;
  // The count may be lowered in the header but not raised. For an attribute of size 6, a count of
  // 4 gives four element titles, and 7 fails.
  int count = descriptor_.getArraySize(ikeyword);
  if (in_.accept(',')) {
    count = in_.readInt();
    if (count > descriptor_.getArraySize(ikeyword)) {
      in_.fail(KernelError::kCountBeyondArray, descriptor_.getSKeyword(ikeyword), count);
    }
    titles.title = readTitleAndClose(ikeyword);
  } else {
    in_.expect(')');
  }
  // Empty titles mark elements as not yet named, so a later plain TITLE fills them, while those
  // set by index keep their text.
  titles.elements = makeElementTitles(count, "");

  std::vector<RadioButton> buttons;
  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "TITLE") {
      readArrayTitle(titles);
    } else if (key == "ADD") {
      // The attribute was checked to hold integers, so the buttons are read as integers without
      // asking for its type again.
      buttons.push_back(readButton(ValueType::kInt));
      in_.expect(')');
    } else {
      return false;
    }
    return true;
  });
  return registered(
      std::make_unique<KdDataRadioArrayFeature_t>(std::move(titles.title), ikeyword,
                                                  std::move(buttons), std::move(titles.elements)),
      settings);
}

// One feature stands for several integer attributes, each brought in by an ADD. The header may be
// empty, as in FLAG_LIST(), and a TITLE in the block replaces the header's title.
FeaturePtr GuiParser::readFlagList(Request request) {
  auto feature = std::make_unique<KdDataFlagListFeature_t>("");
  in_.expect('(');
  if (!in_.accept(')')) {
    feature->title = in_.readQuotedString();
    if (in_.accept(',')) readOrientation(*feature);
    in_.expect(')');
  }

  const DisplaySettings settings = readBlock([&](const std::string& key) {
    if (key == "ADD") {
      in_.expect('(');
      const int ikeyword = readAttribute(KernelError::kUndeclaredAttribute);
      if (descriptor_.getValueType(ikeyword) != ValueType::kInt)
        failOn(KernelError::kNotAFlag, ikeyword);
      requireUnique(ikeyword, request.place);
      feature->entries.push_back({ikeyword, readTitleAndClose(ikeyword)});
    } else if (key == "TITLE") {
      feature->title = readAssignedText();
    } else if (key == "ORIENTATION") {
      in_.expect('=');
      readOrientation(*feature);
    } else {
      return false;
    }
    return true;
  });
  settings.applyTo(*feature);
  // registered() records a single attribute, so the list enters itself under each of its
  // attributes. A later feature for one of them, outside a branch, is then refused by
  // requireUnique.
  for (const auto& entry : feature->entries) state_.features[entry.ikeyword] = feature.get();
  return feature;
}

void GuiParser::readOrientation(KdDataOrientationFeature_t& layout) {
  const std::string word = in_.readWord();
  // `layout` is the base part of a larger object. The assignment resets the orientation and both
  // numbers but leaves the buttons or entries collected so far untouched.
  layout = {kdOrientationCode(word), 0, 0};
  if (layout.orientation == Orientation::kUnknown) in_.fail(KernelError::kUnknownOrientation, word);
  // Just the matrix orientation is followed by two numbers: "(2, 3)" stores 2 as first_number and
  // 3 as second_number. For the others both stay 0.
  if (layout.orientation != Orientation::kMatrix) return;

  in_.expect('(');
  layout.first_number = in_.readInt();
  in_.expect(',');
  layout.second_number = in_.readInt();
  in_.expect(')');
}

}  // namespace quarion
