#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// What each point of a row carries, as LS-DYNA names it and as the block format does.
constexpr size_t kValues = 8;
constexpr std::array<std::string_view, kValues> kSourceValues = {"xx", "yy", "zz",  "xy",
                                                                 "yz", "zx", "eps", "t"};
constexpr std::array<std::string_view, kValues> kTargetValues = {
    "sigma_X", "sigma_Y", "sigma_Z", "sigma_XY", "sigma_YZ", "sigma_ZX", "eps_p", "pos_nip"};
constexpr std::array<std::string_view, 6> kZeroPerRow = {"Thick", "Em", "Eb", "H1", "H2", "H3"};

/// The shell formulation whose elements always have four points in the plane.
constexpr int kFourPointShell = 24;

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

/// One point for each group of four, their mean, for a triangle, which has a single point in the
/// plane where the row gives four. An incomplete last group is left out.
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

class ShellStresses {
 public:
  explicit ShellStresses(Conversion& conversion) : conversion_(conversion) {}

  void Convert(const Source& stress) {
    const size_t rows = stress.Count("nrows");
    std::vector<uint32_t> elements(rows);
    size_t shells = 0, triangles = 0;
    for (size_t row = 0; row < rows; ++row) {
      elements[row] = stress.Id(At("eid", row));
      if (conversion_.FindTarget("/SHELL", elements[row])) ++shells;
      if (conversion_.FindTarget("/SH3N", elements[row])) ++triangles;
    }
    if (shells > 0) Write(stress, elements, "/INISHE/STRS_F/GLOB", "/SHELL", shells);
    if (triangles > 0) Write(stress, elements, "/INISH3/STRS_F/GLOB", "/SH3N", triangles);
  }

 private:
  void Write(const Source& stress, const std::vector<uint32_t>& elements, std::string_view keyword,
             std::string_view element_keyword, size_t count) {
    conversion_.SetCurrentInclude(stress);
    const Target initial = conversion_.Create(keyword);
    if (!initial) return;
    const bool is_shell = element_keyword == "/SHELL";
    initial.SetCount(is_shell ? "inishe_strs_f_glob_count" : "inish3_strs_f_glob_count", count);
    size_t written = 0;
    for (size_t row = 0; row < elements.size(); ++row) {
      const Target element = conversion_.FindTarget(element_keyword, elements[row]);
      if (!element) continue;
      const int given = stress.Int(At("ngaussianpoints", row));
      const int through = stress.Int(At("nintegrationpoints", row));
      PointValues points = ReadPoints(stress, row);
      int in_plane = given;
      if (is_shell && FormulationOf(element) == kFourPointShell) {
        in_plane = 4;
        if (given == 1) points = Repeated(points);
      } else if (!is_shell && given == 4) {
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
  /// By part, since a model has many elements and few parts.
  std::unordered_map<uint32_t, int> formulations_;
};

}  // namespace

void ConvertInitialStress(Conversion& conversion) {
  ShellStresses shells(conversion);
  for (const Source& stress : conversion.Sources("*INITIAL_STRESS_SHELL")) shells.Convert(stress);
}

}  // namespace quarion::sdiD2Q
