#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/mesh/element_converter.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/mesh/source_runs.hpp"

namespace quarion::sdiD2Q {
namespace element_pass {
namespace {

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

/// The fields of `names` whose node `node_at(at)` is given, in their order, as one list
/// (`FieldList`); empty where none is.
template <typename NodeAt>
std::string FieldsOfNodes(std::span<const std::string_view> names, NodeAt node_at) {
  std::vector<std::string_view> given;
  for (size_t at = 0; at < names.size(); ++at) {
    if (node_at(at) != 0) given.push_back(names[at]);
  }
  return FieldList(given);
}

}  // namespace

void ElementConverter::Run() {
  using enum NeededNodes;
  ForEach("*ELEMENT_BEAM", kTwo, [&](Element& e) { ConvertBeam(e); });
  ForEach("*ELEMENT_DISCRETE", kTwo, [&](Element& e) {
    // A factor of its force may give the element a copy of its part; the next keeps the walk's.
    const uint32_t part_id = e.part_id;
    TellDiscreteFields(e);
    Orient(e, Add(spring_, e, 2));
    e.part_id = part_id;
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
    // The block format gives a thick shell its layers through its property alone: plies of the
    // element's own change what it is made of.
    if (e.source.Int("layers") != 0) [[unlikely]] {
      TellFieldLost(conversion_, e.source, "MIDi, THICKi, Bi",
                    "the thick shell is made of its part's section and material, not of the plies "
                    "that its card gives");
    }
    Add(brick_, e, 8);
  });
  TellMissingNodes();
  TellRepeatedIds();
  TellScaledSprings();
}

template <typename Convert>
void ElementConverter::ForEach(std::string_view family, NeededNodes needed, Convert convert) {
  ForEach(family, needed, true, convert);
}

template <typename Convert>
void ElementConverter::ForEach(std::string_view family, NeededNodes needed, bool has_part,
                               Convert convert) {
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
      if (has_plain_shells && element.part_id != 0 && AddPlainShell(fields, element.part_id)) {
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
      // The block format has no element without a part: one of part 0 would not read back.
      if (has_part && element.part_id == 0) [[unlikely]] {
        if (fields.part_id != 0) NoteLeftOut(fields.part_id, fields.id);
        conversion_.LeaveOutElement(fields.part_id, handle.type);
        continue;
      }
      convert(element);
    }
    AddPlainShells();
  };
  sdi::ForEachRun<sdi::ElementFields>(source_view, source_view.GetEntityType(family), visit);
}

bool ElementConverter::AddPlainShell(const sdi::ElementFields& fields, uint32_t part_id) {
  if (fields.node_ids.size() != 4) return false;
  const uint32_t n0 = fields.node_ids[0], n1 = fields.node_ids[1], n2 = fields.node_ids[2],
                 n3 = fields.node_ids[3];
  if ((n0 == 0) | (n1 == 0) | (n2 == 0)) return false;
  if (!(node_ids_.Has(n0) & node_ids_.Has(n1) & node_ids_.Has(n2) & (n3 == 0 || node_ids_.Has(n3))))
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

size_t ElementConverter::AddPlainShellsFrom(
    std::span<const sdi::InRun<sdi::ElementFields>> entities, size_t first, uint32_t deck_part_id,
    uint32_t part_id) {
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

void ElementConverter::AddPlainShells() {
  if (plain_shells_.empty()) return;
  model_.AddElements(plain_type_, plain_shells_);
  plain_shells_.clear();
}

bool ElementConverter::HasAllNodes(std::span<const uint32_t> nodes) const {
  bool has_all = true;
  for (const uint32_t node : nodes) has_all &= node == 0 || node_ids_.Has(node);
  return has_all;
}

Target ElementConverter::Add(sdi::EntityType type, const Element& element, size_t node_count) {
  return {conversion_, Create(type, element, node_count)};
}

sdi::HandleRead ElementConverter::Create(sdi::EntityType type, const Element& element,
                                         size_t node_count) {
  if (!TakeId(type, element)) return {};
  return model_.AddElement(type, {element.nodes.data(), node_count}, element.part_id, element.id);
}

bool ElementConverter::TakeId(sdi::EntityType type, const Element& element) {
  if (taken_ids_.Take(type, element.id)) [[likely]]
    return true;
  IdRepeat& repeat = id_repeats_[*keyword_];
  if (repeat.count++ == 0 || Conversion::IsEarlierInDeck(element.source, repeat.first))
    repeat.first = element.source, repeat.first_id = element.id, repeat.type = type;
  conversion_.AddToRoll(repeat.roll, element.source);
  conversion_.LeaveOutElement(element.deck_part_id, element.source.GetHandle().type);
  return false;
}

void ElementConverter::ConvertShell(const Element& element) {
  static const Key kThicknesses[] = {"THIC1", "THIC2", "THIC3", "THIC4"}, kBeta = "BETA",
                   kAngle = "PHI_Z";
  const size_t corners = element.nodes[3] == element.nodes[2] || element.nodes[3] == 0 ? 3 : 4;
  const sdi::HandleRead made = Create(corners == 3 ? triangle_ : shell_, element, corners);
  // A shell with midside nodes keeps its corners: the block format has no eight-node shell.
  // One message a card names each field that holds a node.
  static const std::string_view kMidside[] = {"N5", "N6", "N7", "N8"};
  if (std::string fields =
          FieldsOfNodes(kMidside, [&](size_t at) { return element.nodes[4 + at]; });
      !fields.empty()) [[unlikely]] {
    TellFieldLost(conversion_, element.source, fields,
                  "the shell is one of four nodes, on its corners, and its midside nodes are no "
                  "nodes of it");
  }
  const bool has_options = HasThicknessOrAngle(*keyword_);
  // The block format has no place for the offset of a shell's reference surface.
  if (shell_has_offset_ && Given(element.source, "OFFSET") != 0) [[unlikely]]
    TellFieldLost(conversion_, element.source, "OFFSET",
                  "the shell's reference surface lies in the plane of its nodes, not at the "
                  "offset that the card gives it");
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
  if (shell_has_system_ && element.source.Int("MCID") != 0) dropped_.Report(element.source, "MCID");
}

void ElementConverter::ConvertParticles(Element& element) {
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
      if (conversion_.FindRefusedCard("node", first)) {
        conversion_.missing_cards.NoteFieldNotConverted(conversion_, element.source, "node", first,
                                                        "NID");
      } else {
        absent_nodes_.NoteElement(conversion_, element.source, *keyword_, element.id, "node", first,
                                  "NID");
      }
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

void ElementConverter::ConvertSolid(Element& element) {
  static const Key kDirections[] = {"A1", "A2", "A3", "D1", "D2", "D3"};
  static constexpr std::string_view kDirectionNames[] = {"A1", "A2", "A3", "D1", "D2", "D3"};
  if (IsKeyword(ortho_solid_)) {
    for (size_t at = 0; at < std::size(kDirections); ++at) {
      if (Given(element.source, kDirections[at]) != 0)
        dropped_.Report(element.source, kDirectionNames[at]);
    }
  }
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
    // Without N20 the solid keeps its corners, and the midside nodes it has are left out, each
    // by the field of the card that holds it, in the card's order.
    static const std::string_view kMidside[] = {"N9",  "N10", "N11", "N12", "N13", "N14",
                                                "N15", "N16", "N17", "N18", "N19", "N20"};
    const std::array<uint8_t, 20>& slots = SolidSlotsInCardOrder(n);
    if (std::string fields = FieldsOfNodes(kMidside, [&](size_t at) { return n[slots[8 + at]]; });
        !fields.empty()) [[unlikely]] {
      TellFieldLost(conversion_, element.source, fields,
                    "the solid is a brick of eight nodes, on its corners, and its midside nodes "
                    "are no nodes of it");
    }
    Add(brick_, element, 8);
  }
}

uint32_t ElementConverter::LastMidsideNode(const std::array<uint32_t, 20>& n) {
  return n[SolidSlotsInCardOrder(n)[19]];
}

const std::array<uint8_t, 20>& ElementConverter::SolidSlotsInCardOrder(
    const std::array<uint32_t, 20>& n) {
  static constexpr std::array<uint8_t, 20> kAsRead = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                      10, 11, 16, 17, 18, 19, 12, 13, 14, 15};
  static constexpr std::array<uint8_t, 20> kInCardOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                           10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  return n[4] == n[5] && n[6] == n[7] ? kInCardOrder : kAsRead;
}

bool ElementConverter::HasThicknessOrAngle(const std::string& keyword) {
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

bool ElementConverter::IsKeyword(KeywordForm& form) const {
  const std::string& keyword = *keyword_;
  if (&keyword != form.last) {
    form.last = &keyword;
    form.is_it = form.anywhere ? Contains(keyword, form.keyword) : keyword == form.keyword;
  }
  return form.is_it;
}

}  // namespace element_pass

void ConvertElements(Conversion& conversion) { element_pass::ElementConverter(conversion).Run(); }

}  // namespace quarion::sdiD2Q
