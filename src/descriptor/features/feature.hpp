#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quarion {

class KdDescriptor_t;

/// The kinds of entry in a descriptor's GUI block.
enum class FeatureType : std::uint32_t {
  kSupport = 1,
  kScalar = 2,
  kConditionalScalar = 3,
  kSize = 4,
  kSizeRadio = 5,
  kFile = 6,
  kDir = 7,
  kSkew = 8,
  kFunction = 9,
  kConditionalFunction = 10,
  kTriple = 11,
  kPoint = 12,
  kFlag = 13,
  kFlagList = 14,
  kRadio = 15,
  kRadioArray = 16,
  kData = 17,
  kUnit = 18,
  kSubobject = 19,
  kSensor = 20,
  kAccelerometer = 21,
  kSeparator = 22,
  kDynamicArray = 24,
  kStaticArray = 25,
  kArrayToSingle = 26,
  kMatrix = 27,
  kIf = 28,
  kAppend = 29,
  /// No feature has this type; it selects a descriptor's selection roots in a query.
  kSelectionRoot = 30,
  kAssign = 31,
};

enum class DisplayStatus : std::uint32_t { kOff = 0, kOn = 1, kAlwaysOn = 2 };

/// A display setting, which remembers whether it was given or is still the default.
template <typename Value>
struct DisplaySetting {
  Value value;
  bool given = false;

  void Set(Value new_value) {
    value = new_value;
    given = true;
  }
};

/// A physical dimension: its index in the units system and the names bound to its parameters.
struct FeatureDimension {
  static constexpr int kDimensionless = 1;

  /// Takes from `outer` what a branch has left at its default.
  void InheritFrom(const FeatureDimension& outer) {
    if (index == kDimensionless) index = outer.index;
    if (arguments.empty()) arguments = outer.arguments;
  }

  int index = kDimensionless;
  std::vector<std::string> arguments;
};

class KdDataFeature_t;
using FeaturePtr = std::unique_ptr<KdDataFeature_t>;
using FeatureList = std::vector<const KdDataFeature_t*>;

/// One entry of a GUI block: how an attribute, or a group of attributes, is presented.
///
/// Features are records. The parser fills their fields, then hands them to the descriptor or to an
/// enclosing feature, which owns them and lets them out as const only. They never move.
class KdDataFeature_t {
 public:
  KdDataFeature_t(const KdDataFeature_t&) = delete;
  KdDataFeature_t& operator=(const KdDataFeature_t&) = delete;
  virtual ~KdDataFeature_t() = default;

  /// The attribute that the feature stands for; 0 when it stands for none.
  virtual int getIKeyword() const { return 0; }

  /// The attributes whose look-up leads to this very feature. Lists of attributes (FLAG_LIST,
  /// SUPPORT) and containers edit none themselves.
  virtual std::vector<int> editedIKeywords() const { return {}; }

  /// The features shown for each element of an array feature; empty for every other kind.
  virtual std::span<const FeaturePtr> subFeatures() const { return {}; }

  /// Writes the feature in descriptor-file syntax, `level` indents deep, with no final line break.
  virtual std::ostream& display(std::ostream& out, const KdDescriptor_t& descriptor,
                                int level) const;

  /// The feature as one of its classes or mixins; null when it is none.
  template <typename Kind>
  const Kind* As() const {
    return dynamic_cast<const Kind*>(this);
  }

  const FeatureType type;
  std::string title;
  bool optional = false;
  bool graphical = false;
  /// The domain bits in which the feature is locked.
  int lock_mask = 0;
  /// A further feature of the same attribute in another `if` branch. Not owned.
  const KdDataFeature_t* link = nullptr;
  DisplaySetting<bool> visible{true};
  DisplaySetting<bool> editable{true};
  DisplaySetting<bool> parameterized{true};
  DisplaySetting<DisplayStatus> display_status{DisplayStatus::kOn};

 protected:
  KdDataFeature_t(FeatureType type, std::string title) : type(type), title(std::move(title)) {}

  /// Begins the first line: the indent, then the graphical and lock marks.
  std::ostream& displayPrefix(std::ostream& out, int level) const;

  /// Begins the first line with `word(TITLE="title"`.
  std::ostream& displayTitled(std::ostream& out, int level, const char* word) const;

  /// Begins the first line with `word(TITLE="title",KEYWORD=attribute`.
  std::ostream& displayHeader(std::ostream& out, const KdDescriptor_t& descriptor, int level,
                              const char* word) const;
};

/// A feature of one attribute.
class KdDataSingleFeature_t : public KdDataFeature_t {
 public:
  int getIKeyword() const override { return ikeyword; }
  std::vector<int> editedIKeywords() const override { return {ikeyword}; }

  const int ikeyword;

 protected:
  KdDataSingleFeature_t(FeatureType type, std::string title, int ikeyword)
      : KdDataFeature_t(type, std::move(title)), ikeyword(ikeyword) {}
};

/// A feature of several attributes, each with a label. It stands for the first.
class KdDataMultiFeature_t : public KdDataFeature_t {
 public:
  struct Entry {
    int ikeyword = 0;
    std::string name;
  };

  int getIKeyword() const override { return entries.empty() ? 0 : entries.front().ikeyword; }

  std::vector<Entry> entries;

 protected:
  using KdDataFeature_t::KdDataFeature_t;

  /// Writes a line `word[i]=(attribute,"label")` for each entry.
  void displayEntries(std::ostream& out, const KdDescriptor_t& descriptor, int level,
                      const char* word) const;
};

/// Mixin of the features that have one physical dimension.
struct KdDataDimensionFeature_t {
  FeatureDimension dimension;
};

/// A rule between groups of features.
class KdDataSeparatorFeature_t final : public KdDataFeature_t {
 public:
  KdDataSeparatorFeature_t(std::string title, bool open)
      : KdDataFeature_t(FeatureType::kSeparator, std::move(title)), open(open) {}

  std::ostream& display(std::ostream&, const KdDescriptor_t&, int level) const override;

  bool open;
};

}  // namespace quarion
