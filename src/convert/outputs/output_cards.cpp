#include "convert/outputs/output_cards.hpp"
#include "convert/core/entity_name.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/core/unresolved_references.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The end time of the run; 0 without a *CONTROL_TERMINATION.
double EndTime(Conversion& conversion) {
  for (const Source& termination : conversion.Sources("*CONTROL_TERMINATION"))
    return termination.Real("ENDTIM");
  return 0;
}

// ---- Binary databases

void ConvertRestartCard(Conversion& conversion, const Source& card) {
  const double cycles = card.Real("LSD_DT");
  conversion.Create("/RFILE")
      .Set({{"DEFAULT", 1}, {"RFILE_n", cycles != 0 ? TruncateToInt(cycles) : card.Int("LSD_NR")}})
      .LogFrom(card);
}

void ConvertPlotCard(Conversion& conversion, const Source& card) {
  double interval = card.Real("LSD_DT");
  if (interval == 0) {
    // No count of states is taken as one state at the end, not as a division by zero.
    const int states = card.Int("NPLTC");
    interval = EndTime(conversion) / (states > 0 ? states : 1);
  }
  conversion.Create("/ANIM/DT").Set({{"Tstart", 0.0}, {"Tfreq", interval}}).LogFrom(card);
  conversion.Create("/ANIM/VECT").Set("ENG_ANIM_VECT_DISP", 1);
}

/// The interval of a plot-state card comes first, if there is one.
void ConvertContactForceCard(Conversion& conversion, const Source& card) {
  // The block model's animations have the run's names.
  if (!card.Text(Maybe("FILENAME")).empty()) conversion.TellFieldNotConverted(card, "FILENAME");
  if (!FindFirstOfKeyword(conversion, "/ANIM/DT"))
    conversion.Create("/ANIM/DT").Set({{"Tstart", 0.0}, {"Tfreq", card.Real("LSD_DT")}});
  conversion.Create("/ANIM/VECT")
      .Set({{"CONT", 1}, {"CONT2", 1}, {"PCONT", 1}, {"ENG_ANIM_VECT_DISP", 1}})
      .LogFrom(card);
}

// ---- Animation switches

/// The animation keywords in the order in which a card's new entities are logged.
enum class Anim {
  kShellStrain,
  kBrickTensor,
  kElement,
  kGzip,
  kNode,
  kVector,
  kShellPlastic,
  kShellStress,
  kCount
};
constexpr std::array<std::string_view, static_cast<size_t>(Anim::kCount)> kAnimKeywords = {
    "/ANIM/SHELL/TENS/STRAIN",
    "/ANIM/BRICK/TENS",
    "/ANIM/ELEM",
    "/ANIM/GZIP",
    "/ANIM/NODA",
    "/ANIM/VECT",
    "/ANIM/SHELL/EPSP",
    "/ANIM/SHELL/TENS/STRESS"};

/// The animation entities of one extent card, each made when a rule first needs it.
class AnimSwitches {
 public:
  explicit AnimSwitches(Conversion& conversion) : conversion_(conversion) {}

  void On(Anim keyword, std::initializer_list<const char*> flags) {
    Target& entity = entities_[static_cast<size_t>(keyword)];
    if (!entity) entity = conversion_.Create(kAnimKeywords[static_cast<size_t>(keyword)]);
    for (const char* flag : flags) entity.Set(flag, 1);
  }
  void ShellStress() {
    On(Anim::kShellStress, {"ENG_ANIM_SHELL_TENS_STRESS_MEMB", "ENG_ANIM_SHEL_TENS_STRES_UPPER",
                            "ENG_ANIM_SHEL_TENS_STRES_LOWER"});
  }
  void ShellStrain() {
    On(Anim::kShellStrain, {"ENG_ANIM_SHELL_TENS_STRAIN_MEMB", "ENG_ANIM_SHELL_TENS_STRAIN_UPR",
                            "ENG_ANIM_SHELL_TENS_STRAIN_LWR"});
  }
  void PlasticStrain() {
    On(Anim::kElement, {"ENG_ANIM_ELEM_EPSP"});
    On(Anim::kShellPlastic, {"ENG_ANIM_SHELL_EPSP_UPPER", "ENG_ANIM_SHELL_EPSP_LOWER"});
  }
  void LogFrom(const Source& card) const {
    for (const Target& entity : entities_) entity.LogFrom(card);
  }

