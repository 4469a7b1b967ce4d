#pragma once

#include <array>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "reader/mesh/id_bits.hpp"
#include "sdi/mesh_runs.hpp"

// The element pass converts the deck's elements family by family, in runs; its steps are cut by
// what they look after: the loop over the runs with shells, solids and particles (elements.cpp),
// beams, springs and plot elements (beams_and_springs.cpp), and the elements that name what the
// deck lacks or repeat an id (element_messages.cpp).

namespace quarion::sdiD2Q::element_pass {

/// What the reader stores for a blank field of an element.
inline constexpr double kNotGiven = std::numeric_limits<double>::max();

/// A real of the element, 0 where its field is blank.
inline double Given(const Source& element, const Key& key) {
  const double value = element.Real(key);
  return value == kNotGiven ? 0 : value;
}

/// The node slots that an element's shape cannot leave at 0. A solid needs four corners, or all
/// eight when its card gives an upper face.
enum class NeededNodes : size_t { kNone = 0, kTwo = 2, kThree = 3, kEight = 8, kSolid = 4 };

/// The ids of the model's nodes as the element pass begins, asked for every node of every
/// element: a bit costs a fraction of a look-up in the model. The nodes that the pass makes for
/// orientations and skews take ids past the deck's and are not among them: an element that names
/// such an id names a node that the deck lacks, and is told rather than joined to it.
class NodeIds {
 public:
  /// Those that the node pass left, where the model still holds them alone.
  NodeIds(sdi::ModelViewEdit& model, std::optional<Conversion::NodeIdsMade>& made) {
    const sdi::EntityType type = model.GetEntityType("/NODE");
    const auto* const nodes = dynamic_cast<const sdi::SDINodeData*>(model.GetEntityData(type));
    const auto mark = nodes ? nodes->GetIdsMark() : std::nullopt;
    if (made && mark && made->mark == *mark) {
      bits_ = std::move(made->ids);
      made.reset();
      return;
    }
    made.reset();
    IdBits::Taker taker = bits_.taker();
    sdi::ForEachRun<sdi::NodeFields>(model, type, [&](const sdi::NodeRun& run) {
      for (const auto& node : run.entities) taker.Take(node.fields.id);
    });
  }

  bool Has(uint32_t id) const { return bits_.Has(id); }
  /// For a loop over many elements: the pass takes no node id after the constructor.
  IdBits::View view() const { return bits_.view(); }

 private:
  IdBits bits_;
};

/// The ids that the elements of the block model take, for each class of ids: the solids share
/// one, as they share a keyword in the deck. Ids up to a bound are bits, as for the nodes: the
/// model's own index of the elements would cost a third of the conversion of a plain mesh.
class ElementIds {
 public:
  ElementIds(sdi::ModelViewEdit& model, std::initializer_list<std::string_view> keywords,
             std::initializer_list<std::string_view> solids) {
    const auto add_class = [&](std::string_view keyword, size_t id_class) {
      const sdi::EntityType type = model.GetEntityType(keyword);
      classes_[type] = id_class;
      keywords_[type] = keyword;
      // Elements of the block deck come first.
      for (const sdi::ElementRead& element : sdi::SelectionElementRead(&model, keyword))
        Take(type, element.GetId());
    };
    bits_.resize(keywords.size() + 1);
    for (size_t id_class = 0; const std::string_view keyword : keywords)
      add_class(keyword, id_class++);
    for (const std::string_view keyword : solids) add_class(keyword, keywords.size());
  }

  /// Whether the id was free in the class of the type; it is taken now.
  bool Take(sdi::EntityType type, uint32_t id) {
    // Elements come keyword by keyword: the class of the last type serves most of them.
    if (type != last_type_) [[unlikely]] {
      last_type_ = type;
      last_bits_ = &bits_[classes_.at(type)];
    }
    return last_bits_->Take(id);
  }
  std::string_view KeywordOf(sdi::EntityType type) const { return keywords_.at(type); }
  bool IsTaken(sdi::EntityType type, uint32_t id) const { return bits_[classes_.at(type)].Has(id); }
  /// The ids of the type's class, for a loop that takes many of one type.
  IdBits& BitsOf(sdi::EntityType type) { return bits_[classes_.at(type)]; }

