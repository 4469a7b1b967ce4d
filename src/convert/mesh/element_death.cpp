#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/mesh/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

struct DeathForm;

/// What the option names, in the words of a message: "thick shell 7, which does not exist".
std::string_view ElementKind(const DeathForm& form);

/// How one option of the keyword names its elements.
struct DeathForm {
  /// For a set, the kind of LS-DYNA set under whose id it was converted; empty for one element.
  std::string_view set_kind;
  /// For one element: its keyword in the block model, the title and key of the clause of its set.
  std::string_view element;
  std::string_view set_title;
  std::string_view clause;
  /// Where the /ACTIV names its group.
  std::string_view group;
  /// For one element: the LS-DYNA keyword of the elements that the option names, and the one
  /// whose elements take their ids in the block model first, where another shares them (a solid
  /// and a thick shell are both bricks there).
  std::string_view source = {};
  std::string_view earlier = {};
};

// Within each list the first whose text the keyword holds decides, so a set option comes before
// the element option whose text it contains. A thick shell is a brick in the block model.
const KeywordRule<DeathForm> kSolidsAndShells[] = {
    {{"DEFINE_ELEMENT_DEATH_SOLID_SET"}, {"*SET_SOLID", {}, {}, {}, "grbric_ID"}},
    {{"DEFINE_ELEMENT_DEATH_THICK_SHELL_SET"}, {"*SET_TSHELL", {}, {}, {}, "grbric_ID"}},
    {{"DEFINE_ELEMENT_DEATH_SOLID"},
     {{}, "/BRICK", "SET_GENERAL_ACTIVE_option", "SOLID", "grbric_ID", "*ELEMENT_SOLID"}},
    {{"DEFINE_ELEMENT_DEATH_THICK_SHELL"},
     {{},
      "/BRICK",
      "SET_GENERAL_ACTIVE_option",
      "SOLID",
      "grbric_ID",
      "*ELEMENT_TSHELL",
      "*ELEMENT_SOLID"}},
    {{"DEFINE_ELEMENT_DEATH_SHELL_SET"}, {"*SET_SHELL", {}, {}, {}, "grshel_ID"}},
    {{"DEFINE_ELEMENT_DEATH_SHELL"},
     {{},
      "/SHELL",
      "SET_GENERAL_ACTIVE_option_SHELL",
      "SHELL",
      "grshel_ID",
      "*ELEMENT_SHELL",
      "*ELEMENT_SEATBELT"}},
};
const KeywordRule<DeathForm> kBeams[] = {
    {{"DEFINE_ELEMENT_DEATH_BEAM_SET"}, {"*SET_BEAM", {}, {}, {}, "grbeam_ID"}},
    {{"DEFINE_ELEMENT_DEATH_BEAM"},
     {{}, "/BEAM", "SET_GENERAL_ACTIVE_option_BEAM", "BEAM", "grbeam_ID", "*ELEMENT_BEAM"}},
};
std::string_view ElementKind(const DeathForm& form) {
  constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"*ELEMENT_SOLID", "solid"},
      {"*ELEMENT_TSHELL", "thick shell"},
      {"*ELEMENT_SHELL", "shell"},
      {"*ELEMENT_BEAM", "beam"}};
  for (const auto& [keyword, kind] : kKinds) {
    if (form.source == keyword) return kind;
  }
  return "element";
}

/// A shell id may name a triangle too, which dies by an activation of its own.
constexpr DeathForm kTriangle = {{},
                                 "/SH3N",
                                 "SET_GENERAL_ACTIVE_option_SH3N",
                                 "SH3N",
                                 "grsh3n_ID",
                                 "*ELEMENT_SHELL",
                                 "*ELEMENT_SEATBELT"};
/// A beam may have become a truss or a spring, which have groups of their own; the beams take
/// their ids first, before the discrete elements, which are springs too.
constexpr DeathForm kTruss = {{},      "/TRUSS",    "SET_GENERAL_ACTIVE_option_TRUSS",
                              "TRUSS", "grtrus_ID", "*ELEMENT_BEAM"};
constexpr DeathForm kSpring = {{},       "/SPRING",   "SET_GENERAL_ACTIVE_option_SPRING",
                               "SPRING", "grspri_ID", "*ELEMENT_BEAM"};

/// The element kinds of a converted set that an activation names each in a group of its own.
struct SetGroup {
  std::string_view kind;
  std::string_view group;
};
/// The field of the activation that takes a group of the block deck, by its kind; `field` for
/// the kind that the form's own field takes.
std::string_view BlockGroupField(const Target& group, std::string_view field) {
  constexpr std::pair<std::string_view, std::string_view> kFields[] = {
      {"/GRSH3N", "grsh3n_ID"}, {"/GRTRUS", "grtrus_ID"}, {"/GRSPRI", "grspri_ID"}};
  for (const auto& [keyword, own] : kFields) {
    if (group.keyword().starts_with(keyword)) return own;
  }
  return field;
}

