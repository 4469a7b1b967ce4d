#include "convert/materials/add_ons.hpp"

#include <algorithm>
#include <cmath>

#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kMultiPointFormulations[] = {-16, 9, 16, 17, 18, 20, 21, 22, 26, 30};

/// The share of the thickness that a point out to the surface stands for, of `points` through it:
/// half the distance between two of them, 1 / (2 (points - 1)), to four decimals; `points` is 2
/// or more.
double ThicknessWeight(int points) { return std::round(1e4 / (2.0 * (points - 1))) / 1e4; }

/// The thick-shell formulations of 2 by 2 points in the plane; the others have one.
constexpr int kThickShellsOfFourPoints[] = {2, 3, 7};

}  // namespace

AddOnContext::AddOnContext(Conversion& conversion, FailureCounter& failures,
                           boost::unordered_flat_map<uint32_t, Source> first_parts)
    : conversion(conversion),
      failures(failures),
      has_shells(!conversion.Sources("*ELEMENT_SHELL").empty()),
      has_solids(!conversion.Sources("*ELEMENT_SOLID").empty()),
      first_parts_(std::move(first_parts)) {}

std::vector<Target> AddOnContext::LawsOf(const Source& material) const {
  std::vector<Target> laws;
  if (!material) return laws;
  const sdi::EntityType type = conversion.target_view().GetEntityType("/MAT");
  for (const sdi::HandleRead law : conversion.log.TargetsOf(material.GetHandle(), type))
    laws.emplace_back(conversion, law);
  return laws;
}

Source AddOnContext::PartOf(const Target& law) const {
  const auto part = first_parts_.find(law.id());
  return part == first_parts_.end() ? Source() : part->second;
}

Target AddOnContext::NewFailure(std::string_view keyword, const Source& card, const Target& law) {
  conversion.SetCurrentInclude(card);
  return conversion.Create(keyword, card.title(), failures.Next())
      .Set("ID_CARD_EXIST", true)
      .Refer("mat_id", law)
      .LogFrom(card);
}

void ReferToCurve(const Target& card, const Key& to, const Source& source, const Key& from) {
  card.ReferToCurve(to, source, from);
}

ShellFailure ShellFailure::Of(Conversion& conversion, const Source& part) {
  const Source section = part.Ref(Maybe("SECID"));
  if (!part) return {};
  if (const uint32_t id = section ? 0 : BlockPropertyOfPart(conversion, part)) {
    const Target property = conversion.FindTarget("/PROP", id);
    if (BlockPropertyKindOf(property.keyword()).elements == BlockElements::kShells) {
      // Its fully integrated shell (Ishell 12) has points in the plane, as LS-DYNA's form 16; the
      // others one, as form 2. Its points through the thickness are its NIP or N.
      const int formulation = property.Int(Maybe("Ishell")) == 12 ? 16 : 2;
      return {true, formulation, std::max(property.Int(Maybe("NIP")), property.Int(Maybe("N")))};
    }
  }
  // A shell section's blank NIP is LS-DYNA's two points, as its property has them.
  const int points = section.Int(Maybe("LSD_NIP"));
  const bool is_shell = section && section.base_keyword() == "*SECTION_SHELL";
  return {true, section.Int(Maybe("LSD_ELFORM")), points == 0 && is_shell ? 2 : points,
          section && section.base_keyword() == "*SECTION_TSHELL"};
}

bool ShellFailure::IsMultiPoint() const {
  return std::ranges::find(kMultiPointFormulations, formulation) !=
         std::end(kMultiPointFormulations);
}

double ShellFailure::PercentShare(double failed_points) {
  const double percent = std::abs(failed_points);
  return (failed_points < -100 ? percent - 100 : percent) / 100;
}

double ShellFailure::ThicknessShare(double failed_points) const {
  if (points < 2) return 0;
  const double count = FailedLayers(failed_points, points);
  // The factors give a share of the thickness to each point out to the surface: past about half
  // of the points the sum would pass the whole thickness, which no element ever reaches.
  return std::min(1.0, (2 * count - 1) * ThicknessWeight(points));
}

double ShellFailure::FailedLayers(double failed_points, int layers) {
  return failed_points > 0 ? failed_points : std::ceil(PercentShare(failed_points) * layers);
}

double ShellFailure::LayerShare(double failed_points) const {
  if (failed_points < -100) return PercentShare(failed_points);
  const int layers = points > 0 ? points : 2;
  return std::min(1.0, FailedLayers(failed_points, layers) / layers);
}

double ShellFailure::PointShare(double failed_points) const {
  if (failed_points <= 0) return LayerShare(failed_points);
  const int layers = points > 0 ? points : 2;
  const int in_plane =
      std::ranges::find(kThickShellsOfFourPoints, formulation) != std::end(kThickShellsOfFourPoints)
          ? 4
          : 1;
  return std::min(1.0, failed_points / (in_plane * layers));
}

}  // namespace quarion::sdiD2Q
