// Shells, composite shells, thick shells and solids.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/mesh/mesh_cards.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr std::size_t kRealWidth = 16;
constexpr std::size_t kLayerWidth = 10;

struct OptionWord {
  std::string_view word;
  std::uint16_t bit;
};

constexpr OptionWord kShellOptions[] = {
    {"THICKNESS", ElemShell::kThickness},
    {"BETA", ElemShell::kBeta},
    {"MCID", ElemShell::kMcid},
    {"OFFSET", ElemShell::kOffset},
    {"SHL4_TO_SHL8", ElemShell::kShl4ToShl8},
    {"_DOF", ElemShell::kDof},
};

constexpr OptionWord kThickShellOptions[] = {
    {"BETA", ElemTShell::kBeta},
    {"COMPOSITE", ElemTShell::kComposite},
    {"BETA_COMPOSITE", ElemTShell::kBetaFirst},
};

constexpr OptionWord kSolidOptions[] = {
    {"ORTHO", ElemSolid::kOrtho},
    {"TET4TOTET10", ElemSolid::kTet4ToTet10},
    {"T4TOT10", ElemSolid::kTet4ToTet10 | ElemSolid::kT4ToT10},
    {"FORMAT2", ElemSolid::kFormat2},
    {"H8TOH20", ElemSolid::kH8ToH20},
    {"H8TOH27", ElemSolid::kH8ToH27},
    {"H8TOH64", ElemSolid::kH8ToH64},
    {"_H20", ElemSolid::kH20},
};

std::uint16_t OptionsOf(const DynaMeshCards& card, std::span<const OptionWord> words) {
  std::uint16_t options = 0;
  for (const OptionWord& option : words) options |= card.KeywordHas(option.word) ? option.bit : 0;
  return options;
}

/// The next fields of the current line, without surrounding blanks; the cursor stays.
template <std::size_t Count>
std::array<std::string_view, Count> PeekFields(DynaLine& line, std::size_t width) {
  const std::size_t cursor = line.cursor();
  std::array<std::string_view, Count> fields;
  for (std::string_view& field : fields) field = Trim(line.TakeRealField(width));
  line.SetCursor(cursor);
  return fields;
}

/// The _DOF forms end each element with a card of the nodes of its extra degrees of freedom,
/// behind two unused fields. The model has no place for them: the card is read and its keyword
/// told once.
class ExtraNodeCard {
 public:
  ExtraNodeCard(DynaMeshCards& card, std::size_t node_count)
      : card_(card), node_count_(card.KeywordHas("_DOF") ? node_count : 0) {
    if (node_count_ != 0) {
      AddDynaMessage(DynaMessage::kExtraNodesNotKept, card.state().Place(), card.keyword());
    }
  }

  bool IsRead() const { return node_count_ != 0; }

  void Read() {
    if (!IsRead() || !card_.Continues()) return;
    card_.NameCard(node_count_ == 4 ? MeshCard::kShellExtraNodes : MeshCard::kSolidExtraNodes);
    card_.UnkeptIntegers(node_count_ + 2);
    card_.Next();
  }

 private:
  DynaMeshCards& card_;
  std::size_t node_count_;
};

/// The options by which the solver would give the elements midside nodes of its own. The model
/// keeps the elements as their cards give them, whole, so the keyword is told once as a warning.
void TellNodesNotAdded(const DynaMeshCards& card, std::uint16_t options, std::uint16_t adding) {
  if ((options & adding) != 0) {
    AddDynaMessage(DynaMessage::kNodesNotAdded, card.state().Place(), card.keyword(),
                   MessageLevel::kWarning);
  }
}

/// THIC5 to THIC8 may follow the thickness card of a shell with midside nodes; they are not kept,
/// but must not be taken for the next shell or a layer.
bool IsMidsideThicknessCard(DynaMeshCards& card, std::span<const std::uint32_t> nodes,
                            bool has_offset_card) {
  if (nodes.size() <= 4 || nodes[4] == 0 || !card.state().AtCard()) return false;
  if (has_offset_card) return !PeekFields<2>(card.line(), kRealWidth)[1].empty();
  return Contains(PeekFields<1>(card.line(), kRealWidth)[0], ".");
}

