#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/format/descriptor_record.hpp"
#include "descriptor/model/descriptor_types.hpp"
#include "descriptor/model/domains.hpp"
#include "descriptor/model/fwd.hpp"

namespace quarion {

/// The schema of one keyword kind of one profile: its attributes with their defaults, its file
/// formats, and its GUI features, tests, drawables and parameters. The parser fills it, the kernel
/// owns it, and everyone else only asks. Pointers and references that it hands out live as long as
/// it does, once it is filled.
///
/// Attribute queries never throw: what is unknown gives 0, kNone, "UNKNOWN" or nothing. Where a
/// mask covers several domains they are visited in ascending order, and the first answer wins.
class KdDescriptor_t {
 public:
  /// An attribute by either of its names.
  class Key {
   public:
    Key(int ikeyword) : ikeyword_(ikeyword) {}
    Key(std::string_view skeyword) : skeyword_(skeyword) {}
    Key(const std::string& skeyword) : skeyword_(skeyword) {}
    Key(const char* skeyword) : skeyword_(skeyword) {}

    int In(const KdDescriptor_t& descriptor) const {
      return skeyword_.data() ? descriptor.getIKeyword(skeyword_) : ikeyword_;
    }

   private:
    int ikeyword_ = 0;
    std::string_view skeyword_;
  };

  /// Walks the ikeywords in ascending order.
  struct KdIKeywordIterator {
    const KdDescriptor_t* descriptor;
    int ikeyword;

    int operator*() const { return ikeyword; }
    KdIKeywordIterator& operator++() {
      ikeyword = descriptor->getNextIKeyword(ikeyword);
      return *this;
    }
    bool operator==(const KdIKeywordIterator&) const = default;
  };

  using FeatureList = std::vector<const KdDataFeature_t*>;

  explicit KdDescriptor_t(int code = -1);
  ~KdDescriptor_t();

  // Header values, which the kernel takes from the data hierarchy.

  /// The keyword's user id; -1 when it has none.
  int getCode() const { return record_.code; }
  bool hasCode() const { return record_.code >= 0; }
  void setCode(int code) { record_.code = code; }
  unsigned getConfigType() const { return config_type_; }
  void setConfigType(unsigned type) { config_type_ = type; }
  unsigned getTqType() const { return tq_type_; }
  void setTqType(unsigned type) { tq_type_ = type; }
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getCardImage() const { return card_image_; }
  void setCardImage(std::string image) { card_image_ = std::move(image); }
  /// Negative when the hierarchy gives none.
  std::int16_t getIdPool() const { return id_pool_; }
  void setIdPool(std::int16_t pool) { id_pool_ = pool; }

  // Adding attributes. Throws QE_Error_t, and changes nothing, for an ikeyword below 1, a value of
  // type OBJECT, or an array without dimensions or whose kind is no array kind.

  void addValue(int domain, ValueType type, int ikeyword, std::string_view skeyword,
                std::string_view title);
  void addObject(int domain, int object_type, int ikeyword, std::string_view skeyword,
                 std::string_view title);
  void addSize(int domain, int ikeyword, std::string_view skeyword, std::string_view title);
  void addValueArray(int domain, ValueType type, int ikeyword, std::string_view skeyword,
                     std::string_view title, AttributeKind kind,
                     std::vector<KdArrayDimension> dimensions);
  void addObjectArray(int domain, int object_type, int ikeyword, std::string_view skeyword,
                      std::string_view title, AttributeKind kind,
                      std::vector<KdArrayDimension> dimensions);
  void addDomainIKeyword(int domain, int ikeyword);
  /// Stores a SUBTYPES list; does nothing for an attribute that is no object.
  void setAllowedTargets(int ikeyword, std::vector<AllowedTarget> targets);

  // Finding attributes.

  const DescriptorRecord& getDescriptorRecord() const { return record_; }
  /// Everything about one attribute at the cost of one look-up; null when there is none.
  const Attribute* findAttribute(Key key) const { return record_.Find(key.In(*this)); }
  /// In order of declaration; Attribute::slot is the index.
  std::span<const Attribute> attributes() const { return record_.attributes(); }

  int getIKeyword(std::string_view skeyword) const { return record_.IKeywordOf(skeyword); }
  const std::string& getSKeyword(int ikeyword) const { return At(ikeyword).skeyword; }
  IKeywordSet getIKeywordSet(const std::set<std::string>& skeywords) const;
  std::set<std::string> getSKeywordSet(const IKeywordSet& ikeywords) const;

