#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <type_traits>

#include "reader/block/mesh/mesh_records.hpp"
#include "reader/mesh/mesh_pool.hpp"

namespace quarion {

/// The nodes and elements of a block-format model, one pool for each record class.
class BlockMesh {
  // See VisitElementAt.
  template <class Mesh, class Visitor>
  static decltype(auto) VisitAt(Mesh& mesh, const void* record, Visitor& visit) {
    using Position = std::optional<std::size_t>;
    const auto shell_class = [&]<class Shell>(std::type_identity<Shell>) {
      return mesh.template elements<Shell>().IndexOf(static_cast<const Shell*>(record));
    };
    const auto as = [&]<class Element>(std::type_identity<Element>) -> auto& {
      using Result = std::conditional_t<std::is_const_v<Mesh>, const Element, Element>;
      return *static_cast<Result*>(const_cast<void*>(record));
    };
    using std::type_identity;
    if (const Position position = shell_class(type_identity<QuarionShell>())) {
      return visit(mesh.template elements<QuarionShell>(), as(type_identity<QuarionShell>()),
                   position);
    }
    if (const Position position = shell_class(type_identity<QuarionSh3n>())) {
      return visit(mesh.template elements<QuarionSh3n>(), as(type_identity<QuarionSh3n>()),
                   position);
    }
    const ElementCode code = static_cast<const QuarionElement*>(record)->code;
    return VisitElementClass(code, [&]<class Element>(type_identity<Element>) -> decltype(auto) {
      // A record of no pool; its class holds its code, as no shell's does.
      using Held = std::conditional_t<kHoldsCode<Element>, Element, QuarionBrick>;
      auto& pool = mesh.template elements<Held>();
      auto& element = as(type_identity<Held>());
      return visit(pool, element, kHoldsCode<Element> ? pool.IndexOf(&element) : Position());
    });
  }

 public:
  MeshPool<QuarionNODE> nodes;
  MeshPool<CnodeRecord> cnodes;

  template <class Element>
  MeshPool<Element>& elements() {
    return std::get<MeshPool<Element>>(elements_);
  }
  template <class Element>
  const MeshPool<Element>& elements() const {
    return std::get<MeshPool<Element>>(elements_);
  }

  /// Calls `visit(pool, record, position)` with an element record as its own class, the pool of
  /// that class and the record's position there, none for a record that the pool does not hold. A
  /// shell holds no code: the pools of the shell classes tell whether they hold its address.
  template <class Visitor>
  decltype(auto) VisitElementAt(const void* record, Visitor&& visit) {
    return VisitAt(*this, record, visit);
  }
  template <class Visitor>
  decltype(auto) VisitElementAt(const void* record, Visitor&& visit) const {
    return VisitAt(*this, record, visit);
  }

  /// The include of an element of one of the pools; 0 for a record of none.
  std::uint32_t IncludeOf(const void* element) const {
    return VisitElementAt(element, [](const auto& pool, const auto&, auto position) {
      return position ? pool.IncludeAt(*position) : 0;
    });
  }
  /// The part of an element of one of the pools; 0 for a record of none.
  std::uint32_t PartOf(const void* element) const {
    return VisitElementAt(element, [](const auto& pool, const auto&, auto position) {
      return position ? pool.PartAt(*position) : 0;
    });
  }
  /// The include and the part of an element of one of the pools, found at once; 0 and 0 for a
  /// record of none.
  std::pair<std::uint32_t, std::uint32_t> IncludeAndPartOf(const void* element) const {
    return VisitElementAt(element, [](const auto& pool, const auto&, auto position) {
      return position ? std::pair(pool.IncludeAt(*position), pool.PartAt(*position))
                      : std::pair<std::uint32_t, std::uint32_t>();
    });
  }
  /// The id, the include and the part of an element of one of the pools, found at once; 0, 0 and
  /// 0 for a record of none.
  std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> IdIncludeAndPartOf(
      const void* element) const {
    return VisitElementAt(element, [](const auto& pool, const auto&, auto position) {
      return position ? std::tuple(pool.IdAt(*position), pool.IncludeAt(*position),
                                   pool.PartAt(*position))
                      : std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>();
    });
  }
  /// The id of an element of one of the pools; 0 for a record of none.
  std::uint32_t IdOf(const void* element) const {
    return VisitElementAt(element, [](const auto& pool, const auto&, auto position) {
      return position ? pool.IdAt(*position) : 0;
    });
  }
  /// The same, for a record given as itself.
  template <class Element>
    requires(!std::is_pointer_v<Element>)
  std::uint32_t IdOf(const Element& element) const {
    return IdOf(static_cast<const void*>(&element));
  }
  template <class Element>
    requires(!std::is_pointer_v<Element>)
  std::uint32_t PartOf(const Element& element) const {
    return PartOf(static_cast<const void*>(&element));
  }