// ---- Shells

/// Tells six nodes from eight. A triangle written as a degenerate quadrilateral is closed up.
void SetShellForm(ElemShell& shell, std::span<std::uint32_t> n) {
  if (n.size() <= 4 || n[4] == 0 || n[5] == 0) return;
  const bool has_eight = n[6] != 0 && n[7] != 0;
  const bool is_degenerate = has_eight && n[2] == n[3] && n[6] == n[7];
  if (is_degenerate) std::copy(n.begin() + 4, n.begin() + 7, n.begin() + 3);
  shell.options |= has_eight && !is_degenerate ? ElemShell::kEightNodes : ElemShell::kSixNodes;
}

void ReadThicknessCard(DynaMeshCards& card, auto& shell, bool ends_with_mcid) {
  card.NameCard(ends_with_mcid ? MeshCard::kShellThicknessMcid : MeshCard::kShellThickness);
  card.OptionalReals(shell.thickness, 702);
  if (ends_with_mcid) {
    card.OptionalInteger(shell.material_system_id, kRealWidth);
  } else {
    card.OptionalReal(shell.beta, 706);
  }
  card.Next();
}

enum class Sniffed { kElementCard, kThicknessCard, kZeros };

/// Old writers put thickness cards under *ELEMENT_SHELL without saying so.
Sniffed SniffDynaShellThicknessCard(DynaLine& line) {
  const auto fields = PeekFields<4>(line, kRealWidth);
  const auto any = [&](auto test) { return std::ranges::any_of(fields, test); };
  if (!any([](std::string_view field) { return !field.empty(); })) return Sniffed::kElementCard;
  if (!fields[3].empty() && LeadingReal(fields[3]) == 0) return Sniffed::kElementCard;
  if (any([](std::string_view field) { return Contains(field, "."); })) {
    return Sniffed::kThicknessCard;
  }
  if (!any([](std::string_view field) { return LeadingInt(field) != 0; })) return Sniffed::kZeros;

  // Whole numbers are thicknesses only where they cannot be the ids of an element.
  const bool may_be_ids = line.format() != DynaFieldFormat::kStandard || Contains(fields[0], " ") ||
                          any([](std::string_view field) { return field.size() > 9; });
  return may_be_ids ? Sniffed::kElementCard : Sniffed::kThicknessCard;
}

class ShellReader {
 public:
  explicit ShellReader(DynaMeshCards& card)
      : card_(card), options_(OptionsOf(card, kShellOptions)), extra_nodes_(card, 4) {
    const double writer = card.state().writer_version;
    // The card of extra nodes is known to follow the first.
    sniffs_ = (options_ & kSecondCard) == 0 && !extra_nodes_.IsRead() && writer != 0 && writer < 9;
    // The fifth field of the second card is one or the other.
    if (options_ & ElemShell::kBeta) options_ &= ~ElemShell::kMcid;
  }

  void Read() {
    ElemShell& shell = card_.Add<ElemShell>();
    card_.NameNodeSlots(card_nodes_);
    card_nodes_ = {};
    const std::size_t late_count = card_.state().late_fields.size();
    if (!card_.ReadPlainElementCard(shell, card_nodes_)) {
      card_.Head(shell);
      card_.Ids(card_nodes_);
      KeepNodes(shell, late_count);
    } else if (KeepNodes(shell, late_count); HasOneCard()) {
      // Each further plain card is a shell of its own, read where it lies. Such a card gives four
      // nodes at most, which its record holds.
      TakeForm(shell);
      card_.ReadPlainElementRun<ElemShell>([&](ElemShell& next) { TakeForm(next); });
      while (ElemShell* next = card_.ReadNextPlainElementCard<ElemShell>()) TakeForm(*next);
      return card_.Next();
    }
    card_.Next();
    if (sniffs_) Sniff();
    TakeForm(shell);

    if (shell.Has(kSecondCard) && card_.Continues()) {
      ReadThicknessCard(card_, CardsOf(shell), shell.Has(ElemShell::kMcid));
      if (IsMidsideThicknessCard(card_, Mesh().NodeIdsOf(shell), shell.Has(ElemShell::kOffset))) {
        TellMidsideThicknesses(shell);
        card_.Skip();
      }
    }
    if (shell.Has(ElemShell::kOffset) && card_.Continues()) {
      card_.NameCard(MeshCard::kShellOffset);
      card_.OptionalReal(CardsOf(shell).offset, 716);
      card_.Next();
    }
    extra_nodes_.Read();
  }

