#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "sdi/dyna/record_data.hpp"
#include "sdi/mesh_runs.hpp"
#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

int32_t BlankAsZero(int32_t code) { return code == kDynaUnsetInteger ? 0 : code; }

class DynaNodeData final : public SDINodeData, public RunSource<NodeFields> {
 public:
  explicit DynaNodeData(SDIModelViewDynakey& view)
      : SDINodeData(view), mesh_(view.model().mesh), nodes_(view.model().mesh.nodes) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view,
                                           const Filter*) const override {
    return SelectRecords<DynaNODE>(type, nodes_.InOrder(DynaNODE::kOrder));
  }
  HandleRead FindById(EntityType type, uint32_t id) const override {
    const DynaNODE* node = nodes_.Find(id);
    return {node ? type : 0, node};
  }
  HandleRead CreateNode(EntityType type, uint32_t id, const Triple& position) override {
    DynaNODE& node = nodes_.AddIn(view().GetCurrentIncludeId());
    node = {.id = id};
    mesh_.OwnPositionAt(nodes_.size() - 1) = position.ToArray();
    return {type, &node};
  }

  NodeFields GetFields(HandleRead handle) const override {
    const DynaNODE& node = *handle.As<DynaNODE>();
    const std::optional<size_t> place = nodes_.IndexOf(&node);
    if (!place) return {node.id, 0, {}};
    return {node.id, nodes_.IncludeAt(*place), mesh_.PositionAt(*place)};
  }
  void ForEachRun(EntityType type,
                  const std::function<void(const NodeRun&)>& visit) const override {
    // Filled by place: a run is at most a block of the pool.
    std::vector<InRun<NodeFields>> run(MeshPool<DynaNODE>::kBlockSize);
    // Each run of the order lies in one block: the pool's includes give it stretches of one.
    nodes_.InOrder(DynaNODE::kOrder).ForEachRunAt([&](size_t first, std::span<const DynaNODE> records) {
      nodes_.ForEachRunIn(first, first + records.size(), [&](size_t place, auto stretch,
                                                             uint32_t include) {
        size_t count = 0;
        if (const QuarionNODE* positions = mesh_.PositionsAt(place, stretch.size())) {
          for (const DynaNODE& node : stretch) {
            run[count] = {{type, &node}, {node.id, include, positions[count].position.ToArray()}};
            ++count;
          }
        } else {
          for (const DynaNODE& node : stretch) {
            run[count] = {{type, &node}, {node.id, include, mesh_.PositionAt(place + count)}};
            ++count;
          }
        }
        visit({.include_id = include, .entities = {run.data(), count}});
      });
    });
  }
  // Walks ask for these of every node, so they skip the position.
  uint32_t GetId(HandleRead handle) const override { return handle.As<DynaNODE>()->id; }
  uint32_t GetIncludeId(HandleRead handle) const override {
    return nodes_.IncludeOf(*handle.As<DynaNODE>());
  }
  uint32_t GetLine(HandleRead handle) const override {
    return nodes_.LineOf(*handle.As<DynaNODE>());
  }
  uint64_t GetRecordOrder(HandleRead handle) const override {
    const std::optional<size_t> place = nodes_.IndexOf(handle.As<DynaNODE>());
    return place ? *place + 1 : 0;
  }
  const std::string& GetKeyword(HandleRead handle) const override {
    static const std::string kRigidSurfaceNode = "*NODE_RIGID_SURFACE";
    const DynaNodeCodes* codes = mesh_.CodesOf(*handle.As<DynaNODE>());
    return codes && codes->is_rigid_surface ? kRigidSurfaceNode : SDINodeData::GetKeyword(handle);
  }
  NodeConstraints GetConstraints(HandleRead handle) const override {
    const DynaNodeCodes* codes = mesh_.CodesOf(*handle.As<DynaNODE>(), codes_cursor_);
    if (!codes || codes->is_rigid_surface) return {};
    return {BlankAsZero(codes->translational_constraint),
            BlankAsZero(codes->rotational_constraint)};
  }
  bool HasConstraints() const override {
    return std::ranges::any_of(mesh_.node_codes,
                               [](const DynaNodeCodes& codes) { return !codes.is_rigid_surface; });
  }
  bool SetId(HandleRead node, uint32_t id) override {
    // A position handed over is found by the id, which is about to change.
    if (const std::optional<size_t> place = nodes_.IndexOf(node.As<DynaNODE>()))
      mesh_.KeepPositionAt(*place);
    nodes_.SetId(*node.As<DynaNODE>(), id);
    return true;
  }
  bool SetPosition(HandleRead node, const Triple& position) override {
    const std::optional<size_t> place = nodes_.IndexOf(node.As<DynaNODE>());
    if (!place) return false;
    mesh_.OwnPositionAt(*place) = position.ToArray();
    return true;
  }
  void HandOverPositions(std::span<const HandleRead> kept,
                         std::function<Triple(uint32_t id)> position_of) override {
    std::vector<size_t> places;
    places.reserve(kept.size());
    for (const HandleRead node : kept) {
      if (const std::optional<size_t> place = nodes_.IndexOf(node.As<DynaNODE>()))
        places.push_back(*place);
    }
    mesh_.HandOverPositions(places, [position_of = std::move(position_of)](uint32_t id) {
      return position_of(id).ToArray();
    });
  }
  bool HandOverNodes(HandedOverNodes& nodes,
                     std::function<Triple(uint32_t id)> position_of) override {
    if (!IdsRise()) return false;
    const bool handed_over = mesh_.HandOverPositionRecords(
        nodes.records,
        [position_of = std::move(position_of)](uint32_t id) { return position_of(id).ToArray(); });
    if (!handed_over) return false;
    nodes.for_each_stretch = [&nodes = nodes_](const HandedOverNodes::StretchVisit& visit) {
      std::array<uint32_t, MeshPool<DynaNODE>::kBlockSize> ids;
      nodes.ForEachRunIn(0, nodes.size(),
                         [&](size_t first, std::span<const DynaNODE> stretch, uint32_t include) {
                           for (size_t i = 0; i < stretch.size(); ++i) ids[i] = stretch[i].id;
                           visit(first, {ids.data(), stretch.size()}, include);
                         });
    };
    return true;
  }
  void TakePositionsBack() override { mesh_.TakePositionsBack(); }
  void KeepPosition(HandleRead node) override {
    if (const std::optional<size_t> place = nodes_.IndexOf(node.As<DynaNODE>()))
      mesh_.KeepPositionAt(*place);
  }

 private:
  /// Whether the ids rise from place to place, whatever the includes: the nodes are then served in
  /// the order of their places, and none has id 0 or repeats one.
  bool IdsRise() const {
    if (nodes_.KeysRise()) return true;
    uint32_t last = 0;
    bool rise = true;
    nodes_.ForEachRun(0, nodes_.size(), [&](std::span<const DynaNODE> run) {
      for (const DynaNODE& node : run) {
        rise &= node.id > last;
        last = node.id;
      }
    });
    return rise;
  }

  DynaMesh& mesh_;
  /// A walk asks for the codes of node after node.
  mutable DynaMesh::CodesCursor codes_cursor_;
  MeshPool<DynaNODE>& nodes_;
};

