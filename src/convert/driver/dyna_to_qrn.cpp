#include "convert/driver/dyna_to_qrn.hpp"

#include <algorithm>
#include <optional>

#include "convert/airbags/passes.hpp"
#include "convert/constraints/passes.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/controls/passes.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/unconverted_keywords.hpp"
#include "convert/cross_sections/passes.hpp"
#include "convert/curves/passes.hpp"
#include "convert/damping/passes.hpp"
#include "convert/driver/converted_keywords.hpp"
#include "convert/driver/final_passes.hpp"
#include "convert/driver/kinematic_conflicts.hpp"
#include "convert/driver/negative_magnitudes.hpp"
#include "convert/driver/repeated_ids.hpp"
#include "convert/includes/passes.hpp"
#include "convert/initial/passes.hpp"
#include "convert/loads/passes.hpp"
#include "convert/materials/material_pass.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/outputs/passes.hpp"
#include "convert/perturbations/passes.hpp"
#include "convert/properties/property_pass.hpp"
#include "convert/rigid/passes.hpp"
#include "convert/sets/passes.hpp"
#include "convert/sets/sets_to_groups.hpp"
#include "convert/systems/passes.hpp"
#include "convert/walls/passes.hpp"
#include "convert/welds/passes.hpp"
#include "runtime/platform/output_file.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Holds the place of a family that has no converter: the first card of each of its keywords is
/// reported, so that no model is run in the belief that it is whole. Keywords that a pass converts
/// are left to it.
void ReportUnconverted(Conversion& conversion, std::initializer_list<std::string_view> families) {
  UnconvertedKeywords unconverted;
  // Neighbours mostly have the same keyword.
  std::string last_keyword;
  bool has_pass = false;
  for (const std::string_view family : families) {
    for (const Source& card : conversion.SourcesOfFamily(family)) {
      const std::string_view keyword = card.base_keyword();
      if (keyword != last_keyword) {
        last_keyword = keyword;
        has_pass = !PassOf(keyword).empty();
      }
      // A pass may tell of a form that it does not take itself.
      if (has_pass || conversion.log.IsTold(card.GetHandle())) continue;
      unconverted.Add(conversion, card);
    }
  }
  unconverted.Tell(conversion);
}

/// Has the view tell `reads` of what the passes read, until it goes.
class ReadsNoted {
 public:
  ReadsNoted(sdi::ModelViewRead& view, FieldReads& reads)
      : view_(view), before_(view.SetReadObserver(&reads)) {}
  ~ReadsNoted() { view_.SetReadObserver(before_); }
  ReadsNoted(const ReadsNoted&) = delete;
  ReadsNoted& operator=(const ReadsNoted&) = delete;

 private:
  sdi::ModelViewRead& view_;
  sdi::ReadObserver* before_;
};

/// The keyword mapping report that could not be written: what failed, the system's cause and what
/// the file holds. The model is whole, so it is a warning.
constexpr std::uint32_t kMappingReportNotWritten = 178;

std::string Describe(const sdi::EntityRead& entity) {
  return Printf("%s (%u)  %s\n", entity.GetKeyword(), entity.GetId(), entity.GetName());
}

/// The deck's file name without its last extension (a gzip one with the extension before it):
/// my.deck.k names the run my.deck, crash.k.gz names it crash. A name that would be left empty
/// stays whole.
std::string RunNameOf(std::string_view deck_file) {
  std::string_view name = deck_file;
  if (name.ends_with(".gz")) name.remove_suffix(3);
  name = name.substr(0, std::min(name.rfind('.'), name.size()));
  return std::string(name.empty() ? deck_file : name);
}

}  // namespace

DynaToQrn::DynaToQrn(sdi::ModelViewRead* source, sdi::ModelViewEdit* target,
                     std::string_view deck_name, zwReaderMessageList* messages)
    : source_(source),
      target_(target),
      deck_file_(GetFileNamePart(deck_name)),
      run_name_(RunNameOf(deck_file_)),
      messages_(messages) {}

bool DynaToQrn::IsWithoutEffect(sdi::HandleRead entity, std::string_view field) const {
  return without_effect_.Contains(entity, field);
}