 private:
  static constexpr std::uint16_t kSecondCard =
      ElemShell::kThickness | ElemShell::kBeta | ElemShell::kMcid;

  /// The block shell keeps the corners alone, and the mean of THIC1 to THIC4: midside thicknesses
  /// that a card gives are told, once for the keyword, at the first card that gives one.
  void TellMidsideThicknesses(const ElemShell& shell) {
    if (midside_thickness_told_) return;
    const auto fields = PeekFields<4>(card_.line(), kRealWidth);
    if (std::ranges::none_of(fields,
                             [](std::string_view field) { return LeadingReal(field) != 0; }))
      return;
    midside_thickness_told_ = true;
    AddDynaMessage(DynaMessage::kMidsideThicknessesNotKept, card_.state().Place(),
                   std::to_string(shell.id) + " of " + std::string(card_.keyword()),
                   MessageLevel::kWarning);
  }

  /// Whether every shell of the keyword is its first card alone.
  bool HasOneCard() const {
    return (options_ & (kSecondCard | ElemShell::kOffset)) == 0 && !sniffs_ &&
           !extra_nodes_.IsRead();
  }
  void TakeForm(ElemShell& shell) {
    shell.options = options_ | (shell.options & ElemShell::kCards);
    if (shell.Has(ElemShell::kCards)) SetShellForm(shell, Mesh().NodeIdsOf(shell));
  }

  /// Moves the node ids of the card just read to the shell: into its record when the card gives
  /// four at most, into eight slots apart when it gives more. A field that waits for a parameter
  /// is sent where its value is to go; one of N5 to N8 makes the eight slots, whatever it gives.
  void KeepNodes(ElemShell& shell, std::size_t late_count) {
    const auto& n = card_nodes_;
    if ((n[4] | n[5] | n[6] | n[7]) == 0 && card_.state().late_fields.size() == late_count)
        [[likely]] {
      std::copy_n(n.begin(), 4, shell.nodes.begin());
      return card_.NameNodeSlots(shell.nodes);
    }
    KeepNodesOfParameters(shell, late_count);
  }
  [[gnu::noinline]] void KeepNodesOfParameters(ElemShell& shell, std::size_t late_count) {
    DynaLateFields& late = card_.state().late_fields;
    const auto* first = reinterpret_cast<const std::int32_t*>(card_nodes_.data());
    /// The place in `card_nodes_` that a waiting field writes to; -1 for another.
    const auto slot_of = [&](std::size_t index) -> std::ptrdiff_t {
      const auto* target = std::get_if<std::int32_t*>(&late.target(index));
      return target && *target >= first && *target < first + card_nodes_.size() ? *target - first
                                                                                : -1;
    };
    bool has_more = std::any_of(card_nodes_.begin() + 4, card_nodes_.end(),
                                [](std::uint32_t id) { return id != 0; });
    for (std::size_t index = late_count; index < late.size() && !has_more; ++index) {
      has_more = slot_of(index) >= 4;
    }
    const std::span<std::uint32_t> kept =
        has_more ? std::span<std::uint32_t>(Mesh().OwnEightNodeIdsOf(shell)) : shell.nodes;
    std::copy_n(card_nodes_.begin(), kept.size(), kept.begin());
    for (std::size_t index = late_count; index < late.size(); ++index) {
      if (const std::ptrdiff_t slot = slot_of(index); slot >= 0) {
        late.target(index) = reinterpret_cast<std::int32_t*>(kept.data()) + slot;
      }
    }
    card_.NameNodeSlots(kept);
  }

