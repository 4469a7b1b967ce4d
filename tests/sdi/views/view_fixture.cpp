#include "sdi/views/view_fixture.hpp"

#include <array>
#include <map>

#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

const test::FixtureTree::Files kFiles = {
    {"quarion2612/data_hierarchy.cfg", R"(
      HIERARCHY { KEYWORD = PART; TYPE = COMPONENT; USER_NAMES = (PART); FILE = "part.cfg"; }
      HIERARCHY { KEYWORD = FUNCT; TYPE = CURVE; USER_NAMES = (FUNCT); FILE = "curve.cfg"; }
      HIERARCHY { KEYWORD = SET; TYPE = SETS; USER_NAMES = (SET); FILE = "set.cfg"; }
      HIERARCHY { KEYWORD = PARAMETER; TYPE = PARAMETER; USER_NAMES = (PARAMETER);
                  FILE = "parameter.cfg"; }
      HIERARCHY { KEYWORD = ADMAS; TYPE = LOAD; USER_NAMES = (ADMAS); FILE = "mass.cfg"; }
      HIERARCHY { KEYWORD = MAT; TYPE = MATERIAL;
        HIERARCHY { KEYWORD = LAW1; USER_NAMES = (LAW1); FILE = "law.cfg"; } }
      HIERARCHY { KEYWORD = ADD_ONS; TYPE = SUBOBJECT;
        HIERARCHY { KEYWORD = CLAUSE; USER_NAMES = (CLAUSE); FILE = "clause.cfg"; }
        HIERARCHY { KEYWORD = MOVE; USER_NAMES = (MOVE); FILE = "move.cfg"; } })"},
    {"quarion2612/part.cfg", R"(
      ATTRIBUTES(COMMON) {
        MID = VALUE(MATERIAL, "Material");
        GROUP = VALUE(SETS, "") { SUBTYPES = (/SETS/GRNOD_IDPOOL); }
        ANY_SET = VALUE(SETS, "");
        TARGET = VALUE(MULTIOBJECT, "") { SUBTYPES = (/MAT, /SETS); } TARGET_type = VALUE(STRING, "");
        TITLE = VALUE(STRING, ""); displayname = VALUE(STRING, ""); })"},
    {"quarion2612/law.cfg", R"(
      ATTRIBUTES(COMMON) {
        MAT_E = VALUE(FLOAT, ""); FORM = VALUE(INT, ""); COUNT = VALUE(UINT, "");
        ON = VALUE(BOOL, ""); LABEL = VALUE(STRING, ""); A = VALUE(FLOAT, ""); B = VALUE(FLOAT, "");
        MODE = VALUE(INT, ""); SUBMODE = VALUE(INT, ""); CURVE = VALUE(CURVE, "");
        N = SIZE(""); XS = ARRAY[N](FLOAT, ""); NODES = ARRAY[N](NODE, ""); }
      SKEYWORDS_IDENTIFIER(COMMON) { MAT_E = 118; }
      DEFAULTS(COMMON) { FORM = 2; }
      GUI(COMMON) {
        RADIO(FORM) { ADD(1, "one"); ADD(2, "two"); }
        SCALAR(A) { if (FORM == 1) { DIMENSION = "MASS"; } else { DIMENSION = "TIME"; } }
        FUNCTION(CURVE) { X_DIMENSION = "TIME"; Y_DIMENSION = "MASS"; } }
      FORMAT(quarion2612) {
        COMMENT("#        E");
        CARD("%10lg", MAT_E);
        COMMENT("#    Yield");
        if (FORM == 2 && (LABEL == "x" || !(MODE > 5))) { CARD("%10lg", A); } else { CARD("%10lg", B); }
        COMMENT("#     MODE");
        if (MODE == 1) { CARD("%10d", SUBMODE); } })"},
    {"quarion2612/curve.cfg", R"(
      ATTRIBUTES(COMMON) { MOVE = VALUE(SUBOBJECT, ""); }
      GUI(COMMON) { SUBOBJECT(MOVE) { SUBTYPES = (/SUBOBJECT/MOVE); } })"},
    {"quarion2612/move.cfg", R"(
      ATTRIBUTES(COMMON) { SHIFT = VALUE(FLOAT, ""); SCALE = VALUE(FLOAT, ""); type = VALUE(INT, ""); }
      DEFAULTS(COMMON) { SCALE = 2.5; })"},
    {"quarion2612/mass.cfg", R"(
      ATTRIBUTES(COMMON) { type = VALUE(INT, ""); DATA = VALUE(SUBOBJECT, ""); }
      FORMAT(quarion2612) { SUBOBJECTS(DATA, /SUBOBJECT/MOVE); })"},
    {"quarion2612/set.cfg", R"(
      ATTRIBUTES(COMMON) { clausesmax = SIZE(""); clauses = ARRAY[clausesmax](SUBOBJECT, ""); }
      FORMAT(quarion2612) { SUBOBJECTS(clauses, /SUBOBJECT/CLAUSE); })"},
    {"quarion2612/clause.cfg", R"(
      ATTRIBUTES(COMMON) {
        KEY = VALUE(STRING, ""); idsmax = SIZE(""); ids = ARRAY[idsmax](MATERIAL, "Members"); })"},
    {"quarion2612/parameter.cfg", R"(
      ATTRIBUTES(COMMON) {
        value = VALUE(FLOAT, ""); idsmax = SIZE(""); ids = ARRAY[idsmax](MULTIOBJECT, "") { SUBTYPES = (/MAT); }
        datanames = ARRAY[idsmax](STRING, ""); rows = ARRAY[idsmax](UINT, ""); })"},
};