  int getFirstIKeyword() const { return record_.NextIKeyword(0); }
  int getNextIKeyword(int ikeyword) const { return record_.NextIKeyword(ikeyword); }
  /// The highest ikeyword, not the number of attributes.
  int getNbIKeywords() const { return record_.highest_ikeyword(); }
  KdIKeywordIterator begin() const { return {this, getFirstIKeyword()}; }
  KdIKeywordIterator end() const { return {this, 0}; }

  /// These list domain by domain, each in order of declaration.
  IKeywordList getIKeywordsByKindAndType(int mask, AttributeKind kind, ValueType type) const;
  IKeywordList getIKeywordsByKind(int mask, AttributeKind kind) const;
  IKeywordList getIKeywordsByValueType(int mask, ValueType type) const;
  IKeywordList getIKeywordsByDomain(int mask) const;
  const IKeywordList& getDomainIKeywords(int domain) const;
  IKeywordTables getIKeywordTables(int mask) const;

  // Properties of one attribute.

  AttributeKind getAttributeKind(int ikeyword) const { return At(ikeyword).kind; }
  ValueType getValueType(int ikeyword) const { return At(ikeyword).value_type; }
  const std::string& getTitle(int ikeyword) const { return At(ikeyword).title; }
  const std::string& getSolverName(int ikeyword) const { return At(ikeyword).solver_name; }
  int getAttributeWidth(int ikeyword) const { return At(ikeyword).width; }
  int getObjectType(int ikeyword) const { return At(ikeyword).object_type; }
  /// True for references to elements, to sets, and for MULTIOBJECT.
  bool isMultiTypeObject(int ikeyword) const;
  const std::vector<AllowedTarget>& getAllowedTargets(int ikeyword) const {
    return At(ikeyword).allowed_targets;
  }
  int getNbAllowedTypes(int ikeyword) const {
    return static_cast<int>(getAllowedTargets(ikeyword).size());
  }

  // Arrays and their sizes.

  /// The first dimension of a static array, else 0.
  int getArraySize(int ikeyword) const {
    return FirstDimension(ikeyword, AttributeKind::kStaticArray);
  }
  /// The first dimension of a dynamic array, else 0.
  int getSizeIKeyword(int ikeyword) const {
    return FirstDimension(ikeyword, AttributeKind::kDynamicArray);
  }
  const std::string& getSizeSKeyword(int ikeyword) const {
    return getSKeyword(getSizeIKeyword(ikeyword));
  }
  const std::vector<KdArrayDimension>& getArrayDimensions(int ikeyword) const {
    return At(ikeyword).dimensions;
  }
  bool isMultiDimensional(int ikeyword) const { return At(ikeyword).dimensions.size() > 1; }
  /// Attribute::users has the same without a copy, in order of declaration.
  IKeywordSet getArraysOfSize(int size_ikeyword) const;
  /// The other arrays of this array's size attribute.
  IKeywordSet getArraysSharingSize(int ikeyword) const;
  bool isSizeSharedWithMain(int ikeyword) const;

  // Named sets of attributes (DEFINITIONS) and conditional groups.

  void addDefinition(int domain, std::string_view name, IKeywordSet ikeywords);
  const IKeywordSet& getDefinition(int mask, std::string_view name) const;
  bool isInDefinition(int mask, std::string_view name, int ikeyword) const;
  bool isMainAttribute(int ikeyword) const { return getMainIKeywords().contains(ikeyword); }
  const IKeywordSet& getMainIKeywords() const { return getDefinition(kCommonDomain, "MAINS"); }
  const IKeywordSet& getSupportingIKeywords() const {
    return getDefinition(kCommonDomain, "SUPPORTING");
  }

  void addConditionalGroup(int domain, KdConditionalGroup_t group);
  std::vector<const KdConditionalGroup_t*> getConditionalGroups(int mask) const;

  // Defaults. The typed setters and getters throw QE_Error_t for an attribute of another type.
  // Without a default the getters give false, zero or an empty text, and clear `*found`.

  void setBoolDefaultValue(Key key, int domain, bool value);
  void setIntDefaultValue(Key key, int domain, int value);
  void setUIntDefaultValue(Key key, int domain, unsigned value);
  void setFloatDefaultValue(Key key, int domain, double value);
  void setStringDefaultValue(Key key, int domain, std::string value);
  void setObjectDefaultValue(Key key, int domain);

