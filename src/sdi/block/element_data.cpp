/*
 * Serves the elements of a block mesh as typed entities: it selects, finds and creates them and
 * reads and writes their fields. An entity type leads through kClasses to the code of a record
 * pool, and a visitor then runs with that pool's own record class, so that `if constexpr` picks
 * the fields the class has. A handle carries a type and the address of a record, from which the
 * mesh finds the pool and the position again. Ids, parts and includes are asked of the pool, nodes
 * of the record.
 */
#include "sdi/block/element_data.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include "sdi/block/block_types.hpp"
#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

using namespace block_element;

// One row per element type. Two types may share a code, as kBrick and kTetra4 do; their solids lie
// in one pool and are told apart by their nodes.
struct ElementClass {
  EntityType type;
  /// None for a type without records.
  std::optional<ElementCode> code;
  // The most nodes that GetFields gives for the type, which can be fewer than the record has
  // slots. With 0 no nodes are given and SetNodeIds refuses.
  size_t node_count;
};

// clang-format off
constexpr ElementClass kClasses[] = {
    {kSpring,  ElementCode::kSpring,   4},
    {kBeam,    ElementCode::kBeam,     3},
    {kTruss,   ElementCode::kTruss,    2},
    {kSh3n,    ElementCode::kSh3n,     3},
    {kShell,   ElementCode::kShell,    4},
    {kTria,    ElementCode::kTria,     3},
    {kQuad,    ElementCode::kQuad,     4},
    {kBrick,   ElementCode::kBrick,    8},
    {kTetra4,  ElementCode::kBrick,    4},
    {kTetra10, ElementCode::kTetra10, 10},
    {kShell16, ElementCode::kShell16, 16},
    {kBrick20, ElementCode::kBrick20, 20},
    {kPenta6,  std::nullopt,           0},
    {kXelem,   ElementCode::kXelem,    0},
    {kRivet,   ElementCode::kRivet,    2},
    {kSphcel,  ElementCode::kSphcel,   0},
};
// clang-format on
static_assert(std::size(kClasses) == kLastElementType - kFirstElementType + 1);
// ClassOf indexes by type, so the rows must follow the type numbers without a gap. A new type
// needs its row at the matching place.
static_assert(std::ranges::is_sorted(kClasses, {}, &ElementClass::type));

// There is no range check: the type must lie between kFirstElementType and kLastElementType. With
// kSpring, 381, in row 0, kTruss, 383, is row 2.
const ElementClass& ClassOf(EntityType type) { return kClasses[type - kFirstElementType]; }

/// Whether the attribute is the one of that name. A conversion sets a field of every element
/// by name, so the comparison is spelt out for the compiler to inline.
template <size_t Size>
bool IsName(std::string_view name, const char (&text)[Size]) {
  // Size counts the literal's closing zero: "Vx" has Size 3 and compares 2 characters. The length
  // is tested first, so memcmp never reads past the end of `name`.
  return name.size() == Size - 1 && std::memcmp(name.data(), text, Size - 1) == 0;
}

// The bitwise or is 0 only if all of the last four slots are 0. Nodes 1 2 3 4 0 0 0 0 make a
// tetrahedron; a single id in slots 4 to 7 makes it another solid.
bool IsTetrahedron(const QuarionBrick& solid) {
  return (solid.nodes[4] | solid.nodes[5] | solid.nodes[6] | solid.nodes[7]) == 0;
}

/// The real field of that name that the record holds itself; null when the element's class has
/// none. A shell's are in ShellFields.
template <class Element>
double* FindReal(Element& element, std::string_view name) {
  // Decided at compile time for each record class, so a class without these members still compiles
  // and simply gives null.
  if constexpr (requires { element.orientation; }) {
    if (IsName(name, "Vx")) return &element.orientation[0];
    if (IsName(name, "Vy")) return &element.orientation[1];
    if (IsName(name, "Vz")) return &element.orientation[2];
  } else if constexpr (requires { element.mass; }) {
    if (IsName(name, "MASS")) return &element.mass;
  }
  return nullptr;
}