/// Composite shells have no entity type.
constexpr std::pair<EntityType, DynaElementCode> kElementTypes[] = {
    {dyna_element::kDiscrete, DynaElementCode::kDiscrete},
    {dyna_element::kBeam, DynaElementCode::kBeam},
    {dyna_element::kSeatbelt, DynaElementCode::kSeatbelt},
    {dyna_element::kShell, DynaElementCode::kShell},
    {dyna_element::kSolid, DynaElementCode::kSolid},
    {dyna_element::kThickShell, DynaElementCode::kThickShell},
    {dyna_element::kPlotel, DynaElementCode::kPlotel},
    {dyna_element::kSph, DynaElementCode::kSph},
};

/// A shell has its mid-side nodes up to the last one given: one behind a blank field is served
/// too, with the blanks before it as 0, so that nothing the card gives is lost unseen. A particle
/// is its own node.
std::span<const uint32_t> ServedNodeIds(const DynaMesh& mesh, const GeneralElement& element) {
  if (element.code == DynaElementCode::kSph) return {};
  const std::span<const uint32_t> ids = mesh.NodeIdsOf(element);
  if (element.code != DynaElementCode::kShell || ids.size() == 4) return ids;
  size_t count = ids.size();
  while (count > 4 && ids[count - 1] == 0) --count;
  return ids.first(count);
}

