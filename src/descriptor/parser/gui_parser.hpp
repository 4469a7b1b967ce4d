#pragma once

#include <optional>
#include <string>
#include <vector>

#include "descriptor/features/array_features.hpp"
#include "descriptor/features/function_features.hpp"
#include "descriptor/features/object_features.hpp"
#include "descriptor/features/value_features.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/parser/descriptor_parser.hpp"

namespace quarion {

/// Reads one GUI block into the parser's descriptor. The reader of a feature is called after the
/// feature's word, and returns after its ';' or its block.
class GuiParser {
 public:
  explicit GuiParser(KdDescriptorParser_t& parser)
      : in_(parser), descriptor_(parser.descriptor()), state_(parser.gui()) {}

  void read();

 private:
  /// Where a feature stands. The values are bits.
  enum Place { kInGui = 1, kInBranch = 2, kInArray = 4, kInArrayToSingle = 8 };

  /// What a feature word asks of its reader.
  struct Request {
    FeatureType type;
    FunctionFieldKind function_kind;
    Place place;
  };

  /// The settings that the block of nearly every feature may hold.
  struct DisplaySettings {
    void applyTo(KdDataFeature_t& feature) const;

    std::optional<bool> visible;
    std::optional<bool> editable;
    std::optional<bool> parameterized;
    std::optional<DisplayStatus> display_status;
  };

  /// The title of an array feature and those of its elements.
  struct ArrayTitles {
    std::string title;
    std::vector<std::string> elements;
    bool is_static = true;
  };

  // Lists of features (gui_parser.cpp).

  /// Reads features and labels up to the closing brace. With `titles`, TITLE entries too.
  std::vector<FeaturePtr> readFeatures(Place place, ArrayTitles* titles = nullptr);
  FeaturePtr readFeature(const std::string& word, Place place);
  FeaturePtr readIf(Request);
  FeaturePtr readSeparator(Request);

  // What the readers share (gui_entries.cpp).

  /// Reads an attribute's name; an unknown one is the error given.
  int readAttribute(KernelError unknown = KernelError::kUnknownName);
  /// Reads `[ ',' "title" ] ')'`; without a title, gives the attribute's.
  std::string readTitleAndClose(int ikeyword);
  /// Reads `'=' "text"`.
  std::string readAssignedText();
  /// Reads `'=' word`.
  std::string readAssignedWord();
  /// Reads `'=' "dimension"`.
  FeatureDimension readAssignedDimension();
  /// Reads the value of an entry that no reader knows. All but the display settings are dropped.
  void readSetting(const std::string& key, DisplaySettings& settings);
  /// Reads `';'`, or the `'{'` that opens a block, and says whether it was the latter.
  bool opensBlock();
  /// Reads `';'` or a block of nothing but settings.
  DisplaySettings readSettingsBlock();
  /// Reads `';'` or a block whose only entry besides settings is TITLE.
  DisplaySettings readTitleBlock(std::string& title);
  [[noreturn]] void failOn(KernelError error, int ikeyword) const;
  /// Only in branches may an attribute have several features.
  void requireUnique(int ikeyword, Place place) const;
  /// Applies the settings to a finished feature and records it under its attribute.
  FeaturePtr registered(FeaturePtr feature, const DisplaySettings& settings);

  /// Reads the rest of the entry that `key` begins. `read_value(key)` reads up to the ';' and says
  /// true, or leaves the entry to be read as a setting.
  template <typename ReadValue>
  void readEntry(const std::string& key, DisplaySettings& settings, ReadValue read_value) {
    if (!read_value(key)) readSetting(key, settings);
    in_.expect(';');
  }

  /// Reads `';'` or a block of entries.
  template <typename ReadValue>
  DisplaySettings readBlock(ReadValue read_value) {
    DisplaySettings settings;
    if (opensBlock()) {
      while (!in_.accept('}')) readEntry(in_.readWord(), settings, read_value);
    }
    return settings;
  }

