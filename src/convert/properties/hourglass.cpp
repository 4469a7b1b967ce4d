#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/properties/property_pass_steps.hpp"

namespace quarion::sdiD2Q::property_pass {
namespace {

/// A part's *HOURGLASS that no property takes, which gives values that it would change: its name,
/// the parts that name it and its fields with their values.
constexpr Message kHourglassOfNoProperty{320, MessageLevel::kWarning, true};

/// The coefficient of an hourglass card with a blank one.
constexpr double kDefaultQh = 0.1;
/// Whether an LS-DYNA hourglass type has a solid formulation of the block format.
bool IsSolidHourglassType(int type) { return type >= 1 && type <= 7; }

void SetSolidHourglass(const Target& property, double coefficient, int type) {
  property.Set("h", coefficient);
  if (IsSolidHourglassType(type)) property.Set("ISOLID", type <= 3 ? 1 : type <= 5 ? 5 : 24);
}

}  // namespace

void PropertyPass::TellHourglassOfShellsOnly() const {
  if (!hourglass_control_ || control_applied_ || !has_parts_without_hourglass_) return;
  const Source& card = hourglass_control_;
  const bool has_type = card.Int("LSD_IHQ") != 0, has_coefficient = card.Real("QH") != kDefaultQh;
  if (has_type) conversion_.TellFieldNotConverted(card, "LSD_IHQ");
  if (has_coefficient) conversion_.TellFieldNotConverted(card, "QH");
  // Told of, it is not left over as well, and counts among the instances not converted; one of
  // the defaults alone loses nothing, and neither is told nor counts.
  if (has_type || has_coefficient) {
    conversion_.log.MarkTold(card.GetHandle());
  } else {
    conversion_.log.MarkUsed(card.GetHandle());
  }
}

void PropertyPass::CountHourglassCardsTakenByNone() const {
  std::vector<const HourglassUse*> lost;
  for (const HourglassUse& use : hourglass_uses_) {
    if (use.taken || !use.told) continue;
    conversion_.log.MarkTold(use.card.GetHandle());
    conversion_.TellFieldsOtherwise(use.card);
    lost.push_back(&use);
  }
  if (lost.empty()) return;
  std::ranges::stable_sort(lost, [this](const HourglassUse* one, const HourglassUse* other) {
    return Conversion::IsEarlierInDeck(one->card, other->card);
  });
  const auto values = [](const Source& card) {
    std::string given;
    for (const std::string_view field : {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB", "QW"}) {
      const bool gives = field == "IHQ"  ? card.Int("IHQ") != 0
                         : field == "QM" ? card.Real("QM") != kDefaultQh
                                         : GivesValue(card, field);
      if (!gives) continue;
      const std::string name(DeckFieldName(card, field));
      given += Printf("%s%s %s", given.empty() ? "" : ", ", name.c_str(),
                      field == "IHQ" || field == "IBQ" ? std::to_string(card.Int(field)).c_str()
                                                       : Printf("%g", card.Real(field)).c_str());
    }
    return given;
  };
  InstanceRoll roll;
  roll.SetLead(" %d cards are so:");
  for (const HourglassUse* use : lost) {
    conversion_.AddToRoll(roll, use->card,
                          use == lost.front() ? std::string() : "of " + PartNames(use->parts));
  }
  const HourglassUse& first = *lost.front();
  conversion_.ReportCountedOn(roll, first.card, kHourglassOfNoProperty, EntityName(first.card),
                              PartNames(first.parts), values(first.card));
}

bool PropertyPass::TakesHourglass(const Source& part, const Built& built) {
  return built.property.Has("/PROP/TYPE14") && !IsFullyIntegrated(part, built);
}

bool PropertyPass::IsFullyIntegrated(const Source& part, const Built& built) {
  // ELFORM 2 and 13, and ELFORM 3, whose solid takes the fully integrated ISOLID 18.
  const int form = part.Ref("SECID").Int("LSD_ELFORM"), isolid = built.isolid;
  return form == 2 || form == 13 || isolid == 18;
}

Target PropertyPass::WithHourglass(const Source& part, Built& built) {
  const Target& property = built.property;
  if (!property) return property;
  const Source own = part.Ref("HGID");
  if (const Source material = part.Ref("MID");
      own && material && material.HasAny({"*MAT_RIGID", "*MAT_020"})) {
    // A rigid part does not deform: its hourglass control changes nothing.
    TakeAsWithoutEffect(own, {"IHQ", "QM", "IBQ", "Q1", "Q2", "QB", "QW"});
    ServeHourglass(part, own, /*takes=*/true);
    conversion_.log.MarkUsed(own.GetHandle());
    return property;
  }
  if (!TakesHourglass(part, built)) {
    if (property.Has("/PROP/TYPE14")) {
      // A fully integrated solid has no hourglass modes: the card's control changes nothing.
      static_cast<void>(part.Id(Maybe("HGID")));
      if (own) TakeAsWithoutEffect(own, {"IHQ", "QM"});
      ServeHourglass(part, own, /*takes=*/true);
    } else if (own) {
      TellHourglassControl(own);
      ServeHourglass(part, own, /*takes=*/false);
    }
    AccountForHourglassRest(own, part, false);
    return property;
  }
  ServeHourglass(part, own, /*takes=*/true);
  AccountForHourglassRest(own, part, true);
  const auto [entry, is_new] = built.by_hourglass.try_emplace(own.id());
  Target& result = entry->second;
  if (!is_new) return result;
  if (built.by_hourglass.size() == 1) {
    result = property;
  } else {
    result = CopyEntity(conversion_, property, property.title(),
                        conversion_.GetNewId(IdGroup::kProperty))
                 .LogFrom(part.Ref("SECID"));
    result.Set({{"h", built.h}, {"ISOLID", built.isolid}});
  }
  ApplyHourglass(own, result, built.h);
  return result;
}

void PropertyPass::ApplyHourglass(const Source& own, const Target& property, double h) {
  if (hourglass_control_ && h == 0) {
    SetSolidHourglass(property, hourglass_control_.Real("QH"), hourglass_control_.Int("LSD_IHQ"));
    control_applied_ = true;
    // The part's own card overrides both values, or the coefficient alone when its type is none
    // that the property knows. The mapping names the cards whose values the property keeps.
    if (!own || !IsSolidHourglassType(own.Int("IHQ"))) {
      conversion_.log.MarkUsed(hourglass_control_.GetHandle());
      conversion_.log.AddSource(property, hourglass_control_.GetHandle());
    }
  }
  if (own) {
    SetSolidHourglass(property, own.Real("QM"), own.Int("IHQ"));
    conversion_.log.AddSource(property, own.GetHandle());
  }
  // A type that the solid property has no counterpart for (8 to 10, the assumed-strain and the
  // point-element forms) leaves the property's own formulation.
  const Source& deciding = own ? own : hourglass_control_;
  const std::string_view type = own ? "IHQ" : "LSD_IHQ";
  if (deciding && (own || h == 0)) {
    if (const int kind = deciding.Int(type); kind != 0 && !IsSolidHourglassType(kind))
      hourglass_fields_.Report(deciding, type);
  }
}

void PropertyPass::ServeHourglass(const Source& part, const Source& own, bool takes) const {
  if (!own) return;
  HourglassUse& use = UseOfHourglass(own);
  use.taken |= takes;
  if (use.parts.empty() || use.parts.back().GetHandle().object != part.GetHandle().object)
    use.parts.push_back(part);
  auto fields = std::make_shared<TakenFields::Fields>();
  if (takes) {
    fields->taken.insert(DeckFieldName(own, "QM"));
    if (const int type = own.Int("IHQ"); type == 0 || IsSolidHourglassType(type))
      fields->taken.insert(DeckFieldName(own, "IHQ"));
  }
  conversion_.taken_fields.Serve(part, {{own, std::move(fields)}});
}

void PropertyPass::TellHourglassControl(const Source& own) const {
  const bool has_type = own.Int("IHQ") != 0, has_coefficient = own.Real("QM") != kDefaultQh;
  if (has_type) conversion_.TellFieldNotConverted(own, "IHQ");
  if (has_coefficient) conversion_.TellFieldNotConverted(own, "QM");
  if (has_type || has_coefficient) UseOfHourglass(own).told = true;
}

PropertyPass::HourglassUse& PropertyPass::UseOfHourglass(const Source& card) const {
  const auto [at, is_new] =
      hourglass_use_of_.try_emplace(card.GetHandle().object, hourglass_uses_.size());
  if (is_new) hourglass_uses_.push_back({card, false, false, {}});
  return hourglass_uses_[at->second];
}

void PropertyPass::TellCompositeHourglass(const Source& own) {
  if (!own) return;
  TellHourglassControl(own);
  conversion_.log.MarkUsed(own.GetHandle());
  ReportHourglassFields(own, {"IBQ", "Q1", "Q2", "QB", "QW"});
}

void PropertyPass::ReportHourglassFields(const Source& own,
                                         std::initializer_list<std::string_view> fields) {
  hourglass_fields_.ReportGiven(own, fields);
  if (std::ranges::any_of(fields, [&](std::string_view field) { return GivesValue(own, field); }))
    UseOfHourglass(own).told = true;
}

bool PropertyPass::IsShellPart(const Source& part) const {
  if (const Source section = part.Ref("SECID"))
    return section.HasAny({"*SECTION_SHELL", "*SECTION_TSHELL"});
  const uint32_t id = BlockPropertyOfPart(conversion_, part);
  if (id == 0) return false;
  const BlockElements kind =
      BlockPropertyKindOf(conversion_.FindTarget("/PROP", id).keyword()).elements;
  return kind == BlockElements::kShells || kind == BlockElements::kThickShells;
}

void PropertyPass::AccountForHourglassRest(const Source& own, const Source& part,
                                           bool takes_hourglass) {
  if (!own) return;
  conversion_.log.MarkUsed(own.GetHandle());
  ReportHourglassFields(own, {"IBQ", "Q1", "Q2"});
  if (IsShellPart(part)) {
    ReportHourglassFields(own, {"QB", "QW"});
  } else if (takes_hourglass && own.Int("IHQ") == 6) {
    ReportHourglassFields(own, {"QB"});
    TakeAsWithoutEffect(own, {"QW"});
  } else {
    TakeAsWithoutEffect(own, {"QB", "QW"});
  }
}

}  // namespace quarion::sdiD2Q::property_pass