/// The same, for an element whose class is known: most shells hold their nodes in their record.
template <class Element>
std::span<const uint32_t> ServedNodeIdsOf(const DynaMesh& mesh, const Element& element) {
  if constexpr (std::is_same_v<Element, ElemShell>) {
    if (!element.Has(ElemShell::kCards)) [[likely]] return element.nodes;
  }
  return ServedNodeIds(mesh, element);
}

/// The bit of an element class's options that no keyword gives.
template <class Element>
constexpr uint16_t kNoKeywordOption = std::is_same_v<Element, ElemShell> ? ElemShell::kCards : 0;

/// The keyword that an element class's options stand for: its base and the word of each option
/// set, in the order of `words`, which is that of LS-DYNA's keyword lines. Every name is made at
/// construction, so that a name lives as long as the table.
class KeywordOfOptions {
 public:
  struct Word {
    uint16_t bit;
    std::string_view word;
  };
  KeywordOfOptions(std::string_view base, std::initializer_list<Word> words)
      : words_(words), names_(size_t{1} << words_.size()) {
    for (size_t set = 0; set < names_.size(); ++set) {
      names_[set] = base;
      for (size_t at = 0; at < words_.size(); ++at)
        if ((set >> at & 1) != 0) names_[set] += words_[at].word;
    }
  }
  /// Bits outside the table's words are no option of a keyword, and are left out of the name.
  const std::string& Of(uint16_t options) const {
    size_t set = 0;
    for (size_t at = 0; at < words_.size(); ++at)
      if ((options & words_[at].bit) != 0) set |= size_t{1} << at;
    return names_[set];
  }

 private:
  std::vector<Word> words_;
  std::vector<std::string> names_;
};

/// The record's ElemBeam::spelling, for the classes that keep one; else 0.
template <class Element>
uint16_t SpellingOf(const Element& element) {
  if constexpr (requires { element.spelling; }) {
    return element.spelling;
  } else {
    return 0;
  }
}

template <class Element>
const Element* As(const GeneralElement& element) {
  return element.code == Element::kCode ? static_cast<const Element*>(&element) : nullptr;
}
template <class Element>
Element* As(GeneralElement& element) {
  return element.code == Element::kCode ? static_cast<Element*>(&element) : nullptr;
}

uint16_t SpellingOfAny(const GeneralElement& element) {
  if (const ElemBeam* beam = As<ElemBeam>(element)) return beam->spelling;
  if (const ElemSolid* solid = As<ElemSolid>(element)) return solid->spelling;
  return 0;
}