  /// Reads what follows the word `if`: the whole chain. `read_body(is_else)` reads one branch after
  /// its opening brace and gives its value. Says whether the chain ended with an else branch.
  template <typename Value, typename ReadBody>
  bool readChain(Branches<Value>& branches, ReadBody read_body) {
    do {
      KdExpression_t condition = in_.readCondition();
      in_.expect('{');
      branches.conditional.push_back({std::move(condition), read_body(false)});
      if (!in_.acceptWord("else")) return false;
      if (in_.accept('{')) {
        branches.otherwise = read_body(true);
        return true;
      }
    } while (in_.acceptWord("if"));
    in_.fail(KernelError::kElseWithoutBranch);
  }

  /// As `readBlock`, for a block that may hold `if` chains. `read_value(key, value)` fills `own`
  /// outside the branches, and inside one the value that `begin_branch(is_else)` gave.
  template <typename Value, typename BeginBranch, typename ReadValue>
  DisplaySettings readConditionalBlock(Value& own, Branches<Value>& branches,
                                       BeginBranch begin_branch, ReadValue read_value) {
    DisplaySettings settings;
    const auto read_entry = [&](const std::string& key, Value& value) {
      readEntry(key, settings, [&](const std::string&) { return read_value(key, value); });
    };
    const auto read_body = [&](bool is_else) {
      Value value = begin_branch(is_else);
      while (!in_.accept('}')) read_entry(in_.readWord(), value);
      return value;
    };

    if (!opensBlock()) return settings;
    for (bool has_else = false; !in_.accept('}');) {
      const std::string key = in_.readWord();
      if (key != "if") {
        read_entry(key, own);
      } else if (has_else) {
        in_.fail(KernelError::kUnknownOption, key);  // No case is left for it.
      } else {
        has_else = readChain(branches, read_body);
      }
    }
    return settings;
  }

  // Plain values (gui_values.cpp).

  FeaturePtr readScalar(Request);
  FeaturePtr readTriple(Request);
  FeaturePtr readPath(Request);
  FeaturePtr readFlag(Request);
  FeaturePtr readUnit(Request);
  FeaturePtr readAssign(Request);
  void requireThreeComponents(int ikeyword) const;
  VectorType readVectorType();

  // Choices (gui_choices.cpp).

  FeaturePtr readRadio(Request);
  FeaturePtr readSizeRadio(Request);
  FeaturePtr readRadioArray(Request);
  FeaturePtr readFlagList(Request);
  bool readRadioEntry(const std::string& key, int ikeyword, std::string& title,
                      RadioChoices& choices);
  /// Reads `'(' value ',' "label"`.
  RadioButton readButton(ValueType type);
  void readOrientation(KdDataOrientationFeature_t& layout);

  // Arrays (gui_arrays.cpp).

  FeaturePtr readSize(Request);
  FeaturePtr readArray(Request);
  FeaturePtr readArrayToSingle(Request);
  FeaturePtr readMatrix(Request);
  FeaturePtr registeredSize(std::unique_ptr<KdDataSizeFeature_t> size,
                            const DisplaySettings& settings);
  std::vector<std::string> makeElementTitles(int count, const std::string& title) const;
  /// Reads what follows the word TITLE in the block of an array.
  void readArrayTitle(ArrayTitles& titles);
  FeaturePtr filled(std::unique_ptr<KdDataArrayFeature_t> array, std::vector<FeaturePtr> features);

  // References (gui_objects.cpp, gui_functions.cpp).

  FeaturePtr readData(Request);
  FeaturePtr readTool(Request);
  FeaturePtr readSupport(Request);
  FeaturePtr readAppend(Request);
  FeaturePtr readFunction(Request);
  int readObjectAttribute();
  /// Reads a SUBTYPES list; says whether some of its kinds have yet to be declared.
  bool readSubtypes(KdDataDataFeature_t& feature);
  KdQualifiedType_t toQualifiedType(const std::string& word) const;
  /// Reads what follows an item of a list of types, and says whether the list goes on.
  bool continuesTypeList();
  bool readFunctionSetting(const std::string& key, FunctionSettings& settings);
  bool readScaling(const std::string& key, FunctionAttributes& attributes,
                   FunctionSettings& settings);

  KdDescriptorParser_t& in_;
  KdDescriptor_t& descriptor_;
  KdDescriptorParser_t::GuiState& state_;
  int domain_ = kCommonDomain;
};

}  // namespace quarion
