#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/core/dropped_fields.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/initial/element_state_rows.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace initial {
namespace {

/// What each point of a row carries, as LS-DYNA names it and as the block format does.
constexpr size_t kValues = 8;
constexpr std::array<std::string_view, kValues> kSourceValues = {"xx", "yy", "zz",  "xy",
                                                                 "yz", "zx", "eps", "t"};
constexpr std::array<std::string_view, kValues> kTargetValues = {
    "sigma_X", "sigma_Y", "sigma_Z", "sigma_XY", "sigma_YZ", "sigma_ZX", "eps_p", "pos_nip"};
constexpr std::array<std::string_view, 6> kZeroPerRow = {"Thick", "Em", "Eb", "H1", "H2", "H3"};

/// The shell formulation whose elements always have four points in the plane.
constexpr int kFourPointShell = 12;

/// The points of one row, value by value: each list is as long as the row has points.
using PointValues = std::array<std::vector<double>, kValues>;

/// One row of an initial-stress keyword, read whole; the names are looked up once per row.
PointValues ReadPoints(const Source& stress, size_t row) {
  PointValues values;
  const size_t count = stress.Count(At("tot_nintegrationpoints", row));
  for (size_t value = 0; value < kValues; ++value) {
    values[value] = stress.Reals(At(Key(kSourceValues[value]), row));
    values[value].resize(count);
  }
  return values;
}

/// Each point four times over, for a shell that has four points in the plane where the row gives
/// one.
PointValues Repeated(const PointValues& points) {
  PointValues repeated;
  for (size_t value = 0; value < kValues; ++value) {
    repeated[value].reserve(4 * points[value].size());
    for (const double x : points[value]) repeated[value].insert(repeated[value].end(), 4, x);
  }
  return repeated;
}

/// One point for each group of four, their mean, for a triangle or a shell of the one-point
/// formulation, which have a single point in the plane where the row gives four. An incomplete
/// last group is left out.
PointValues Averaged(const PointValues& points) {
  PointValues averaged;
  for (size_t value = 0; value < kValues; ++value) {
    const std::vector<double>& from = points[value];
    for (size_t first = 0; first + 4 <= from.size(); first += 4) {
      averaged[value].push_back(0.25 * from[first] + 0.25 * from[first + 1] +
                                0.25 * from[first + 2] + 0.25 * from[first + 3]);
    }
  }
  return averaged;
}

/// Whether two rows give a shell the same points: the counts and values that are converted.
bool SameShellStresses(const Source& first, size_t a, const Source& second, size_t b) {
  static constexpr std::array<std::string_view, 2> kCounts = {"ngaussianpoints",
                                                              "nintegrationpoints"};
  return HaveSameValues(first, a, second, b, "tot_nintegrationpoints", kSourceValues, kCounts);
}

/// Tells once for each keyword each kind of value of its points that the block model's initial
/// stresses have no place for: the history variables, which are read past, the tensors and
/// thermal variables, whose cards are not known and so not read either, and the ALE point of a
/// solid's row, whose stresses go to the element as a whole.
void ReportUnconverted(DroppedFields& dropped, const Source& stress, bool has_tensors) {
  const size_t rows = stress.Count("nrows");
  // The first row that gives each, at whose card it is told; -1 for none.
  int history = -1, tensors = -1, thermal = -1, ale = -1;
  const auto note = [](int& first, bool gives, size_t row) {
    if (first < 0 && gives) first = static_cast<int>(row);
  };
  for (size_t row = 0; row < rows && (history < 0 || tensors < 0 || thermal < 0 || ale < 0);
       ++row) {
    note(history, stress.Int(At("NHISV", row)) > 0, row);
    note(tensors, has_tensors && stress.Int(At("NTENSR", row)) > 0, row);
    // The sets of shells have no thermal variables, and thermal history variables of no thermal
    // points are none.
    const int thermal_points = stress.Int(Maybe(At("NTHINT", row)));
    const int thermal_history = stress.Int(Maybe(At("NTHHSV", row)));
    note(thermal, thermal_points > 0 && thermal_history > 0, row);
    note(ale, !has_tensors && stress.Int(Maybe(At("IALEGP", row))) != 0, row);
  }
  for (const auto& [first, field] : {std::pair{history, "NHISV"}, std::pair{tensors, "NTENSR"},
                                     std::pair{thermal, "NTHHSV"}, std::pair{ale, "IALEGP"}}) {
    if (first >= 0) dropped.Report(stress, field, first);
  }
}

class ShellStresses {
 public:
  ShellStresses(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), twice_(twice) {}

