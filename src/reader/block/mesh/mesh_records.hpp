#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>

#include "reader/block/includes/id_offsets.hpp"
#include "reader/mesh/node_record.hpp"
#include "reader/mesh/packed_position.hpp"

// The records of a block-format mesh. They have no virtual functions: an element's `code` tells
// its class, but for a shell's, which holds only its nodes, and whose class is told by the pool it
// lies in (BlockMesh::VisitElementAt). `kChunkSize` fixes the order in which the starter receives a
// class (see MeshPool).

namespace quarion {

/// A real field of an element that its card left empty.
inline constexpr double kUnsetElementReal = std::numeric_limits<double>::max();

constexpr double ZeroIfUnset(double real) { return real == kUnsetElementReal ? 0 : real; }

struct CnodeRecord : QuarionNODE {
  static constexpr std::size_t kChunkSize = 100;

  double search_value = 0;
};

/// The class of an element record; each value is the code of the class's keyword.
enum class ElementCode : std::uint16_t {
  kBrick = 206,
  kShell = 207,
  kSh3n = 209,
  kTruss = 210,
  kBeam = 211,
  kSpring = 212,
  kXelem = 213,
  kQuad = 214,
  kRivet = 215,
  kTetra10 = 224,
  kTria = 225,
  kShell16 = 226,
  kSphcel = 230,
  kBrick20 = 231,
};

/// The head of every element record but a shell's. VisitElement and ElementCast lead to the rest.
struct QuarionElement {
  /// An include gives its id to all its cards: the pool keeps it (MeshPool::IncludeAt).
  static constexpr bool kIncludeApart = true;
  /// A keyword line gives its part to all the elements under it: the pool keeps it by runs too
  /// (MeshPool::PartAt), and a sub-model's offset moves it there (ShiftParts).
  static constexpr bool kPartApart = true;
  /// Nearly every mesh numbers its elements one after another: the pool keeps the id by runs of
  /// consecutive ids (MeshPool::IdAt), and a sub-model's offset moves it there (ShiftIds). Id 0
  /// marks a deleted element.
  static constexpr bool kIdApart = true;

  const ElementCode code;

  /// All node slots of the record's class, unused ones 0; none for /XELEM and /SPHCEL.
  std::span<std::uint32_t> NodeIds();
  std::span<const std::uint32_t> NodeIds() const;

  std::uint32_t GetFirstNodeId() const { return NodeIds().empty() ? 0 : NodeIds()[0]; }
  std::uint32_t GetSecondNodeId() const { return NodeIds().empty() ? 0 : NodeIds()[1]; }

 protected:
  explicit QuarionElement(ElementCode element_code) : code(element_code) {}
};

/// An element class with a fixed number of node slots.
template <ElementCode Code, std::size_t NodeCount, std::size_t ChunkSize>
struct ElementRecord : QuarionElement {
  static constexpr ElementCode kCode = Code;
  static constexpr std::size_t kChunkSize = ChunkSize;

  ElementRecord() : QuarionElement(Code) {}

  /// The id and the part are not among them: its pool shifts them (OffsetRecordIds).
  void OffsetIds(const IdShift& shift) {
    for (std::uint32_t& node : nodes) ShiftReference(node, shift.node);
  }

  std::array<std::uint32_t, NodeCount> nodes{};
};

/// The fields of a shell behind its nodes. Nearly every card leaves them blank, so a shell record
/// holds none of them itself: its pool keeps those of the shells that have any apart
/// (ShellFieldsOf and SetShellFields in block_mesh.hpp).
struct ShellFields {
  std::uint32_t unit_id = 0;
  double thickness = kUnsetElementReal;
  double phi_z = kUnsetElementReal;
};

/// The reals of a shell kept apart from its record.
struct ShellReals {
  double thickness;
  double phi_z;
};

/// A shell: its nodes and nothing else. It has no `code`, as a QuarionElement has: the pool it lies
/// in tells its class (BlockMesh::VisitElementAt). Its unit slot and the bits of its blank fields
/// are kept by the pool's side table too (SideTable::MarksAt), as nearly every mesh gives all its
/// shells slot 0 and blank fields.
template <ElementCode Code, std::size_t NodeCount>
struct ShellRecord {
  static constexpr ElementCode kCode = Code;
  static constexpr std::size_t kChunkSize = 600;
  static constexpr bool kIncludeApart = QuarionElement::kIncludeApart;
  static constexpr bool kPartApart = QuarionElement::kPartApart;
  static constexpr bool kIdApart = QuarionElement::kIdApart;

  using SideFields = ShellReals;
  /// The bits of a shell's blank fields. With neither the thickness and angle are blank.
  static constexpr std::uint8_t kFieldsApart = 1;
  /// The angle is 0, as a conversion sets it, and the thickness blank.
  static constexpr std::uint8_t kZeroAngle = 2;

  /// The id and the part are not among them: its pool shifts them (OffsetRecordIds).
  void OffsetIds(const IdShift& shift) {
    for (std::uint32_t& node : nodes) ShiftReference(node, shift.node);
  }

  std::span<std::uint32_t> NodeIds() { return nodes; }
  std::span<const std::uint32_t> NodeIds() const { return nodes; }
  std::uint32_t GetFirstNodeId() const { return nodes[0]; }
  std::uint32_t GetSecondNodeId() const { return nodes[1]; }