 private:
  Conversion& conversion_;
  std::array<Target, static_cast<size_t>(Anim::kCount)> entities_;
};

void ConvertExtent(Conversion& conversion, const Source& card) {
  conversion.log.MarkUsed(card.GetHandle());
  AnimSwitches anim(conversion);
  const int strains = card.Int("STRFLG"), stresses = card.Int("SIGFLG");
  // A remainder keeps the sign, so negative values switch nothing on.
  if (strains != 0 && strains % 10 == 1) {
    anim.ShellStrain();
    anim.On(Anim::kBrickTensor, {"ENG_ANIM_BRICK_TENS_Type_STRAIN"});
  }
  if (strains != 0 && strains % 100 - strains % 10 == 10) anim.PlasticStrain();
  if (stresses == 0 || stresses == 1) anim.ShellStress();
  if (stresses >= 0 && stresses <= 2)
    anim.On(Anim::kBrickTensor, {"ENG_ANIM_BRICK_TENS_Type_STRESS"});
  const auto zero_or_one = [&](const char* field) {
    const int value = card.Int(field);
    return value == 0 || value == 1;
  };
  if (zero_or_one("EPSFLG")) anim.PlasticStrain();
  if (zero_or_one("RLTFLG")) anim.On(Anim::kElement, {"ENG_ANIM_ELEM_VONM"});
  if (zero_or_one("ENGFLG")) anim.On(Anim::kElement, {"ENG_ANIM_ELEM_ENERGY"});
  if (card.Int("DCOMP") > 1) anim.On(Anim::kGzip, {});
  if (card.Int("SHGE") == 2) anim.On(Anim::kElement, {"ENG_ANIM_ELEM_HOURG"});
  if (const int steps = card.Int("STSSZ"); steps == 2) {
    anim.On(Anim::kNode, {"ENG_ANIM_NODA_DT"});
  } else if (steps == 3) {
    anim.On(Anim::kNode, {"ENG_ANIM_NODA_DT", "ENG_ANIM_NODA_DMAS"});
  }
  if (card.Int("PKP_SEN") == 1)
    anim.On(Anim::kVector, {"ENG_ANIM_VECT_CONT", "ENG_ANIM_VECT_CONT2", "ENG_ANIM_VECT_PCONT"});
  if (card.Int("MSSCL") != 0) anim.On(Anim::kNode, {"ENG_ANIM_NODA_DMAS"});
  if (card.Int("THERM") != 0) {
    anim.On(Anim::kNode, {"TEMP"});
    anim.On(Anim::kElement, {"TEMP"});
  }
  if (card.Int("DTDT") == 1) anim.On(Anim::kNode, {"ENG_ANIM_NODA_DT", "TEMP"});
  anim.LogFrom(card);
}

void ConvertExtentComponents(Conversion& conversion, const Source& card) {
  AnimSwitches anim(conversion);
  if (card.Int("IVEL") == 1) anim.On(Anim::kVector, {"ENG_ANIM_VECT_VEL"});
  if (card.Int("IACC") == 1) anim.On(Anim::kVector, {"ENG_ANIM_VECT_ACC"});
  if (card.Int("ISTRS") == 1) {
    anim.ShellStress();
    anim.On(Anim::kBrickTensor, {"ENG_ANIM_BRICK_TENS_Type_STRESS"});
    anim.PlasticStrain();
  }
  if (card.Int("ISTRA") == 1) {
    anim.ShellStrain();
    anim.On(Anim::kBrickTensor, {"ENG_ANIM_BRICK_TENS_Type_STRAIN"});
  }
  if (card.Int("ISED") == 1) anim.On(Anim::kElement, {"ENG_ANIM_ELEM_ENERGY"});
  anim.LogFrom(card);
}

/// Sets the flags on the first entity of the keyword, or on a new one, which is logged.
void SwitchOn(Conversion& conversion, const Source& card, std::string_view keyword,
              std::initializer_list<const char*> flags) {
  Target entity = FindFirstOfKeyword(conversion, keyword);
  if (!entity) entity = conversion.Create(keyword).LogFrom(card);
  for (const char* flag : flags) entity.Set(flag, 1);
}

