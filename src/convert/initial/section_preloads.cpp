#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// When the preload ends: where the curve first comes back to zero after rising, or else its
/// last point above zero; 0 when it never rises.
double StopTime(const Curve& curve) {
  double stop = 0;
  bool has_risen = false;
  for (const Point& point : curve.points) {
    if (point.x <= 0) continue;
    if (point.y > 0) {
      stop = point.x;
      has_risen = true;
    } else if (point.y == 0 && has_risen) {
      return point.x;
    }
  }
  return stop;
}

/// The parts of a block set or group, every form of it expanded; none when there is no such set.
IdList PartsOfSet(Conversion& conversion, const Source& preload, const Target& set) {
  return set ? GetSetPartIds(conversion, set,
                             {preload, kBoxesNotTaken, "the preload takes", "PSID"})
             : IdList{};
}

/// The block cross-section that the LS-DYNA one of that id became, which takes another id where
/// the block model has one of its own; failing that, the first /SECT of the id itself.
Target SectionOf(Conversion& conversion, uint32_t id) {
  if (const Source cut = conversion.FindSource("*DATABASE_CROSS_SECTION", id)) {
    for (const sdi::HandleRead made : conversion.log.TargetsOf(cut.GetHandle())) {
      const Target section(conversion, made);
      if (section.keyword().starts_with("/SECT")) return section;
    }
  }
  for (const Target& candidate : conversion.Targets("/SECT")) {
    if (candidate.id() == id) return candidate;
  }
  return {};
}

/// Has the solids, shells and triangles of the cross-section be those of the preloaded parts that
/// it cuts. A cross-section whose solids are the preloaded set already is left as it is.
void NarrowSection(Conversion& conversion, const Source& preload, const Target& section,
                   uint32_t source_set) {
  // A part set that is not there would narrow the cut to nothing.
  const std::optional<uint32_t> found = FindConvertedSetId(conversion, "*SET_PART", source_set);
  if (source_set != 0 && !found) {
    conversion.missing_cards.NoteField(conversion, preload, SetKindName("*SET_PART"), source_set,
                                       "PSID");
    return;
  }
  const uint32_t preloaded_set = found.value_or(0);
  const uint32_t cut_set = section.Id("grbric_ID");
  if (cut_set == preloaded_set) return;

  // The preloaded set may be a group of parts of the block deck.
  const IdList preloaded =
      PartsOfSet(conversion, preload, FindConvertedSet(conversion, "*SET_PART", source_set));
  IdList cut = PartsOfSet(conversion, preload,
                          cut_set != 0 ? conversion.FindTarget("/SET", cut_set) : Target());
  if (cut.empty()) {
    for (const Target& part : conversion.Targets("/PART")) cut.push_back(part.id());
    EraseDuplicateIds(cut);
  }
  IdList both;
  std::ranges::set_intersection(preloaded, cut, std::back_inserter(both));

  const Target set =
      SetBuilder(conversion, "INITIAL_STRESS_SECTION ID " + std::to_string(preload.id()))
          .Add("PART", std::move(both))
          .set();
  if (!set) return;
  for (const char* group : {"grbric_ID", "grshel_ID", "grtria_ID"}) section.Refer(group, set);
  set.LogFrom(preload);
}

}  // namespace

void ConvertSectionPreloads(Conversion& conversion) {
  for (const Source& section : conversion.Sources("*INITIAL_STRESS_SECTION")) {
    // A curve of the deck or a function of the block deck.
    const uint32_t curve = section.Id("LCID");
    const Source named = section.Ref("LCID");
    // The preload follows one curve over time, which a table is not.
    if (named.keyword().starts_with("*DEFINE_TABLE")) {
      conversion.missing_cards.NoteBecause(
          conversion, section,
          Printf("LCID names table %u, a %s, where the preload follows one curve over time",
                 named.id(), std::string(named.base_keyword()).c_str()));
      continue;
    }
    if (!named && !IsInBlockDeck(conversion, "*DEFINE_CURVE", curve)) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, section, "curve", curve, "LCID");
      continue;
    }
    const Target preload = conversion.Convert(section, "/PRELOAD");
    if (!preload) continue;
    const std::string title = section.Has("INITIAL_STRESS_SECTION_TITLE")
                                  ? section.title()
                                  : "DEFAULT_TITLE_" + std::to_string(section.id());
    // The stop time is read off the curve as the solver applies it, factors and offsets included.
    const auto section_id = static_cast<uint32_t>(section.Int("CSID"));
    const uint32_t preloaded_set = section.Id("PSID");
    const Target cut = SectionOf(conversion, section_id);
    // The stress by time: a function of the block deck of other units is named as a copy in the
    // deck's units, and the stop time read off the copy.
    const BlockFunction block =
        named ? BlockFunction() : BlockFunctionNamed(conversion, section, "LCID");
    const BlockFunction in_deck_units = InDeckUnits(block, {.time = 1}, {1, -1, -2});
    preload.Set("preload_title", title);
    if (block && !block.units.IsIdentity()) {
      preload.Refer(
          "Fct_ID",
          CreateFunction(conversion, title + "_LCID", in_deck_units.points).LogFrom(section));
    } else {
      preload.Refer("Fct_ID", "/FUNCT", curve);
    }
    // As written, so that a parameter stays one, unless the cross-section took another id.
    if (cut && cut.id() != section_id) {
      preload.Set("sect_ID", static_cast<int>(cut.id()));
    } else {
      preload.Copy(section, "CSID", "sect_ID");
    }
    preload.Set({{"Itype", 2},
                 {"Preload", 0.0},
                 {"Tstart", 0.0},
                 {"Tstop", StopTime(block ? in_deck_units.Moved()
                                          : CurveNamed(conversion, section, "LCID"))}});
    if (cut) {
      NarrowSection(conversion, section, cut, preloaded_set);
    } else {
      // Nothing to preload, nor to narrow to the set.
      conversion.missing_cards.NoteField(conversion, section, "cross-section", section_id, "CSID");
    }
  }
}

}  // namespace quarion::sdiD2Q
