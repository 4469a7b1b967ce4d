#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// How an option flag of the adhesive is told to the law: only two of its values have a code.
struct FlagCode {
  const char* from;
  const char* to;
  int at_0;
  int at_2;
};

constexpr FlagCode kAdhesiveFlags[] = {
    {"FLG", "Iform", 1, 2},
    {"JCFL", "Itrx", 2, 1},
    {"DOPT", "Idam", 2, 1},
};

}  // namespace

/// Number 154.
void ConvertDeshpandeFleckFoam(const Source& material, MaterialContext& context) {
  context.NewMaterial("/MAT/LAW115")
      .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "nu"}})
      .CopySame(material, {"ALPHA", "GAMMA", "EPSD", "ALPHA2", "BETA", "SIGP"})
      .Copy(material, {{"CFAIL", "EPSVP_F"}, {"PFAIL", "SIGP_F"}});
  // The law deletes an element by its own rule, not after a number of failed points.
  if (context.law) context.TellIfGiven("NUM");
}

/// Number 252: a renaming but for its three option flags.
void ConvertToughenedAdhesivePolymer(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW120")
                         .Copy(material, {{"RHO", "MAT_RHO"}, {"E", "E"}, {"PR", "nu"}});
  if (!law) return;
  for (const FlagCode& flag : kAdhesiveFlags) {
    const int value = material.Int(flag.from);
    if (value == 0) law.Set(flag.to, flag.at_0);
    if (value == 2) law.Set(flag.to, flag.at_2);
  }
  ReferToSourceCurveOrTable(context, material, "LCSS", "Table_Id", dimension::kNone,
                            dimension::kStress);
  law.Copy(material, {{"TAUO", "T0"},
                      {"Q", "Q"},
                      {"B", "Beta"},
                      {"H", "H"},
                      {"C", "C"},
                      {"GAM0", "EPSD0"},
                      {"GAMM", "EPSDF"},
                      {"A10", "AF1"},
                      {"A20", "AF2"},
                      {"A1H", "AH1"},
                      {"A2H", "AH2"},
                      {"A2S", "AS"},
                      {"POW", "EXP_N"},
                      {"D1", "D1F"},
                      {"D2", "D2F"},
                      {"D3", "Dtrx"},
                      {"D4", "Djc"},
                      {"D1C", "D1C"},
                      {"D2C", "D2C"}});
}

}  // namespace quarion::sdiD2Q