  bool getBoolDefaultValue(Key key, int mask = kAllDomains, bool* found = nullptr) const;
  int getIntDefaultValue(Key key, int mask = kAllDomains, bool* found = nullptr) const;
  unsigned getUIntDefaultValue(Key key, int mask = kAllDomains, bool* found = nullptr) const;
  double getFloatDefaultValue(Key key, int mask = kAllDomains, bool* found = nullptr) const;
  const std::string& getStringDefaultValue(Key key, int mask = kAllDomains,
                                           bool* found = nullptr) const;
  /// The default of any type, or null. Never throws.
  const DefaultValue* findDefaultValue(Key key, int mask = kAllDomains) const;
  bool hasDefaultValue(Key key, int mask = kAllDomains) const {
    return findDefaultValue(key, mask) != nullptr;
  }
  /// Per domain: INT, UINT, FLOAT, STRING, BOOL, then OBJECT, each by ascending ikeyword.
  IKeywordList getIKeywordsWithDefault(int mask) const;

  // Zero meanings (ZERO_MEANINGS): the fields whose written 0 the solver reads otherwise than a
  // blank, with what it makes of it. Every other 0 of a field with a default other than 0 reads
  // as a blank in the formats that read it so.

  void setZeroMeaning(int ikeyword, std::string meaning) {
    zero_meanings_[ikeyword] = std::move(meaning);
  }
  /// Null for a field whose 0 is a blank.
  const std::string* findZeroMeaning(int ikeyword) const {
    const auto found = zero_meanings_.find(ikeyword);
    return found == zero_meanings_.end() ? nullptr : &found->second;
  }

  // Identifier values (SKEYWORDS_IDENTIFIER). 0 is none; -1 marks a local attribute.

  void setIdentifierValue(int ikeyword, int domain, int value);
  int getIdentifierValue(int mask, Key key) const;
  /// By ikeyword, those of the highest domain of the mask that has any.
  const std::map<int, int>& getIdentifierValues(int mask) const;
  int getIKeywordOfIdentifier(int mask, int value) const;
  /// Those of COMMON, indexed by ikeyword.
  std::vector<int> getIdentifierArray() const;

  // File formats, by input version code. Each query gives null when there is none.

  void addFileFormat(int version, FileFormat format);
  const FileFormat* getFileFormat(int version) const { return record_.FindFormat(version); }
  /// That of the highest version below the given one.
  const FileFormat* getPreviousFileFormat(int version) const {
    return record_.FindPreviousFormat(version);
  }
  /// That of the version, else the previous one.
  const FileFormat* getFileFormatOrPrevious(int version) const;
  const FileFormat* getKeywordFileFormatAtOrBelow(int version) const;
  const FileFormat* getBlockFileFormatAtOrBelow(int version) const;
  /// That of `*version`, else of the nearest older LS-DYNA version, else of Keyword970. Leaves the
  /// version found in `*version`.
  const FileFormat* findFileFormat(int* version) const;

  // Solver names: what the solver's manual calls the fields.

  /// Reads the names and widths of the fields off the comment lines of the version's format, and
  /// records its SUBOBJECTS cards. A format that was read before is not read again.
  void buildSolverNames(int version);
  /// An attribute keeps its first solver name; an empty name stands for the skeyword.
  void addSolverName(std::string_view name, int ikeyword, bool register_skeyword = false,
                     const ConditionList& conditions = {});
  void addSetSolverNames();
  void addDefaultSolverNames();
  void setAttributeWidth(int ikeyword, int width);
  /// An attribute keeps its first name for the second field of a pair.
  void setSecondSolverName(int ikeyword, std::string_view name);
  /// The attribute registered last for the name; empty when unknown.
  const std::string& getSKeywordOfSolverName(std::string_view name) const;
  const std::vector<SolverNameAlternative>& getSolverNameAlternatives(std::string_view name) const;
  const std::vector<SubobjectRecord>& getSubobjectRecords() const { return subobject_records_; }

  // GUI features. Lists hold each feature once, in order of addition.

