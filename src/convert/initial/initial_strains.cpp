#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/initial/element_state_rows.hpp"
#include "convert/initial/passes.hpp"

namespace quarion::sdiD2Q {
namespace initial {
namespace {

// ---- Solids

constexpr std::array<std::string_view, 6> kStrainSourceValues = {"EPSxx", "EPSyy", "EPSzz",
                                                                 "EPSxy", "EPSyz", "EPSzx"};
constexpr std::array<std::string_view, 6> kStrainTargetValues = {
    "EPSILON_1", "EPSILON_2", "EPSILON_3", "EPSILON_12", "EPSILON_23", "EPSILON_31"};

/// The scheme of a strained solid, which has one strain for all its points: by its node count
/// and the property's tetrahedron formulation.
SolidScheme StrainSchemeOf(int nodes, int tetra) {
  if (nodes == 8) return {18, 8, {2, 2, 2, 1}, Fit::kFirst, 8};
  if (nodes != 4) return {};
  if (tetra == 1) return {1, 4, {4, 1, 1, 1}, Fit::kFirst, 4};
  if (tetra == 0 || tetra == 3 || tetra == 1000) return {1, 1, {1, 1, 1, 1}, Fit::kFirst};
  return {};
}

/// The points that a row gives: a set gives its count for all its rows, an element's row its own.
size_t GivenPoints(const Source& strain, size_t row) {
  if (strain.Has("SET"))
    return static_cast<size_t>(std::max(strain.Int(Maybe("tot_nintegrationpoints")), 1));
  return std::max<size_t>(strain.Count(At("tot_nintegrationpoints", row)), 1);
}

/// Whether two rows give a solid the same strains: those of each point, where a set's card gives
/// one strain for all its points.
bool SameSolidStrains(const Source& first, size_t a, const Source& second, size_t b) {
  const size_t given = GivenPoints(first, a);
  if (GivenPoints(second, b) != given) return false;
  const auto strains = [given](const Source& strain, const Key& key) {
    std::vector<double> x =
        strain.Has("SET") ? std::vector(given, strain.Real(key)) : strain.Reals(key);
    x.resize(given);
    return x;
  };
  return std::ranges::all_of(kStrainSourceValues, [&](std::string_view value) {
    return strains(first, At(Key(value), a)) == strains(second, At(Key(value), b));
  });
}

class SolidStrains {
 public:
  SolidStrains(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), elements_(conversion), twice_(twice) {}

  void Convert(const Source& strain) {
    // Each row names an element, or a set whose elements all take the row's strains.
    struct Row {
      Target brick;
      size_t row;
    };
    std::vector<Row> rows;
    const std::vector<ElementRow> given =
        ElementRowsOf(conversion_, strain, "*SET_SOLID", {"SOLID"});
    for (const auto& [id, row] : given) {
      if (const Target brick = conversion_.FindTarget("/BRICK", id)) {
        rows.push_back({brick, row});
        twice_.Note(strain, "/BRICK", id, row);
      }
    }
    TellRowsOfElementsLeftOut(conversion_, strain, given, [&](uint32_t id) {
      return conversion_.FindTarget("/BRICK", id).IsValid();
    });
    if (rows.empty()) return;
    const Target initial = CreateCounted(conversion_, strain, "/INIBRI/STRA_FGLO",
                                         "inibri_stra_fglo_count", rows.size());
    if (!initial) return;
    size_t written = 0;
    bool points_left_out = false;
    for (size_t k = 0; k < rows.size(); ++k)
      written += WriteRow(strain, rows[k].row, rows[k].brick, initial, k, points_left_out);
    // A row of as many points as the element has keeps each; of any other, one strain for the
    // solid is all that is converted: that of the first point.
    if (points_left_out) {
      conversion_.TellCounted(kStrainPointsNotConverted, strain,
                              {.cause = {},
                               .whom = {},
                               .field = {},
                               .tell = [&conversion = conversion_, strain](const std::string&) {
                                 conversion.ReportOn(strain, kStrainPointsNotConverted,
                                                     strain.keyword());
                               }});
    }
    ReportRowsLeftOut(conversion_, strain, rows.size(), written, kStrainSourceValues);
    initial.LogFrom(strain);
  }

