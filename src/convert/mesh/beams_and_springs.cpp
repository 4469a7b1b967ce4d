#include <algorithm>
#include <initializer_list>

#include "convert/core/auxiliary.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/part_copies.hpp"
#include "convert/core/part_references.hpp"
#include "convert/mesh/element_converter.hpp"

namespace quarion::sdiD2Q::element_pass {
namespace {

/// The keyword and id of the deck's first discrete element whose S scales its force, its S, and
/// the subject that counts them all.
constexpr Message kSpringForceScaled{328, MessageLevel::kError, true};

/// Whether a real of one of the keys is given other than at its default. A 0 stands for the
/// default too, and is what an element gives for the card of an option that its keyword lacks.
bool GivesAny(const Source& element, std::initializer_list<Key> keys, double default_value = 0) {
  return std::ranges::any_of(keys, [&](const Key& key) {
    const double value = element.Real(key);
    return value != kNotGiven && value != 0 && value != default_value;
  });
}

/// Tells each of `fields` that the element gives, other than 0 or `default_value`, by its own
/// name, as the deck names the field that holds the value lost.
void ReportEachGiven(DroppedFields& dropped, const Source& element,
                     std::initializer_list<std::string_view> fields, double default_value = 0) {
  for (const std::string_view field : fields) {
    const double value = element.Real(Key(field));
    if (value != kNotGiven && value != 0 && value != default_value) dropped.Report(element, field);
  }
}

/// The same of fields of ids, which give a value where they are not 0.
void ReportEachIdGiven(DroppedFields& dropped, const Source& element,
                       std::initializer_list<std::string_view> fields) {
  for (const std::string_view field : fields) {
    if (element.Int(Key(field)) != 0) dropped.Report(element, field);
  }
}

}  // namespace

uint32_t ElementConverter::ScaledCopyOfPart(const Element& element, double scale) {
  const Source& part = element.part;
  if (!part || element.part_id == 0) return 0;
  const Source section = part.Ref(Maybe("SECID")), material = part.Ref(Maybe("MID"));
  if (!section || section.base_keyword() != "*SECTION_DISCRETE" || !material ||
      ForceScalingOf(material.base_keyword()) == ForceScaling::kNone)
    return 0;
  const auto [copy, is_new] = conversion_.scaled_spring_parts.try_emplace({part.id(), scale});
  if (is_new) {
    // Named as the copies of a shared spring law are; the property pass gives it its law.
    const Target original = conversion_.FindTarget("/PART", element.part_id);
    copy->second = conversion_.Create("/PART", "duplicate_" + original.title(),
                                      conversion_.GetNewId(IdGroup::kPart));
    for (const Key& key : original.GetAttributeKeys()) {
      if (sdiValue value; original.GetValue(key, value)) copy->second.Set(key, value);
    }
    copy->second.LogFrom(part);
  }
  return copy->second.id();
}

void ElementConverter::TellDiscreteFields(Element& element) {
  const Source& discrete = element.source;
  // The spring's force, whether of a stiffness or of a curve, is its part's: the elements of a
  // factor take a copy of the part whose law the factor scales. Where the law has a term that no
  // factor scales, one element's factor has no place, and the spring acts otherwise.
  if (const double scale = discrete.Real("S"); scale != kNotGiven && scale != 0 && scale != 1) {
    if (const uint32_t copy = ScaledCopyOfPart(element, scale)) {
      element.part_id = copy;
    } else {
      NoteToldNotConverted(discrete, "S");
      ScaledSprings& scaled = scaled_springs_;
      if (scaled.count++ == 0 || Conversion::IsEarlierInDeck(discrete, scaled.first))
        scaled.first = discrete, scaled.first_id = element.id, scaled.first_scale = scale;
      conversion_.AddToRoll(scaled.roll, discrete, Printf("S %g", scale), "S");
    }
  }
  if (discrete.Int("PF") != 0) dropped_.Report(discrete, "PF");
  if (Given(discrete, "OFFSET") != 0) dropped_.Report(discrete, "OFFSET");
  ReportEachIdGiven(dropped_, discrete, {"LCID", "LCIDDR"});
}

void ElementConverter::TellScaledSprings() {
  const ScaledSprings& scaled = scaled_springs_;
  if (scaled.count == 0) return;
  conversion_.ReportCountedOn(
      scaled.roll, scaled.first, kSpringForceScaled, std::string(scaled.first.keyword()),
      scaled.first_id, scaled.first_scale,
      CountedSubject("elements of the keyword whose S scales their force", scaled.count));
}

void ElementConverter::TellBeamReleases(const Source& beam) {
  // A block beam is joined to its nodes in every direction: a release that it does not take
  // leaves the beam carrying there what the deck frees, each field told by itself.
  struct Release {
    const char* field;
    const char* text;
  };
  static constexpr Release kReleases[] = {
      {"RT1",
       "it frees the beam to move at its node N1, which the block element holds to it in "
       "every direction"},
      {"RR1",
       "it frees the beam to turn at its node N1, which the block element holds to it in "
       "every rotation"},
      {"RT2",
       "it frees the beam to move at its node N2, which the block element holds to it in "
       "every direction"},
      {"RR2",
       "it frees the beam to turn at its node N2, which the block element holds to it in "
       "every rotation"},
  };
  for (const Release& release : kReleases) {
    if (beam.Int(release.field) == 0) continue;
    conversion_.missing_cards.NoteWith(conversion_, beam, DeckFieldName(beam, release.field), 0,
                                       release.text, kFieldLostChangesModel, {}, release.field);
  }
}

void ElementConverter::TellBeamFields(const Source& beam) {
  TellBeamReleases(beam);
  // Each field that holds a value lost, by its own name.
  ReportEachGiven(dropped_, beam, {"PARM1", "PARM2", "PARM3", "PARM4", "PARM5"});
  ReportEachGiven(dropped_, beam, {"VOL", "INER", "CID"});
  ReportEachGiven(dropped_, beam, {"DOFN1", "DOFN2"}, 1);
  if (GivesAny(beam, {"SCALR3", "SCALR4", "SCALR5"})) dropped_.Report(beam, "SCALR");
  if (!beam.Text("STYPE").empty()) dropped_.Report(beam, "STYPE");
  ReportEachGiven(dropped_, beam, {"D1", "D2", "D3", "D4", "D5", "D6"});
  ReportEachIdGiven(dropped_, beam, {"PID1", "PID2"});
  ReportEachGiven(dropped_, beam, {"WX1", "WY1", "WZ1", "WX2", "WY2", "WZ2"});
}

void ElementConverter::ConvertBeam(Element& element) {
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
  if (of_block == 0 && material.HasAny({"*MAT_SPOTWELD", "*MAT_100", "*MAT_MUSCLE", "*MAT_156"})) {
    type = spring_;
  } else if (form == 3 || form == 6 || (form > 2 && material.HasAny({"*MAT_NULL", "*MAT_009"}))) {
    type = form == 6 ? spring_ : truss_;
    node_count = 2;
  }
  // A beam that repeats an id makes no node for its orientation.
  const bool is_discrete = form == 6;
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

sdi::EntityType ElementConverter::BlockBeamType(const Source& part) {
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

void ElementConverter::OrientDiscreteBeam(const Element& element, const Target& spring,
                                          uint32_t third_id) {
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
    // The vector's fields that give it, or all three where it is of no length.
    if (!element.source.Has("ORIENT")) {
      dropped_.Report(element.source, "N3");
    } else if (GivesAny(element.source, {"VX", "VY", "VZ"})) {
      ReportEachGiven(dropped_, element.source, {"VX", "VY", "VZ"});
    } else {
      for (const std::string_view field : {"VX", "VY", "VZ"})
        dropped_.Report(element.source, field);
    }
    return;
  }
  const Target skew = conversion_.Create("/SKEW/MOV", {}, conversion_.GetNewId(IdGroup::kSkew))
                          .LogFrom(element.source);
  spring.Refer("Skew_ID", SetMovingFrame(skew, first.id(), second.id(), third.id(),
                                         Printf("Elem_Beam_%u", element.id)));
}

void ElementConverter::Orient(const Element& element, const Target& spring) {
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
    conversion_.missing_cards.NoteField(conversion_, element.source, "orientation", missing, "VID");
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
  const Target skew = conversion_.Create("/SKEW/MOV", {}, conversion_.GetNewId(IdGroup::kSkew))
                          .LogFrom(element.source);
  third.LogFrom(element.source);
  spring.Refer("Skew_ID", SetMovingFrame(skew, first.id(), second.id(), third.id(),
                                         Printf("Elem_Disc_%u", element.id)));
}

Triple ElementConverter::PlacedInBeamsInclude(const Target& node, const Source& beam) {
  // Without a transformation every node stands where its file puts it.
  if (!moves_nodes_) return node.position();
  const sdi::ModelViewRead& deck = conversion_.source_view();
  const sdi::NodeRead given{&deck, deck.Find(deck.types().node, node.id())};
  return given ? PlacedPosition(conversion_, Source(given), beam.GetIncludeId()) : node.position();
}

Target ElementConverter::NewNode(const Triple& position) {
  return conversion_.CreateNode(position, conversion_.GetNewId(IdGroup::kNode));
}

uint32_t ElementConverter::PlotPartId() {
  constexpr uint32_t kId = 10000000;
  if (!plot_part_) {
    const bool is_section = conversion_.FindSource("*SECTION", kId).IsValid();
    const uint32_t property_id =
        is_section ? conversion_.GetNewId(IdGroup::kProperty) : conversion_.IdIfFree("/PROP", kId);
    plot_part_ = conversion_.Create("/PART", "PLOTEL", conversion_.IdIfFree("/PART", kId));
    plot_part_.Refer("prop_ID",
                     conversion_.Create("/PROP/TYPE4", "PLOTEL", property_id).Set("MASS", 1.1e-15));
  }
  return plot_part_.id();
}

}  // namespace quarion::sdiD2Q::element_pass
