#include <algorithm>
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
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/part_references.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/mesh/source_runs.hpp"
#include "reader/mesh/id_bits.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The keyword and id of the first element that names the part, and the part's id.
constexpr Message kElementPartMissing{62, MessageLevel::kError};
/// The same, and how many parts that the deck lacks the elements of the keyword name.
constexpr Message kElementPartsMissing{13, MessageLevel::kError};
/// The same, and the keyword of the deck's part of that id, a form that no pass converts.
constexpr Message kElementPartNotConverted{10, MessageLevel::kError};
/// The same, and how many parts of such forms the elements of the keyword name.
constexpr Message kElementPartsNotConverted{19, MessageLevel::kError};
/// As those two, for parts whose card holds a field that the reader refused.
constexpr Message kElementPartRefused{250, MessageLevel::kError};
constexpr Message kElementPartsRefused{251, MessageLevel::kError};
/// The keyword and id of the first element that names a nodal rigid body as its part, the body's
/// id, the field, the body and its line, and what the elements lose.
constexpr Message kElementPartIsNodalBody{260, MessageLevel::kError};

/// What the form of a part says of one whose card holds a field that the reader refused, after
/// the line of that card.
constexpr std::string_view kWithAFieldRefused = " holds a field that the read refused";

/// Part forms that the deck reader takes and no pass converts.
constexpr std::string_view kUnconvertedPartForms[] = {"*PART_COMPOSITE_TSHELL", "*PART_FIELD"};

/// What the reader stores for a blank field of an element.
constexpr double kNotGiven = std::numeric_limits<double>::max();

double Given(const Source& element, const Key& key) {
  const double value = element.Real(key);
  return value == kNotGiven ? 0 : value;
}

/// Whether a real of one of the keys is given other than at its default. A 0 stands for the
/// default too, and is what an element gives for the card of an option that its keyword lacks.
bool GivesAny(const Source& element, std::initializer_list<Key> keys, double default_value = 0) {
  return std::ranges::any_of(keys, [&](const Key& key) {
    const double value = element.Real(key);
    return value != kNotGiven && value != 0 && value != default_value;
  });
}

/// The node slots that an element's shape cannot leave at 0. A solid needs four corners, or all
/// eight when its card gives an upper face.
enum class NeededNodes : size_t { kNone = 0, kTwo = 2, kThree = 3, kEight = 8, kSolid = 4 };

/// The number on the card of the first node that the element needs and lacks; 0 when none.
/// Inlined into the element loop, where `needed` is known.
[[gnu::always_inline]] inline size_t MissingNode(NeededNodes needed,
                                                 const std::array<uint32_t, 20>& n) {
  size_t count = static_cast<size_t>(needed);
  if (needed == NeededNodes::kSolid && (n[4] | n[5] | n[6] | n[7]) != 0) count = 8;
  for (size_t slot = 0; slot < count; ++slot) {
    if (n[slot] == 0) return slot + 1;
  }
  return 0;
}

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

class ElementConverter {
 public:
  explicit ElementConverter(Conversion& conversion)
      : conversion_(conversion),
        model_(conversion.target_view()),
        moves_nodes_(MayMoveNodes(conversion)) {}

