// Nodes, particles and the elements between two nodes.

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "reader/dyna/mesh/mesh_cards.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"

namespace quarion {
namespace {

constexpr std::size_t kOptionWidth = 10;

/// An element whose second node is left out lies on its first.
void FillSecondNode(std::span<std::uint32_t> nodes) {
  // Only the second slot changes: a beam's 7, 0, 9 becomes 7, 7, 9. A second run changes nothing.
  if (nodes[1] == 0) nodes[1] = nodes[0];
}

// The option cards of a beam.

void ReadThicknessCard(DynaMeshCards& card, ElemBeam& beam) {
  card.NameCard(MeshCard::kBeamThickness);
  card.OptionalReals(beam.thickness_parameters, 3112);
}

// SCALAR and SCALR cards are read alike, with the same attribute numbers. The first two values go
// to the beam's scalars either way; the caller picks the slots of the last three.
void ReadScalars(DynaMeshCards& card, ElemBeam& beam, std::span<double, 3> last_three) {
  card.OptionalReals(std::span(beam.scalars).first<2>(), 410);
  card.OptionalReal(last_three[0], 114);
  card.OptionalReal(last_three[1], 154);
  card.OptionalReal(last_three[2], 166);
}

void ReadScalarCard(DynaMeshCards& card, ElemBeam& beam) {
  card.NameCard(MeshCard::kBeamScalar);
  ReadScalars(card, beam, std::span(beam.scalars).last<3>());
}

void ReadScalrCard(DynaMeshCards& card, ElemBeam& beam) {
  card.NameCard(MeshCard::kBeamScalar);
  ReadScalars(card, beam, beam.scalr_values);
}

void ReadSectionCard(DynaMeshCards& card, ElemBeam& beam) {
  constexpr int kAttributes[] = {145, 146, 147, 179, 194, 196};
  card.NameCard(MeshCard::kBeamSection);
  // copy adds no ending zero. It writes at most 20 characters into 21 slots that start as zeros,
  // so the text ends in a zero whatever its length.
  card.line()
      .ReadLineField(kOptionWidth)
      .copy(beam.section_type.data(), beam.section_type.size() - 1);
  // Each dimension takes its number by position: D1 goes with 145, D4 with 179. The table's length
  // bounds the loop and has to stay within the six slots.
  for (std::size_t i = 0; i < std::size(kAttributes); ++i) {
    card.OptionalReal(beam.section_dimensions[i], kAttributes[i], kOptionWidth);
  }
}

void ReadPidCard(DynaMeshCards& card, ElemBeam& beam) {
  card.NameCard(MeshCard::kBeamPid);
  card.LinkedInteger(beam.welded_parts[0], 150);
  card.LinkedInteger(beam.welded_parts[1], 151);
}

void ReadOffsetCard(DynaMeshCards& card, ElemBeam& beam) {
  constexpr const char* kLabels[] = {"WX1", "WY1", "WZ1", "WX2", "WY2", "WZ2"};
  static_assert(std::size(kLabels) == std::tuple_size_v<decltype(beam.offsets)>);
  card.NameCard(MeshCard::kBeamOffset);
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    card.UnlinkedReal(beam.offsets[i], kLabels[i], kOptionWidth);
  }
}

void ReadOrientationCard(DynaMeshCards& card, ElemBeam& beam) {
  card.NameCard(MeshCard::kBeamOrientation);
  card.OptionalReals(beam.orientation, 747, kOptionWidth);
}

/// SN1 and SN2, the nodes of the warping degrees of freedom, have no place in the model.
void ReadWarpageCard(DynaMeshCards& card, ElemBeam&) {
  card.NameCard(MeshCard::kBeamWarpage);
  card.UnkeptIntegers(2, kOptionWidth);
}

struct BeamOption {
  std::string_view word;
  std::uint16_t bit;
  // Called with the line at the option's card. It reads the fields but does not step past the
  // card: the caller does that. The warpage reader takes the beam only to fit this type.
  void (*read)(DynaMeshCards&, ElemBeam&);
};

constexpr BeamOption kBeamOptions[] = {
    {"THICKNESS", ElemBeam::kThickness, ReadThicknessCard},
    {"SCALAR", ElemBeam::kScalar, ReadScalarCard},
    {"SCALR", ElemBeam::kScalr, ReadScalrCard},
    {"SECTION", ElemBeam::kSection, ReadSectionCard},
    {"PID", ElemBeam::kPid, ReadPidCard},
    {"OFFSET", ElemBeam::kOffset, ReadOffsetCard},
    {"ORIENTATION", ElemBeam::kOrientation, ReadOrientationCard},
    {"WARPAGE", ElemBeam::kWarpage, ReadWarpageCard},
};

/// In the order of the keyword line, which is that of the cards.
std::vector<BeamOption> BeamOptionsOf(std::string_view keyword) {
  std::vector<std::string> words;
  kdSplitString(keyword, words, "_ \t+-%");
  std::vector<BeamOption> options;
  for (const std::string& word : words) {
    // Words must match in full, so BEAM falls out here and SCALR is not taken for SCALAR. The
    // copied row views the table's literal, not the local words, and so outlives them.
    const auto option = std::ranges::find(kBeamOptions, word, &BeamOption::word);
    if (option != std::end(kBeamOptions)) options.push_back(*option);
  }
  return options;
}

}  // namespace

