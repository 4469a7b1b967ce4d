#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/welds/passes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A unit system is needed for the stiffnesses of the springs.
inline constexpr Message kSpotWeldWithoutUnits{41, MessageLevel::kError, true};

/// LS-DYNA's failure time of a weld that never fails by time; 0 stands for it too.
constexpr double kNeverFails = 1e20;

/// The welds that share their failure values.
struct SpotWeldGroup {
  std::vector<std::array<uint32_t, 2>> node_pairs;
  /// SN, SS, N and M of the weld read last.
  std::array<double, 4> values{};
  /// TF, which the key holds to six decimals: that of the weld read last.
  double failure_time = 0;
  std::vector<Source> sources;
};

/// The failure values to six decimals, which name and order the groups: welds that differ
/// further down are one group.
std::string GroupKey(const Source& weld) {
  return Printf("%f:%f:%f:%f:%f", weld.Real("SN"), weld.Real("SS"), weld.Real("N"), weld.Real("M"),
                weld.Real("TF"));
}

/// What the part and the property of a group are called: the failure values, short, with TF only
/// where a weld fails by time.
std::string GroupTitle(const Source& weld) {
  std::string title = Printf("SPOTWELD SN=%g SS=%g N=%g M=%g", weld.Real("SN"), weld.Real("SS"),
                             weld.Real("N"), weld.Real("M"));
  if (const double time = weld.Real("TF"); time < 1.0e20) AppendPrintf(title, " TF=%g", time);
  return title;
}

std::map<std::string, SpotWeldGroup> CollectGroups(Conversion& conversion) {
  const bool has_units = !conversion.Sources("*CONTROL_UNITS").empty();
  std::map<std::string, SpotWeldGroup> groups;
  // The springs fail by the forces of the moment: an average that a weld asks for is told, once
  // for each value.
  // The units are the deck's: told once, at the first weld converted, with the count of all.
  Source first_converted;
  size_t converted = 0;
  for (const Source& weld : conversion.Sources("*CONSTRAINED_SPOTWELD")) {
    if (weld.Has("FILTERED")) {
      const auto tell = [&](std::string_view field, bool given) {
        if (given) conversion.TellFieldNotConverted(weld, field);
      };
      tell("NF", weld.Int("NF") != 0);
      tell("TW", weld.Real("TW") != 0);
    }
    const uint32_t first = weld.Id("N1"), second = weld.Id("N2");
    if (first == 0 || second == 0) {
      // A line of the plain form that holds one id alone, such as a stray weld id, is one of them.
      // Welds count together by the field that they leave blank.
      const std::string blank = WordFields(weld, first == 0 && second == 0 ? "N1, N2"
                                                 : first == 0              ? "N1"
                                                                           : "N2")
                                    .are;
      const std::string cause = blank + " blank or 0, and a weld joins two nodes";
      conversion.missing_cards.NoteCause(conversion, weld, cause, cause);
      continue;
    }
    // A weld to a node that the mesh lacks holds nothing.
    const NamedNode pair[] = {{"N1", first}, {"N2", second}};
    if (!HasNamedNodes(conversion, weld, pair)) continue;
    SpotWeldGroup& group = groups[GroupKey(weld)];
    group.node_pairs.push_back({first, second});
    group.values = {weld.Real("SN"), weld.Real("SS"), weld.Real("N"), weld.Real("M")};
    group.failure_time = weld.Real("TF");
    group.sources.push_back(weld);
    if (converted++ == 0) first_converted = weld;
  }
  if (!has_units && converted > 0) {
    const std::string welds =
        converted == 1 ? "its weld" : Printf("the model's %zu welds", converted);
    conversion.ReportAbout(kSpotWeldWithoutUnits, first_converted, welds);
  }
  return groups;
}

void LogFromAll(const Target& entity, Conversion& conversion, const std::vector<Source>& welds) {
  if (!entity) return;
  std::vector<sdi::HandleRead> sources;
  for (const Source& weld : welds) sources.push_back(weld.GetHandle());
  conversion.log.Add(entity, std::move(sources));
}

}  // namespace

SpotWeldFailures ConvertSpotWelds(Conversion& conversion) {
  SpotWeldFailures failures;
  for (const auto& [key, group] : CollectGroups(conversion)) {
    const std::string name = GroupTitle(group.sources.back());
    const Target part = conversion.Create("/PART", name, conversion.GetNewId(IdGroup::kPart));
    IdList springs;
    for (size_t weld = 0; weld < group.node_pairs.size(); ++weld) {
      const Target element = conversion.CreateSpring(group.node_pairs[weld], part);
      element.LogFrom(group.sources[weld]);
      if (element) springs.push_back(element.id());
    }
    const auto& axial = conversion.options.spring_axial_values;
    const auto& [normal, shear, normal_exponent, shear_exponent] = group.values;
    const Target property =
        conversion.Create("/PROP/TYPE25", name, conversion.GetNewId(IdGroup::kProperty))
            .Set({{"Mass", axial[0]},
                  {"Inertia", axial[1]},
                  {"K1", axial[2]},
                  {"K2", axial[3]},
                  {"K3", axial[4]},
                  {"K4", axial[5]},
                  {"DeltaMax1", normal},
                  {"DeltaMin1", -normal},
                  {"DeltaMax2", shear},
                  {"DeltaMin2", -shear},
                  {"beta1", normal_exponent},
                  {"beta2", shear_exponent},
                  {"Ifail", 1},
                  {"Ifail2", 2}});
    part.Refer("prop_ID", property);
    LogFromAll(part, conversion, group.sources);
    LogFromAll(property, conversion, group.sources);
    // The springs fail at the welds' failure time: an activation stops them then.
    if (const double time = group.failure_time; time > 0 && time < kNeverFails && !springs.empty())
      failures.push_back({name, time, std::move(springs), group.sources});
  }
  return failures;
}

void StopSpotWeldsAtFailureTime(Conversion& conversion, SpotWeldFailures failures) {
  for (SpotWeldFailure& failure : failures) {
    conversion.SetCurrentInclude(failure.welds.back());
    const Target set =
        SetBuilder(conversion, failure.name).Add("SPRING", std::move(failure.springs)).set();
    const Target activation = conversion.Create("/ACTIV", failure.name)
                                  .Refer("grspri_ID", set)
                                  .Set({{"Iform", 2}, {"Tstart", 0.0}, {"Tstop", failure.time}});
    LogFromAll(set, conversion, failure.welds);
    LogFromAll(activation, conversion, failure.welds);
  }
}

}  // namespace quarion::sdiD2Q