// ---- Springback

/// Creates the card unless the model has one of its keyword; only then are `settings` written.
Target CreateOnce(Conversion& conversion, std::string_view keyword) {
  if (FindFirstOfKeyword(conversion, keyword)) return {};
  return conversion.Create(keyword);
}

/// The keyword after its first two words, with its slash.
std::string_view LastWords(std::string_view keyword) {
  size_t slash = keyword.find('/', 1);
  if (slash != std::string_view::npos) slash = keyword.find('/', slash + 1);
  return slash == std::string_view::npos ? std::string_view() : keyword.substr(slash);
}

void ConvertSpringback(Conversion& conversion, const Source& card) {
  conversion.log.MarkUsed(card.GetHandle());
  TellUnresolvedReferences(conversion, card);
  const double end = EndTime(conversion);
  // The parts of the set as the set pass made it, whatever its form: a list, ranges, other sets
  // or clauses. Only parts that the model has, so that no state file names a missing one.
  const Target set = FindConvertedSet(conversion, "*SET_PART", card.Id("PSID"));
  IdList parts =
      set ? GetSetPartIds(conversion, set, {card, kBoxesNotListed, "the output lists", "PSID"})
          : IdList{};
  std::erase_if(parts, [&](uint32_t part) { return !conversion.FindTarget("/PART", part); });
  bool parts_told = false;
  const auto timed = [&](std::string_view keyword, bool with_parts) {
    const Target state = CreateOnce(conversion, keyword);
    // The model's card of the keyword, from an earlier springback card or the block deck, keeps
    // its own parts: those of this card that it does not list go to no file, which is told once
    // for the card.
    if (!state && with_parts && !parts_told) {
      const IdList listed = FindFirstOfKeyword(conversion, keyword).Ids(Maybe("ids"));
      if (std::ranges::any_of(parts, [&](uint32_t part) {
            return std::ranges::find(listed, part) == listed.end();
          })) {
        conversion.TellFieldNotConverted(card, "PSID");
        parts_told = true;
      }
    }
    state.Set({{"Tstart", end}, {"Tfreq", end}});
    if (with_parts) state.ReferAll("ids", "/PART", parts).SetCount("idsmax", parts.size());
    state.Set("keyword3", std::string(LastWords(keyword)));
  };
  const auto plain = [&](std::string_view keyword) {
    CreateOnce(conversion, keyword).Set("keyword3", std::string(LastWords(keyword)));
  };
  if (card.Int("NDFLAG") <= 0) {
    timed("/STATE/DT", true);
  } else {
    timed("/STATE/DT/ALL", false);
  }
  if (card.Int("SLDO") > 0) plain("/STATE/BRICK/ORTHO");
  for (const char* keyword :
       {"/STATE/BRICK/AUX/FULL", "/STATE/BRICK/STRES/FULL", "/STATE/BRICK/STRAIN/FULL",
        "/STATE/SHELL/AUX/FULL", "/STATE/SHELL/STRES/FULL", "/STATE/SHELL/STRAIN/FULL",
        "/STATE/BEAM/FULL", "/STATE/BEAM/AUX", "/STATE/TRUSS/FULL", "/STATE/SPRING/FULL"})
    plain(keyword);
  if (card.Int("NTHHSV") > 0) plain("/STATE/NODE/TEMP");
  timed("/DYNAIN/DT", true);
  plain("/DYNAIN/SHELL/STRES/FULL");
  plain("/DYNAIN/SHELL/STRAIN/FULL");
}

}  // namespace

Target FindFirstOfKeyword(Conversion& conversion, std::string_view keyword) {
  for (const Target& entity : conversion.Targets(keyword)) {
    if (entity.keyword() == keyword) return entity;
  }
  return {};
}

