#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/messages.hpp"
#include "convert/includes/passes.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A ROTATE3NA row whose centre, node A3, lies off the line of its axis from node A1 to node A2:
/// the transformation's name, that of what applies it, A3 and its place, A1 and its place, A2 and
/// its place, where LS-DYNA has them, and the rotation that it becomes.
constexpr Message kCentreOffTheAxis{316, MessageLevel::kWarning, true};
/// A ROTATE3NA row whose nodes A1 and A2 stand at one place: the transformation's name, that of
/// what applies it, A1, A2 and their place.
constexpr Message kTurnWithoutAxis{317, MessageLevel::kError, true};
/// A row that names a node the deck lacks (ROTATE3NA, TRANSL2ND, POS6N): the transformation's
/// name, what the row does to the nodes ("turns"), the names of what applies it, the row's form
/// with its arguments, the nodes lacking by their fields ("node 77 (A2)") and what the row has
/// not for it ("the turn has no axis").
constexpr Message kRowOfLackingNode{359, MessageLevel::kError, true};
/// The same for a row that names a POINT which no POINT row above it defines (POS6P, ROTATE by
/// two points): the POINTs lacking by their fields ("POINT 9 (A6)").
constexpr Message kRowOfLackingPoint{371, MessageLevel::kError, true};

std::string PointText(const Triple& point) {
  return Printf("%g, %g, %g", point.x, point.y, point.z);
}

/// One row of a *DEFINE_TRANSFORMATION. Its arguments count from 1, as on the card.
struct Step {
  double Real(int place) const { return card.Real(At(Printf("A%d", place), row)); }
  uint32_t Id(int place) const { return TruncateToUnsigned(Real(place)); }
  Triple Vector(int place) const { return {Real(place), Real(place + 1), Real(place + 2)}; }

  Source card;
  size_t row;
};

class TransformationConverter {
 public:
  TransformationConverter(Conversion& conversion, uint32_t node_set_id, uint32_t submodel_id,
                          const Source& applier, const Source& user)
      : conversion_(conversion),
        node_set_id_(node_set_id),
        submodel_id_(submodel_id),
        applier_(applier),
        user_(user) {}