  std::array<std::uint32_t, NodeCount> nodes{};
};

using QuarionShell = ShellRecord<ElementCode::kShell, 4>;
using QuarionSh3n = ShellRecord<ElementCode::kSh3n, 3>;
// A mesh of millions of shells is mostly these records: their pages are a good share of a read.
static_assert(sizeof(QuarionShell) == 16 && sizeof(QuarionSh3n) == 12);

/// Whether a record class holds its `code` (QuarionElement), as every element class but the
/// shells'.
template <class Record>
constexpr bool kHoldsCode = std::is_base_of_v<QuarionElement, Record>;
using QuarionTruss = ElementRecord<ElementCode::kTruss, 2, 600>;
using QuarionRivet = ElementRecord<ElementCode::kRivet, 2, 600>;
using QuarionTria = ElementRecord<ElementCode::kTria, 3, 100>;
using QuarionQuad = ElementRecord<ElementCode::kQuad, 4, 600>;
using QuarionTetra10 = ElementRecord<ElementCode::kTetra10, 10, 100>;
using QuarionShell16 = ElementRecord<ElementCode::kShell16, 16, 50>;
using QuarionBrick20 = ElementRecord<ElementCode::kBrick20, 20, 100>;

struct QuarionSpring : ElementRecord<ElementCode::kSpring, 4, 600> {
  void OffsetIds(const IdShift& shift) {
    ElementRecord::OffsetIds(shift);
    ShiftReference(skew_id, shift.general);
  }

  std::uint32_t skew_id = 0;
};

struct QuarionBeam : ElementRecord<ElementCode::kBeam, 3, 600> {
  /// Vx, Vy, Vz.
  std::array<double, 3> orientation{};
};

enum class SolidKind : std::uint32_t { kBrick = 0, kTetra4 = 4, kPenta6 = 6 };

/// Holds /BRICK, /TETRA4 and /PENTA6 alike.
struct QuarionBrick : ElementRecord<ElementCode::kBrick, 8, 600> {
  /// Tells the kind from the empty node slots.
  void SetSolidKind() {
    solid_kind = nodes[4] == 0   ? SolidKind::kTetra4
                 : nodes[6] == 0 ? SolidKind::kPenta6
                                 : SolidKind::kBrick;
  }

  SolidKind solid_kind = SolidKind::kBrick;
};

struct QuarionXelem : ElementRecord<ElementCode::kXelem, 0, 600> {
  void OffsetIds(const IdShift& shift) {
    ElementRecord::OffsetIds(shift);
    node_group_id += shift.general;
  }

  /// The group that holds the element's nodes.
  std::uint32_t node_group_id = 0;
};

/// An SPH cell; its id is that of its node.
struct QuarionSPHCEL : ElementRecord<ElementCode::kSphcel, 0, 100> {
  std::int32_t flag = 0;
  double mass = 0;
};

/// The element as a `Class`; null if it is of another class, or null itself.
template <class Class, class Element>
auto* ElementCast(Element* element) {
  using Result = std::conditional_t<std::is_const_v<Element>, const Class, Class>;
  return element && element->code == Class::kCode ? static_cast<Result*>(element) : nullptr;
}

/// Calls `visit(std::type_identity<Class>())` for the record class of a code.
template <class Visitor>
decltype(auto) VisitElementClass(ElementCode code, Visitor&& visit) {
  using std::type_identity;
  // clang-format off
  switch (code) {
    case ElementCode::kBrick:   return visit(type_identity<QuarionBrick>());
    case ElementCode::kSh3n:    return visit(type_identity<QuarionSh3n>());
    case ElementCode::kTruss:   return visit(type_identity<QuarionTruss>());
    case ElementCode::kBeam:    return visit(type_identity<QuarionBeam>());
    case ElementCode::kSpring:  return visit(type_identity<QuarionSpring>());
    case ElementCode::kXelem:   return visit(type_identity<QuarionXelem>());
    case ElementCode::kQuad:    return visit(type_identity<QuarionQuad>());
    case ElementCode::kRivet:   return visit(type_identity<QuarionRivet>());
    case ElementCode::kTetra10: return visit(type_identity<QuarionTetra10>());
    case ElementCode::kTria:    return visit(type_identity<QuarionTria>());
    case ElementCode::kShell16: return visit(type_identity<QuarionShell16>());
    case ElementCode::kSphcel:  return visit(type_identity<QuarionSPHCEL>());
    case ElementCode::kBrick20: return visit(type_identity<QuarionBrick20>());
    case ElementCode::kShell:   break;
  }
  // clang-format on
  return visit(type_identity<QuarionShell>());
}

/// Calls `visit` with the element as its own class, one that holds its code.
template <class Element, class Visitor>
decltype(auto) VisitElement(Element& element, Visitor&& visit) {
  return VisitElementClass(
      element.code, [&]<class Class>(std::type_identity<Class>) -> decltype(auto) {
        // A shell holds no code: no record's code names its class.
        using Held = std::conditional_t<kHoldsCode<Class>, Class, QuarionBrick>;
        if constexpr (!kHoldsCode<Class>) __builtin_unreachable();
        using Result = std::conditional_t<std::is_const_v<Element>, const Held, Held>;
        return visit(static_cast<Result&>(element));
      });
}

inline std::span<std::uint32_t> QuarionElement::NodeIds() {
  return VisitElement(*this, [](auto& element) { return std::span<std::uint32_t>(element.nodes); });
}

inline std::span<const std::uint32_t> QuarionElement::NodeIds() const {
  return const_cast<QuarionElement*>(this)->NodeIds();
}

}  // namespace quarion