  void Convert(const Source& stress) {
    ReportUnconverted(dropped_, stress, /*has_tensors=*/true);
    SplitByShellKind(conversion_, stress, "/INISHE/STRS_F/GLOB", "/INISH3/STRS_F/GLOB",
                     [&](auto&&... arguments) { Write(stress, arguments...); });
  }

 private:
  void Write(const Source& stress, const std::vector<ElementRow>& elements,
             std::string_view keyword, std::string_view element_keyword, size_t count) {
    const bool is_shell = element_keyword == "/SHELL";
    const Target initial =
        CreateCountedOfShells(conversion_, stress, keyword, element_keyword, "strs", count);
    if (!initial) return;
    size_t written = 0;
    for (const auto& [id, row] : elements) {
      const Target element = conversion_.FindTarget(element_keyword, id);
      if (!element) continue;
      const int given = stress.Int(At("ngaussianpoints", row));
      const int through = stress.Int(At("nintegrationpoints", row));
      PointValues points = ReadPoints(stress, row);
      twice_.Note(stress, element_keyword, id, row, DigestOf({given, through}, points));
      int in_plane = given;
      const int formulation = is_shell ? FormulationOf(element) : 0;
      if (formulation == kFourPointShell) {
        in_plane = 4;
        if (given == 1) points = Repeated(points);
      } else if ((!is_shell || formulation == kOnePointShell) && given == 4) {
        in_plane = 1;
        points = Averaged(points);
      }
      const size_t k = written++;
      initial.Refer(At("shell_ID", k), element)
          .Set({{At("npg", k), in_plane}, {At("nb_integr", k), through}})
          .SetCount(At("nb_integr2", k), static_cast<size_t>(std::max(through * in_plane, 0)));
      for (const std::string_view name : kZeroPerRow) initial.Set(At(Key(name), k), 0.0);
      for (size_t value = 0; value < kValues; ++value) {
        initial.Set(At(Key(kTargetValues[value]), k), std::move(points[value]));
      }
    }
    initial.LogFrom(stress);
  }

  /// The "Ishell" of the property of the element's part; 0 when any of them is missing.
  int FormulationOf(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const auto [known, is_new] = formulations_.try_emplace(shell.GetPartId(), 0);
    if (is_new) {
      const Target part(conversion_, shell.GetPart());
      known->second = part.Ref("prop_ID").Int(Maybe("Ishell"));
    }
    return known->second;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  /// By part, since a model has many elements and few parts.
  std::unordered_map<uint32_t, int> formulations_;
  ElementsGivenTwice& twice_;
};

// ---- Solids

constexpr size_t kSolidValues = 7;
constexpr std::array<std::string_view, kSolidValues> kSolidSourceValues = {
    "SIGXX", "SIGYY", "SIGZZ", "SIGXY", "SIGYZ", "SIGZX", "EPS"};
constexpr std::array<std::string_view, kSolidValues> kSolidTargetValues = {
    "SIGMA1", "SIGMA2", "SIGMA3", "SIGMA12", "SIGMA23", "SIGMA31", "EPSILON_p"};

/// Whether two rows give a solid the same points.
bool SameSolidStresses(const Source& first, size_t a, const Source& second, size_t b) {
  return HaveSameValues(first, a, second, b, "NINT", kSolidSourceValues, {});
}

/// The scheme of a row of `given` points on an element of `nodes` nodes; none for a formulation
/// that the block model's initial stresses do not know. `writes_formulation` tells whether even
/// a row without scheme keeps the formulation.
SolidScheme SchemeOf(int formulation, int tetra, int given, int nodes, bool& writes_formulation) {
  const unsigned form = static_cast<unsigned>(formulation);
  writes_formulation = form == 1 || form == 2 || form == 5 || form == 24;
  if (writes_formulation) {
    if (given <= 0) return {formulation};
    return {formulation, 1, {1, 1, 1, 1}, given == 1 ? Fit::kFirst : Fit::kMean};
  }
  if (form != 17 && form != 18) return {};
  const bool simple_tetra = tetra == 0 || tetra == 3 || tetra == 1000;
  if (given == 8 && nodes == 8) return {formulation, 8, {2, 2, 2, 1}, Fit::kCopy};
  if (given == 1 && nodes == 8) return {18, 8, {2, 2, 2, 1}, Fit::kFirst, 8};
  if ((given == 8 || given == 1) && nodes == 4) {
    const Fit fit = given == 8 ? Fit::kMean : Fit::kFirst;
    if (tetra == 1) return {1, 4, {4, 1, 1, 1}, fit, 4};
    if (simple_tetra) return {1, 1, {1, 1, 1, 1}, fit};
  }
  return {};
}

class SolidStresses {
 public:
  SolidStresses(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), elements_(conversion), twice_(twice) {}