  DynaMesh& Mesh() { return card_.state().model.mesh; }

  void Sniff() {
    // With OFFSET, the line behind the first card is known to be a card of reals.
    if ((options_ & ElemShell::kOffset) != 0 || !card_.state().AtCard() ||
        Contains(card_.line().text(), ",")) {
      return;
    }
    const Sniffed found = SniffDynaShellThicknessCard(card_.line());
    if (found == Sniffed::kZeros) return card_.Skip();
    if (found == Sniffed::kThicknessCard) options_ |= ElemShell::kThickness;
    sniffs_ = false;
  }

  DynaShellCards& CardsOf(ElemShell& shell) { return card_.state().model.mesh.OwnCardsOf(shell); }

  DynaMeshCards& card_;
  std::uint16_t options_;
  ExtraNodeCard extra_nodes_;
  bool sniffs_ = false;
  bool midside_thickness_told_ = false;
  /// The node ids of the card being read, N1 to N8.
  std::array<std::uint32_t, 8> card_nodes_{};
};

// ---- Layers

/// Every element card has a node where a layer card has its unused fourth field, which a deck
/// leaves blank or writes as 0: no element has a node of id 0 there.
bool AtLayerCard(DynaMeshCards& card) {
  if (!card.state().AtCard()) return false;
  const std::string_view unused = PeekFields<4>(card.line(), kLayerWidth)[3];
  const std::optional<double> value = ParseReal(unused);
  return unused.empty() || (value && *value == 0);
}

/// Each card holds one layer with its ply, or two without.
void ReadLayers(DynaMeshCards& card, std::vector<DynaLayer>& layers, bool with_plies) {
  DynaReadState& state = card.state();
  // Each field is named by its layer, "B2 of layer 4", as its card's layout names it.
  std::size_t place = 1;
  const auto name = [&](std::string_view field) {
    return card.NameField(Printf("%s%zu of layer %zu", field, place, layers.size() + 1));
  };
  const auto real = [&](std::string_view field, int attribute) {
    const DynaFieldLabel named = name(field);
    const DynaFieldLink link = card.Link(attribute, static_cast<int>(layers.size()));
    return ReadDynaRealField(state, kLayerWidth, &link).value_or(0);
  };
  const auto integer = [&](std::string_view field) {
    const DynaFieldLabel named = name(field);
    return ReadDynaIntegerField(state, kLayerWidth).value_or(0);
  };
  for (; AtLayerCard(card); card.Next()) {
    card.NameCard(with_plies ? MeshCard::kLayersWithPlies : MeshCard::kLayers, layers.size() + 1);
    for (place = 1; place <= (with_plies ? 1u : 2u); ++place) {
      DynaLayer layer;
      layer.material_id = integer("MID");
      layer.thickness = real("THICK", 621);
      layer.angle = real("B", 622);
      card.line().TakeRealField(kLayerWidth);
      if (with_plies) layer.ply_id = integer("PLYID");
      layers.push_back(layer);
    }
  }
}

/// A layer card begins with the integer MID where a card of thicknesses has a real.
bool IsCompositeMidsideThicknessCard(DynaMeshCards& card, std::span<const std::uint32_t> nodes,
                                     bool has_offset_card) {
  if (!IsMidsideThicknessCard(card, nodes, has_offset_card)) return false;
  if (has_offset_card) return true;
  const std::string_view material = PeekFields<1>(card.line(), kLayerWidth)[0];
  return material.empty() || !ParseInteger(material);
}

ElemShellComposite::Form CompositeFormOf(const DynaMeshCards& card) {
  using Form = ElemShellComposite::Form;
  const bool is_long = card.KeywordHas("COMPOSITE_LONG");
  if (card.KeywordHas("_MCID_")) return Form::kMcidLong;
  if (card.KeywordHas("_BETA_")) return is_long ? Form::kBetaLong : Form::kBeta;
  return is_long ? Form::kLong : Form::kPlain;
}

// ---- Solids