 private:
  std::unordered_map<sdi::EntityType, size_t> classes_;
  std::unordered_map<sdi::EntityType, std::string_view> keywords_;
  /// One set for each class; it never moves.
  std::vector<IdBits> bits_;
  sdi::EntityType last_type_{};
  IdBits* last_bits_ = nullptr;
};

/// The element being converted, with its nodes padded with zeros.
struct Element {
  Source source;
  uint32_t id = 0;
  /// Invalid, and 0, when the deck has no such part.
  Source part;
  uint32_t part_id = 0;
  /// The part's id as the element's card gives it.
  uint32_t deck_part_id = 0;
  std::array<uint32_t, 20> nodes = {};
};

/// A keyword with options, or a part of one that it holds (`anywhere`), and the last keyword
/// string compared with it.
struct KeywordForm {
  std::string_view keyword;
  bool anywhere = false;
  const std::string* last = nullptr;
  bool is_it = false;
};

/// Converts every element of the deck into the model, and tells those that it leaves out. It lives
/// for one conversion, which it refers to.
class ElementConverter {
 public:
  explicit ElementConverter(Conversion& conversion)
      : conversion_(conversion),
        model_(conversion.target_view()),
        moves_nodes_(MayMoveNodes(conversion)) {}

  void Run();

 private:
  /// The first element of a keyword whose id an earlier one took, and how many of them there are.
  struct IdRepeat {
    Source first;
    uint32_t first_id = 0;
    sdi::EntityType type{};
    int count = 0;
    /// The elements that repeat an id, which the message names.
    InstanceRoll roll = {};
  };

  /// The first element of a keyword that names a part that the deck lacks, and how many such
  /// parts its elements name.
  struct PartLack {
    Source first;
    uint32_t first_id = 0;
    uint32_t part = 0;
    int count = 0;
    /// The keyword of the first part, for parts in a form that is not converted.
    std::string form = {};
    /// The first element of each such part, with its part.
    InstanceRoll roll = {};
    /// Of the first element, where elements of several keywords are told: its card.
    CardPlace place = {};
    /// Each such part, whose elements are left out.
    std::vector<uint32_t> parts = {};
  };

  /// An element that a message names, and its card.
  struct FirstElement {
    Source element;
    uint32_t id = 0;
    std::string keyword;
    CardPlace place;
  };
  FirstElement FirstOf(const sdi::ElementRead& element, const sdi::ElementFields& fields) const;
  /// Whether `one` stands in the deck before `other`: by its line in one file, across files by
  /// the place of their *INCLUDE cards.
  static bool IsEarlier(const FirstElement& one, const FirstElement& other);
  struct NodalLack {
    uint32_t part = 0;
    /// By family, the deck's first element of the family on the body.
    std::vector<std::pair<std::string_view, FirstElement>> firsts;
  };

  /// The first element of a keyword that lacks a node, and how many do.
  struct NodeLack {
    Source first;
    uint32_t first_id = 0;
    size_t node = 0;
    int count = 0;
    /// The elements, which the message names.
    InstanceRoll roll = {};
  };

  template <typename Convert>
  void ForEach(std::string_view family, NeededNodes needed, Convert convert);

  template <typename Convert>
  void ForEach(std::string_view family, NeededNodes needed, bool has_part, Convert convert);

  /// Makes a shell of four node slots that has each node it needs, none past them and an id of its
  /// own, as ForEach and ConvertShell would; false, with nothing done, for any other, which takes
  /// their path. Most shells of a plate are such.
  bool AddPlainShell(const sdi::ElementFields& fields, uint32_t part_id);

  /// Makes the plain shells that follow one another from `first`, all on the part that the deck
  /// gives as `deck_part_id`, as AddPlainShell would one by one; the place of the first element
  /// that it leaves to the element loop, with nothing done for it.
  size_t AddPlainShellsFrom(std::span<const sdi::InRun<sdi::ElementFields>> entities, size_t first,
                            uint32_t deck_part_id, uint32_t part_id);

  /// Makes the plain shells noted since the last call. Their node ids lie in the source's run.
  void AddPlainShells();

  /// The family under which a missing part is told once: none, but for a nodal rigid body's part
  /// id, which is told with the first element of each family.
  std::string_view PartTellingFamily(uint32_t part, std::string_view family) const;

  /// Once for each part: that the deck lacks it, or has it in a form that is not converted. The
  /// parts that the deck lacks are told once for each keyword, with how many there are.
  void TellPartMissing(const sdi::ElementRead& element, const sdi::ElementFields& fields,
                       std::string_view family);

  /// A part that elements of several families name is told at the deck's first of them, which
  /// may come in a family that the conversion walks later.
  void MoveToEarlierElement(const sdi::ElementRead& element, const sdi::ElementFields& fields,
                            std::string_view family);

  /// Each absent part, at its first element, counted with the others of that element's keyword.
  void CountAbsentParts();