  void Convert(const Source& stress) {
    ReportUnconverted(dropped_, stress, /*has_tensors=*/false);
    std::vector<std::pair<Target, size_t>> bricks;
    const std::vector<ElementRow> rows =
        ElementRowsOf(conversion_, stress, "*SET_SOLID", {"SOLID"});
    for (const auto& [id, row] : rows) {
      if (const Target brick = conversion_.FindTarget("/BRICK", id)) {
        bricks.emplace_back(brick, row);
        twice_.Note(stress, "/BRICK", id, row);
      }
    }
    TellRowsOfElementsLeftOut(conversion_, stress, rows, [&](uint32_t id) {
      return conversion_.FindTarget("/BRICK", id).IsValid();
    });
    if (bricks.empty()) return;
    const Target initial = CreateCounted(conversion_, stress, "/INIBRI/STRS_FGLO",
                                         "inibri_strs_fglo_count", bricks.size());
    if (!initial) return;
    size_t written = 0;
    for (size_t k = 0; k < bricks.size(); ++k)
      written += WriteRow(stress, bricks[k].second, bricks[k].first, initial, k);
    ReportRowsLeftOut(conversion_, stress, bricks.size(), written, kSolidSourceValues);
    initial.LogFrom(stress);
  }

 private:
  /// Whether the row's points were written: none are where the block model knows no scheme for
  /// the element.
  bool WriteRow(const Source& stress, size_t row, const Target& brick, const Target& initial,
                size_t k) {
    const int nodes = elements_.NodeCount(brick);
    initial.Refer(At("brick_ID", k), brick).Set(At("Isolnod", k), nodes);
    const auto [formulation, tetra] = elements_.FormulationOf(brick);
    const int given = static_cast<int>(stress.Count(At("NINT", row)));
    bool writes_formulation = false;
    const SolidScheme scheme = SchemeOf(formulation, tetra, given, nodes, writes_formulation);
    if (scheme.fit == Fit::kNone) {
      if (writes_formulation) initial.Set(At("Isolid", k), formulation);
      return false;
    }
    WriteScheme(initial, k, scheme);
    const size_t written = static_cast<size_t>(scheme.points);
    for (size_t value = 0; value < kSolidValues; ++value) {
      std::vector<double> points = stress.Reals(At(Key(kSolidSourceValues[value]), row));
      points.resize(static_cast<size_t>(given));
      if (scheme.fit == Fit::kMean) {
        double mean = 0;
        for (const double x : points) mean += x / given;
        points.assign(written, mean);
      } else if (scheme.fit == Fit::kFirst) {
        points.assign(written, points[0]);
      } else {
        points.resize(written);
      }
      initial.Set(At(Key(kSolidTargetValues[value]), k), std::move(points));
    }
    initial.Set(At("E_int", k), std::vector<double>(written, 0.0))
        .Set(At("RHO", k), std::vector<double>(written, 0.0));
    return true;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  SolidElements elements_;
  ElementsGivenTwice& twice_;
};

}  // namespace
}  // namespace initial

void ConvertInitialStresses(Conversion& conversion) {
  const std::vector<Source> shell_cards =
      initial::CardsOf(conversion, "*INITIAL_STRESS_SHELL", forms::kShellStress);
  initial::ElementsGivenTwice shells_twice(conversion, "stress", initial::SameShellStresses);
  initial::ShellStresses shells(conversion, shells_twice);
  for (const Source& stress : shell_cards) shells.Convert(stress);
  shells_twice.Tell();
  const std::vector<Source> solid_cards =
      initial::CardsOf(conversion, "*INITIAL_STRESS_SOLID", forms::kSolidStress);
  initial::ElementsGivenTwice solids_twice(conversion, "stress", initial::SameSolidStresses);
  initial::SolidStresses solids(conversion, solids_twice);
  for (const Source& stress : solid_cards) solids.Convert(stress);
  solids_twice.Tell();
  ConvertSectionPreloads(conversion);
}

}  // namespace quarion::sdiD2Q