TypeMapping TestMapping() {
  TypeMapping mapping;
  mapping.groups = {{kInclude, kIncludeCategory}, {kSet, type_code::kSets}};
  const TypeRecord records[] = {
      {"/NODE", type_code::kNode},
      {"/PART", kPart},
      {"/MAT", kMaterial},
      {"/MAT/HEAT", type_code::kCard},
      {"/FUNCT", kCurve},
      {"/ADMAS", type_code::kLoad},
      {"/UNIT", type_code::kUnit},
      {"/PARAMETER", type_code::kParameter},
      {"/INCLUDE", type_code::kInclude},
      {"/BEAM", kBeam},
      {"/SHELL", kShell},
      {"/GRNOD", kNodeGroup},
      {"/SET", kSet},
      {"/MOVE_FUNCT", kMoveFunction, kCurve, "MOVE"},
  };
  for (const TypeRecord& record : records) mapping.keywords[record.keyword] = record;
  return mapping;
}

struct Element {
  static constexpr size_t kChunkSize = 100;

  EntityType type;
  uint32_t id;
  uint32_t part_id;
  uint32_t include_id = 0;
  std::array<uint32_t, 2> nodes = {};
};

class ElementData final : public SDIElementData {
 public:
  explicit ElementData(ModelViewRead& view) : SDIElementData(view) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view,
                                           const Filter*) const override {
    return SelectRecords<Element>(type, pool_.InOrder(RecordOrder::kById),
                                  [type](const Element& each) { return each.type == type; });
  }
  EntityType GetElementType(const void* record) const override {
    return static_cast<const Element*>(record)->type;
  }
  ElementFields GetFields(HandleRead handle) const override {
    const Element& element = *handle.As<Element>();
    return {element.id, element.part_id, element.include_id, element.nodes};
  }
  bool SetId(HandleRead element, uint32_t id) override {
    return pool_.SetId(*element.As<Element>(), id), true;
  }
  bool SetPartId(HandleRead element, uint32_t id) override {
    return element.As<Element>()->part_id = id, true;
  }
  bool SetValue(HandleRead element, const AttributeKey& key, const sdiValue& value) override {
    return key.name == "PART" && SetPartId(element, CoerceValueToUInt(value));
  }
  bool SetNodeIds(HandleRead, std::span<const uint32_t>) override { return false; }
  HandleRead CreateElement(EntityType type, uint32_t id, uint32_t part_id,
                           std::span<const uint32_t>) override {
    return {type, &pool_.Add(Element{type, id, part_id})};
  }

 private:
  mutable MeshPool<Element> pool_;
};

constexpr std::string_view kNested[] = {"/FUNCT"};

}  // namespace

TestView::TestView(KeywordTable& table, const CFGKernel& kernel, OrderMode mode)
    : ModelViewFI(TestMapping(), table, &kernel, mode, kNested) {
  types_ = {type_code::kNode, kPart, type_code::kInclude, type_code::kParameter, type_code::kUnit};
  SetEntityData(type_code::kElement, std::make_unique<ElementData>(*this));
}

auto TestView::MapInputKeyword(std::string_view keyword) const -> MappedKeyword {
  static const std::map<std::string_view, std::string> kKernelKeywords = {
      {"/PART", "/COMPONENT/PART"},
      {"/FUNCT", "/CURVE/FUNCT"},
      {"/SET", "/SETS/SET"},
      {"/ADMAS", "/LOAD/ADMAS"},
      {"/PARAMETER", "/PARAMETER/PARAMETER"},
      {"/MAT/LAW1", "/MAT/LAW1"}};
  const auto known = kKernelKeywords.find(keyword);
  if (known == kKernelKeywords.end()) return {};
  return {known->second, GetDescriptor(known->second)};
}

std::span<const std::string_view> TestView::GetAdditionalKeywords(uint32_t) const {
  static constexpr std::string_view kLast[] = {"/MAT/LAST"};
  return kLast;
}

ViewTest::ViewTest() : tree_(kFiles), view_(table_, tree_.Load(), OrderMode::kById) {
  view_.SetAccessObserver(this);
}

EntityEdit ViewTest::New(std::string_view keyword, uint32_t id, std::string_view name) {
  HandleEdit handle;
  EXPECT_TRUE(view_.CreateEntity(handle, keyword, name, id)) << keyword;
  return {&view_, handle};
}

NOXPreObject& ViewTest::File(std::string_view keyword, uint32_t id, uint32_t include_id) {
  NOXPreObject& instance = table_.Add(view_.GetTypeCategory(view_.GetEntityType(keyword)),
                                      CreatePreObject({}, keyword, {}, id));
  instance.SetIncludeId(include_id);
  return instance;
}

}  // namespace quarion::sdi