/// Calls `visit(pool, shell, position)` and gives true if the record is of a shell class.
template <class Visit>
bool VisitShell(BlockMesh& mesh, HandleRead element, Visit&& visit) {
  // Both branches return a bool because the visitor is compiled for every record class and must
  // have one return type.
  return mesh.VisitElementAt(element.object, [&](auto& pool, auto& record, auto position) {
    if constexpr (kHasSideFields<std::remove_cvref_t<decltype(record)>>) {
      visit(pool, record, *position);
      return true;
    } else {
      return false;
    }
  });
}

// All three names lead to the one node_group_id of a QuarionXelem.
bool NamesNodeGroup(std::string_view name) {
  return name == "dependentnodeset" || name == "grnod_ID" || name == "grnd_ID";
}

}  // namespace

// The skew and node group types are looked up by keyword once, here, for the references that
// GetValue hands out.
SDIElementDataQuarionblk::SDIElementDataQuarionblk(ModelViewFI& view, BlockMesh& mesh)
    : SDIElementData(view),
      order_(view.record_order()),
      mesh_(mesh),
      skew_type_(view.GetEntityType("/SKEW")),
      node_group_type_(view.GetEntityType("/GRNOD")) {}

// The selection follows `type` alone; the two unnamed arguments play no part.
std::unique_ptr<SDISelectionData> SDIElementDataQuarionblk::Select(EntityType type,
                                                                   std::string_view,
                                                                   const Filter*) const {
  const std::optional<ElementCode> code = ClassOf(type).code;
  // A type without records still gets a selection object, over an empty order, so the caller need
  // not treat it apart.
  if (!code) return SelectRecords<QuarionBrick>(type, MeshPool<QuarionBrick>::Ordered());
  // Bricks and tetrahedra share a pool, which the filter divides: a solid is kept if being a
  // tetrahedron agrees with kTetra4 being asked for. Each solid thus falls to exactly one of the
  // two types, and a six-node one to kBrick. The nodes decide here, not solid_kind.
  if (code == ElementCode::kBrick) {
    return SelectRecords<QuarionElement>(
        type, mesh_.elements<QuarionBrick>().InOrder(order_),
        [type](const QuarionBrick& solid) { return IsTetrahedron(solid) == (type == kTetra4); });
  }
  // From here on a code belongs to one type, so the whole pool is selected.
  return mesh_.VisitElementPool(*code, [&]<class Record>(MeshPool<Record>&) {
    return SelectRecords<Record>(type, ElementRecordsOf<Record>(mesh_, order_));
  });
}

// The handle bears the type that was asked for. As kBrick and kTetra4 search the same pool,
// GetElementType is the one to ask what a solid is.
HandleRead SDIElementDataQuarionblk::FindById(EntityType type, uint32_t id) const {
  const std::optional<ElementCode> code = ClassOf(type).code;
  if (!code) return {};
  const void* record =
      mesh_.VisitElementPool(*code, [id](auto& pool) -> const void* { return pool.Find(id); });
  return record ? HandleRead(type, record) : HandleRead();
}

namespace {

/// Adds a record to the pool, filled as SetNodeIds would fill it, in the record's own class: a
/// conversion makes every element here.
template <class Pool>
typename Pool::value_type& AddElementRecord(Pool& pool, uint32_t id, uint32_t part_id,
                                            uint32_t include_id,
                                            std::span<const uint32_t> node_ids) {
  auto& made = pool.AddInPart(include_id, part_id, id);
  // A new record's slots are 0: only those given are copied, a few, in a loop of its own.
  const size_t count = std::min(node_ids.size(), made.nodes.size());
  // With 3 ids for 4 slots the last slot stays 0; ids beyond the last slot are dropped.
  for (size_t slot = 0; slot < count; ++slot) made.nodes[slot] = node_ids[slot];
  // The kind follows from the nodes, so this must come after the copy. GetElementType relies on
  // it.
  if constexpr (std::is_same_v<std::remove_reference_t<decltype(made)>, QuarionBrick>)
    made.SetSolidKind();
  return made;
}

}  // namespace

// The element goes into the view's current include. A kTetra4 made with four ids leaves the last
// four slots of its brick record at 0, which is how Select knows it again.
HandleRead SDIElementDataQuarionblk::CreateElement(EntityType type, uint32_t id, uint32_t part_id,
                                                   std::span<const uint32_t> node_ids) {
  const std::optional<ElementCode> code = ClassOf(type).code;
  if (!code) return {};
  const uint32_t include_id = view().GetCurrentIncludeId();
  const void* record = mesh_.VisitElementPool(*code, [&](auto& pool) -> const void* {
    return &AddElementRecord(pool, id, part_id, include_id, node_ids);
  });
  return {type, record};
}