  void Run() {
    using enum NeededNodes;
    ForEach("*ELEMENT_BEAM", kTwo, [&](Element& e) { ConvertBeam(e); });
    ForEach("*ELEMENT_DISCRETE", kTwo, [&](Element& e) {
      TellDiscreteFields(e.source);
      Orient(e, Add(spring_, e, 2));
    });
    // Plot elements name no part: they all go into one of their own.
    ForEach("*ELEMENT_PLOTEL", kTwo, /*has_part=*/false, [&](Element& e) {
      e.part_id = PlotPartId();
      Add(spring_, e, 2);
    });
    ForEach("*ELEMENT_SEATBELT", kTwo, [&](Element& e) {
      // The retractor that holds the element names it by its own SBID.
      if (const uint32_t retractor = e.source.Id("SBRID"); retractor != 0) {
        const Source holder = conversion_.FindSource("*ELEMENT_SEATBELT_RETRACTOR", retractor);
        if (!holder || holder.Id("SBID") != e.source.id()) dropped_.Report(e.source, "SBRID");
      }
      if (Given(e.source, "SLEN") != 0) dropped_.Report(e.source, "SLEN");
      e.nodes[2] && e.nodes[3] ? Add(shell_, e, 4) : Add(spring_, e, 2);
    });
    ForEach("*ELEMENT_SHELL", kThree, [&](Element& e) { ConvertShell(e); });
    ForEach("*ELEMENT_SOLID", kSolid, [&](Element& e) { ConvertSolid(e); });
    ForEach("*ELEMENT_SPH", kNone, [&](Element& e) { ConvertParticles(e); });
    ForEach("*ELEMENT_TSHELL", kEight, [&](Element& e) {
      if (IsKeyword(beta_thick_shell_) && Given(e.source, "BETA") != 0)
        dropped_.Report(e.source, "BETA");
      // The block format gives a thick shell its layers through its property alone.
      if (e.source.Int("layers") != 0) dropped_.Report(e.source, "MIDi, THICKi, Bi");
      Add(brick_, e, 8);
    });
    TellMissingNodes();
    TellRepeatedIds();
  }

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
  };

  /// An element that a message names, and its card.
  struct FirstElement {
    Source element;
    uint32_t id = 0;
    std::string keyword;
    CardPlace place;
  };
  FirstElement FirstOf(const sdi::ElementRead& element, const sdi::ElementFields& fields) const {
    const Source source(element);
    return {source, fields.id, std::string(element.GetKeyword()),
            conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
  }
  /// Whether `one` stands in the deck before `other`: by its line in one file, across files by
  /// the place of their *INCLUDE cards.
  static bool IsEarlier(const FirstElement& one, const FirstElement& other) {
    return one.place.file == other.place.file
               ? one.place.line < other.place.line
               : Conversion::IsEarlierInDeck(one.element, other.element);
  }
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
  void ForEach(std::string_view family, NeededNodes needed, Convert convert) {
    ForEach(family, needed, true, convert);
  }

  template <typename Convert>
  void ForEach(std::string_view family, NeededNodes needed, bool has_part, Convert convert) {
    const sdi::ModelViewRead& source_view = conversion_.source_view();
    Element element;
    std::optional<uint32_t> last_part;
    // A belt of four nodes is a shell, whose first two nodes may well be one.
    const bool is_belt = family == "*ELEMENT_SEATBELT";
    const bool tells_one_node = needed == NeededNodes::kTwo;
    // In runs rather than by a walk: a walk costs several calls an element.
    const IncludesFollowed includes(conversion_);
    const auto visit = [&](const sdi::ElementRun& run) {
      includes.Follow(run);
      keyword_ = run.keyword;
      const bool has_plain_shells =
          family == "*ELEMENT_SHELL" && !HasThicknessOrAngle(*keyword_) && !shell_has_offset_;
      for (size_t at = 0; at < run.entities.size(); ++at) {
        const auto& [handle, fields] = run.entities[at];
        if (fields.id == 0) continue;
        if (fields.part_id != last_part) {
          last_part = fields.part_id;
          element.deck_part_id = fields.part_id;
          element.part = conversion_.FindSource("*PART", fields.part_id);
          // A part of the block deck serves as well; without either, the element has none.
          element.part_id = conversion_.ConvertedPart(fields.part_id)
                                ? conversion_.ConvertedPartId(fields.part_id)
                                : 0;
          // Part 0 is no part: the reader has told the elements that name none, keyword by
          // keyword.
          if (has_part && element.part_id == 0 && fields.part_id != 0) {
            const sdi::ElementRead read(&source_view, handle);
            if (missing_parts_.emplace(fields.part_id, PartTellingFamily(fields.part_id, family))
                    .second) {
              TellPartMissing(read, fields, family);
            } else {
              MoveToEarlierElement(read, fields, family);
            }
          }
        } else if (has_part && element.part_id == 0 && fields.part_id != 0) [[unlikely]] {
          // The walk goes by id: a later element of a missing part may stand earlier in the deck.
          MoveToEarlierElement(sdi::ElementRead(&source_view, handle), fields, family);
        }
        if (has_plain_shells && AddPlainShell(fields, element.part_id)) {
          // Most shells of a run are such, on the same part: those go in a loop of their own.
          at = AddPlainShellsFrom(run.entities, at + 1, fields.part_id, element.part_id) - 1;
          continue;
        }
        // What the other path makes comes after the plain shells before it.
        AddPlainShells();
        const Source source(sdi::EntityRead(&source_view, handle));
        element.source = source;
        element.id = fields.id;
        element.nodes = {};
        const size_t node_count = std::min(fields.node_ids.size(), element.nodes.size());
        std::copy_n(fields.node_ids.begin(), node_count, element.nodes.begin());
        // A card cut short, or with blank node fields, would make an element on node 0.
        if (const size_t node = MissingNode(needed, element.nodes)) {
          NodeLack& lack = node_lacks_[*keyword_];
          if (lack.count++ == 0 || Conversion::IsEarlierInDeck(source, lack.first))
            lack.first = source, lack.first_id = fields.id, lack.node = node;
          conversion_.AddToRoll(lack.roll, source);
          conversion_.LeaveOutElement(element.deck_part_id, element.source.GetHandle().type);
          continue;
        }
        if (!HasAllNodes(std::span(element.nodes).first(node_count))) [[unlikely]] {
          TellAbsentNodes(*keyword_, element);
          conversion_.LeaveOutElement(element.deck_part_id, element.source.GetHandle().type);
          continue;
        }
        // The reader gives a second node left out the first one's id.
        if (tells_one_node && element.nodes[0] == element.nodes[1] &&
            !(is_belt && element.nodes[2] && element.nodes[3])) [[unlikely]] {
          NodeLack& lone = lone_nodes_[*keyword_];
          if (lone.count++ == 0 || Conversion::IsEarlierInDeck(source, lone.first))
            lone.first = source, lone.first_id = fields.id, lone.node = element.nodes[0];
          conversion_.AddToRoll(lone.roll, source);
        }
        convert(element);
      }
      AddPlainShells();
    };
    sdi::ForEachRun<sdi::ElementFields>(source_view, source_view.GetEntityType(family), visit);
  }

  /// Makes a shell of four node slots that has each node it needs, none past them and an id of its
  /// own, as ForEach and ConvertShell would; false, with nothing done, for any other, which takes
  /// their path. Most shells of a plate are such.
  bool AddPlainShell(const sdi::ElementFields& fields, uint32_t part_id) {
    if (fields.node_ids.size() != 4) return false;
    const uint32_t n0 = fields.node_ids[0], n1 = fields.node_ids[1], n2 = fields.node_ids[2],
                   n3 = fields.node_ids[3];
    if ((n0 == 0) | (n1 == 0) | (n2 == 0)) return false;
    if (!(node_ids_.Has(n0) & node_ids_.Has(n1) & node_ids_.Has(n2) &
          (n3 == 0 || node_ids_.Has(n3))))
      return false;
    const bool is_triangle = n3 == n2 || n3 == 0;
    const sdi::EntityType type = is_triangle ? triangle_ : shell_;
    // A repeated id is told on the other path, which finds it taken as well.
    if (!taken_ids_.Take(type, fields.id)) return false;
    // In bulk, a run of one type at a time, so that all is made in the order of the elements.
    if (type != plain_type_) AddPlainShells(), plain_type_ = type;
    plain_shells_.push_back({fields.id, part_id, fields.node_ids.first(is_triangle ? 3 : 4)});
    return true;
  }

  /// Makes the plain shells that follow one another from `first`, all on the part that the deck
  /// gives as `deck_part_id`, as AddPlainShell would one by one; the place of the first element
  /// that it leaves to the element loop, with nothing done for it.
  size_t AddPlainShellsFrom(std::span<const sdi::InRun<sdi::ElementFields>> entities, size_t first,
                            uint32_t deck_part_id, uint32_t part_id) {
    const IdBits::View nodes = node_ids_.view();
    IdBits& quad_ids = taken_ids_.BitsOf(shell_);
    IdBits& triangle_ids = taken_ids_.BitsOf(triangle_);
    size_t at = first;
    for (; at < entities.size(); ++at) {
      const sdi::ElementFields& fields = entities[at].fields;
      if (fields.id == 0 || fields.part_id != deck_part_id || fields.node_ids.size() != 4) break;
      const uint32_t n0 = fields.node_ids[0], n1 = fields.node_ids[1], n2 = fields.node_ids[2],
                     n3 = fields.node_ids[3];
      if ((n0 == 0) | (n1 == 0) | (n2 == 0)) break;
      if (!(nodes.Has(n0) & nodes.Has(n1) & nodes.Has(n2) & (n3 == 0 || nodes.Has(n3)))) break;
      const bool is_triangle = n3 == n2 || n3 == 0;
      if (!(is_triangle ? triangle_ids : quad_ids).Take(fields.id)) break;
      const sdi::EntityType type = is_triangle ? triangle_ : shell_;
      if (type != plain_type_) [[unlikely]]
        AddPlainShells(), plain_type_ = type;
      plain_shells_.push_back({fields.id, part_id, fields.node_ids.first(is_triangle ? 3 : 4)});
    }
    return at;
  }

  /// Makes the plain shells noted since the last call. Their node ids lie in the source's run.
  void AddPlainShells() {
    if (plain_shells_.empty()) return;
    model_.AddElements(plain_type_, plain_shells_);
    plain_shells_.clear();
  }

  /// The family under which a missing part is told once: none, but for a nodal rigid body's part
  /// id, which is told with the first element of each family.
  std::string_view PartTellingFamily(uint32_t part, std::string_view family) const {
    return NodalRigidBodyNamed(conversion_, part) ? family : std::string_view();
  }

  /// Once for each part: that the deck lacks it, or has it in a form that is not converted. The
  /// parts that the deck lacks are told once for each keyword, with how many there are.
  void TellPartMissing(const sdi::ElementRead& element, const sdi::ElementFields& fields,
                       std::string_view family) {
    if (!unconverted_parts_) {
      unconverted_parts_.emplace();
      for (const std::string_view form : kUnconvertedPartForms) {
        for (const Source& source : conversion_.SourcesOfFamily(form)) {
          // Their descriptors may hold the id as a plain number.
          const uint32_t id =
              source.id() != 0 ? source.id() : static_cast<uint32_t>(source.Int(Maybe("PID")));
          unconverted_parts_->try_emplace(id, source.base_keyword());
        }
      }
      // A part whose card holds a field that the reader refused, and told, is converted neither.
      for (const sdi::HandleRead refused : conversion_.RefusedInstances()) {
        const Source part({&conversion_.source_view(), refused});
        if (part.keyword().starts_with("*PART") && part.id() != 0) {
          std::string place = conversion_.AtLineOf(part);
          const bool is_new = unconverted_parts_
                                  ->try_emplace(part.id(), std::string(part.base_keyword())
                                                               .append(" whose card ")
                                                               .append(place)
                                                               .append(kWithAFieldRefused))
                                  .second;
          if (is_new) refused_part_places_.try_emplace(part.id(), std::move(place));
        }
      }
    }
    // LS-DYNA numbers a nodal rigid body among the parts: it is told as what it is, where an
    // element takes a part of elements, in one message at the deck's first element on it that
    // names the first of each family.
    if (NodalRigidBodyNamed(conversion_, fields.part_id)) {
      NodalLack& lack = nodal_part_lacks_[fields.part_id];
      lack.part = fields.part_id;
      lack.firsts.emplace_back(family, FirstOf(element, fields));
      return;
    }
    const Source source(element);
    absent_parts_[fields.part_id] = {
        source, fields.id, conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
  }

  /// A part that elements of several families name is told at the deck's first of them, which
  /// may come in a family that the conversion walks later.
  void MoveToEarlierElement(const sdi::ElementRead& element, const sdi::ElementFields& fields,
                            std::string_view family) {
    if (const auto nodal = nodal_part_lacks_.find(fields.part_id);
        nodal != nodal_part_lacks_.end()) {
      for (auto& [its_family, first] : nodal->second.firsts) {
        if (its_family != family) continue;
        if (FirstElement other = FirstOf(element, fields); IsEarlier(other, first))
          first = std::move(other);
      }
      return;
    }
    const auto noted = absent_parts_.find(fields.part_id);
    if (noted == absent_parts_.end()) return;
    AbsentPart& first = noted->second;
    if (!Conversion::IsEarlierInDeck(element, first.element)) return;
    const Source source(element);
    first = {source, fields.id, conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
  }

  /// Each absent part, at its first element, counted with the others of that element's keyword.
  void CountAbsentParts() {
    std::vector<std::pair<uint32_t, const AbsentPart*>> parts;
    for (const auto& [part, first] : absent_parts_) parts.emplace_back(part, &first);
    // The roll names them in the deck's order.
    std::ranges::sort(parts, [](const auto& one, const auto& other) {
      const CardPlace &a = one.second->place, &b = other.second->place;
      return a.file == b.file ? a.line < b.line : one.first < other.first;
    });
    for (const auto& [part, first] : parts) {
      const auto found = unconverted_parts_->find(part);
      const bool is_unconverted = found != unconverted_parts_->end();
      const Source& element = first->element;
      PartLack& lack =
          (is_unconverted ? unconverted_part_lacks_ : part_lacks_)[std::string(element.keyword())];
      if (lack.count++ == 0 || Conversion::IsEarlierInDeck(element, lack.first)) {
        lack.first = element, lack.first_id = first->id, lack.part = part;
        lack.form = is_unconverted ? found->second : std::string();
      }
      // A refused part's own card is where the analyst mends it.
      const auto refused = refused_part_places_.find(part);
      conversion_.AddToRoll(
          lack.roll, element,
          refused == refused_part_places_.end()
              ? Printf("part %u", part)
              : Printf("part %u, whose card is %s", part, refused->second.c_str()));
    }
  }

  /// Whether the model has every node of the element, of which these are the slots that its
  /// record fills; no element on a node that it lacks is made.
  bool HasAllNodes(std::span<const uint32_t> nodes) const {
    bool has_all = true;
    for (const uint32_t node : nodes) has_all &= node == 0 || node_ids_.Has(node);
    return has_all;
  }

  /// An element on a node that the model lacks is told with the first such element of its
  /// keyword and the first node that it lacks.
  /// The node is named by its field: N1, N2... in the order of the card, or a particle's NID.
  void TellAbsentNodes(const std::string& keyword, const Element& element) {
    for (size_t slot = 0; slot < element.nodes.size(); ++slot) {
      const uint32_t node = element.nodes[slot];
      if (node == 0 || node_ids_.Has(node)) continue;
      const std::string field =
          keyword.starts_with("*ELEMENT_SPH") ? std::string("NID") : Printf("N%zu", slot + 1);
      return absent_nodes_.NoteElement(conversion_, element.source, keyword, element.id, "node",
                                       node, field);
    }
  }

  void TellMissingNodes() {
    CountAbsentParts();
    for (const auto& [keyword, lack] : unconverted_part_lacks_) {
      const auto part = static_cast<int32_t>(lack.part);
      const bool is_refused = lack.form.ends_with(kWithAFieldRefused);
      if (lack.count == 1) {
        conversion_.ReportOn(lack.first,
                             is_refused ? kElementPartRefused : kElementPartNotConverted, keyword,
                             lack.first_id, part, lack.form);
      } else {
        conversion_.ReportCountedOn(lack.roll, lack.first,
                                    is_refused ? kElementPartsRefused : kElementPartsNotConverted,
                                    keyword, lack.first_id, part, lack.form, lack.count);
      }
    }
    // Each body at the deck's first element on it, in the deck's order of those, with the first
    // of each keyword in the deck's order.
    std::vector<NodalLack*> nodal_lacks;
    for (auto& [part, lack] : nodal_part_lacks_) {
      std::ranges::stable_sort(lack.firsts, [](const auto& one, const auto& other) {
        return IsEarlier(one.second, other.second);
      });
      nodal_lacks.push_back(&lack);
    }
    std::ranges::sort(nodal_lacks, [](const NodalLack* one, const NodalLack* other) {
      return IsEarlier(one->firsts.front().second, other->firsts.front().second);
    });
    for (const NodalLack* lack : nodal_lacks) {
      const Source nodal = NodalRigidBodyNamed(conversion_, lack->part);
      const size_t count = lack->firsts.size();
      const std::string converted =
          count == 1 ? std::string("the elements of that part are converted without one")
                     : Printf(
                           "the elements of that part, of %zu keywords, are converted without "
                           "one",
                           count);
      InstanceRoll roll;
      roll.SetLead(" The first of each keyword are");
      for (size_t at = 0; at < count && count > 1; ++at) {
        const FirstElement& each = lack->firsts[at].second;
        roll.AddAt(at, each.id, each.place.file, each.place.line, each.keyword, each.place.copy);
      }
      const FirstElement& lead = lack->firsts.front().second;
      conversion_.ReportCountedOn(roll, lead.element, kElementPartIsNodalBody,
                                  EntityName(lead.keyword, lead.id),
                                  static_cast<int32_t>(lack->part), "PID", EntityName(nodal),
                                  conversion_.AtLineOf(nodal), converted);
    }
    for (const auto& [keyword, lack] : part_lacks_) {
      const auto part = static_cast<int32_t>(lack.part);
      if (lack.count == 1) {
        conversion_.ReportOn(lack.first, kElementPartMissing, keyword, lack.first_id, part);
      } else {
        conversion_.ReportCountedOn(lack.roll, lack.first, kElementPartsMissing, keyword,
                                    lack.first_id, part, lack.count);
      }
    }
    absent_nodes_.Tell(conversion_);
    for (const auto& [keyword, lack] : node_lacks_) {
      conversion_.ReportCountedOn(
          lack.roll, lack.first, kElementNodeMissing, keyword, lack.first_id,
          static_cast<int>(lack.node),
          CountedSubject("elements of the keyword that lack a node", lack.count));
    }
    for (const auto& [keyword, lone] : lone_nodes_) {
      conversion_.ReportCountedOn(
          lone.roll, lone.first, kElementOnOneNode, keyword, lone.first_id,
          static_cast<int>(lone.node),
          CountedSubject("elements of the keyword on one node", lone.count));
    }
  }

  /// Invalid for an element whose id an earlier element of the type, or of a type that shares its
  /// ids, took: two elements of one id would be one in all that names it. It is left out, and
  /// told with the keyword's others.
  Target Add(sdi::EntityType type, const Element& element, size_t node_count) {
    return {conversion_, Create(type, element, node_count)};
  }
  /// The same as a handle, for a converter that sets nothing on most of its elements.
  sdi::HandleRead Create(sdi::EntityType type, const Element& element, size_t node_count) {
    if (!TakeId(type, element)) return {};
    return model_.AddElement(type, {element.nodes.data(), node_count}, element.part_id, element.id);
  }

  /// Whether the element's id was free; if not, it is noted with the keyword's others.
  bool TakeId(sdi::EntityType type, const Element& element) {
    if (taken_ids_.Take(type, element.id)) [[likely]]
      return true;
    IdRepeat& repeat = id_repeats_[*keyword_];
    if (repeat.count++ == 0 || Conversion::IsEarlierInDeck(element.source, repeat.first))
      repeat.first = element.source, repeat.first_id = element.id, repeat.type = type;
    conversion_.AddToRoll(repeat.roll, element.source);
    conversion_.LeaveOutElement(element.deck_part_id, element.source.GetHandle().type);
    return false;
  }

  void TellRepeatedIds() {
    for (const auto& [keyword, repeat] : id_repeats_) {
      conversion_.ReportCountedOn(
          repeat.roll, repeat.first, kElementIdRepeated, keyword, repeat.first_id,
          taken_ids_.KeywordOf(repeat.type),
          CountedSubject("elements of the keyword that repeat an id", repeat.count));
    }
  }

  void ConvertShell(const Element& element) {
    static const Key kThicknesses[] = {"THIC1", "THIC2", "THIC3", "THIC4"}, kBeta = "BETA",
                     kAngle = "PHI_Z";
    const size_t corners = element.nodes[3] == element.nodes[2] || element.nodes[3] == 0 ? 3 : 4;
    const sdi::HandleRead made = Create(corners == 3 ? triangle_ : shell_, element, corners);
    // A shell with midside nodes keeps its corners: the block format has no eight-node shell.
    if (std::any_of(element.nodes.begin() + 4, element.nodes.begin() + 8,
                    [](uint32_t node) { return node != 0; }))
      dropped_.Report(element.source, "N5, N6, N7, N8");
    const bool has_options = HasThicknessOrAngle(*keyword_);
    // The block format has no place for the offset of a shell's reference surface.
    if (shell_has_offset_ && Given(element.source, "OFFSET") != 0)
      dropped_.Report(element.source, "OFFSET");
    // A shell of a keyword without either option has no card that gives an angle: its angle
    // stays unset, which the model reads as 0.
    if (!has_options) return;
    const Target shell(conversion_, made);
    double sum = 0, given = 0;
    for (const Key& key : std::span(kThicknesses, corners)) {
      const double thickness = element.source.Real(key);
      if (thickness != kNotGiven) sum += thickness, ++given;
    }
    if (sum != 0) shell.Set("Thick", sum / given);
    shell.Set(kAngle, Given(element.source, kBeta));
    if (shell_has_system_ && element.source.Int("MCID") != 0)
      dropped_.Report(element.source, "MCID");
  }

  /// The force scale factor counts as 1 when blank or 0.
  void TellDiscreteFields(const Source& discrete) {
    if (const double scale = discrete.Real("S"); scale != kNotGiven && scale != 0 && scale != 1)
      dropped_.Report(discrete, "S");
    if (discrete.Int("PF") != 0) dropped_.Report(discrete, "PF");
    if (Given(discrete, "OFFSET") != 0) dropped_.Report(discrete, "OFFSET");
    if (discrete.Int("LCID") != 0 || discrete.Int("LCIDDR") != 0)
      dropped_.Report(discrete, "LCID, LCIDDR");
  }

  /// The block format's beam has its nodes and an orientation: what the cards of a beam's options
  /// give besides is told.
  void TellBeamFields(const Source& beam) {
    if (beam.Int("RT1") || beam.Int("RR1") || beam.Int("RT2") || beam.Int("RR2"))
      dropped_.Report(beam, "RT1, RR1, RT2, RR2");
    if (GivesAny(beam, {"PARM1", "PARM2", "PARM3", "PARM4", "PARM5"}))
      dropped_.Report(beam, "PARM1, PARM2, PARM3, PARM4, PARM5");
    if (GivesAny(beam, {"VOL", "INER", "CID"}) || GivesAny(beam, {"DOFN1", "DOFN2"}, 1))
      dropped_.Report(beam, "VOL, INER, CID, DOFN1, DOFN2");
    if (GivesAny(beam, {"SCALR3", "SCALR4", "SCALR5"})) dropped_.Report(beam, "SCALR");
    if (!beam.Text("STYPE").empty() || GivesAny(beam, {"D1", "D2", "D3", "D4", "D5", "D6"}))
      dropped_.Report(beam, "STYPE, D1, D2, D3, D4, D5, D6");
    if (beam.Int("PID1") != 0 || beam.Int("PID2") != 0) dropped_.Report(beam, "PID1, PID2");
    if (GivesAny(beam, {"WX1", "WY1", "WZ1", "WX2", "WY2", "WZ2"}))
      dropped_.Report(beam, "WX1, WY1, WZ1, WX2, WY2, WZ2");
  }

  /// A particle is a node of its own id. A card makes one and, up to NEND, one on each existing
  /// node after it, all of one mass. The volume form gives a volume, which the density of the
  /// part's material makes a mass.
  void ConvertParticles(Element& element) {
    double mass = Given(element.source, "MASS");
    if (element.source.Has("VOLUME")) {
      const double density = element.part.Ref("MID").Real(Maybe("RO"));
      // Without a density the particles would weigh nothing.
      if (density == 0 && mass != 0) {
        if (weightless_parts_.insert(element.part_id).second) {
          conversion_.ReportOn(element.source, kParticleWithoutDensity, element.source.keyword(),
                               element.id, ShownId(element.part_id));
        }
        return;
      }
      mass *= density;
    }
    const uint32_t first = element.id;
    const int end = element.source.Int("NEND");
    const uint32_t last = end > 0 ? std::max(first, static_cast<uint32_t>(end)) : first;
    // A particle on a node that the deck lacks would name nothing: a card of that node alone is
    // not converted, and one that runs on to NEND keeps the particles of the nodes there.
    if (!node_ids_.Has(first)) [[unlikely]] {
      if (last == first) {
        absent_nodes_.NoteElement(conversion_, element.source, *keyword_, element.id, "node", first,
                                  "NID");
        conversion_.LeaveOutElement(element.deck_part_id, element.source.GetHandle().type);
        return;
      }
      conversion_.missing_cards.NoteField(conversion_, element.source, "node", first, "NID");
    } else {
      Add(particle_, element, 0).Set("MASS", mass);
    }
    for (uint32_t node = first; node++ < last;) {
      if (!conversion_.HasGivenNode(node)) continue;
      element.id = node;
      Add(particle_, element, 0).Set("MASS", mass);
    }
  }

  void ConvertSolid(Element& element) {
    static const Key kDirections[] = {"A1", "A2", "A3", "D1", "D2", "D3"};
    if (IsKeyword(ortho_solid_) && std::ranges::any_of(kDirections, [&](const Key& key) {
          return Given(element.source, key) != 0;
        }))
      dropped_.Report(element.source, "A1, A2, A3, D1, D2, D3");
    auto& n = element.nodes;
    const auto upper_face_is = [&](uint32_t id) { return std::count(&n[4], &n[8], id) == 4; };
    if (upper_face_is(n[3]) || upper_face_is(0)) {
      n = {n[0], n[1], n[3], n[2]};
      Add(tetra4_, element, 8);
    } else if (n[8] && n[9] && !n[10]) {
      std::rotate(&n[7], &n[9], &n[10]);
      Add(tetra10_, element, 10);
    } else if (LastMidsideNode(n)) {
      Add(brick20_, element, 20);
    } else {
      // Without N20 the solid keeps its corners, and the midside nodes it has are left out.
      if (std::any_of(n.begin() + 8, n.end(), [](uint32_t node) { return node != 0; }))
        dropped_.Report(element.source, "N9 to N19");
      Add(brick_, element, 8);
    }
  }

  /// N20 of a hexahedron's card. The reader puts the midside nodes of the upright edges before
  /// those of the upper face, so N17 to N20 stand at 12 to 15; a solid whose upper face is an edge
  /// keeps the card's order.
  static uint32_t LastMidsideNode(const std::array<uint32_t, 20>& n) {
    return n[4] == n[5] && n[6] == n[7] ? n[19] : n[15];
  }

  void ConvertBeam(Element& element) {
    TellBeamFields(element.source);
    const Source material = element.part.Ref("MID");
    const Source section = element.part.Ref("SECID");
    // A property of the block deck is of the elements of its kind: a truss has two nodes, a spring
    // keeps the beam's third, which orients it.
    const sdi::EntityType of_block = section ? 0 : BlockBeamType(element.part);
    sdi::EntityType type = of_block != 0 ? of_block : beam_;
    size_t node_count = type == truss_ ? 2 : 3;
    if (!material) return void(Add(type, element, node_count));
    // Without a section, ELFORM reads as 0.
    const int form = section.Int(Maybe("ELFORM"));
    if (of_block == 0 &&
        material.HasAny({"*MAT_SPOTWELD", "*MAT_100", "*MAT_MUSCLE", "*MAT_156"})) {
      type = spring_;
    } else if (form == 3 || form == 6 || (form > 2 && material.HasAny({"*MAT_NULL", "*MAT_009"}))) {
      type = form == 6 ? spring_ : truss_;
      node_count = 2;
    }
    // A beam that repeats an id makes no node for its orientation.
    const bool is_discrete = form == 6 && type == spring_;
    uint32_t orientation_node = is_discrete ? element.nodes[2] : 0;
    if (type != truss_ && element.source.Has("ORIENT") && !taken_ids_.IsTaken(type, element.id)) {
      const Source& beam = element.source;
      const Triple vector(Given(beam, "VX"), Given(beam, "VY"), Given(beam, "VZ"));
      const Target first = conversion_.FindTarget("/NODE", element.nodes[0]);
      if (first && VectorLength(vector) != 0) {
        // The vector runs from where the solver places the first node.
        element.nodes[2] = NewNode(PlacedInBeamsInclude(first, beam) + vector).id();
        node_count = 3;
        if (is_discrete) orientation_node = element.nodes[2];
      }
    }
    const Target made = Add(type, element, node_count);
    if (orientation_node != 0 && made) OrientDiscreteBeam(element, made, orientation_node);
  }

  /// The element type of the beams of a part without a section of the deck whose SECID names a
  /// property of the block deck: a truss or a spring for a truss or spring property, else a beam;
  /// 0 where it names none.
  sdi::EntityType BlockBeamType(const Source& part) {
    const auto [known, is_new] = block_beam_types_.try_emplace(part.id(), 0);
    if (!is_new) return known->second;
    if (const uint32_t property = BlockPropertyOfPart(conversion_, part)) {
      known->second = beam_;
      switch (BlockPropertyKindOf(conversion_.FindTarget("/PROP", property).keyword()).elements) {
        case BlockElements::kTrusses:
          known->second = truss_;
          break;
        case BlockElements::kSprings:
        case BlockElements::kMaterialSprings:
          known->second = spring_;
          break;
        default:
          break;
      }
    }
    return known->second;
  }

  /// A discrete beam whose section gives no system takes its axes from its nodes, as LS-DYNA
  /// does: r from the first node to the second, s towards the third in their plane, turning with
  /// them. A beam without length keeps the global axes, as in LS-DYNA; one whose third node lies
  /// on its axis has no axes of its nodes either, and the third node is told.
  void OrientDiscreteBeam(const Element& element, const Target& spring, uint32_t third_id) {
    if (element.part.Ref("SECID").Id(Maybe("CID")) != 0) return;
    const Target first = conversion_.FindTarget("/NODE", element.nodes[0]);
    const Target second = conversion_.FindTarget("/NODE", element.nodes[1]);
    const Target third = conversion_.FindTarget("/NODE", third_id);
    if (!first || !second || !third) return;
    const Triple axis = second.position() - first.position();
    const Triple aside = third.position() - first.position();
    if (VectorLength(axis) == 0) return;
    if (VectorLength(aside) == 0 ||
        VectorLength(CrossProduct(NormalizeVector(axis), NormalizeVector(aside))) < 1e-8) {
      dropped_.Report(element.source, element.source.Has("ORIENT") ? "VX, VY, VZ" : "N3");
      return;
    }
    const Target skew = conversion_.Create("/SKEW/MOV").LogFrom(element.source);
    spring.Refer("Skew_ID", SetMovingFrame(skew, first.id(), second.id(), third.id(),
                                           Printf("Elem_Beam_%u", element.id)));
  }

  /// A discrete element without an orientation of its own gets a skew that moves with it.
  void Orient(const Element& element, const Target& spring) {
    if (!spring) return;
    if (const Source orientation = element.source.Ref("VID")) {
      const auto& skews = conversion_.renumbering.orientation_skews;
      if (skews.contains(orientation.id()))
        spring.Refer("Skew_ID", "/SKEW", skews.at(orientation.id()));
      return;
    }
    // An orientation that the deck lacks leaves the spring without one, rather than in a frame
    // of its nodes that the deck did not ask for.
    if (const uint32_t missing = element.source.Id("VID")) {
      conversion_.missing_cards.NoteField(conversion_, element.source, "orientation", missing,
                                          "VID");
      return;
    }
    const Target first = conversion_.FindTarget("/NODE", element.nodes[0]);
    const Target second = conversion_.FindTarget("/NODE", element.nodes[1]);
    const Triple axis = second.position() - first.position();
    if (!first || !second || VectorLength(axis) == 0) return;
    Triple aside(1, 2, 3);
    if (VectorLength(CrossProduct(NormalizeVector(axis), NormalizeVector(aside))) < 1e-8)
      aside = {4, 5, 6};
    const Target third = NewNode(PlacedInBeamsInclude(first, element.source) + aside);
    const Target skew = conversion_.Create("/SKEW/MOV").LogFrom(element.source);
    third.LogFrom(element.source);
    spring.Refer("Skew_ID", SetMovingFrame(skew, first.id(), second.id(), third.id(),
                                           Printf("Elem_Disc_%u", element.id)));
  }

  /// Where the solver places the node, in the frame of the include of `beam`, which holds the nodes
  /// made for it; a node of the block deck as it stands.
  Triple PlacedInBeamsInclude(const Target& node, const Source& beam) {
    // Without a transformation every node stands where its file puts it.
    if (!moves_nodes_) return node.position();
    const sdi::ModelViewRead& deck = conversion_.source_view();
    const sdi::NodeRead given{&deck, deck.Find(deck.types().node, node.id())};
    return given ? PlacedPosition(conversion_, Source(given), beam.GetIncludeId())
                 : node.position();
  }

  Target NewNode(const Triple& position) {
    return conversion_.CreateNode(position, conversion_.GetNewId(IdGroup::kNode));
  }

  /// All plot elements share one part of springs that weigh next to nothing.
  uint32_t PlotPartId() {
    constexpr uint32_t kId = 10000000;
    if (!plot_part_) {
      const bool is_section = conversion_.FindSource("*SECTION", kId).IsValid();
      const uint32_t property_id = is_section ? conversion_.GetNewId(IdGroup::kProperty)
                                              : conversion_.IdIfFree("/PROP", kId);
      plot_part_ = conversion_.Create("/PART", "PLOTEL", conversion_.IdIfFree("/PART", kId));
      plot_part_.Refer(
          "prop_ID", conversion_.Create("/PROP/TYPE4", "PLOTEL", property_id).Set("MASS", 1.1e-15));
    }
    return plot_part_.id();
  }

  sdi::EntityType TypeOf(std::string_view keyword) const { return model_.GetEntityType(keyword); }

  /// Whether the shell's keyword has a card of thicknesses (with an angle or a system). Shells come
  /// in runs of one keyword, which come as one string: its address mostly tells.
  bool HasThicknessOrAngle(const std::string& keyword) {
    if (&keyword != shell_keyword_ && keyword != shell_keyword_text_) {
      shell_keyword_text_ = keyword;
      shell_has_system_ = Contains(keyword, "MCID");
      shell_has_options_ =
          Contains(keyword, "THICK") || Contains(keyword, "BETA") || shell_has_system_;
      // The options of the second card hide that of an offset card in the keyword.
      shell_has_offset_ = shell_has_options_ || Contains(keyword, "OFFSET");
    }
    shell_keyword_ = &keyword;
    return shell_has_options_;
  }

  /// Whether the element's keyword is the one that `form` keeps. Runs of one keyword come as one
  /// string, so mostly its address tells.
  bool IsKeyword(KeywordForm& form) const {
    const std::string& keyword = *keyword_;
    if (&keyword != form.last) {
      form.last = &keyword;
      form.is_it = form.anywhere ? Contains(keyword, form.keyword) : keyword == form.keyword;
    }
    return form.is_it;
  }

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
  KeywordForm ortho_solid_{"*ELEMENT_SOLID_ORTHO"};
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
  /// By the id of each nodal rigid body that elements name as their part, the deck's first of
  /// those elements in each family: each part is told once.
  std::unordered_map<uint32_t, NodalLack> nodal_part_lacks_;
  /// The same for parts that the deck gives in a form that is not converted.
  std::map<std::string, PartLack> unconverted_part_lacks_;
  /// The elements of two nodes whose second node is their first, by keyword.
  std::map<std::string, NodeLack> lone_nodes_;
  std::map<std::string, IdRepeat> id_repeats_;
  DroppedFields dropped_{conversion_};
};

}  // namespace

void ConvertElements(Conversion& conversion) { ElementConverter(conversion).Run(); }

}  // namespace quarion::sdiD2Q
