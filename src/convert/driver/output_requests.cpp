/*
 * Turns the deck's requests for output into time-history groups and animation flags of the block
 * model. For reactions, springs, joints and spot welds it first looks for the *DATABASE card that
 * asks for them, then gathers node or element ids and hands them to a TimeHistory. The ids come
 * from, or are checked against, entities that the conversion has made, so conditions, parts,
 * properties and elements must exist before these functions run. ConvertPrintOutputs edits the
 * history groups that it finds, so a group created after it does not get TEMP.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/driver/final_passes.hpp"

namespace quarion::sdiD2Q {
namespace {

using Keywords = std::vector<std::string_view>;

/// The field of the deck's condition that names its nodes, by the condition's keyword; none for
/// one that names no set.
std::string_view NodeSetFieldOf(const Source& condition) {
  // Compared as prefixes, so a longer form such as *BOUNDARY_SPC_SET_ID finds its field too.
  constexpr std::pair<std::string_view, std::string_view> kFields[] = {
      {"*BOUNDARY_SPC_SET", "LSD_NSID"}, {"*BOUNDARY_PRESCRIBED_MOTION_SET", "typeID"}};
  for (const auto& [keyword, field] : kFields) {
    // The condition is tested first because a target may have no origin in the deck, and then
    // there is no keyword to read.
    if (condition && condition.keyword().starts_with(keyword)) return field;
  }
  return {};
}

// One card of the request's keyword, or of a form of it that IsFormOf accepts, is enough; other
// cards that Sources yields for the keyword do not count.
bool IsRequested(Conversion& conversion, const std::string& request) {
  const std::string keyword = "*DATABASE_" + request;
  for (const Source& card : conversion.Sources(keyword)) {
    if (IsFormOf(card.keyword(), keyword)) return true;
  }
  return false;
}

// Gathers the nodes of the converted conditions of all the given keywords into a single group for
// the request: BNDOUT gives one TH_NODE_BNDOUT for displacements, velocities and accelerations
// together.
void RecordReactions(Conversion& conversion, const std::string& request,
                     const Keywords& conditions) {
  if (!IsRequested(conversion, request)) return;
  IdList nodes;
  for (const std::string_view keyword : conditions) {
    for (const Target& condition : conversion.Targets(keyword)) {
      // A final geometry, which moves each of its nodes by itself, lists them.
      const Source origin = conversion.OriginOf(condition);
      // The test for a final geometry reads the condition's own keyword, while the choice of field
      // reads the keyword of the loop: /IMPDISP names its node group in another field than the
      // other conditions do.
      const IdList more =
          condition.keyword() == "/IMPDISP/FGEO"
              ? condition.Ids("location_unit_node")
              : GetSetNodeIds(conversion,
                              condition.Ref(keyword == "/IMPDISP" ? "Gnod_id" : "grnod_ID"),
                              {origin, kBoxesNotListed, "the output of reactions lists",
                               NodeSetFieldOf(origin)});
      nodes.insert(nodes.end(), more.begin(), more.end());
    }
  }
  // Conditions may share nodes: with 5 and 7 from one and 7 and 9 from another, node 7 must be
  // listed once.
  EraseDuplicateIds(nodes);
  TimeHistory history{"/TH/NODE", "TH_NODE_" + request, "/NODE"};
  history.variables = {"REACX", "REACY", "REACZ", "REACXX", "REACYY", "REACZZ"};
  history.Create(conversion, std::move(nodes));
}

/// The elements, of the given keywords exactly or of any, of the parts made of the materials, that
/// the model holds as `made_as`: an element that the conversion left out is no member of it.
IdList ElementsMadeOf(Conversion& conversion, std::string_view made_as, const Keywords& materials,
                      const Keywords& families = {}) {
  // A deck without such materials has no part to read for them.
  if (std::ranges::all_of(
          materials, [&](std::string_view keyword) { return conversion.Sources(keyword).empty(); }))
    return {};
  // Grouped once by MID, so that the parts are not walked again for each material.
  std::map<uint32_t, std::vector<Source>> parts_by_material;
  for (const Source& part : conversion.Sources("*PART")) {
    if (!forms::kPart.Takes(part.keyword())) continue;
    // A composite part gives a material for each of its layers, so no single MID could place it
    // here.
    if (!part.Has("COMPOSITE")) parts_by_material[part.Id("MID")].push_back(part);
  }
  const sdi::ModelViewRead& model = conversion.target_view();
  // A type of 0 stands for a keyword that the model does not know; the test in the loop below then
  // lists nothing.
  const sdi::EntityType made_type = model.GetEntityType(made_as);
  IdList ids;
  // A material id that the deck repeats names the same parts again: they are listed once.
  std::set<uint32_t> materials_met;
  for (const std::string_view keyword : materials) {
    for (const Source& material : conversion.Sources(keyword)) {
      if (!materials_met.insert(material.id()).second) continue;
      // A material that no part names gets an empty list here, and so adds no element.
      for (const Source& part : parts_by_material[material.id()]) {
        for (const sdi::ElementRead& element : sdi::SelectionElementRead(part)) {
          if (!families.empty() && std::ranges::count(families, element.GetKeyword()) == 0)
            continue;
          // Looked up by the deck's element id, so an element is listed only where the model holds
          // one of the made type under that same id.
          if (made_type != 0 && model.Find(made_type, element.GetId()))
            ids.push_back(element.GetId());
        }
      }
    }
  }
  return ids;
}

// Starts from the converted model, not from the deck's materials: the /PROP/TYPE45 properties lead
// to their parts, and these to their /SPRING elements, whose ids are the model's own.
IdList JointSprings(Conversion& conversion) {
  std::map<uint32_t, std::vector<Target>> parts_by_property;
  for (const Target& part : conversion.Targets("/PART"))
    parts_by_property[part.Id("prop_ID")].push_back(part);
  IdList ids;
  for (const Target& property : conversion.Targets("/PROP/TYPE45")) {
    for (const Target& part : parts_by_property[property.id()]) {
      for (const sdi::ElementRead& element : sdi::SelectionElementRead(part)) {
        if (element.GetKeyword() == "/SPRING") ids.push_back(element.GetId());
      }
    }
  }
  return ids;
}

}  // namespace

void ConvertHistoryOutputs(Conversion& conversion) {
  RecordReactions(conversion, "BNDOUT", {"/IMPDISP", "/IMPVEL", "/IMPACC"});
  RecordReactions(conversion, "SPCFORC", {"/BCS"});
}

void ConvertPrintOutputs(Conversion& conversion) {
  for ([[maybe_unused]] const Source& request : conversion.Sources("*DATABASE_TPRINT")) {
    // Temperatures go to the animation for both nodes and elements, whether or not the deck has
    // any history group.
    for (const char* keyword : {"/ANIM/NODA", "/ANIM/ELEM"})
      conversion.Create(keyword).Set("TEMP", 1);
    for (const char* keyword : {"/TH/NODE", "/TH/BRIC", "/TH/SPHCEL", "/TH/TRIA", "/TH/QUAD"}) {
      for (const Target& group : conversion.Targets(keyword)) {
        std::vector<std::string> variables = group.Texts("var");
        // Cut to the stated count, so that TEMP lands right behind the variables in use: with a
        // count of 2 it becomes the third, and the count becomes 3.
        variables.resize(group.Count("Number_Of_Variables"));
        // Keeps a second request, or a group that lists TEMP already, from adding it twice.
        if (std::ranges::count(variables, "TEMP") != 0) continue;
        variables.push_back("TEMP");
        group.SetCount("Number_Of_Variables", variables.size()).Set("var", variables);
      }
    }
  }
}

void ConvertDiscreteSprings(Conversion& conversion) {
  // A deck may give a material by its name or by its number, so the lists hold both: a keyword
  // missing here leaves its elements out of the history.
  static const Keywords kSprings = {"*MAT_SPRING_ELASTIC",
                                    "*MAT_DAMPER_VISCOUS",
                                    "*MAT_SPRING_ELASTOPLASTIC",
                                    "*MAT_SPRING_NONLINEAR_ELASTIC",
                                    "*MAT_DAMPER_NONLINEAR_VISCOUS",
                                    "*MAT_SPRING_GENERAL_NONLINEAR",
                                    "*MAT_SPRING_MAXWELL",
                                    "*MAT_SPRING_INELASTIC",
                                    "*MAT_S01",
                                    "*MAT_S02",
                                    "*MAT_S03",
                                    "*MAT_S04",
                                    "*MAT_S05",
                                    "*MAT_S06",
                                    "*MAT_S07",
                                    "*MAT_S08"};
  static const Keywords kDiscreteBeams = {"*MAT_LINEAR_ELASTIC_DISCRETE_BEAM",
                                          "*MAT_NONLINEAR_ELASTIC_DISCRETE_BEAM",
                                          "*MAT_NONLINEAR_PLASTIC_DISCRETE_BEAM",
                                          "*MAT_CABLE_DISCRETE_BEAM",
                                          "*MAT_ELASTIC_SPRING_DISCRETE_BEAM",
                                          "*MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM",
                                          "*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM",
                                          "*MAT_066",
                                          "*MAT_067",
                                          "*MAT_068",
                                          "*MAT_071",
                                          "*MAT_074",
                                          "*MAT_119",
                                          "*MAT_121"};
  static const Keywords kSpotWelds = {"*MAT_SPOTWELD", "*MAT_100"};

  // The request's name ends the group's title, which tells apart the groups that different
  // requests make.
  const auto record_springs = [&](const std::string& request, IdList ids) {
    TimeHistory{"/TH/SPRING", "TH_SPRING_" + request, "/SPRING"}.Create(conversion, std::move(ids));
  };
  if (IsRequested(conversion, "DEFORC"))
    record_springs("DEFORC", ElementsMadeOf(conversion, "/SPRING", kSprings));
  if (IsRequested(conversion, "DISBOUT"))
    record_springs("DISBOUT", ElementsMadeOf(conversion, "/SPRING", kDiscreteBeams));
  if (IsRequested(conversion, "JNTFORC")) record_springs("JNTFORC", JointSprings(conversion));
  if (IsRequested(conversion, "SWFORC")) {
    // Spot welds may be converted to springs or to bricks, and a history group holds one kind of
    // element: beams and discrete elements are recorded here, solids in a group of their own
    // below.
    record_springs("SWFORC", ElementsMadeOf(conversion, "/SPRING", kSpotWelds,
                                            {"*ELEMENT_DISCRETE", "*ELEMENT_BEAM"}));
    TimeHistory{"/TH/BRIC", "TH_BRIC_SWFORC", "/BRICK"}.Create(
        conversion, ElementsMadeOf(conversion, "/BRICK", kSpotWelds, {"*ELEMENT_SOLID"}));
  }
}

}  // namespace quarion::sdiD2Q