// The pool is found once for the whole run instead of once per element. Ids 5, 9 and 7 give back a
// count of 3 and a largest id of 9, from which the view can register the run. `made` may be null
// if no handles are wanted; otherwise they are appended in the order of `elements`.
MadeInBulk SDIElementDataQuarionblk::CreateElements(EntityType type,
                                                    std::span<const NewElement> elements,
                                                    std::vector<HandleRead>* made) {
  const std::optional<ElementCode> code = ClassOf(type).code;
  if (!code) return {};
  const uint32_t include_id = view().GetCurrentIncludeId();
  uint32_t largest_id = 0;
  mesh_.VisitElementPool(*code, [&](auto& pool) {
    for (const NewElement& element : elements) {
      const auto& added =
          AddElementRecord(pool, element.id, element.part_id, include_id, element.node_ids);
      // The handle keeps the record's address while more are added, so it relies on the pool
      // leaving its records in place.
      if (made) made->push_back({type, &added});
      largest_id = std::max(largest_id, element.id);
    }
  });
  return {elements.size(), largest_id};
}

EntityType SDIElementDataQuarionblk::GetElementType(const void* record) const {
  if (!record) return 0;
  return mesh_.VisitElementAt(record, []<class Element>(const auto&, const Element& element, auto) {
    // Quads and trias are reported as kShell and kSh3n, although Select and FindById also know
    // them under types of their own.
    if constexpr (Element::kCode == ElementCode::kQuad) return kShell;
    if constexpr (Element::kCode == ElementCode::kTria) return kSh3n;
    if constexpr (Element::kCode == ElementCode::kBrick) {
      // Reads the stored kind, so whatever changes a solid's nodes has to call SetSolidKind
      // afterwards.
      if (element.solid_kind == SolidKind::kTetra4) return kTetra4;
      if (element.solid_kind == SolidKind::kPenta6) return kPenta6;
    }
    // The first row with the code wins: for a brick code that is kBrick, which stands before
    // kTetra4. Every record class needs a row, or this would read past the table.
    return std::ranges::find(kClasses, Element::kCode, &ElementClass::code)->type;
  });
}

ElementFields SDIElementDataQuarionblk::GetFields(HandleRead element) const {
  return mesh_.VisitElementAt(
      element.object, [&](const auto& pool, const auto& record, auto position) -> ElementFields {
        const std::span<const uint32_t> places = record.NodeIds();
        // The type in the handle limits the nodes: a brick record of 8 slots gives 4 when seen as
        // kTetra4, and all 8 as kBrick.
        const size_t count = std::min(places.size(), ClassOf(element.type).node_count);
        // Without a position the pool cannot be asked, so id, part and include come out as 0 while
        // the nodes are still given.
        if (!position) return {0, 0, 0, places.first(count)};
        return {pool.IdAt(*position), pool.PartAt(*position), pool.IncludeAt(*position),
                places.first(count)};
      });
}

// A result of 0 means either that the thickness is unset or that the element is no shell, for
// which the visitor is not called.
double SDIElementDataQuarionblk::GetThickness(HandleRead element) const {
  double thickness = 0;
  VisitShell(mesh_, element, [&](const auto& pool, const auto&, size_t position) {
    thickness = ZeroIfUnset(ShellFieldsAt(pool, position).thickness);
  });
  return thickness;
}