// These are copies of plain values: an id that got its value after this run would leave its copy
// behind.
void FillImpliedDynaNodes(DynaMesh& mesh) {
  for (ElemBeam& beam : mesh.elements<ElemBeam>()) FillSecondNode(beam.nodes);
  for (ElemDisc& spring : mesh.elements<ElemDisc>()) FillSecondNode(spring.nodes);
  for (ElemSPH& particle : mesh.elements<ElemSPH>()) particle.nodes[0] = particle.id;
}

void ReadDynaNodeKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  const bool is_rigid_surface = card.KeywordHas("RIGID_SURFACE");
  std::vector<DynaNodeCodes>& node_codes = state.model.mesh.node_codes;
  const auto first_index = static_cast<std::uint32_t>(state.model.mesh.nodes.size());
  card.ForEachRecord([&] {
    DynaNODE& node = card.Add<DynaNODE>();
    // Add puts the node at the end of the pool, so the last place is its own. Neither reference is
    // used after the run of plain cards below, which adds further nodes.
    PackedPosition& position = state.model.mesh.OwnPositionAt(state.model.mesh.nodes.size() - 1);
    if (card.ReadPlainNodeCard(node, position)) {
      // Each further plain card is a record of its own, read where it lies.
      card.ReadPlainNodeRun();
      while (card.ReadNextPlainNodeCard()) continue;
    } else {
      card.Id(node.id);
      card.Real(position, 0, "globalx");
      card.Real(position, 1, "globaly");
      card.Real(position, 2, "globalz");
      const auto node_index = static_cast<std::uint32_t>(state.model.mesh.nodes.size() - 1);
      DynaNodeCodes codes{.is_rigid_surface = is_rigid_surface, .node_index = node_index};
      card.OptionalInteger(codes.translational_constraint, DynaMeshCards::kNarrow, "TC");
      card.OptionalInteger(codes.rotational_constraint, DynaMeshCards::kNarrow, "RC");
      // A blank code and a 0 alike fix nothing.
      const auto fixes = [](std::int32_t code) { return code != 0 && code != kDynaUnsetInteger; };
      // A TC of 0 with a blank RC gets no entry; a TC of 3 gets one with both codes as written. A
      // rigid surface is left out because the loop below enters each of its nodes, and this would
      // be a second entry.
      if (!is_rigid_surface &&
          (fixes(codes.translational_constraint) || fixes(codes.rotational_constraint))) {
        node_codes.push_back(codes);
      }
    }
    card.Next();
  });
  // A rigid surface's nodes are marked each, so that what is told of one names its keyword.
  if (is_rigid_surface) {
    const auto end = static_cast<std::uint32_t>(state.model.mesh.nodes.size());
    // Nodes from plain cards are marked too, since the range covers what the keyword added: with
    // 100 nodes before it and 103 after, 100, 101 and 102. Their codes stay unset.
    for (std::uint32_t index = first_index; index < end; ++index)
      node_codes.push_back({.is_rigid_surface = true, .node_index = index});
  }
}

void ReadDynaBeamKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  const std::vector<BeamOption> options = BeamOptionsOf(card.keyword());
  if (std::ranges::any_of(options,
                          [](const BeamOption& option) { return option.word == "WARPAGE"; })) {
    AddDynaMessage(DynaMessage::kExtraNodesNotKept, state.Place(), card.keyword());
  }
  // The options may stand in any order, which their bits do not keep.
  const std::uint16_t spelling = options.empty() ? 0 : state.model.mesh.SpellingOf(card.keyword());
  card.ForEachRecord([&] {
    ElemBeam& beam = card.Add<ElemBeam>();
    // _PID_OFFSET and _OFFSET_PID both set bits 16 and 64, so only this number tells them apart.
    beam.spelling = spelling;
    card.Head(beam);
    card.Ids(beam.nodes);
    // RT1, RR1, RT2, RR2 and LOCAL take 3117 to 3121 in turn, so the order of the array is part of
    // the numbering.
    for (int attribute = 3117; std::int32_t & release : beam.releases) {
      card.LinkedInteger(release, attribute++);
    }
    card.Next();
    for (const BeamOption& option : options) {
      // When the cards run out, the beam keeps what it has. The bit is set only past this check,
      // so it stands for a card that was there, while the spelling still names the whole keyword.
      if (!card.Continues()) break;
      beam.options |= option.bit;
      option.read(card, beam);
      card.Next();
    }
  });
}

void ReadDynaDiscreteKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  const bool has_curves = card.KeywordHas("LCO");
  card.ForEachRecord([&] {
    ElemDisc& spring = card.Add<ElemDisc>();
    card.Head(spring);
    card.Ids(spring.nodes);
    card.Integer(spring.vector_id);
    card.OptionalReal(spring.scale, 714);
    card.LinkedInteger(spring.print_flag, 715);
    card.OptionalReal(spring.offset, 716);
    card.Next();
    // Leaves this spring only. Without its curve card it has no kLco bit, and both curve ids stay
    // 0.
    if (!has_curves || !card.Continues()) return;
    spring.options = ElemDisc::kLco;
    card.NameCard(MeshCard::kDiscreteCurves);
    card.OptionalInteger(spring.offset_curves[0], kOptionWidth, "LCID");
    card.OptionalInteger(spring.offset_curves[1], kOptionWidth, "LCIDDR");
    card.Next();
  });
}

void ReadDynaSphKeyword(DynaReadState& state) {
  constexpr int kFirstVersionWithNend = 120;
  DynaMeshCards card(state);
  const bool is_volume = card.KeywordHas("VOLUME");
  card.ForEachRecord([&] {
    ElemSPH& particle = card.Add<ElemSPH>();
    if (is_volume) particle.options = ElemSPH::kVolume;
    card.Head(particle);
    card.Real(particle.mass, "mass");
    // For a deck of version 119 the field is left alone and last_node_id stays 0; from 120 on it
    // is read.
    if (state.options.deck_version >= kFirstVersionWithNend) {
      card.LinkedInteger(particle.last_node_id, 12413);
    }
    card.Next();
  });
}

void ReadDynaSeatbeltKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  card.ForEachRecord([&] {
    ElemSeat& belt = card.Add<ElemSeat>();
    card.Head(belt);
    card.Ids(std::span(belt.nodes).first<2>());
    card.Integer(belt.retractor_id);
    // SLEN stands before the last two nodes on the card, but its link depends on them. So its text
    // is taken here, in field order, and stored once the nodes are read.
    const std::string_view slack = card.line().TakeRealField(16);
    card.Ids(std::span(belt.nodes).last<2>());

    // A parameter's use tells a belt of four nodes from one of two.
    DynaFieldLink link = card.Link(2834);
    link.sub_type = belt.nodes[2] != 0 && belt.nodes[3] != 0 ? 2 : 1;
    card.StoreTakenReal(slack, belt.slack, 2834, link);
    card.Next();
  });
}

void ReadDynaPlotelKeyword(DynaReadState& state) {
  DynaMeshCards card(state);
  card.ForEachRecord([&] {
    ElemPlotel& plotel = card.Add<ElemPlotel>();
    // Only the id is passed, where the other elements hand their whole record to Head, so part_id
    // stays 0.
    card.ElementId(plotel.id);
    card.Ids(plotel.nodes);
    card.Next();
  });
}

}  // namespace quarion