  /// Notes an element of a part that the model lacks, which is left out: the block format has no
  /// element without a part.
  void NoteLeftOut(uint32_t part, uint32_t element);
  /// "the 3 elements of that part, 4, 5 and 6, are", or "it is" for one element: what the
  /// message about parts that the model lacks says is left out, the ids by size, the first
  /// twenty, then how many more.
  std::string LeftOutOf(std::span<const uint32_t> parts, std::string_view of_what) const;

  /// Whether the model has every node of the element, of which these are the slots that its
  /// record fills; no element on a node that it lacks is made.
  bool HasAllNodes(std::span<const uint32_t> nodes) const;

  /// An element on a node that the model lacks is told with the first such element of its
  /// keyword and the first node that it lacks.
  /// The node is named by its field: N1, N2... in the order of the card, or a particle's NID.
  void TellAbsentNodes(const std::string& keyword, const Element& element);

  void TellMissingNodes();

  /// Invalid for an element whose id an earlier element of the type, or of a type that shares its
  /// ids, took: two elements of one id would be one in all that names it. It is left out, and
  /// told with the keyword's others.
  Target Add(sdi::EntityType type, const Element& element, size_t node_count);
  /// The same as a handle, for a converter that sets nothing on most of its elements.
  sdi::HandleRead Create(sdi::EntityType type, const Element& element, size_t node_count);

  /// Whether the element's id was free; if not, it is noted with the keyword's others.
  bool TakeId(sdi::EntityType type, const Element& element);

  void TellRepeatedIds();

  void ConvertShell(const Element& element);

  /// The force scale factor counts as 1 when blank or 0; another gives the element the part of
  /// `ScaledCopyOfPart`, or is told.
  void TellDiscreteFields(Element& discrete);
  /// The copy of the element's part whose law takes its force scale, made once for the part and
  /// the factor; 0 where the part's spring has a force that no factor of its law scales.
  uint32_t ScaledCopyOfPart(const Element& discrete, double scale);
  /// The discrete elements whose force a scale factor scales, in one message.
  void TellScaledSprings();

  /// The block format's beam has its nodes and an orientation: what the cards of a beam's options
  /// give besides is told.
  void TellBeamFields(const Source& beam);
  /// RT1, RR1, RT2 and RR2, each that the beam gives, as a loss that changes the model.
  void TellBeamReleases(const Source& beam);

  /// A particle is a node of its own id. A card makes one and, up to NEND, one on each existing
  /// node after it, all of one mass. The volume form gives a volume, which the density of the
  /// part's material makes a mass.
  void ConvertParticles(Element& element);

  void ConvertSolid(Element& element);

  /// N20 of a hexahedron's card. The reader puts the midside nodes of the upright edges before
  /// those of the upper face, so N17 to N20 stand at 12 to 15; a solid whose upper face is an edge
  /// keeps the card's order.
  static uint32_t LastMidsideNode(const std::array<uint32_t, 20>& n);

  /// Where a solid's nodes stand, field by field of its card: N1 to N20 in turn (see
  /// `LastMidsideNode`).
  static const std::array<uint8_t, 20>& SolidSlotsInCardOrder(const std::array<uint32_t, 20>& n);

  void ConvertBeam(Element& element);

  /// The element type of the beams of a part without a section of the deck whose SECID names a
  /// property of the block deck: a truss or a spring for a truss or spring property, else a beam;
  /// 0 where it names none.
  sdi::EntityType BlockBeamType(const Source& part);

  /// A discrete beam whose section gives no system takes its axes from its nodes, as LS-DYNA
  /// does: r from the first node to the second, s towards the third in their plane, turning with
  /// them. A beam without length keeps the global axes, as in LS-DYNA; one whose third node lies
  /// on its axis has no axes of its nodes either, and the third node is told.
  void OrientDiscreteBeam(const Element& element, const Target& spring, uint32_t third_id);

  /// A discrete element without an orientation of its own gets a skew that moves with it.
  void Orient(const Element& element, const Target& spring);

  /// Where the solver places the node, in the frame of the include of `beam`, which holds the nodes
  /// made for it; a node of the block deck as it stands.
  Triple PlacedInBeamsInclude(const Target& node, const Source& beam);

  Target NewNode(const Triple& position);

  /// All plot elements share one part of springs that weigh next to nothing.
  uint32_t PlotPartId();

  sdi::EntityType TypeOf(std::string_view keyword) const { return model_.GetEntityType(keyword); }

  /// Whether the shell's keyword has a card of thicknesses (with an angle or a system). Shells come
  /// in runs of one keyword, which come as one string: its address mostly tells.
  bool HasThicknessOrAngle(const std::string& keyword);