  /// Takes a finished feature, and returns it. An `if` is followed in the list of all features by
  /// those of its branches.
  KdDataFeature_t* addFeature(int domain, std::unique_ptr<KdDataFeature_t> feature,
                              bool global = true);
  int getNbFeatureDomains() const;
  int getFeatureDomain(const KdDataFeature_t* feature) const;
  /// All top-level features, or only those added as not global.
  FeatureList getFeatures(int mask, bool local = false) const;
  /// Those of one type; `recursive` looks inside array features too.
  FeatureList getFeatures(int mask, FeatureType type, bool recursive) const;
  FeatureList getFeaturesOfType(FeatureType type, bool recursive) const;
  /// The first feature that edits the attribute, or null.
  const KdDataFeature_t* getFeature(int mask, int ikeyword) const;
  /// Every feature that some branch of an `if` feature shows.
  FeatureList getIfElseFeatures(int mask) const;
  IKeywordSet getIfConditionAttributes(int mask) const;
  FeatureList getIfFeaturesOf(int mask, int ikeyword) const;
  /// The scalars and functions whose dimension depends on other attributes, or on this one.
  FeatureList getConditionalFeatures() const;
  FeatureList getConditionalFeaturesOf(int ikeyword) const;
  FeatureList getConditionalFeaturesOf(int ikeyword, FeatureType type, bool recursive) const;
  IKeywordSet getConditionalFeatureAttributes() const;
  IKeywordSet getSupportIKeywords(int mask) const;
  /// Sets a display field of the feature, or of the children of an array feature, wherever the
  /// attribute has one of the value types.
  void setFeatureDisplayFlag(KdDataFeature_t* feature, DisplayFlag flag, int value,
                             const std::set<ValueType>& value_types) const;

  // Tests (CHECK), drawables and parameters. Of several with one name, the last is found.

  void addTest(int domain, std::unique_ptr<KdTest_t> test);
  std::vector<const KdTest_t*> getTests(int mask) const;

  void addDrawable(int domain, std::unique_ptr<KdDrawable_t> drawable);
  const KdDrawable_t* getDrawable(std::string_view name) const;
  std::vector<const KdDrawable_t*> getDrawables(int mask) const;
  std::vector<const KdDrawable_t*> getDrawables(int mask, Visibility visibility) const;
  std::set<std::string> getDrawableNames(int mask) const;
  std::set<std::string> getDrawableNames(int mask, Visibility visibility) const;

  void addParameter(int domain, std::unique_ptr<KdIParamDescr_t> parameter);
  const KdIParamDescr_t* getParameter(std::string_view name) const;
  std::vector<const KdIParamDescr_t*> getParameters(int mask) const;
  std::vector<const KdIParamDescr_t*> getParameters(int mask, Visibility visibility) const;
  void addParameterGroup(int domain, KdParameterGroup_t group);
  std::vector<const KdParameterGroup_t*> getParameterGroups(int mask) const;

  /// Prints attributes, identifiers, defaults, tests and features in descriptor-file syntax.
  std::ostream& display(std::ostream& out) const;

 private:
  struct SolverNames;
  struct Sections;
  template <typename T>
  using ByDomain = std::map<int, T>;

  /// The attribute, or one that holds the answers for an unknown ikeyword.
  const Attribute& At(int ikeyword) const {
    const Attribute* attribute = record_.Find(ikeyword);
    return attribute ? *attribute : NoAttribute();
  }
  static const Attribute& NoAttribute();
  int FirstDimension(int ikeyword, AttributeKind kind) const {
    const Attribute& attribute = At(ikeyword);
    return attribute.kind == kind ? attribute.dimensions.front().value : 0;
  }
  void Add(std::string_view operation, int domain, bool is_valid, Attribute&& attribute);
  void SetDefault(Key key, int domain, DefaultValue value, const char* mismatch);
  template <typename T>
  const T& GetDefault(Key key, int mask, bool* found, const char* mismatch) const;
  const Sections& sections() const;
  Sections& MutableSections();

  DescriptorRecord record_;
  ByDomain<IKeywordList> domain_ikeywords_;
  std::vector<ByDomain<DefaultValue>> defaults_;  // By slot.
  ByDomain<std::map<int, int>> identifiers_;
  ByDomain<std::map<std::string, IKeywordSet, std::less<>>> definitions_;
  ByDomain<std::vector<KdConditionalGroup_t>> conditional_groups_;
  std::vector<SubobjectRecord> subobject_records_;
  std::map<int, std::string> zero_meanings_;
  // Both are made on first use, by the sources that know their types.
  std::shared_ptr<SolverNames> solver_names_;
  std::shared_ptr<Sections> sections_;

  unsigned config_type_ = 0;
  unsigned tq_type_ = 0;
  std::int16_t id_pool_ = 0;
  std::string name_;
  std::string card_image_;
};

}  // namespace quarion