void ConvertDatabaseAsciiOutputs(Conversion& conversion) {
  static constexpr std::string_view kKeywords[] = {
      "*DATABASE_ABSTAT",  "*DATABASE_BNDOUT",  "*DATABASE_DEFORC",
      "*DATABASE_ELOUT",   "*DATABASE_GLSTAT",  "*DATABASE_JNTFORC",
      "*DATABASE_MATSUM",  "*DATABASE_NCFORC",  "*DATABASE_NODFOR",
      "*DATABASE_NODOUT",  "*DATABASE_RBDOUT",  "*DATABASE_RCFORC",
      "*DATABASE_RWFORC",  "*DATABASE_SBTOUT",  "*DATABASE_SECFORC",
      "*DATABASE_SPCFORC", "*DATABASE_SWFORC",  "*DATABASE_GLSTAT_MASS_PROPERTIES",
      "*DATABASE_SPHOUT",  "*DATABASE_PLLYOUT", "*DATABASE_TPRINT",  "*DATABASE_DISBOUT"};
  // A blank interval is the solver's default, not an output at every step: it yields to any
  // interval that is given.
  constexpr double kNone = 1e30;
  double shortest = kNone;
  bool any = false;
  std::vector<sdi::HandleRead> cards;
  for (const std::string_view keyword : kKeywords) {
    for (const Source& card : conversion.Sources(keyword)) {
      // *DATABASE_GLSTAT also yields *DATABASE_GLSTAT_MASS_PROPERTIES, which has its own row,
      // and *DATABASE_SECFORC the filtered *DATABASE_SECFORC_FILTER, which has none.
      if (!IsFormOf(card.keyword(), keyword)) continue;
      // The curve of the interval is not converted; one that the deck lacks is told as such.
      HasReferenced(conversion, card, Maybe("LCUR"));
      const double interval = card.Real("DT");
      if (interval > 0) shortest = std::min(shortest, interval);
      any |= interval < kNone;
      cards.push_back(card.GetHandle());
      if (keyword == "*DATABASE_NCFORC")
        conversion.Create("/ANIM/VECT").Set({{"CONT", 1}, {"CONT2", 1}});
    }
  }
  if (!any) return;
  const Target file = conversion.Create("/TFILE").Set(
      {{"Type", 4}, {"DeltaThis", shortest < kNone ? shortest : 0.0}});
  if (file) conversion.log.Add(file, std::move(cards));
}

void ConvertDatabaseBinary(Conversion& conversion) {
  // The other binary databases, such as D3THDT or D3PROP, have no counterpart.
  for (const Source& card : conversion.Sources("*DATABASE_BINARY")) {
    const std::string_view keyword = card.keyword();
    // The curve of the interval and the parts of the output are not converted; what the deck
    // lacks of them is told as such.
    HasReferenced(conversion, card, {Maybe("LSD_LCDT"), Maybe("PSETID")});
    if (forms::kRestartDump.Takes(keyword) || forms::kRunningRestart.Takes(keyword)) {
      ConvertRestartCard(conversion, card);
    } else if (forms::kPlotStates.Takes(keyword)) {
      ConvertPlotCard(conversion, card);
    } else if (forms::kContactForces.Takes(keyword)) {
      ConvertContactForceCard(conversion, card);
    }
  }
}

void ConvertDatabaseExtentBinary(Conversion& conversion) {
  bool components = false;
  for (const Source& card : conversion.Sources("*DATABASE_EXTENT_BINARY_COMP")) {
    ConvertExtentComponents(conversion, card);
    conversion.log.MarkUsed(card.GetHandle());
    components = true;
  }
  // The plain extent gives way to the components.
  if (components) {
    for (const Source& card : conversion.Sources("*DATABASE_EXTENT_BINARY"))
      conversion.log.MarkUsed(card.GetHandle());
    return;
  }
  for (const Source& card : conversion.Sources("*DATABASE_EXTENT_BINARY")) {
    if (!card.Has("_COMP")) ConvertExtent(conversion, card);
  }
}