  /// Gives an element of one of the pools another part; false for a record of none.
  bool SetPartOf(const void* element, std::uint32_t part_id) {
    return VisitElementAt(element, [part_id](auto& pool, auto&, auto position) {
      if (position) pool.SetPartAt(*position, part_id);
      return position.has_value();
    });
  }

  /// Calls `visit` with the pool of one element class.
  template <class Visitor>
  decltype(auto) VisitElementPool(ElementCode code, Visitor&& visit) {
    return VisitElementClass(code,
                             [&]<class Element>(std::type_identity<Element>) -> decltype(auto) {
                               return visit(elements<Element>());
                             });
  }

  /// Calls `visit` with each element pool, in the order of the entity types they serve.
  template <class Visitor>
  void ForEachElementPool(Visitor&& visit) {
    std::apply([&](auto&... pools) { (visit(pools), ...); }, elements_);
  }

  /// Calls `visit` with the two node pools and then with each element pool.
  template <class Visitor>
  void ForEachPool(Visitor&& visit) {
    visit(nodes);
    visit(cnodes);
    ForEachElementPool(visit);
  }

 private:
  template <class... Elements>
  using Pools = std::tuple<MeshPool<Elements>...>;

  Pools<QuarionSpring, QuarionBeam, QuarionTruss, QuarionSh3n, QuarionShell, QuarionTria,
        QuarionQuad, QuarionBrick, QuarionTetra10, QuarionShell16, QuarionBrick20, QuarionXelem,
        QuarionRivet, QuarionSPHCEL>
      elements_;
};

/// Whether a record class holds some of its fields in its pool's side table.
template <class Record>
constexpr bool kHasSideFields = requires { typename Record::SideFields; };

/// The unit, thickness and angle of the shell at this position of the pool.
template <class Shell>
ShellFields ShellFieldsAt(const MeshPool<Shell>& pool, std::size_t position) {
  const auto marks = pool.sides().MarksAt(position);
  ShellFields fields;
  fields.unit_id = marks.unit_slot == pool.sides().kUnitApart
                       ? pool.sides().UnitApartAt(position)
                       : pool.sides().UnitAt(marks.unit_slot);
  if (marks.blank_fields & Shell::kFieldsApart) {
    const ShellReals& reals = pool.sides().At(position);
    fields.thickness = reals.thickness;
    fields.phi_z = reals.phi_z;
  } else if (marks.blank_fields & Shell::kZeroAngle) {
    fields.phi_z = 0;
  }
  return fields;
}

/// The same for a shell of the pool.
template <class Shell>
ShellFields ShellFieldsOf(const MeshPool<Shell>& pool, const Shell& shell) {
  return ShellFieldsAt(pool, *pool.IndexOf(&shell));
}

/// Gives the shell at this position of the pool this unit: in its marks while the pool has few.
template <class Shell>
void SetShellUnit(MeshPool<Shell>& pool, std::size_t position, std::uint32_t unit_id) {
  auto& sides = pool.sides();
  if (const std::optional<std::uint8_t> slot = sides.SlotOf(unit_id)) {
    if (sides.MarksAt(position).unit_slot == sides.kUnitApart) sides.EraseUnitApart(position);
    sides.SetUnitSlot(position, *slot);
  } else {
    sides.SetUnitApart(position, unit_id);
    sides.SetUnitSlot(position, sides.kUnitApart);
  }
}

/// Gives the shell at this position of the pool this thickness and angle, exactly: its marks keep
/// a blank thickness with a blank angle or one of +0; other values go to its block's array of the
/// side table.
template <class Shell>
[[gnu::always_inline]] inline void SetShellReals(MeshPool<Shell>& pool, std::size_t position,
                                                 double thickness, double phi_z) {
  const auto bits = [](double real) { return std::bit_cast<std::uint64_t>(real); };
  const bool angle_is_blank = bits(phi_z) == bits(kUnsetElementReal);
  if (bits(thickness) == bits(kUnsetElementReal) && (angle_is_blank || bits(phi_z) == 0)) {
    pool.sides().SetBlankFields(position, angle_is_blank ? 0 : Shell::kZeroAngle);
    return;
  }
  pool.sides().Own(position) = {thickness, phi_z};
  pool.sides().SetBlankFields(position, Shell::kFieldsApart);
}

/// Gives the shell at this position of the pool these fields.
template <class Shell>
void SetShellFieldsAt(MeshPool<Shell>& pool, std::size_t position, const ShellFields& fields) {
  SetShellUnit(pool, position, fields.unit_id);
  SetShellReals(pool, position, fields.thickness, fields.phi_z);
}

/// The same for a shell of the pool.
template <class Shell>
void SetShellFields(MeshPool<Shell>& pool, Shell& shell, const ShellFields& fields) {
  SetShellFieldsAt(pool, *pool.IndexOf(&shell), fields);
}

/// Whether a record class keeps its unit id in its pool's UnitColumn.
template <class Record>
constexpr bool kHasUnitsApart = requires { requires Record::kUnitsApart; };

/// The unit of the node at this position of the pool.
template <class Node>
  requires kHasUnitsApart<Node>
std::uint32_t NodeUnitAt(const MeshPool<Node>& pool, std::size_t position) {
  return pool.sides().At(position);
}

/// Gives the node at this position of the pool this unit.
template <class Node>
  requires kHasUnitsApart<Node>
void SetNodeUnit(MeshPool<Node>& pool, std::size_t position, std::uint32_t unit_id) {
  pool.sides().Set(position, unit_id);
}

/// Whether a node of the mesh, from either pool, is a /CNODE.
inline bool IsCnode(const BlockMesh& mesh, const QuarionNODE& node) {
  return !mesh.cnodes.empty() && !mesh.nodes.IndexOf(&node);
}

/// The unit of a node of the mesh, from either pool.
inline std::uint32_t NodeUnitOf(const BlockMesh& mesh, const QuarionNODE& node) {
  if (const std::optional<std::size_t> position = mesh.nodes.IndexOf(&node)) {
    return NodeUnitAt(mesh.nodes, *position);
  }
  const std::optional<std::size_t> position =
      mesh.cnodes.IndexOf(static_cast<const CnodeRecord*>(&node));
  return position ? NodeUnitAt(mesh.cnodes, *position) : 0;
}

/// The id of a node of the mesh, from either pool; 0 for a record of neither.
inline std::uint32_t NodeIdOf(const BlockMesh& mesh, const QuarionNODE& node) {
  if (const std::optional<std::size_t> position = mesh.nodes.IndexOf(&node)) {
    return mesh.nodes.IdAt(*position);
  }
  return mesh.cnodes.IdOf(static_cast<const CnodeRecord&>(node));
}

/// The step that a shift adds to the ids of the records of a class.
template <class Record>
std::uint32_t IdStepOf(const IdShift& shift) {
  return std::is_base_of_v<QuarionNODE, Record> ? shift.node : shift.element;
}

/// The include of a node of the mesh, from either pool; 0 for a record of neither.
inline std::uint32_t NodeIncludeOf(const BlockMesh& mesh, const QuarionNODE& node) {
  if (const std::optional<std::size_t> position = mesh.nodes.IndexOf(&node)) {
    return mesh.nodes.IncludeAt(*position);
  }
  return mesh.cnodes.IncludeOf(static_cast<const CnodeRecord&>(node));
}

/// Adds a shift to the ids that the record at this position of the pool refers to, and to its own
/// id where the record holds it; an element's part, and an id that the pool keeps apart, its pool
/// shifts by the stretch (MeshPool::ShiftParts, MeshPool::ShiftIds).
template <class Record>
void OffsetRecordIds(MeshPool<Record>& pool, std::size_t position, const IdShift& shift) {
  pool[position].OffsetIds(shift);
  if constexpr (kHasUnitsApart<Record>) {
    if (const std::uint32_t unit_id = NodeUnitAt(pool, position); unit_id != 0) {
      SetNodeUnit(pool, position, unit_id + shift.general);
    }
  } else if constexpr (kHasSideFields<Record>) {
    std::uint32_t unit_id = ShellFieldsAt(pool, position).unit_id;
    if (unit_id != 0) {
      ShiftReference(unit_id, shift.general);
      SetShellUnit(pool, position, unit_id);
    }
  }
}

}  // namespace quarion