 private:
  /// Whether the row's strains were written; `points_left_out` is set where only its first
  /// point's were.
  bool WriteRow(const Source& strain, size_t row, const Target& brick, const Target& initial,
                size_t k, bool& points_left_out) {
    const int nodes = elements_.NodeCount(brick);
    initial.Set(At("Isolnod", k), nodes).Refer(At("brick_ID", k), brick);
    const SolidScheme scheme = StrainSchemeOf(nodes, elements_.FormulationOf(brick).second);
    if (scheme.fit == Fit::kNone) return false;
    WriteScheme(initial, k, scheme);
    const auto points = static_cast<size_t>(scheme.points);
    const size_t given = GivenPoints(strain, row);
    const bool each_point = given == points;
    points_left_out |= !each_point && given > 1;
    for (size_t value = 0; value < kStrainSourceValues.size(); ++value) {
      const Key key = At(Key(kStrainSourceValues[value]), row);
      // A set's card holds one strain, which stands for each of its points.
      std::vector<double> x =
          strain.Has("SET") ? std::vector(given, strain.Real(key)) : strain.Reals(key);
      x.resize(given);
      if (!each_point) x.assign(points, x.front());
      initial.Set(At(Key(kStrainTargetValues[value]), k), std::move(x));
    }
    return true;
  }

  Conversion& conversion_;
  SolidElements elements_;
  ElementsGivenTwice& twice_;
};

// ---- Shells

constexpr size_t kStrainValues = 7;
constexpr std::array<std::string_view, kStrainValues> kShellStrainSourceValues = {
    "xx", "yy", "zz", "xy", "yz", "zx", "t"};
constexpr std::array<std::string_view, kStrainValues> kShellStrainTargetValues = {
    "eps_XX", "eps_YY", "eps_ZZ", "eps_XY", "eps_YZ", "eps_ZX", "T"};
constexpr size_t kPosition = kStrainValues - 1;

/// Whether two rows give a shell the same strains, in the same frame.
bool SameShellStrains(const Source& first, size_t a, const Source& second, size_t b) {
  static constexpr std::array<std::string_view, 3> kCounts = {"ngaussianpoints",
                                                              "nintegrationpoints", "ILOCAL"};
  return HaveSameValues(first, a, second, b, "tot_nintegrationpoints", kShellStrainSourceValues,
                        kCounts);
}

/// The shell formulation whose strains, where a row gives only its two surfaces, are spread over
/// all the points in the plane.
constexpr int kFullyIntegratedShell = 12;

/// How an LS-DYNA shell part lays its points through the thickness: the plies of a composite
/// part, else those of its section, which share its thickness evenly.
struct Plies {
  int count = 0;
  std::vector<double> thicknesses;
};

/// What the block property of a shell part gives its initial strains.
struct ShellProperty {
  int formulation = 0;
  uint32_t reference = 0;
  std::string keyword;
};

class ShellStrains {
 public:
  ShellStrains(Conversion& conversion, ElementsGivenTwice& twice)
      : conversion_(conversion), dropped_(conversion), twice_(twice) {}

  void Convert(const Source& strain) {
    // Strains in the frame of each element are written as they stand, as if they were global.
    for (size_t row = 0, rows = strain.Count("nrows"); row < rows; ++row) {
      // At the card of the first element that gives it.
      if (strain.Int(At("ILOCAL", row)) != 0) {
        dropped_.Report(strain, "ILOCAL", static_cast<int>(row));
        break;
      }
    }
    SplitByShellKind(conversion_, strain, "/INISHE/STRA_F/GLOB", "/INISH3/STRA_F/GLOB",
                     [&](auto&&... arguments) { Write(strain, arguments...); });
  }