void DynaToQrn::Convert() {
  if (!source_ || !target_) return;
  log_ = {};
  unconverted_count_ = 0;
  unread_fields_.clear();
  without_effect_ = {};
  // From before the units are read, which the conversion does as it is made.
  FieldReads reads(*source_, keeps_fields_without_effect);
  std::optional<ReadsNoted> noted(std::in_place, *source_, reads);
  Conversion conversion(*source_, *target_, messages_, LoadConversionRules());
  conversion.gives_positions_back = gives_positions_back;
  conversion.pass_of = PassOf;
  conversion.SetDeckFile(deck_file_);
  conversion.KeepParameters(convert_parameters);
  // A card that names what the model lacks is told where its pass tells it; the cards of its
  // keyword behind it are counted into that message.
  conversion.missing_cards.TellFirstCardsIn(messages_);

  // Later passes look up what earlier ones made, and the order decides the generated ids. The
  // messages of each pass are listed together, in the order of the deck.
  const auto next_pass = [&conversion] { conversion.BeginPass(); };
  next_pass();
  ConvertBeginUnits(conversion, makes_begin);
  next_pass();
  ConvertIncludes(conversion, apply_include_offsets);
  next_pass();
  if (convert_parameters) ConvertParameters(conversion);
  next_pass();
  if (!skip_nodes) ConvertNodes(conversion);
  next_pass();
  ConvertSystems(conversion);
  next_pass();
  ConvertBoxes(conversion);
  next_pass();
  PartReferenceMaps references = ConvertParts(conversion);
  next_pass();
  ConvertElements(conversion);
  ConvertSeatbeltDevices(conversion);
  next_pass();
  SpotWeldFailures weld_failures = ConvertSpotWelds(conversion);
  next_pass();
  ConvertSets(conversion);
  ReferSlipringsToSets(conversion);
  next_pass();
  ConvertNodeTransforms(conversion);
  next_pass();
  ReportUnconverted(conversion, {"*ELEMENT_INERTIA"});
  // Read, but no pass uses them: a variation of properties dropped unsaid changes the model.
  next_pass();
  ReportUnconverted(conversion, {"*DEFINE_STOCHASTIC_VARIATION"});
  next_pass();
  ConvertElementMasses(conversion);
  next_pass();
  ConvertCurves(conversion);
  next_pass();
  ConvertMaterials(conversion, references.sections_by_material,
                   references.block_properties_by_material);
  next_pass();
  ConvertProperties(conversion, std::move(references));
  next_pass();
  ConvertControlAndOutputCards(conversion);
  next_pass();
  ConvertTimeHistories(conversion);
  next_pass();
  ConvertRigidBodies(conversion);
  next_pass();
  ConvertInitialVelocities(conversion);
  next_pass();
  ConvertLoads(conversion);
  next_pass();
  ConvertBoundaryConditions(conversion);
  next_pass();
  ConvertControlVolumes(conversion);
  next_pass();
  ConvertContacts(conversion);
  next_pass();
  ConvertFriction(conversion);
  next_pass();
  ConvertJoints(conversion);
  next_pass();
  ConvertRigidWalls(conversion);
  next_pass();
  ConvertCrossSections(conversion);
  next_pass();
  ConvertInterpolations(conversion);
  next_pass();
  ConvertConstrainedNodes(conversion);
  next_pass();
  ConvertDamping(conversion);
  next_pass();
  ConvertPerturbations(conversion);
  next_pass();
  ConvertInitialStresses(conversion);
  next_pass();
  ConvertInitialStrains(conversion);
  next_pass();
  ConvertElementDeaths(conversion);
  next_pass();
  ConvertInitialAxialForces(conversion);
  next_pass();
  ReportUnconverted(conversion, {"*CONSTRAINED", "*INITIAL", "*AIRBAG"});
  next_pass();
  LeaveOutWhatActsOnNothing(conversion);
  next_pass();
  ConvertHistoryOutputs(conversion);
  next_pass();
  ConvertPrintOutputs(conversion);
  next_pass();
  ConvertDiscreteSprings(conversion);
  next_pass();
  ConvertLeftoverKeywords(conversion);
  next_pass();
  ConvertRigidBodyMerges(conversion);
  next_pass();
  ConvertBeginCard(conversion, model_run_name.empty() ? run_name_ : model_run_name);
  next_pass();
  if (convert_sets_to_groups) ConvertSetsToGroups(conversion, group_usage);
  next_pass();
  ConvertHexSpotWelds(conversion);
  StopSpotWeldsAtFailureTime(conversion, std::move(weld_failures));
  next_pass();
  conversion.missing_cards.Tell(conversion);
  next_pass();
  TellTablesOfOtherUnits(conversion);
  next_pass();
  TellCurvesThatDoNotRise(conversion);
  next_pass();
  ReportRepeatedIds(conversion);
  next_pass();
  ReportIdsThatTheBlockDeckHolds(conversion);
  next_pass();
  ReportRepeatedControls(conversion);
  noted.reset();
  next_pass();
  TellNegativeMagnitudes(conversion);
  next_pass();
  TellKinematicConflicts(conversion);
  next_pass();
  ConversionEnd end = ReportWhatIsLeft(conversion, reads);
  conversion.ListPassesInDeckOrder();
  unread_fields_ = std::move(end.unread);
  unconverted_count_ = end.unconverted;
  without_effect_ = reads.TakeWithoutEffect();

  log_ = std::move(conversion.log);
}

bool DynaToQrn::WriteConversionReport(const ConversionLog& log) const {
  std::string text;
  const std::string rule(72, '*');
  text.append(rule).append("\n*KEYWORD MAPPING TO QUARION PROCESS \n").append(rule).append("\n\n");
  for (const auto& [target, sources] : log.Records()) {
    const auto origin = std::ranges::find_if(sources, &sdi::HandleRead::IsValid);
    if (origin == sources.end()) continue;
    text.append(Describe({source_, *origin}))
        .append("    is mapped to\n        ")
        .append(Describe({target_, target}))
        .append("\n");
  }

  OutputFile report = OutputFile::Open("ConversionMessage_" + run_name_ + ".txt", "w");
  const bool opened = static_cast<bool>(report);
  if (opened) report.Write(text);
  if (report.Close()) return true;
  if (messages_ != nullptr) {
    AddReaderMessageAt(
        *messages_, kConversionMessageIdBase + kMappingReportNotWritten, MessageLevel::kWarning,
        {.fileName = report.path()}, opened ? "written to its end" : "opened for writing",
        report.error(),
        opened ? "it holds only a part of the mapping" : "nothing is written into it");
  }
  return false;
}

}  // namespace quarion::sdiD2Q