constexpr SetGroup kShellGroups[] = {{"SHELL", "grshel_ID"}, {"SH3N", "grsh3n_ID"}};
constexpr SetGroup kLineGroups[] = {{"TRUSS", "grtrus_ID"}, {"SPRING", "grspri_ID"}};

/// The time of death of elements that the time alone does not kill.
constexpr double kNever = 1e16;

class ElementDeathPass {
 public:
  explicit ElementDeathPass(Conversion& conversion) : conversion_(conversion) {}

  void Convert(const Source& death) {
    // Elements that die as they leave or enter a box have no activation of their own. A box or
    // system that the deck lacks, on which LS-DYNA stops, is told as such.
    if (death.Id("BOXID") != 0 && HasReferenced(conversion_, death, "BOXID"))
      conversion_.TellFieldNotConverted(death, "BOXID");
    HasReferenced(conversion_, death, "CID");
    for (const DeathForm* form : {FirstMatch(death, kSolidsAndShells), FirstMatch(death, kBeams)}) {
      if (!form) continue;
      if (!form->set_kind.empty()) {
        ConvertSet(death, *form);
        continue;
      }
      bool made = ConvertElement(death, *form);
      if (form->element == "/SHELL") made = ConvertElement(death, kTriangle) || made;
      if (form->element == "/BEAM") {
        made = ConvertElement(death, kTruss) || made;
        made = ConvertElement(death, kSpring) || made;
      }
      // An element of another kind, or of none, has no death to be given.
      if (!made) {
        conversion_.missing_cards.NoteFieldNotConverted(conversion_, death, ElementKind(*form),
                                                        death.Id("EID"), "EID");
      }
    }
  }

 private:
  /// Stops the elements of a group at the time of death.
  Target CreateActivation(const Source& death) {
    conversion_.SetCurrentInclude(death);
    const Target activation = conversion_.Create("/ACTIV", "Active");
    // Beside a box, a time of 0 means that time never kills, not that it kills at the start.
    if (death.Id("BOXID") != 0 && death.Real("TIME") == 0) {
      activation.Set("Tstop", kNever);
    } else {
      activation.Copy(death, "TIME", "Tstop");
    }
    return activation.Set("Iform", 2).LogFrom(death);
  }

  void ConvertSet(const Source& death, const DeathForm& form) {
    const uint32_t source_id = death.Id("SID");
    if (source_id == 0) return;
    // The death of a set that is not there would end nothing.
    const std::optional<uint32_t> found = FindConvertedSetId(conversion_, form.set_kind, source_id);
    if (!found) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, death,
                                                      SetKindName(form.set_kind), source_id, "SID");
      return;
    }
    const uint32_t id = *found;
    const Target set = FindConvertedSet(conversion_, form.set_kind, source_id);
    // Nor would that of a set that holds nothing.
    if (HoldsNothing(conversion_, set)) {
      TellActingOnNothing(conversion_, death, "/ACTIV", set);
      return;
    }
    const Target activation = CreateActivation(death);
    if (IsBlockGroup(set)) {
      // A group of the block deck holds elements of one kind, whose field names it: a beam set
      // may be a group of trusses or springs.
      activation.Refer(BlockGroupField(set, form.group), set);
      return;
    }
    // A shell set may hold quadrilaterals, triangles or both, each kind a group of its own; a
    // beam set trusses and springs besides its beams.
    const bool is_shell = form.group == "grshel_ID";
    if (!is_shell) activation.Refer(form.group, "/SET/GENERAL", id);
    if (!is_shell && form.group != "grbeam_ID") return;
    // What lies in a box may be of any kind: the solver finds it in each group.
    const bool has_boxes = SelectsByBox(conversion_, set);
    for (const SetGroup& kind : is_shell ? std::span(kShellGroups) : std::span(kLineGroups)) {
      if (has_boxes || !GetSetMembers(conversion_, set, kind.kind).empty())
        activation.Refer(kind.group, set);
    }
  }

  /// Whether the element is one of the form's keyword: an element of another that the block
  /// model holds under the id is not the one named.
  bool ConvertElement(const Source& death, const DeathForm& form) {
    const uint32_t element = death.Id("EID");
    if (element == 0 || !conversion_.FindTarget(form.element, element)) return false;
    if (!conversion_.FindSource(form.source, element) ||
        (!form.earlier.empty() && conversion_.FindSource(form.earlier, element)))
      return false;
    const Target activation = CreateActivation(death);
    const Target set = SetBuilder(conversion_, form.set_title).Add(form.clause, {element}).set();
    activation.Refer(form.group, set);
    return true;
  }

  Conversion& conversion_;
};

}  // namespace

void ConvertElementDeaths(Conversion& conversion) {
  ElementDeathPass pass(conversion);
  for (const Source& death : conversion.SourcesOfFamily("*DEFINE_ELEMENT_DEATH")) {
    pass.Convert(death);
  }
}

}  // namespace quarion::sdiD2Q