class SDIElementDataDynakey final : public SDIElementData, public RunSource<ElementFields> {
 public:
  explicit SDIElementDataDynakey(SDIModelViewDynakey& view)
      : SDIElementData(view),
        mesh_(view.model().mesh),
        orientation_type_(view.GetEntityType("*DEFINE_SD_ORIENTATION")),
        retractor_type_(view.GetEntityType("*ELEMENT_SEATBELT_RETRACTOR")) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view,
                                           const Filter*) const override {
    std::unique_ptr<SDISelectionData> selection;
    WithPool(type, [&]<class Element>(MeshPool<Element>& pool) {
      const RecordOrder order =
          Element::kOrder == RecordOrder::kCreation ? RecordOrder::kById : Element::kOrder;
      selection = SelectRecords<GeneralElement>(
          type, pool.InOrder(order), [](const Element& element) { return element.id != 0; });
    });
    return selection;
  }
  HandleRead FindById(EntityType type, uint32_t id) const override {
    const GeneralElement* element = nullptr;
    WithPool(type, [&](auto& pool) { element = pool.Find(id); });
    return {element ? type : 0, element};
  }
  HandleRead CreateElement(EntityType type, uint32_t id, uint32_t part_id,
                           std::span<const uint32_t> node_ids) override {
    GeneralElement* element = nullptr;
    WithPool(type, [&](auto& pool) { element = &pool.AddIn(view().GetCurrentIncludeId()); });
    if (!element) return {};
    element->id = id;
    element->part_id = part_id;
    SetNodeIds({type, element}, node_ids);
    return {type, element};
  }

  EntityType GetElementType(const void* record) const override {
    for (const auto& [type, code] : kElementTypes) {
      if (record && static_cast<const GeneralElement*>(record)->code == code) return type;
    }
    return 0;
  }
  const std::string& GetKeyword(HandleRead handle) const override {
    // Most elements have no option. A shell's kCards and its node counts are no option of a
    // keyword.
    const GeneralElement& element = Of(handle);
    if (const uint16_t spelling = SpellingOfAny(element))
      return mesh_.element_keywords[spelling - 1];
    if (element.options == 0) return SDIElementData::GetKeyword(handle);
    // LS-DYNA takes the two options of a composite thick shell in either order.
    static const std::string kBetaCompositeThickShell = "*ELEMENT_TSHELL_BETA_COMPOSITE";
    static const std::string kCompositeBetaThickShell = "*ELEMENT_TSHELL_COMPOSITE_BETA";
    static const KeywordOfOptions kBeams("*ELEMENT_BEAM", {{ElemBeam::kThickness, "_THICKNESS"},
                                                           {ElemBeam::kScalar, "_SCALAR"},
                                                           {ElemBeam::kScalr, "_SCALR"},
                                                           {ElemBeam::kSection, "_SECTION"},
                                                           {ElemBeam::kPid, "_PID"},
                                                           {ElemBeam::kOrientation, "_ORIENTATION"},
                                                           {ElemBeam::kOffset, "_OFFSET"},
                                                           {ElemBeam::kWarpage, "_WARPAGE"}});
    static const KeywordOfOptions kShells("*ELEMENT_SHELL",
                                          {{ElemShell::kThickness, "_THICKNESS"},
                                           {ElemShell::kBeta, "_BETA"},
                                           {ElemShell::kMcid, "_MCID"},
                                           {ElemShell::kOffset, "_OFFSET"},
                                           {ElemShell::kShl4ToShl8, "_SHL4_TO_SHL8"},
                                           {ElemShell::kDof, "_DOF"}});
    // A solid has one of the forms of more nodes at most, before its other options, as in
    // _TET4TOTET10_ORTHO_FORMAT2; _T4TOT10 spells _TET4TOTET10 short.
    static const KeywordOfOptions kSolids("*ELEMENT_SOLID",
                                          {{ElemSolid::kH20, "_H20"},
                                           {ElemSolid::kH8ToH20, "_H8TOH20"},
                                           {ElemSolid::kH8ToH27, "_H8TOH27"},
                                           {ElemSolid::kH8ToH64, "_H8TOH64"},
                                           {ElemSolid::kT4ToT10, "_T4TOT10"},
                                           {ElemSolid::kTet4ToTet10, "_TET4TOTET10"},
                                           {ElemSolid::kOrtho, "_ORTHO"},
                                           {ElemSolid::kFormat2, "_FORMAT2"}});
    static const KeywordOfOptions kThickShells(
        "*ELEMENT_TSHELL", {{ElemTShell::kBeta, "_BETA"}, {ElemTShell::kComposite, "_COMPOSITE"}});
    static const KeywordOfOptions kSprings("*ELEMENT_DISCRETE", {{ElemDisc::kLco, "_LCO"}});
    static const KeywordOfOptions kParticles("*ELEMENT_SPH", {{ElemSPH::kVolume, "_VOLUME"}});
    if (As<ElemBeam>(element)) return kBeams.Of(element.options);
    if (As<ElemShell>(element)) return kShells.Of(element.options);
    if (As<ElemSolid>(element)) {
      const uint16_t options = element.Has(ElemSolid::kT4ToT10)
                                   ? element.options & ~ElemSolid::kTet4ToTet10
                                   : element.options;
      return kSolids.Of(options);
    }
    if (As<ElemTShell>(element)) {
      if (element.Has(ElemTShell::kComposite) && element.Has(ElemTShell::kBeta))
        return element.Has(ElemTShell::kBetaFirst) ? kBetaCompositeThickShell
                                                   : kCompositeBetaThickShell;
      return kThickShells.Of(element.options);
    }
    if (As<ElemDisc>(element)) return kSprings.Of(element.options);
    if (As<ElemSPH>(element)) return kParticles.Of(element.options);
    return SDIElementData::GetKeyword(handle);
  }
  ElementFields GetFields(HandleRead handle) const override {
    const GeneralElement& element = Of(handle);
    return {element.id, element.part_id, mesh_.IncludeOf(element), ServedNodeIds(mesh_, element)};
  }
  /// Runs end where the include or the options change, which is where the keyword may.
  void ForEachRun(EntityType type,
                  const std::function<void(const ElementRun&)>& visit) const override {
    // Filled by place: a run is at most a block of the pool.
    std::vector<InRun<ElementFields>> run;
    size_t count = 0;
    const auto flush = [&] {
      if (count == 0) return;
      visit({.include_id = run.front().fields.include_id,
             .keyword = &GetKeyword(run.front().handle),
             .entities = {run.data(), count}});
      count = 0;
    };
    WithPool(type, [&]<class Element>(MeshPool<Element>& pool) {
      run.resize(MeshPool<Element>::kBlockSize);
      // The order of Select, whose walk leaves out deleted elements.
      const RecordOrder order =
          Element::kOrder == RecordOrder::kCreation ? RecordOrder::kById : Element::kOrder;
      uint32_t options = 0;
      uint32_t run_include = 0;
      pool.InOrder(order).ForEachRunAt([&](size_t first, std::span<const Element> records) {
        // The pool keeps the include by stretches of records, which split the span.
        const auto add = [&](size_t, std::span<const Element> stretch, uint32_t include_id) {
          for (const Element& element : stretch) {
            if (element.id == 0) continue;
            // Whether a shell's further cards lie in the mesh is no option of its keyword.
            const uint32_t keyword_options = (element.options & ~kNoKeywordOption<Element>) |
                                             uint32_t{SpellingOf(element)} << 16;
            if (count != 0 && (include_id != run_include || keyword_options != options)) flush();
            options = keyword_options;
            run_include = include_id;
            run[count++] = {
                {type, static_cast<const GeneralElement*>(&element)},
                {element.id, element.part_id, include_id, ServedNodeIdsOf(mesh_, element)}};
          }
        };
        pool.ForEachRunIn(first, first + records.size(), add);
        flush();
      });
    });
  }
  // Walks ask for these of every element, so they skip the node ids.
  uint32_t GetId(HandleRead handle) const override { return Of(handle).id; }
  uint32_t GetIncludeId(HandleRead handle) const override { return mesh_.IncludeOf(Of(handle)); }
  uint32_t GetLine(HandleRead handle) const override {
    return VisitDynaElement(Of(handle), [&]<class Element>(const Element& element) {
      return mesh_.elements<Element>().LineOf(element);
    });
  }
  /// A field of a card behind the element's first stands on that card's line; one of the first
  /// card, or of no card that the element's form gives, at the element's line (0 here).
  uint32_t GetFieldLine(HandleRead handle, std::string_view attribute) const override {
    const GeneralElement& element = Of(handle);
    const uint32_t line = GetLine(handle);
    if (line == 0) return 0;
    // The fields of the layers, which a message names together ("MIDi, THICKi, Bi"), at the
    // first layer card.
    if (attribute.starts_with("MIDi")) {
      for (const MeshCard layers : {MeshCard::kLayers, MeshCard::kLayersWithPlies}) {
        if (const uint32_t offset = mesh_.element_card_lines.OffsetOf(element, layers, 1))
          return line + offset;
      }
      return 0;
    }
    for (size_t card = 0; card <= static_cast<size_t>(MeshCard::kSolidExtraNodes); ++card) {
      const auto kind = static_cast<MeshCard>(card);
      const std::span<const MeshCardField> fields = CardLayout(kind);
      if (std::ranges::none_of(fields, [&](const MeshCardField& field) {
            return field.row == 0 && field.label == attribute;
          })) {
        continue;
      }
      if (const uint32_t offset = mesh_.element_card_lines.OffsetOf(element, kind))
        return line + offset;
    }
    return 0;
  }
  uint64_t GetRecordOrder(HandleRead handle) const override {
    return VisitDynaElement(Of(handle), [&]<class Element>(const Element& element) -> uint64_t {
      const std::optional<size_t> place = mesh_.elements<Element>().IndexOf(&element);
      return place ? *place + 1 : 0;
    });
  }
  /// The mean of the thicknesses that are given.
  double GetThickness(HandleRead handle) const override {
    const ElemShell* shell = As<ElemShell>(Of(handle));
    if (!shell) return 0;
    double sum = 0;
    int count = 0;
    for (const double thickness : mesh_.CardsOf(*shell).thickness) {
      if (thickness == kDynaUnsetReal) continue;
      sum += thickness;
      ++count;
    }
    return count == 0 ? 0 : sum / count;
  }
  bool GetValue(HandleRead handle, const AttributeKey& key, sdiValue& value) const override;

  bool SetId(HandleRead handle, uint32_t id) override {
    VisitDynaElement(Of(handle), [&]<class Element>(Element& element) {
      mesh_.elements<Element>().SetId(element, id);
    });
    return true;
  }
  bool SetPartId(HandleRead handle, uint32_t part_id) override {
    Of(handle).part_id = part_id;
    return true;
  }
  bool SetNodeIds(HandleRead handle, std::span<const uint32_t> node_ids) override {
    if (As<ElemSPH>(Of(handle))) return false;
    std::span<uint32_t> slots = mesh_.NodeIdsOf(Of(handle));
    // A shell given nodes past the fourth takes eight slots.
    if (ElemShell* shell = As<ElemShell>(Of(handle));
        shell && slots.size() == 4 &&
        std::any_of(node_ids.begin() + std::min<size_t>(4, node_ids.size()), node_ids.end(),
                    [](uint32_t id) { return id != 0; })) {
      slots = mesh_.OwnEightNodeIdsOf(*shell);
    }
    const auto end =
        std::copy_n(node_ids.begin(), std::min(node_ids.size(), slots.size()), slots.begin());
    std::fill(end, slots.end(), 0);
    return true;
  }

 private:
  static GeneralElement& Of(HandleRead handle) { return *handle.As<GeneralElement>(); }

  /// Does nothing for a type that LS-DYNA lacks.
  template <class Visitor>
  void WithPool(EntityType type, Visitor visit) const {
    for (const auto& [known, code] : kElementTypes) {
      if (known != type) continue;
      VisitDynaElementClass(code, [&]<class Element>(std::type_identity<Element>) {
        visit(mesh_.elements<Element>());
      });
    }
  }

  DynaMesh& mesh_;
  const EntityType orientation_type_;
  const EntityType retractor_type_;
};

