#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "reader/mesh/mesh_pool.hpp"
#include "reader/mesh/packed_position.hpp"

// The records of an LS-DYNA mesh. They have no virtual functions: an element's `code` tells its
// class. `kChunkSize` and `kOrder` fix the order in which a class is served (see MeshPool).

namespace quarion {

/// What a blank field gives where it has to be told from a zero.
inline constexpr double kDynaUnsetReal = std::numeric_limits<double>::max();
inline constexpr std::int32_t kDynaUnsetInteger = std::numeric_limits<std::int32_t>::max();

/// A node is its id. Its position stands apart, in the mesh (DynaMesh::PositionAt), by the node's
/// place in its pool, so that a conversion that has copied the positions can let them go while the
/// records stay for handles and look-ups. The codes TC and RC stand apart as well
/// (DynaMesh::CodesOf): few cards give them, and each page of nodes that a large mesh takes fresh
/// costs more than the bytes written into it. Its include is kept by its pool
/// (MeshPool::IncludeAt), since one include gives its id to all the cards it holds.
struct DynaNODE {
  static constexpr std::size_t kChunkSize = 5000;
  static constexpr RecordOrder kOrder = RecordOrder::kById;
  static constexpr bool kIncludeApart = true;

  std::uint32_t id = 0;
};

// A large mesh is mostly these records and its elements: their pages are a good share of a read.
static_assert(sizeof(DynaNODE) == 4);

/// TC and RC of a node card that gives either, as written.
struct DynaNodeCodes {
  std::int32_t translational_constraint = kDynaUnsetInteger;
  std::int32_t rotational_constraint = kDynaUnsetInteger;
  /// A rigid surface's card has no such fields, whatever its line holds past them.
  bool is_rigid_surface = false;
  /// The node's place in the mesh's pool.
  std::uint32_t node_index = 0;
};

/// The class of an element record; each value is the code of the class's keyword.
enum class DynaElementCode : std::uint8_t {
  kBeam = 195,
  kDiscrete = 196,
  kSph = 199,
  kSeatbelt = 201,
  kShell = 202,
  kShellComposite = 203,
  kThickShell = 204,
  kSolid = 205,
  kPlotel = 213,
};

/// The id pool of an element class, under which messages and parameter uses name it.
enum class DynaElementFamily : std::uint8_t {
  kLine = 1,
  kShell = 2,
  kSolid = 3,
  kThickShell = 11,
  kSph = 40,
};

/// The head of every element record. VisitDynaElement leads to the rest.
struct GeneralElement {
  /// 0 marks a deleted element.
  std::uint32_t id = 0;
  /// kDynaUnsetInteger when the card left it blank.
  std::uint32_t part_id = 0;
  const DynaElementCode code;
  const DynaElementFamily family;
  /// Bits named by the class.
  std::uint16_t options = 0;

  bool Has(std::uint16_t option) const { return (options & option) != 0; }

 protected:
  GeneralElement(DynaElementCode element_code, DynaElementFamily element_family)
      : code(element_code), family(element_family) {}
};

template <DynaElementCode Code, DynaElementFamily Family, std::size_t NodeCount,
          std::size_t ChunkSize, RecordOrder Order = RecordOrder::kCreation>
struct DynaElementRecord : GeneralElement {
  /// An include gives its id to all the cards it holds: the pool keeps it by runs of records
  /// (MeshPool::IncludeOf), which leaves a shell four bytes smaller.
  static constexpr bool kIncludeApart = true;
  static constexpr DynaElementCode kCode = Code;
  static constexpr std::size_t kChunkSize = ChunkSize;
  static constexpr RecordOrder kOrder = Order;

  DynaElementRecord() : GeneralElement(Code, Family) {}

  std::array<std::uint32_t, NodeCount> nodes{};
};

// In all classes, the fields of an option card that the element lacks are 0.

struct ElemBeam : DynaElementRecord<DynaElementCode::kBeam, DynaElementFamily::kLine, 3, 2000> {
  enum Option : std::uint16_t {
    kThickness = 1,
    kScalar = 2,
    kScalr = 4,
    kSection = 8,
    kPid = 16,
    kOrientation = 32,
    kOffset = 64,
    kWarpage = 128,
  };

