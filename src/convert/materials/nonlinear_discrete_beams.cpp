#include <array>
#include <string>
#include <string_view>

#include "convert/materials/discrete_beams.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The six directions of the card, in the order of the law's slots: three translations, then
/// three rotations.
constexpr std::array<std::string_view, 6> kDirections = {"TR", "TS", "TT", "RR", "RS", "RT"};

/// None of the law's hardening flags.
constexpr int kNoFlag = -1;

/// The law's hardening flag of the card's unloading option; option 3 has one only for a single
/// direction.
int HardeningFlag(int unloading_option, bool single_direction) {
  switch (unloading_option) {
    case 0:
      return 0;
    case 1:
      return 6;
    case 2:
      return 7;
    case 3:
      return single_direction ? 5 : kNoFlag;
    default:
      return kNoFlag;
  }
}

std::string Slot(std::string_view name, int slot) {
  return std::string(name) + std::to_string(slot);
}

/// A curve of the card by the letters of its direction: "LCID" T|R [U|D] R|S|T.
uint32_t CurveId(const Source& material, std::string_view direction, std::string_view kind) {
  return material.Id("LCID" + std::string(1, direction[0]) + std::string(kind) +
                     std::string(1, direction[1]));
}

}  // namespace

/// Number 119. A slot whose unloading follows its loading curve has only that curve; the others
/// have each curve that the card gives, the damping one included.
void ConvertGeneralNonlinear6DofBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  const int flag = HardeningFlag(material.Get<int>("UNLDOPT", kNoFlag), false);
  const int equilibrium = material.Get<int>("IFLAG", kNoFlag);
  law.Set({{"RHO_I", material.Real("RHO")}, {"Mat_Name_OR_LawNo", 2}, {"Ifail", 1}});
  if (equilibrium >= 0) law.Set("Iequil", equilibrium);

  for (int slot = 1; slot <= 6; ++slot) {
    const std::string_view direction = kDirections[slot - 1];
    const uint32_t loading = CurveId(material, direction, "");
    const uint32_t unloading = CurveId(material, direction, "U");
    const bool unloads_apart = unloading != 0 && unloading != loading;
    law.Set(Slot("Hscale", slot), 1.0);
    if (!unloads_apart) {
      law.Set(Slot("H", slot), 0);
    } else if (flag != kNoFlag) {
      law.Set(Slot("H", slot), flag);
    }
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const bool rotates = slot > 3;
    const char axis = "RST"[(slot - 1) % 3];
    const std::string tension = std::string(rotates ? "WTFAIL" : "UTFAIL") + axis;
    const std::string compression = std::string(rotates ? "WCFAIL" : "UCFAIL") + axis;
    law.Set({{Slot("K", slot), material.Real(rotates ? "KR" : "KT")},
             {Slot("A", slot), 1.0},
             {Slot(rotates ? "ThetaMax" : "DeltaMax", slot), material.Real(tension)},
             {Slot(rotates ? "ThetaMin" : "DeltaMin", slot), -material.Real(compression)}});
  }
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string_view direction = kDirections[slot - 1];
    const uint32_t loading = CurveId(material, direction, "");
    const uint32_t unloading = CurveId(material, direction, "U");
    const uint32_t damping = CurveId(material, direction, "D");
    if (unloading == 0 || unloading == loading) {
      law.Refer(Slot("fct_ID1", slot), "/FUNCT", loading);
    } else {
      law.Refer(Slot("fct_ID1", slot), "/FUNCT", loading)
          .Refer(Slot("fct_ID3", slot), "/FUNCT", unloading);
    }
    // The damping curve holds whatever the unloading does.
    law.Refer(Slot("fct_ID4", slot), "/FUNCT", damping);
  }
}

/// Number 121: the first slot of the same laws. An unloading option without an unloading curve
/// follows the loading curve.
void ConvertGeneralNonlinear1DofBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  const int option = material.Get<int>("UNLDOPT", kNoFlag);
  const uint32_t unloading = material.Id("LCIDTU");
  int flag = HardeningFlag(option, true);
  if (option > 0 && unloading == 0) flag = 0;
  law.Set({{"Mat_Name_OR_LawNo", 2},
           {"H1", flag == kNoFlag ? 0 : flag},
           {"A1", 1.0},
           {"DeltaMin1", -material.Real("UCFAIL")}})
      .Refer("fct_ID11", "/FUNCT", material.Id("LCIDT"))
      .Refer("fct_ID31", "/FUNCT", unloading)
      .Refer("fct_ID41", "/FUNCT", material.Id("LCIDTD"))
      .Copy(material, {{"RHO", "RHO_I"}, {"K", "K1"}, {"UTFAIL", "DeltaMax1"}});
}

}  // namespace quarion::sdiD2Q