// Only the name in the key counts; its identifier, row and column are not looked at, so "node_ID"
// gives the whole list. False means that the element's class has no such field, and `value` is
// then left as it was.
bool SDIElementDataQuarionblk::GetValue(HandleRead element, const AttributeKey& key,
                                        sdiValue& value) const {
  const std::string_view name = key.name;
  if (IsName(name, "node_ID")) {
    const std::span<const uint32_t> ids = GetFields(element).node_ids;
    value = sdiValueEntityList(view().types().node, {ids.begin(), ids.end()});
    return true;
  }
  if (IsName(name, "Thick")) {
    value = GetThickness(element);
    return true;
  }
  return mesh_.VisitElementAt(
      element.object, [&]<class Record>(const auto& pool, Record& record, auto position) {
        if (IsName(name, "part_ID")) {
          value = sdiValueEntity(view().types().part, position ? pool.PartAt(*position) : 0);
        } else if (const double* real = FindReal(record, name)) {
          value = *real;
        } else if constexpr (kHasSideFields<Record>) {
          // Other names are turned away before the shell fields are fetched from the pool.
          if (!IsName(name, "PHI_Z") && name != "unitid") return false;
          const ShellFields fields = ShellFieldsAt(pool, *position);
          if (name == "unitid") {
            value = sdiValueEntity(view().types().unit, fields.unit_id);
          } else {
            value = ZeroIfUnset(fields.phi_z);
          }
        } else if constexpr (std::is_same_v<Record, QuarionSPHCEL>) {
          if (name != "Flag") return false;
          value = record.flag;
        } else if constexpr (std::is_same_v<Record, QuarionSpring>) {
          if (name != "Skew_ID") return false;
          value = sdiValueEntity(skew_type_, record.skew_id);
        } else if constexpr (std::is_same_v<Record, QuarionXelem>) {
          if (!NamesNodeGroup(name)) return false;
          value = sdiValueEntity(node_group_type_, record.node_group_id);
        } else {
          return false;
        }
        return true;
      });
}

bool SDIElementDataQuarionblk::SetId(HandleRead element, uint32_t id) {
  // Goes through the pool and not the record alone, since the pool is what gives ids by position
  // and finds records by id.
  mesh_.VisitElementAt(element.object,
                       [id](auto& pool, auto& record, auto) { pool.SetId(record, id); });
  return true;
}

bool SDIElementDataQuarionblk::SetPartId(HandleRead element, uint32_t part_id) {
  return mesh_.SetPartOf(element.object, part_id);
}

bool SDIElementDataQuarionblk::SetNodeIds(HandleRead element, std::span<const uint32_t> node_ids) {
  // Refuses the types that have no nodes in the table: kPenta6, kXelem and kSphcel.
  if (ClassOf(element.type).node_count == 0) return false;
  mesh_.VisitElementAt(element.object, [&]<class Record>(auto&, Record& record, auto) {
    const std::span<uint32_t> places = record.NodeIds();
    // Every slot is written, whatever the handle's type, so no old node survives. Four ids given
    // to an eight-node brick clear slots 4 to 7, and SetSolidKind then has to judge the solid
    // anew.
    for (size_t i = 0; i < places.size(); ++i) places[i] = i < node_ids.size() ? node_ids[i] : 0;
    if constexpr (std::is_same_v<Record, QuarionBrick>) record.SetSolidKind();
  });
  return true;
}

bool SDIElementDataQuarionblk::SetValue(HandleRead element, const AttributeKey& key,
                                        const sdiValue& value) {
  const std::string_view name = key.name;
  if (IsName(name, "part_ID")) {
    mesh_.SetPartOf(element.object, value.GetOr<sdiValueEntity>().id);
    return value.IsReference();
  }
  if (IsName(name, "node_ID")) return SetNodeIds(element, value.GetOr<sdiValueEntityList>().ids);
  return mesh_.VisitElementAt(element.object, [&]<class Record>(auto& pool, Record& record,
                                                                auto position) {
    // The number is written straight into the record, and the result tells whether the value could
    // supply one.
    if (double* real = FindReal(record, name)) return value.GetValue(*real);
    if constexpr (kHasSideFields<Record>) {
      if (!IsName(name, "Thick") && !IsName(name, "PHI_Z")) return false;
      // The fields are taken as a copy, changed and put back as a whole. Starting from the present
      // ones keeps the others: setting "Thick" leaves PHI_Z and the unit as they were.
      ShellFields fields = ShellFieldsAt(pool, *position);
      const bool is_set = value.GetValue(IsName(name, "Thick") ? fields.thickness : fields.phi_z);
      SetShellFieldsAt(pool, *position, fields);
      return is_set;
    } else if constexpr (std::is_same_v<Record, QuarionSPHCEL>) {
      return name == "Flag" && value.GetValue(record.flag);
    } else if constexpr (std::is_same_v<Record, QuarionSpring>) {
      if (name != "Skew_ID") return false;
      record.skew_id = value.GetOr<sdiValueEntity>().id;
      return true;
    } else {
      return false;
    }
  });
}

}  // namespace quarion::sdi