/// A blank integer field reads as 0.
int GivenInteger(std::integral auto field) {
  const auto value = static_cast<int>(field);
  return value == kDynaUnsetInteger ? 0 : value;
}

/// The fields of a beam's first card and of its option cards; those of an option that the
/// keyword lacks read as 0, and its blank reals as the largest double.
bool GetBeamValue(const ElemBeam& beam, std::string_view name, sdiValue& value) {
  if (name == "VX" || name == "VY" || name == "VZ") {
    return Give(value, beam.orientation[name.back() - 'X']);
  }
  static constexpr std::string_view kReleases[] = {"RT1", "RR1", "RT2", "RR2"};
  for (std::size_t i = 0; i < std::size(kReleases); ++i) {
    if (name == kReleases[i]) return Give(value, GivenInteger(beam.releases[i]));
  }
  static constexpr std::string_view kPids[] = {"PID1", "PID2"};
  for (std::size_t i = 0; i < std::size(kPids); ++i) {
    if (name == kPids[i]) return Give(value, GivenInteger(beam.welded_parts[i]));
  }
  if (name == "STYPE") return Give(value, std::string_view(beam.section_type.data()));
  const auto real = [&](std::span<const std::string_view> names, std::span<const double> reals) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return false;
    return Give(value, reals[found - names.begin()]);
  };
  static constexpr std::string_view kParameters[] = {"PARM1", "PARM2", "PARM3", "PARM4", "PARM5"};
  static constexpr std::string_view kScalars[] = {"VOL", "INER", "CID", "DOFN1", "DOFN2"};
  // The last three values of a SCALR card, under names of their own.
  static constexpr std::string_view kScalrValues[] = {"SCALR3", "SCALR4", "SCALR5"};
  static constexpr std::string_view kDimensions[] = {"D1", "D2", "D3", "D4", "D5", "D6"};
  static constexpr std::string_view kOffsets[] = {"WX1", "WY1", "WZ1", "WX2", "WY2", "WZ2"};
  return real(kParameters, beam.thickness_parameters) || real(kScalars, beam.scalars) ||
         real(kScalrValues, beam.scalr_values) || real(kDimensions, beam.section_dimensions) ||
         real(kOffsets, beam.offsets);
}