 private:
  void Write(const Source& strain, const std::vector<ElementRow>& elements,
             std::string_view keyword, std::string_view element_keyword, size_t count) {
    const bool is_shell = element_keyword == "/SHELL";
    const Target initial =
        CreateCountedOfShells(conversion_, strain, keyword, element_keyword, "stra", count);
    if (!initial) return;
    size_t k = 0;
    // The elements whose property gives no points for the strains of their surfaces: the card is
    // told once, after the others of its keyword (`Tell`).
    Pointless pointless;
    pointless.strain = strain;
    pointless.is_shell = is_shell;
    for (const auto& [id, row] : elements) {
      const Target element = conversion_.FindTarget(element_keyword, id);
      if (!element) continue;
      twice_.Note(strain, element_keyword, id, row);
      initial.Refer(At("shell_ID", k), element);
      // A set's row gives no counts: always the two surfaces.
      int in_plane = strain.Int(Maybe(At("ngaussianpoints", row)));
      const bool one_in_plane = !is_shell || PropertyOf(element).formulation == kOnePointShell;
      if (one_in_plane && in_plane == 4) in_plane = 1;
      const int through = strain.Int(Maybe(At("nintegrationpoints", row)));
      if (in_plane >= 1 && through >= 1) {
        WriteGiven(strain, row, initial, k, in_plane, through, one_in_plane);
      } else if (!WriteBuilt(strain, row, element, initial, k, is_shell)) {
        if (pointless.count++ == 0) pointless.cause = PointsGivenBy(element);
        // As many as a roll names; the rest are counted.
        if (pointless.elements.size() < InstanceRoll::kNamed) {
          const CardPlace place = conversion_.PlaceOf(
              strain, conversion_.FieldLine(strain, "eid", static_cast<int>(row)));
          pointless.elements.push_back({id, place});
        }
      }
      ++k;
    }
    initial.LogFrom(strain);
    if (pointless.count != 0) pointless_.push_back(std::move(pointless));
  }

 public:
  /// After the last card: the cards of one keyword whose elements get no points are told together,
  /// at the deck's first, with every such element of them by its id and line.
  void Tell() {
    const auto groups = Conversion::GroupsInDeckOrder(
        pointless_,
        [](const Pointless& a, const Pointless& b) {
          return a.strain.keyword() == b.strain.keyword() && a.is_shell == b.is_shell;
        },
        [](const Pointless& each) -> const Source& { return each.strain; });
    for (const std::vector<const Pointless*>& group : groups) {
      InstanceRoll roll;
      int count = 0;
      for (const Pointless* card : group) {
        count += card->count;
        for (const auto& [id, place] : card->elements) {
          if (roll.IsFull()) {
            roll.Count();
          } else {
            roll.Add(id, place.file, place.line);
          }
        }
        for (size_t rest = card->elements.size(); rest < static_cast<size_t>(card->count); ++rest)
          roll.Count();
      }
      const Pointless& lead = *group.front();
      const char* kind = lead.is_shell ? "shell" : "triangle";
      std::string all;
      if (group.size() > 1) {
        all = Printf("; so are those of %d %ss of %zu cards of its keyword in all", count, kind,
                     group.size());
      } else if (count > 1) {
        all = Printf("; so are those of %d %ss of the card in all", count, kind);
      }
      const size_t before = conversion_.MessageCount();
      conversion_.ReportOnAt(lead.elements.front().second.line, lead.strain,
                             kStrainsOfSurfacesWithoutPoints, EntityName(lead.strain), kind,
                             lead.elements.front().first, lead.cause, all);
      // A roll of one shell adds nothing.
      conversion_.AppendRoll(before, roll);
    }
  }

 private:
  /// A card whose elements get no points: the first few of them, each by its id and the place of
  /// its row, how many there are, and why the first gets none.
  struct Pointless {
    Source strain;
    bool is_shell = true;
    std::vector<std::pair<uint32_t, CardPlace>> elements;
    int count = 0;
    std::string cause;
  };
  std::vector<Pointless> pointless_;

  /// What gives the shell its points through the thickness, and why it gives none.
  std::string PointsGivenBy(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const Target part(conversion_, shell.GetPart());
    if (!part) return "no part";
    const std::string of_part =
        Printf("%s%s %u", conversion_.OriginOf(part) ? "" : "the block deck's ", part.keyword(),
               part.id());
    const Target property = part.Ref("prop_ID");
    if (!property) return of_part + ", which has no property";
    return Printf("%s %u of %s, which gives no count of them", property.keyword(), property.id(),
                  of_part.c_str());
  }