/// Whether the next field is blank or 0, and names no parameter; the cursor stays.
bool IsNextIdZero(DynaLine& line) {
  const std::size_t cursor = line.cursor();
  const std::string_view field = line.TakeIntegerField(8);
  line.SetCursor(cursor);
  return std::ranges::all_of(field, [](char c) { return c == '0' || c == '.' || IsSpace(c); });
}

/// The card of a true hexahedron has its upright edges last, the record before its upper face.
void ReadMidsideNodes(DynaMeshCards& card, ElemSolid& solid) {
  const std::span<std::uint32_t> n = solid.nodes;
  if (n[4] == n[5] && n[6] == n[7]) return card.Ids(n.subspan(10));
  card.Ids(n.subspan(10, 2));
  card.Ids(n.subspan(16, 4));
  card.Ids(n.subspan(12, 4));
}

/// `has_node_card`: the FORMAT2 forms give the nodes on a card of their own, which the other
/// forms may do as well.
void ReadSolid(DynaMeshCards& card, std::uint16_t options, std::uint16_t spelling,
               bool has_node_card, ExtraNodeCard& extra_nodes) {
  if (IsNextIdZero(card.line())) return card.Skip();
  ElemSolid& solid = card.Add<ElemSolid>();
  solid.options = options;
  solid.spelling = spelling;
  // A card of the second form holds no node, and a plain one holds N1 in its third field.
  if (has_node_card || !card.ReadPlainElementCard(solid, std::span(solid.nodes).first(8))) {
    card.Head(solid);
    has_node_card = has_node_card || IsNextIdZero(card.line());
    if (has_node_card) {
      card.Next();
      if (!card.Continues()) return;
      card.NameCard(MeshCard::kSolidNodes);
    }
    card.Ids(std::span(solid.nodes).first(has_node_card ? 10 : 8));
  } else if ((options & (ElemSolid::kH20 | ElemSolid::kOrtho)) == 0 && !extra_nodes.IsRead()) {
    // Each further plain card is a solid of its own, read where it lies.
    const auto take_keyword = [&](ElemSolid& next) {
      next.options = options;
      next.spelling = spelling;
    };
    card.ReadPlainElementRun<ElemSolid>(take_keyword);
    while (ElemSolid* next = card.ReadNextPlainElementCard<ElemSolid>()) take_keyword(*next);
  }
  card.Next();

  if (solid.Has(ElemSolid::kH20) && card.Continues()) {
    card.NameCard(MeshCard::kSolidMidsideNodes);
    ReadMidsideNodes(card, solid);
    card.Next();
  }
  if (solid.Has(ElemSolid::kOrtho) && card.Continues()) {
    card.NameCard(MeshCard::kSolidAxisA);
    card.OptionalReals(solid.a, 707);
    card.Next();
    if (!card.Continues()) return;
    card.NameCard(MeshCard::kSolidAxisD);
    card.OptionalReals(solid.d, 710);
    card.Next();
  }
  extra_nodes.Read();
}

}  // namespace

void ReadDynaShellKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  TellNodesNotAdded(card, OptionsOf(card, kShellOptions), ElemShell::kShl4ToShl8);
  ShellReader shells(card);
  card.ForEachRecord([&] { shells.Read(); });
}