bool SDIElementDataDynakey::GetValue(HandleRead handle, const AttributeKey& key,
                                     sdiValue& value) const {
  const GeneralElement& element = Of(handle);
  const std::string_view name = key.name;
  if (name == "PID") return Give(value, sdiValueEntity(type_code::kComponent, element.part_id));
  if (name == "N") {
    const std::span<const uint32_t> ids = ServedNodeIds(mesh_, element);
    return Give(value, sdiValueEntityList(view().types().node, {ids.begin(), ids.end()}));
  }
  if (const auto* discrete = As<ElemDisc>(element)) {
    if (name == "VID") return Give(value, sdiValueEntity(orientation_type_, discrete->vector_id));
    if (name == "S") return Give(value, discrete->scale);
    if (name == "PF") return Give(value, GivenInteger(discrete->print_flag));
    if (name == "OFFSET") return Give(value, discrete->offset);
    if (name == "LCID") return Give(value, GivenInteger(discrete->offset_curves[0]));
    if (name == "LCIDDR") return Give(value, GivenInteger(discrete->offset_curves[1]));
  } else if (const auto* beam = As<ElemBeam>(element)) {
    return GetBeamValue(*beam, name, value);
  } else if (const auto* belt = As<ElemSeat>(element)) {
    if (name == "SBRID") return Give(value, sdiValueEntity(retractor_type_, belt->retractor_id));
    if (name == "SLEN") return Give(value, belt->slack);
  } else if (const auto* shell = As<ElemShell>(element)) {
    if (name == "THIC1" || name == "THIC2" || name == "THIC3" || name == "THIC4") {
      return Give(value, mesh_.CardsOf(*shell).thickness[name.back() - '1']);
    }
    if (name == "BETA") return Give(value, mesh_.CardsOf(*shell).beta);
    if (name == "MCID") return Give(value, GivenInteger(mesh_.CardsOf(*shell).material_system_id));
    if (name == "OFFSET") return Give(value, mesh_.CardsOf(*shell).offset);
  } else if (const auto* solid = As<ElemSolid>(element)) {
    // A1 to A3 and D1 to D3.
    if (name.size() == 2 && (name[0] == 'A' || name[0] == 'D') && name[1] >= '1' &&
        name[1] <= '3') {
      return Give(value, (name[0] == 'A' ? solid->a : solid->d)[name[1] - '1']);
    }
  } else if (const auto* thick_shell = As<ElemTShell>(element)) {
    if (name == "BETA") return Give(value, thick_shell->beta);
    if (name == "layers") return Give(value, static_cast<int>(thick_shell->layers.size()));
  } else if (const auto* particle = As<ElemSPH>(element)) {
    if (name == "MASS") return Give(value, particle->mass);
    if (name == "NEND") return Give(value, GivenInteger(particle->last_node_id));
  }
  return false;
}

}  // namespace

std::unique_ptr<SDIEntityData> MakeDynaNodeData(SDIModelViewDynakey& view) {
  return std::make_unique<DynaNodeData>(view);
}

std::unique_ptr<SDIEntityData> MakeDynaElementData(SDIModelViewDynakey& view) {
  return std::make_unique<SDIElementDataDynakey>(view);
}

}  // namespace quarion::sdi