  /// Whether the element's keyword is the one that `form` keeps. Runs of one keyword come as one
  /// string, so mostly its address tells.
  bool IsKeyword(KeywordForm& form) const;

  Conversion& conversion_;
  sdi::ModelViewEdit& model_;
  /// Whether an *INCLUDE_TRANSFORM or a *NODE_TRANSFORM may move nodes of the deck.
  const bool moves_nodes_;
  /// The keyword of the run being converted, as the source gives it for each of its elements.
  const std::string* keyword_ = nullptr;
  const sdi::EntityType spring_ = TypeOf("/SPRING"), beam_ = TypeOf("/BEAM"),
                        truss_ = TypeOf("/TRUSS"), triangle_ = TypeOf("/SH3N"),
                        shell_ = TypeOf("/SHELL"), brick_ = TypeOf("/BRICK"),
                        tetra4_ = TypeOf("/TETRA4"), tetra10_ = TypeOf("/TETRA10"),
                        brick20_ = TypeOf("/BRIC20"), particle_ = TypeOf("/SPHCEL");
  Target plot_part_;
  const std::string* shell_keyword_ = nullptr;
  std::string shell_keyword_text_;
  bool shell_has_options_ = false;
  bool shell_has_system_ = false;
  bool shell_has_offset_ = false;
  /// The solids of axes, whatever other options their keyword has.
  KeywordForm ortho_solid_{"_ORTHO", /*anywhere=*/true};
  /// The thick shells of an angle: _BETA, _BETA_COMPOSITE and _COMPOSITE_BETA.
  KeywordForm beta_thick_shell_{"_BETA", /*anywhere=*/true};
  /// The parts that elements name and the model lacks, each told once.
  /// The parts that the elements name and the model lacks, each told once; a nodal rigid body's
  /// part id once for each family, whose first element its message names.
  std::set<std::pair<uint32_t, std::string_view>> missing_parts_;
  /// The keyword of each part that the deck gives in a form that is not converted, by its id.
  std::optional<std::unordered_map<uint32_t, std::string>> unconverted_parts_;
  /// Of the parts among them whose card holds a field that the reader refused, where that card is.
  std::unordered_map<uint32_t, std::string> refused_part_places_;
  /// The parts of particles given by volume whose material has no density, each told once.
  std::unordered_set<uint32_t> weightless_parts_;
  /// By part, the element type of the beams of parts on a property of the block deck.
  std::unordered_map<uint32_t, sdi::EntityType> block_beam_types_;
  /// The plain shells to make, all of this type.
  std::vector<sdi::NewElement> plain_shells_;
  sdi::EntityType plain_type_{};
  const NodeIds node_ids_{model_, conversion_.node_ids_made};
  ElementIds taken_ids_{model_,
                        {"/SPRING", "/BEAM", "/TRUSS", "/SH3N", "/SHELL", "/SPHCEL"},
                        {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"}};
  /// The elements on nodes that the model lacks, told once for each keyword.
  MissingCards absent_nodes_;
  /// By keyword, so that they are told in the order of their names.
  std::map<std::string, NodeLack> node_lacks_;
  std::map<std::string, PartLack> part_lacks_;
  /// The deck's first element that names each part that the model lacks.
  struct AbsentPart {
    Source element;
    uint32_t id = 0;
    CardPlace place;
  };
  std::unordered_map<uint32_t, AbsentPart> absent_parts_;
  /// By part that the model lacks, how many of its elements are left out and the least ids of
  /// them, which the messages name.
  struct LeftOut {
    size_t count = 0;
    std::vector<uint32_t> ids;
  };
  std::unordered_map<uint32_t, LeftOut> left_out_;
  /// By the id of each nodal rigid body that elements name as their part, the deck's first of
  /// those elements in each family: each part is told once.
  std::unordered_map<uint32_t, NodalLack> nodal_part_lacks_;
  /// The same for parts that the deck gives in a form that is not converted.
  std::map<std::string, PartLack> unconverted_part_lacks_;
  /// The elements of two nodes whose second node is their first, by keyword.
  std::map<std::string, NodeLack> lone_nodes_;
  std::map<std::string, IdRepeat> id_repeats_;
  /// The deck's first discrete element whose S scales its force, and how many do.
  struct ScaledSprings {
    Source first;
    uint32_t first_id = 0;
    double first_scale = 1;
    int count = 0;
    InstanceRoll roll = {};
  } scaled_springs_;
  DroppedFields dropped_{conversion_};
};

}  // namespace quarion::sdiD2Q::element_pass