  /// The row's own points; on an element of one point in the plane, a triangle or a shell of the
  /// one-point formulation, each group of four in the plane made one.
  void WriteGiven(const Source& strain, size_t row, const Target& initial, size_t k, int in_plane,
                  int through, bool one_in_plane) {
    const size_t given = strain.Count(At("tot_nintegrationpoints", row));
    const bool averaged = one_in_plane && strain.Int(At("ngaussianpoints", row)) == 4;
    initial.Set({{At("npg", k), in_plane}, {At("nb_integr", k), through}, {At("Thick", k), 0.0}});
    const size_t written = averaged ? given / 4 : given;
    initial.SetCount(At("nb_integr2", k), written);
    for (size_t value = 0; value < kStrainValues; ++value) {
      std::vector<double> points = strain.Reals(At(Key(kShellStrainSourceValues[value]), row));
      points.resize(given);
      if (averaged) {
        std::vector<double> means;
        means.reserve(written);
        for (size_t first = 0; first + 4 <= given; first += 4) {
          means.push_back(value == kPosition
                              ? points[first + 3]
                              : 0.25 * points[first] + 0.25 * points[first + 1] +
                                    0.25 * points[first + 2] + 0.25 * points[first + 3]);
        }
        points = std::move(means);
      }
      initial.Set(At(Key(kShellStrainTargetValues[value]), k), std::move(points));
    }
  }

  /// The strains of the row's two surfaces, spread linearly over the integration points that the
  /// element's part and property give it. False where they give none.
  bool WriteBuilt(const Source& strain, size_t row, const Target& element, const Target& initial,
                  size_t k, bool is_shell) {
    // The two values are those of the surfaces, the lower T the inner one, whichever comes
    // first: the places of the points between them are the property's, whatever places the
    // row gives.
    TakeAsWithoutEffect(strain, {"t"});
    std::vector<double> places = strain.Reals(At(Key(kShellStrainSourceValues[kPosition]), row));
    places.resize(2);
    const bool outer_first = places[0] > places[1];
    const Plies& plies = PliesOf(element);
    const ShellProperty& property = PropertyOf(element);
    std::vector<double> positions =
        GetThicknessPositions(property.keyword, plies.count, property.reference, plies.thicknesses);
    if (positions.empty() && plies.count > 0) positions = EvenPositions(plies.count);
    const int in_plane = property.formulation == kFullyIntegratedShell ? (is_shell ? 4 : 3) : 1;
    const size_t through = positions.size();
    // Every point in the plane has the same strains through the thickness.
    const size_t written = through * static_cast<size_t>(in_plane);
    initial
        .Set({{At("npg", k), in_plane},
              {At("nb_integr", k), static_cast<int>(through)},
              {At("Thick", k), 0.0}})
        .SetCount(At("nb_integr2", k), written);
    // A point's place runs from -1 at the inner surface to 1 at the outer one, as the row's own
    // places do; its strains are those of the line between the surfaces at that place, so that
    // the middle of a layer takes what lies there, not the value of the surface next to it.
    const double start = GetThicknessStart(property.keyword, property.reference);
    for (size_t value = 0; value < kStrainValues; ++value) {
      std::vector<double> points;
      points.reserve(written);
      std::vector<double> surfaces = strain.Reals(At(Key(kShellStrainSourceValues[value]), row));
      surfaces.resize(2);
      if (outer_first) std::swap(surfaces[0], surfaces[1]);
      for (const double position : positions) {
        const double s = position - start;
        const double x =
            value == kPosition ? 2 * s - 1 : surfaces[0] + (surfaces[1] - surfaces[0]) * s;
        points.insert(points.end(), static_cast<size_t>(in_plane), x);
      }
      initial.Set(At(Key(kShellStrainTargetValues[value]), k), std::move(points));
    }
    return through != 0;
  }

  static std::vector<double> EvenPositions(int count) {
    std::vector<double> positions;
    for (int i = 0; i < count; ++i)
      positions.push_back(count == 1 ? 0.0 : -0.5 + static_cast<double>(i) / (count - 1));
    return positions;
  }