  /// RT1, RR1, RT2, RR2 and LOCAL.
  std::array<std::int32_t, 5> releases{};
  /// PID1 and PID2: the parts that a spot weld joins.
  std::array<std::uint32_t, 2> welded_parts{};
  /// PARM1 to PARM5.
  std::array<double, 5> thickness_parameters{};
  /// WX1, WY1, WZ1, WX2, WY2, WZ2.
  std::array<double, 6> offsets{};
  /// VX, VY, VZ.
  std::array<double, 3> orientation{};
  /// The SCALAR card. SCALR shares its first two values and keeps the others apart.
  std::array<double, 5> scalars{};
  std::array<double, 3> scalr_values{};
  /// STYPE, ended by a zero, and D1 to D6.
  std::array<char, 21> section_type{};
  /// 1 + the place in DynaMesh::element_keywords of the keyword as the deck writes it, whose
  /// options may stand in any order; 0 where the options spell it.
  std::uint16_t spelling = 0;
  std::array<double, 6> section_dimensions{};
};
// The spelling takes room that the alignment of the dimensions leaves.
static_assert(sizeof(ElemBeam) == 304);

struct ElemDisc : DynaElementRecord<DynaElementCode::kDiscrete, DynaElementFamily::kLine, 2, 200,
                                    RecordOrder::kById> {
  enum Option : std::uint16_t { kLco = 1 };

  std::uint32_t vector_id = 0;  ///< VID
  std::int32_t print_flag = 0;  ///< PF
  /// LCID and LCIDDR.
  std::array<std::uint32_t, 2> offset_curves{};
  double scale = 0;  ///< S
  double offset = 0;
};

using ElemPlotel = DynaElementRecord<DynaElementCode::kPlotel, DynaElementFamily::kLine, 2, 500>;

/// A particle; its id is that of its one node.
struct ElemSPH : DynaElementRecord<DynaElementCode::kSph, DynaElementFamily::kSph, 1, 200> {
  /// `mass` holds a volume.
  enum Option : std::uint16_t { kVolume = 1 };

