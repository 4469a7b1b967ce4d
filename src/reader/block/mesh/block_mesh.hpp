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

  /// The include of an element of one of the pools; 0 for a record of none.
  std::uint32_t IncludeOf(const QuarionElement& element) const {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      return elements<Element>().IncludeOf(static_cast<const Element&>(element));
    });
  }

  /// The part of an element of one of the pools; 0 for a record of none.
  std::uint32_t PartOf(const QuarionElement& element) const {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      return elements<Element>().PartOf(static_cast<const Element&>(element));
    });
  }
  /// The include and the part of an element of one of the pools, found at once; 0 and 0 for a
  /// record of none.
  std::pair<std::uint32_t, std::uint32_t> IncludeAndPartOf(const QuarionElement& element) const {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      const MeshPool<Element>& pool = elements<Element>();
      const std::optional<std::size_t> position =
          pool.IndexOf(static_cast<const Element*>(&element));
      return position ? std::pair(pool.IncludeAt(*position), pool.PartAt(*position))
                      : std::pair<std::uint32_t, std::uint32_t>();
    });
  }
  /// The id, the include and the part of an element of one of the pools, found at once; 0, 0 and
  /// 0 for a record of none.
  std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> IdIncludeAndPartOf(
      const QuarionElement& element) const {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      const MeshPool<Element>& pool = elements<Element>();
      const std::optional<std::size_t> position =
          pool.IndexOf(static_cast<const Element*>(&element));
      return position ? std::tuple(pool.IdAt(*position), pool.IncludeAt(*position),
                                   pool.PartAt(*position))
                      : std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>();
    });
  }
  /// The id of an element of one of the pools; 0 for a record of none.
  std::uint32_t IdOf(const QuarionElement& element) const {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      return elements<Element>().IdOf(static_cast<const Element&>(element));
    });
  }
  /// Gives an element of one of the pools another part; false for a record of none.
  bool SetPartOf(const QuarionElement& element, std::uint32_t part_id) {
    return VisitElementClass(element.code, [&]<class Element>(std::type_identity<Element>) {
      MeshPool<Element>& pool = elements<Element>();
      const std::optional<std::size_t> position =
          pool.IndexOf(static_cast<const Element*>(&element));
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
  const Shell& shell = pool[position];
  ShellFields fields;
  fields.unit_id = shell.unit_slot == pool.sides().kUnitApart
                       ? pool.sides().UnitApartAt(position)
                       : pool.sides().UnitAt(shell.unit_slot);
  if (shell.blank_fields & Shell::kFieldsApart) {
    const ShellReals& reals = pool.sides().At(position);
    fields.thickness = reals.thickness;
    fields.phi_z = reals.phi_z;
  } else if (shell.blank_fields & Shell::kZeroAngle) {
    fields.phi_z = 0;
  }
  return fields;
}

/// The same for a shell of the pool.
template <class Shell>
ShellFields ShellFieldsOf(const MeshPool<Shell>& pool, const Shell& shell) {
  if (shell.unit_slot != pool.sides().kUnitApart && !(shell.blank_fields & Shell::kFieldsApart)) {
    ShellFields fields;
    fields.unit_id = pool.sides().UnitAt(shell.unit_slot);
    if (shell.blank_fields & Shell::kZeroAngle) fields.phi_z = 0;
    return fields;
  }
  return ShellFieldsAt(pool, *pool.IndexOf(&shell));
}

/// Gives the shell at this position of the pool this unit: in itself while the pool has few.
template <class Shell>
void SetShellUnit(MeshPool<Shell>& pool, std::size_t position, std::uint32_t unit_id) {
  Shell& shell = pool[position];
  if (const std::optional<std::uint8_t> slot = pool.sides().SlotOf(unit_id)) {
    if (shell.unit_slot == pool.sides().kUnitApart) pool.sides().EraseUnitApart(position);
    shell.unit_slot = *slot;
  } else {
    pool.sides().SetUnitApart(position, unit_id);
    shell.unit_slot = pool.sides().kUnitApart;
  }
}

/// Gives the shell at this position of the pool this thickness and angle, exactly: the record
/// keeps in itself a blank thickness with a blank angle or one of +0; other values go to its
/// block's array of the side table.
template <class Shell>
[[gnu::always_inline]] inline void SetShellReals(MeshPool<Shell>& pool, std::size_t position,
                                                 double thickness, double phi_z) {
  const auto bits = [](double real) { return std::bit_cast<std::uint64_t>(real); };
  Shell& shell = pool[position];
  const bool angle_is_blank = bits(phi_z) == bits(kUnsetElementReal);
  if (bits(thickness) == bits(kUnsetElementReal) && (angle_is_blank || bits(phi_z) == 0)) {
    shell.blank_fields = angle_is_blank ? 0 : Shell::kZeroAngle;
    return;
  }
  pool.sides().Own(position) = {thickness, phi_z};
  shell.blank_fields = Shell::kFieldsApart;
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