  /// Of the LS-DYNA part of the LS-DYNA shell of the element's id; of a shell of the block deck,
  /// which no LS-DYNA shell gave, those of its block property: its layers, or its points sharing
  /// its thickness evenly (none where the property gives no count of them, as a stack of plies).
  const Plies& PliesOf(const Target& shell) {
    const Source element = conversion_.FindSource("*ELEMENT_SHELL", shell.id());
    if (!element) return BlockPliesOf(shell);
    const uint32_t part_id =
        sdi::ElementRead(element.GetModelView(), element.GetHandle()).GetPartId();
    const auto [known, is_new] = plies_.try_emplace(part_id);
    if (!is_new) return known->second;
    Plies& plies = known->second;
    const Source part = conversion_.FindSource("*PART", part_id);
    if (part.Has("COMPOSITE")) {
      plies.count = static_cast<int>(part.Count("Number_of_Plies"));
      plies.thicknesses = part.Reals("THICK");
    } else if (const Source section = part.Ref("SECID")) {
      plies.count = section.Int(Maybe("NIP"));
      if (plies.count > 0) {
        plies.thicknesses.assign(static_cast<size_t>(plies.count),
                                 section.Real(Maybe("T1")) / plies.count);
      }
    } else {
      // A part whose SECID names the block deck's property takes that property's layers.
      PliesOfProperty(conversion_.ConvertedPart(part_id).Ref("prop_ID"), plies);
    }
    return plies;
  }

  const Plies& BlockPliesOf(const Target& shell) {
    const sdi::ElementRead read(shell.GetModelView(), shell.GetHandle());
    const auto [known, is_new] = block_plies_.try_emplace(read.GetPartId());
    if (is_new) PliesOfProperty(Target(conversion_, read.GetPart()).Ref("prop_ID"), known->second);
    return known->second;
  }

  /// The layers of a block shell property.
  static void PliesOfProperty(const Target& property, Plies& plies) {
    // A stack's layers are its plies, each of the thickness that its ply property gives.
    if (const size_t stacked = property.Count(Maybe("plyidlistmax")); stacked > 0) {
      plies.count = static_cast<int>(stacked);
      for (size_t row = 0; row < stacked; ++row) {
        plies.thicknesses.push_back(
            property.Ref(Maybe(At("plyidlist", row))).Real(Maybe("thickness1")));
      }
      return;
    }
    plies.count = std::max(property.Int(Maybe("NIP")), property.Int(Maybe("N")));
    // Layers of their own thickness; else points that share the thickness evenly.
    for (const char* layers : {"Prop_Thick", "T_i"}) {
      plies.thicknesses = property.Reals(Maybe(layers));
      if (!plies.thicknesses.empty()) return;
    }
    const double thickness = std::max(property.Real(Maybe("THICK")), property.Real(Maybe("Thick")));
    if (plies.count > 0)
      plies.thicknesses.assign(static_cast<size_t>(plies.count), thickness / plies.count);
  }

  /// A part without a property, or an element without a part, spaces the points evenly.
  const ShellProperty& PropertyOf(const Target& element) {
    const sdi::ElementRead shell(element.GetModelView(), element.GetHandle());
    const auto [known, is_new] = properties_.try_emplace(shell.GetPartId());
    if (is_new) {
      const Target property = Target(conversion_, shell.GetPart()).Ref("prop_ID");
      known->second = {property.Int(Maybe("Ishell")),
                       static_cast<uint32_t>(property.Int(Maybe("Ipos"))),
                       property ? property.keyword() : std::string()};
    }
    return known->second;
  }

  Conversion& conversion_;
  DroppedFields dropped_;
  /// By part, since a model has many elements and few parts.
  std::unordered_map<uint32_t, Plies> plies_;
  /// By block part, of the shells of the block deck.
  std::unordered_map<uint32_t, Plies> block_plies_;
  std::unordered_map<uint32_t, ShellProperty> properties_;
  ElementsGivenTwice& twice_;
};

}  // namespace
}  // namespace initial

void ConvertInitialStrains(Conversion& conversion) {
  const std::vector<Source> shell_cards =
      initial::CardsOf(conversion, "*INITIAL_STRAIN_SHELL", forms::kShellStrain);
  initial::ElementsGivenTwice shells_twice(conversion, "strain", initial::SameShellStrains);
  initial::ShellStrains shells(conversion, shells_twice);
  for (const Source& strain : shell_cards) shells.Convert(strain);
  shells.Tell();
  shells_twice.Tell();
  const std::vector<Source> solid_cards = initial::CardsOf(conversion, "*INITIAL_STRAIN_SOLID",
                                                           forms::kSolidStrain, /*of_family=*/true);
  initial::ElementsGivenTwice solids_twice(conversion, "strain", initial::SameSolidStrains);
  initial::SolidStrains solids(conversion, solids_twice);
  for (const Source& strain : solid_cards) solids.Convert(strain);
  solids_twice.Tell();
}

}  // namespace quarion::sdiD2Q