  std::uint32_t last_node_id = 0;  ///< NEND
  double mass = 0;
};

struct ElemSeat : DynaElementRecord<DynaElementCode::kSeatbelt, DynaElementFamily::kLine, 4, 300> {
  std::uint32_t retractor_id = 0;  ///< SBRID
  double slack = 0;                ///< SLEN
};

/// What the cards behind a shell's first give.
struct DynaShellCards {
  std::uint32_t material_system_id = 0;  ///< MCID
  /// 1 + the position of the shell's eight node slots in the mesh, for a shell whose card gives
  /// nodes past the fourth; 0 for one whose nodes are those of its record.
  std::uint32_t node_slots = 0;
  /// THIC1 to THIC4.
  std::array<double, 4> thickness{};
  double beta = 0;
  double offset = 0;
};

/// Most shells have a single card of four nodes, so the others keep what else they give apart, in
/// the mesh (DynaMesh::CardsOf and DynaMesh::NodeIdsOf), and say so by kCards: a record of 28
/// bytes, where the eight slots of the card made it 48.
struct ElemShell : DynaElementRecord<DynaElementCode::kShell, DynaElementFamily::kShell, 4, 5000,
                                     RecordOrder::kByIdThenInclude> {
  enum Option : std::uint16_t {
    /// The mesh holds further cards of the shell. No keyword has it: a keyword's options are the
    /// others.
    kCards = 1,
    kThickness = 2,
    kBeta = 4,
    kMcid = 8,
    kOffset = 16,
    kShl4ToShl8 = 32,
    kSixNodes = 64,
    kEightNodes = 128,
    kDof = 256,
  };
};
static_assert(sizeof(ElemShell) == 28);

struct DynaLayer {
  std::uint32_t material_id = 0;
  std::int32_t ply_id = 0;
  double thickness = 0;
  double angle = 0;  ///< B
};

struct ElemShellComposite
    : DynaElementRecord<DynaElementCode::kShellComposite, DynaElementFamily::kShell, 8, 500,
                        RecordOrder::kByIdThenInclude> {
  /// The card behind the first, and the layer cards: two layers a card, or one with its ply
  /// (the LONG forms).
  enum class Form { kPlain, kLong, kBetaLong, kMcidLong, kBeta };

  std::uint32_t material_system_id = 0;  ///< MCID
  /// THIC1 to THIC4.
  std::array<double, 4> thickness{};
  double beta = 0;
  double offset = 0;
  Form form = Form::kPlain;
  std::vector<DynaLayer> layers;
};

struct ElemTShell : DynaElementRecord<DynaElementCode::kThickShell, DynaElementFamily::kThickShell,
                                      8, 500, RecordOrder::kByIdThenInclude> {
  /// `kBetaFirst`: the keyword writes its options as _BETA_COMPOSITE, not _COMPOSITE_BETA.
  enum Option : std::uint16_t { kBeta = 1, kComposite = 2, kBetaFirst = 4 };

  double beta = 0;
  std::vector<DynaLayer> layers;
};

struct ElemSolid : DynaElementRecord<DynaElementCode::kSolid, DynaElementFamily::kSolid, 20, 2000,
                                     RecordOrder::kByIdThenInclude> {
  enum Option : std::uint16_t {
    kOrtho = 1,
    kTet4ToTet10 = 2,
    /// The keyword spells kTet4ToTet10 as _T4TOT10.
    kT4ToT10 = 4,
    /// The keyword's _FORMAT2: the nodes on a card of their own.
    kFormat2 = 8,
    kH8ToH20 = 0x80,
    kH20 = 0x100,
    kH8ToH27 = 0x800,
    kH8ToH64 = 0x1000,
  };
  enum class Form { kTetra4, kTetra10, kPyramid5, kPyramid13, kPenta6, kPenta15, kHexa8, kHexa20 };

  /// The shape that the pattern of the node ids stands for.
  Form GetForm() const;

  /// As a beam's: the options keep no _DOF, _T4TOT15 or _P6TOP21.
  std::uint16_t spelling = 0;
  /// The vectors A and D of the ORTHO option.
  std::array<double, 3> a{};
  std::array<double, 3> d{};
};
static_assert(sizeof(ElemSolid) == 144);

/// Calls `visit(std::type_identity<Class>())` for the record class of a code.
template <class Visitor>
decltype(auto) VisitDynaElementClass(DynaElementCode code, Visitor&& visit) {
  using std::type_identity;
  // clang-format off
  switch (code) {
    case DynaElementCode::kBeam:           return visit(type_identity<ElemBeam>());
    case DynaElementCode::kDiscrete:       return visit(type_identity<ElemDisc>());
    case DynaElementCode::kSph:            return visit(type_identity<ElemSPH>());
    case DynaElementCode::kSeatbelt:       return visit(type_identity<ElemSeat>());
    case DynaElementCode::kShellComposite: return visit(type_identity<ElemShellComposite>());
    case DynaElementCode::kThickShell:     return visit(type_identity<ElemTShell>());
    case DynaElementCode::kSolid:          return visit(type_identity<ElemSolid>());
    case DynaElementCode::kPlotel:         return visit(type_identity<ElemPlotel>());
    case DynaElementCode::kShell:          break;
  }
  // clang-format on
  return visit(type_identity<ElemShell>());
}

/// Calls `visit` with the element as its own class.
template <class Element, class Visitor>
decltype(auto) VisitDynaElement(Element& element, Visitor&& visit) {
  return VisitDynaElementClass(
      element.code, [&]<class Class>(std::type_identity<Class>) -> decltype(auto) {
        using Result = std::conditional_t<std::is_const_v<Element>, const Class, Class>;
        return visit(static_cast<Result&>(element));
      });
}

}  // namespace quarion