void ConvertDatabaseBinaryD3plot(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DATABASE_BINARY_D3PLOT")) {
    if (!forms::kPlotStates.Takes(card.keyword())) continue;
    conversion.Create("/ANIM/VECT")
        .Set({{"ENG_ANIM_VECT_ACC", 1}, {"ENG_ANIM_VECT_VEL", 1}})
        .LogFrom(card);
    SwitchOn(conversion, card, "/ANIM/SHELL/TENS/STRESS",
             {"ENG_ANIM_SHEL_TENS_STRES_UPPER", "ENG_ANIM_SHEL_TENS_STRES_LOWER"});
    SwitchOn(conversion, card, "/ANIM/BRICK/TENS", {"ENG_ANIM_BRICK_TENS_Type_STRESS"});
    SwitchOn(conversion, card, "/ANIM/ELEM", {"ENG_ANIM_ELEM_EPSP", "ENG_ANIM_ELEM_ENERGY"});
    SwitchOn(conversion, card, "/ANIM/SHELL/EPSP",
             {"ENG_ANIM_SHELL_EPSP_UPPER", "ENG_ANIM_SHELL_EPSP_LOWER"});
    const int beams = card.Int("LSD_NOBEAM");
    if ((beams == 0 || beams == 2) && !FindFirstOfKeyword(conversion, "/ANIM/SPRING/FORC"))
      conversion.Create("/ANIM/SPRING/FORC").Set("ANIM_SPRING_FORC", 1).LogFrom(card);
  }
}

void ConvertDatabaseNodalForceGroup(Conversion& conversion) {
  static const std::vector<std::string> kReactions = {"DEF",    "REACX",  "REACY", "REACZ",
                                                      "REACXX", "REACYY", "REACZZ"};
  for (const Source& card : conversion.Sources("*DATABASE_NODAL_FORCE_GROUP")) {
    const uint32_t set_id = card.Id("NSID");
    if (set_id == 0) continue;
    // The node set may have had to give up its id to another kind of set; without it the group
    // lists nothing.
    const std::optional<uint32_t> converted = FindConvertedSetId(conversion, "*SET_NODE", set_id);
    if (!converted) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_NODE"),
                                                     set_id, "NSID");
      continue;
    }
    // Or a group of the block deck.
    const Target set = FindConvertedSet(conversion, "*SET_NODE", set_id);
    // A system that the deck lacks is told, and the forces are global.
    const uint32_t system = HasReferenced(conversion, card, "CID") ? card.Id("CID") : 0;
    IdList nodes =
        GetSetNodeIds(conversion, set, {card, kBoxesNotListed, "the output lists", "NSID"});
    if (nodes.empty()) {
      // A group that gives its nodes by subsets or sub-models leaves nothing to list, and its
      // message marks the card used: it counts among the instances not converted. One that
      // nothing marked is told and counted as left over.
      if (conversion.log.IsUsed(card.GetHandle()) && !conversion.log.IsTold(card.GetHandle()))
        conversion.log.MarkTold(card.GetHandle());
      continue;
    }
    const std::string title =
        card.Has("_TITLE") ? card.title() : Printf("DATABASE NODAL FORCE GROUP NSET %u", set_id);
    const size_t count = nodes.size();
    conversion.Create("/TH/NODE", title)
        .SetCount("idsmax", count)
        .SetCount("Number_Of_Variables", kReactions.size())
        .ReferAll("elem_ID", "/NODE", std::move(nodes))
        .ReferAll("skew_ID", "/SKEW", IdList(count, conversion.ConvertedSystemId(system)))
        .Set("var", sdiValue(sdiStringList(kReactions)))
        .LogFrom(card);
  }
}

void ConvertTimeHistoryTitle(Conversion& conversion) {
  if (!FindFirstOfKeyword(conversion, "/TH/TITLE"))
    conversion.Create("/TH/TITLE").LogFrom(Source());
}

void ConvertInterfaceSpringback(Conversion& conversion) {
  // Its _THICKNESS and _NOTHICKNESS forms say what the file holds, which is not followed here.
  for (const Source& card : conversion.Sources("*INTERFACE_SPRINGBACK_LSDYNA")) {
    if (IsFormOf(card.keyword(), "*INTERFACE_SPRINGBACK_LSDYNA"))
      ConvertSpringback(conversion, card);
  }
}

void ConvertHash(Conversion& conversion) {
  for (const Source& marker : conversion.Sources("*HASH"))
    conversion.Create(marker.keyword() == "*HASH_END" ? "/CHECKSUM/END" : "/CHECKSUM/START")
        .LogFrom(marker);
}

}  // namespace quarion::sdiD2Q