  void Convert(const Step& step) {
    // In either case, as LS-DYNA reads it.
    const std::string option = ToUpper(Trim(step.card.Text(At("OPTION", step.row))));
    if (option.empty()) return;
    if (option == "POINT") {
      points_[step.Id(1)] = step.Vector(2);
    } else if (option == "TRANSL") {
      SetXyz(Create(step, "TRA"), "translation_", step.Vector(1));
    } else if (option == "TRANSL2ND") {
      TranslateBetweenNodes(step);
    } else if (option == "ROTATE3NA") {
      TurnAboutNodes(step);
    } else if (option == "ROTATE") {
      Rotate(step);
    } else if (option == "SCALE") {
      SetXyz(Create(step, "SCA"), "scalefactor_", step.Vector(1));
    } else if (option == "MIRROR") {
      SetXyz(SetXyz(Create(step, "SYM"), "reflect_point1_", step.Vector(1)), "reflect_point2_",
             step.Vector(4));
    } else if (option == "POS6P") {
      PositionByPoints(step);
    } else if (option == "POS6N") {
      PositionByNodes(step);
    } else {
      // The row's arguments go with it.
      TakeAsTold(step.card, {"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
      CountRowLeftOut(step, kFieldLostChangesModel);
      conversion_.ReportOnAt(
          conversion_.FieldLine(step.card, "OPTION", static_cast<int>(step.row)), step.card,
          kFieldLostChangesModel, EntityName(step.card), WordFields(step.card, "OPTION").are, "it",
          Printf("%s names no transformation that the conversion takes (POINT, TRANSL, TRANSL2ND, "
                 "ROTATE, ROTATE3NA, SCALE, MIRROR, POS6P or POS6N), and moves no node",
                 option.c_str()));
    }
  }

 private:
  Target Create(const Step& step, const std::string& kind) {
    const uint32_t id = conversion_.IdIfFree("/TRANSFORM", step.card.id());
    const Target transform = conversion_.Create("/TRANSFORM/" + kind, step.card.title(), id);
    if (node_set_id_ != 0) transform.ReferToSet("GR_NODE", "*SET_NODE", node_set_id_);
    if (submodel_id_ != 0) transform.Refer("SUBMODEL", "//SUBMODEL", submodel_id_);
    transform.LogFrom(step.card);
    conversion_.log.AddSource(transform, user_.GetHandle());
    return transform;
  }

  static Target SetXyz(const Target& transform, const std::string& stem, const Triple& vector) {
    return transform.SetVector(stem + "x", stem + "y", stem + "z", vector);
  }

  /// A row not converted counts among the instances not converted, once, whichever includes
  /// apply its transformation.
  void CountRowLeftOut(const Step& step, Message message) {
    if (conversion_.IsFirstTelling(message, step.card, Printf("row %zu left out", step.row)))
      ++conversion_.records_left_out;
  }

  /// Whether the deck lacks a node of the row's first `count` arguments, a node of the deck or
  /// of the block deck. Such a row moves the nodes by no place that LS-DYNA has: it is not
  /// converted, and told once, whichever includes apply it (200359, naming them all and each
  /// node lacking by its field), its `others` with it. `verb` and `form` say what the row does,
  /// `consequence` what it lacks for it.
  bool TellsLackingNodes(const Step& step, int count,
                         std::initializer_list<std::string_view> others, std::string_view verb,
                         const std::string& form, std::string_view consequence) {
    std::vector<int> places;
    for (int k = 1; k <= count; ++k) {
      if (!GivenNodePosition(conversion_, step.Id(k))) places.push_back(k);
    }
    return TellsLacking(step, kRowOfLackingNode, "node", places, others, verb, form, consequence);
  }

  /// The same for the POINTs that the row's arguments at `places` name where no POINT row above
  /// it defines them (200371): the row would take another point's place.
  bool TellsLackingPoints(const Step& step, std::initializer_list<int> places,
                          std::initializer_list<std::string_view> others, std::string_view verb,
                          const std::string& form, std::string_view consequence) {
    std::vector<int> lacking;
    for (const int k : places) {
      if (!points_.contains(step.Id(k))) lacking.push_back(k);
    }
    return TellsLacking(step, kRowOfLackingPoint, "POINT", lacking, others, verb, form,
                        consequence);
  }

  /// Tells the row, which names at its arguments `places` what the deck lacks, a `what` each
  /// ("node"), and counts it as not converted; false, and nothing told, where `places` is empty.
  bool TellsLacking(const Step& step, Message message, std::string_view what,
                    const std::vector<int>& places, std::initializer_list<std::string_view> others,
                    std::string_view verb, const std::string& form, std::string_view consequence) {
    if (places.empty()) return false;
    std::string lacking;
    for (size_t at = 0; at < places.size(); ++at) {
      const char* between = at == 0 ? "" : at + 1 == places.size() ? " and " : ", ";
      lacking += Printf("%s%u (%s)", between, step.Id(places[at]),
                        DeckFieldName(step.card, Printf("A%d", places[at])).c_str());
    }
    TakeAsTold(step.card, others);
    CountRowLeftOut(step, message);
    const uint32_t line = conversion_.FieldLine(step.card, "OPTION", static_cast<int>(step.row));
    Conversion& conversion = conversion_;
    const std::string named = std::string(what) + (places.size() == 1 ? " " : "s ") + lacking;
    conversion_.TellCounted(
        message, step.card,
        {.cause = named,
         .whom = EntityName(applier_),
         .field = "OPTION",
         .tell =
             [&conversion, message, line, card = step.card, verb = std::string(verb), form, named,
              consequence = std::string(consequence)](const std::string& appliers) {
               conversion.ReportOnAt(line, card, message, EntityName(card), verb, appliers, form,
                                     named, consequence);
             },
         .topic = std::to_string(step.row)},
        "transformations");
    return true;
  }

  /// Of a POINT that a row above defines (`TellsLackingPoints`).
  Triple PointAt(const Step& step, int place) const { return points_.at(step.Id(place)); }

  /// By the POINT rows above it: a POINT that none defines would take another point's place.
  void PositionByPoints(const Step& step) {
    if (TellsLackingPoints(
            step, {1, 2, 3, 4, 5, 6}, {}, "places",
            Printf("POS6P from points A1 to A3 %u, %u, %u onto points A4 to A6 %u, %u, %u",
                   step.Id(1), step.Id(2), step.Id(3), step.Id(4), step.Id(5), step.Id(6)),
            "the placement has no frame")) {
      return;
    }
    const Target position = Create(step, "POSITION");
    for (int k = 1; k <= 6; ++k) {
      position.SetVector(Printf("X_Point_%d", k), Printf("Y_Point_%d", k), Printf("Z_Point_%d", k),
                         PointAt(step, k));
    }
  }

  /// By the vector that LS-DYNA takes between the nodes where it has them. The solver's form by
  /// two nodes would take them where the sub-models around each put them when it moves this one,
  /// which another include's transformation, or this one's, may have moved or not.
  void TranslateBetweenNodes(const Step& step) {
    if (TellsLackingNodes(step, 2, {"A3"}, "moves",
                          Printf("TRANSL2ND by A3 %g along the line from node A1 %u to node A2 %u",
                                 step.Real(3), step.Id(1), step.Id(2)),
                          "the move has no direction")) {
      return;
    }
    SetXyz(Create(step, "TRA"), "translation_",
           TranslationBetweenNodes(conversion_, step.card, step.row, applier_));
  }

  /// By the points where LS-DYNA has the six nodes, for the reason of `TranslateBetweenNodes`.
  void PositionByNodes(const Step& step) {
    if (TellsLackingNodes(
            step, 6, {}, "places",
            Printf("POS6N from nodes A1 to A3 %u, %u, %u onto nodes A4 to A6 %u, "
                   "%u, %u",
                   step.Id(1), step.Id(2), step.Id(3), step.Id(4), step.Id(5), step.Id(6)),
            "the placement has no frame")) {
      return;
    }
    const std::vector<Triple> nodes =
        PlacedNodesOfRow(conversion_, step.card, step.row, applier_, 6);
    const Target position = Create(step, "POSITION");
    for (int k = 1; k <= 6; ++k) {
      position.SetVector(Printf("X_Point_%d", k), Printf("Y_Point_%d", k), Printf("Z_Point_%d", k),
                         nodes[k - 1]);
    }
  }

  /// By A4 degrees about the axis along the node of A1 to that of A2 through that of A3, its
  /// centre, as the solver's rotation by three nodes takes them, by the points where LS-DYNA has
  /// the nodes, for the reason of `TranslateBetweenNodes`. A centre off the line of the axis is
  /// told, as the turn depends on that reading; an axis of no length gives no turn, and is told.
  /// A row of no axis, for a node that the deck lacks or two at one place, is told once, for
  /// that cause alone: its angle, which it does not take, with it.
  void TurnAboutNodes(const Step& step) {
    const uint32_t line = conversion_.FieldLine(step.card, "OPTION", static_cast<int>(step.row));
    const bool lacks_axis =
        !GivenNodePosition(conversion_, step.Id(1)) || !GivenNodePosition(conversion_, step.Id(2));
    if (TellsLackingNodes(step, 3, {"A4"}, "turns",
                          Printf("ROTATE3NA about the axis from node A1 %u to node A2 %u",
                                 step.Id(1), step.Id(2)),
                          lacks_axis ? "the turn has no axis" : "the turn has no centre")) {
      return;
    }
    const std::vector<Triple> nodes =
        PlacedNodesOfRow(conversion_, step.card, step.row, applier_, 3);
    const Triple axis = nodes[1] - nodes[0];
    if (VectorLength(axis) == 0) {
      TakeAsTold(step.card, {"A3", "A4"});
      CountRowLeftOut(step, kTurnWithoutAxis);
      conversion_.ReportOnAt(line, step.card, kTurnWithoutAxis, EntityName(step.card),
                             EntityName(applier_), step.Id(1), step.Id(2), PointText(nodes[0]));
      return;
    }
    const Target rotation = Create(step, "ROT");
    SetXyz(rotation, "rotation_point1_", nodes[2]);
    SetXyz(rotation, "rotation_point2_", nodes[2] + axis);
    rotation.Set("rotation_angle", step.Real(4));
    const Triple aside = nodes[2] - nodes[0];
    const double size = std::max(VectorLength(axis), VectorLength(aside));
    if (VectorLength(CrossProduct(NormalizeVector(axis), aside)) > 1e-8 * size) {
      conversion_.ReportOnAt(
          line, step.card, kCentreOffTheAxis, EntityName(step.card), EntityName(applier_),
          step.Id(3), PointText(nodes[2]), step.Id(1), PointText(nodes[0]), step.Id(2),
          PointText(nodes[1]),
          Printf("%s %u", std::string(rotation.keyword()).c_str(), rotation.id()));
    }
  }

  /// With only three arguments, they are two points and the angle.
  void Rotate(const Step& step) {
    const bool by_points =
        !points_.empty() && VectorLength(step.Vector(4)) == 0 && step.Real(7) == 0;
    if (by_points &&
        TellsLackingPoints(step, {1, 2}, {"A3"}, "turns",
                           Printf("ROTATE by A3 %g about the axis from POINT A1 %u to POINT A2 %u",
                                  step.Real(3), step.Id(1), step.Id(2)),
                           "the turn has no axis")) {
      return;
    }
    const Target rotation = Create(step, "ROT");
    SetXyz(rotation, "rotation_point1_", by_points ? PointAt(step, 1) : step.Vector(4));
    SetXyz(rotation, "rotation_point2_",
           by_points ? PointAt(step, 2) : step.Vector(4) + step.Vector(1));
    rotation.Set("rotation_angle", step.Real(by_points ? 3 : 7));
  }

  Conversion& conversion_;
  uint32_t node_set_id_;
  uint32_t submodel_id_;
  /// The *INCLUDE_TRANSFORM or *NODE_TRANSFORM that applies the transformation.
  Source applier_;
  Source user_;
  /// The POINT rows met so far, by their ids.
  std::map<uint32_t, Triple> points_;
};

}  // namespace

void ConvertTransformation(Conversion& conversion, uint32_t transformation_id, uint32_t node_set_id,
                           uint32_t submodel_id, const Source& applier, const Source& user) {
  // *DEFINE_TRANSFORM is the same card under a shorter name.
  const Source card = conversion.FindSource("*DEFINE_TRANSFORM", transformation_id);
  conversion.log.MarkUsed(card.GetHandle());
  TransformationConverter converter(conversion, node_set_id, submodel_id, applier, user);
  for (size_t row = 0; row < card.Count("transformations_count"); ++row)
    converter.Convert({card, row});
}

void ConvertNodeTransforms(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*NODE_TRANSFORM")) {
    // The set pass has run, so the node set's group and its new id are there. Bound to no group,
    // the transformation would move every node.
    const uint32_t node_set = card.Id("NSID");
    if (node_set == 0) {
      TellNoNodeSet(conversion, card);
      continue;
    }
    // A set of the deck or of the block deck.
    if (!FindConvertedSetId(conversion, "*SET_NODE", node_set)) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_NODE"),
                                                     node_set, "NSID");
      continue;
    }
    // A transformation that the deck lacks would leave the nodes where they are, unsaid.
    const uint32_t transformation = card.Id("TRSID");
    if (transformation != 0 && !conversion.FindSource("*DEFINE_TRANSFORM", transformation)) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, "transformation",
                                                     transformation, "TRSID");
      continue;
    }
    ConvertTransformation(conversion, transformation, node_set, 0, card, card);
    conversion.log.MarkUsed(card.GetHandle());
  }
}

}  // namespace quarion::sdiD2Q