void ReadDynaShellCompositeKeyword(DynaReadState& state) {
  using Form = ElemShellComposite::Form;
  // The model view has no class for these elements, so they go no further than the read.
  // The read of the cards moves on to the next keyword's line.
  const std::string keyword = state.keyword_name;
  DynaReadState::LeftOutElements& left_out = state.left_out_elements[keyword];
  if (state.unconverted_keywords_told.insert(state.keyword_name).second) {
    AddDynaMessageText(
        MessageLevel::kError, state.Place(),
        "Composite shell elements are read but not converted: " + std::string(state.line.text()),
        "Give the elements a *PART_COMPOSITE and write them as *ELEMENT_SHELL.");
    left_out.record = GetDynaReaderMessages().size() - 1;
  }
  DynaMeshCards card(state);
  const Form form = CompositeFormOf(card);
  const bool has_thickness_card =
      form == Form::kBeta || form == Form::kBetaLong || form == Form::kMcidLong;
  const bool has_offset_card = card.KeywordHas("OFFSET");
  // Each element kept counts: a card that is taken back counts as such.
  const MeshPool<ElemShellComposite>& kept = state.model.mesh.elements<ElemShellComposite>();
  const std::size_t kept_before = kept.size();
  card.ForEachRecord([&] {
    ElemShellComposite& shell = card.Add<ElemShellComposite>();
    shell.form = form;
    card.Head(shell);
    card.Ids(shell.nodes);
    card.Next();
    if (has_thickness_card && card.Continues()) {
      ReadThicknessCard(card, shell, form == Form::kMcidLong);
      if (IsCompositeMidsideThicknessCard(card, shell.nodes, has_offset_card)) card.Skip();
    }
    if (has_offset_card && card.Continues()) {
      card.NameCard(MeshCard::kShellOffset);
      card.OptionalReal(shell.offset, 716);
      card.Next();
    }
    ReadLayers(card, shell.layers, form != Form::kPlain && form != Form::kBeta);
  });
  state.model.unread_instances += kept.size() - kept_before;
  // Named once the cards are read, so that a card taken back is not among them.
  const std::string& file = state.file().input->display_name();
  for (std::size_t position = kept_before; position < kept.size(); ++position) {
    const ElemShellComposite& shell = kept[position];
    if (left_out.elements.empty()) left_out.first_id = shell.id;
    if (left_out.elements.IsFull()) {
      left_out.elements.Count();
    } else {
      left_out.elements.Add(shell.id, file, kept.LineOf(shell), {}, state.file().copy);
    }
    // A card that names one is told where it stands, and nothing made takes its id.
    const std::uint32_t include_id = kept.IncludeOf(shell);
    state.model.refused_records.Add(
        {.id = DynaModelId(state.model, include_id, shell.id, type_code::kElement),
         .include_id = include_id,
         .line = kept.LineOf(shell),
         .kind = RefusedRecords::Kind::kElement,
         .keyword = keyword,
         .not_converted = true});
  }
}

void ReadDynaTShellKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  const std::uint16_t options = OptionsOf(card, kThickShellOptions);
  // The model view gives the converters no plies of a thick shell: the element becomes one of its
  // part's section and material alone.
  if ((options & ElemTShell::kComposite) != 0 &&
      state.unconverted_keywords_told.insert(state.keyword_name).second) {
    AddDynaMessage(DynaMessage::kPliesNotConverted, state.Place(), card.keyword(),
                   MessageLevel::kWarning);
  }
  card.ForEachRecord([&] {
    ElemTShell& shell = card.Add<ElemTShell>();
    shell.options = options;
    card.Head(shell);
    card.Ids(shell.nodes);
    card.Next();
    if (shell.Has(ElemTShell::kBeta) && card.Continues()) {
      card.NameCard(MeshCard::kThickShellBeta);
      for (int unused = 0; unused < 4; ++unused) card.line().TakeRealField(kRealWidth);
      card.OptionalReal(shell.beta, 1662);
      card.Next();
    }
    if (shell.Has(ElemTShell::kComposite)) ReadLayers(card, shell.layers, false);
  });
}

void ReadDynaSolidKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  const std::uint16_t options = OptionsOf(card, kSolidOptions);
  TellNodesNotAdded(
      card, options,
      ElemSolid::kTet4ToTet10 | ElemSolid::kH8ToH20 | ElemSolid::kH8ToH27 | ElemSolid::kH8ToH64);
  const bool has_node_card = (options & ElemSolid::kFormat2) != 0;
  // The options keep no _DOF, _T4TOT15 or _P6TOP21.
  const std::uint16_t spelling =
      card.keyword() == "*ELEMENT_SOLID" ? 0 : state.model.mesh.SpellingOf(card.keyword());
  ExtraNodeCard extra_nodes(card, 8);
  card.ForEachRecord([&] { ReadSolid(card, options, spelling, has_node_card, extra_nodes); });
}

}  // namespace quarion
