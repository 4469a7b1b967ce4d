// The pieces that the headers and blocks of all GUI features are made of.

#include "descriptor/parser/gui_parser.hpp"

namespace quarion {

// `unknown` is the error to report for a name that is not an attribute, so each header can choose
// its own.
int GuiParser::readAttribute(KernelError unknown) {
  return in_.requireAttribute(in_.readWord(), unknown);
}

// Finishes a header: `, "Gap")` gives "Gap", while a bare `)` gives the title stored for the
// attribute.
std::string GuiParser::readTitleAndClose(int ikeyword) {
  std::string title = in_.accept(',') ? in_.readQuotedString() : descriptor_.getTitle(ikeyword);
  in_.expect(')');
  return title;
}

std::string GuiParser::readAssignedText() {
  in_.expect('=');
  return in_.readQuotedString();
}

std::string GuiParser::readAssignedWord() {
  in_.expect('=');
  return in_.readWord();
}

FeatureDimension GuiParser::readAssignedDimension() {
  in_.expect('=');
  return in_.readDimension();
}

// Any value other than TRUE counts as false, or as off for DISPLAY_STATUS, where ALWAYS_ON is the
// third choice.
void GuiParser::readSetting(const std::string& key, DisplaySettings& settings) {
  const std::string value = readAssignedWord();
  const bool is_true = value == "TRUE";
  if (key == "VISIBLE") settings.visible = is_true;
  if (key == "EDITABLE") settings.editable = is_true;
  if (key == "PARAMETERIZED") settings.parameterized = is_true;
  if (key == "DISPLAY_STATUS") {
    settings.display_status = is_true ? DisplayStatus::kOn : DisplayStatus::kOff;
    if (value == "ALWAYS_ON") settings.display_status = DisplayStatus::kAlwaysOn;
  }
}

// A setting that was not written has no value and leaves the feature's own one alone.
void GuiParser::DisplaySettings::applyTo(KdDataFeature_t& feature) const {
  if (visible) feature.visible.Set(*visible);
  if (editable) feature.editable.Set(*editable);
  if (parameterized) feature.parameterized.Set(*parameterized);
  if (display_status) feature.display_status.Set(*display_status);
}

// When this returns true the '{' is already taken, as readFeatures expects.
bool GuiParser::opensBlock() {
  if (in_.accept('{')) return true;
  in_.expect(';');
  return false;
}

// Refusing each key leaves just the display settings to be read.
GuiParser::DisplaySettings GuiParser::readSettingsBlock() {
  return readBlock([](const std::string&) { return false; });
}

GuiParser::DisplaySettings GuiParser::readTitleBlock(std::string& title) {
  return readBlock([&](const std::string& key) {
    if (key != "TITLE") return false;
    title = readAssignedText();
    return true;
  });
}

void GuiParser::failOn(KernelError error, int ikeyword) const {
  in_.fail(error, descriptor_.getSKeyword(ikeyword));
}

void GuiParser::requireUnique(int ikeyword, Place place) const {
  // Branches exclude one another, so the same attribute may have a feature in several of them.
  if (place != kInBranch && in_.getFeature(ikeyword)) failOn(KernelError::kSecondFeature, ikeyword);
}

// The caller keeps ownership, and the map holds a plain pointer. A later feature for the same
// attribute replaces the entry.
FeaturePtr GuiParser::registered(FeaturePtr feature, const DisplaySettings& settings) {
  settings.applyTo(*feature);
  state_.features[feature->getIKeyword()] = feature.get();
  return feature;
}

}  // namespace quarion
