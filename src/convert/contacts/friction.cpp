#include "convert/contacts/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/part_copies.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The decay of friction with speed is an exponent of the opposite sign; none stays a plain 0.
double DecayExponent(double decay) { return decay == 0 ? 0.0 : -decay; }

/// One side of a pair: a part, or the converted part set when its kind says so.
void ReferToPairSide(Conversion& conversion, const Target& friction, size_t row,
                     const Source& definition, const char* kind, const char* side,
                     const char* set_name, const char* part_name) {
  const uint32_t id = definition.Id(At(side, row));
  if (Contains(definition.Text(At(kind, row)), "PSET")) {
    friction.ReferToSet(At(set_name, row), "*SET_PART", definition, At(side, row));
  } else if (HasReferenced(conversion, definition, At(side, row))) {
    // A part that the deck lacks is told, and the pair takes no part on that side. A part whose
    // discrete elements stand partly in copies, for the factors of their force, is a group of
    // them all.
    if (const IdList parts = BlockPartsOf(conversion, id); parts.size() > 1) {
      friction.Refer(
          At(set_name, row),
          SetBuilder(conversion, definition.title()).Add("PART", parts).set().LogFrom(definition));
    } else {
      friction.Refer(At(part_name, row), "/PART", conversion.ConvertedPartId(id));
    }
  }
}

}  // namespace

void ConvertFriction(Conversion& conversion) {
  for (const Source& definition : conversion.Sources("*DEFINE_FRICTION")) {
    if (!forms::kFriction.Takes(definition.keyword())) continue;
    // Contacts refer to the definition by its id, which it therefore keeps; one that repeats the
    // id of another takes one that no definition of the deck has, and is told with it.
    const Target friction =
        conversion.Convert(definition, "/FRICTION",
                           conversion.IdIfFree("/FRICTION", definition.id(), IdGroup::kFriction));
    if (!friction) continue;
    const double fs = definition.Real("FS_D"), fd = definition.Real("FD_D");
    friction.Set({{"I_fric", 2},
                  {"I_form", 2},
                  {"FRIC", fd},
                  {"C5", fs - fd},
                  {"C6", DecayExponent(definition.Real("DC_D"))},
                  {"VIS_f", definition.Real("VC_D")}});
    const size_t pairs = definition.Count("nrows");
    friction.SetCount("N", pairs);
    for (size_t row = 0; row < pairs; ++row) {
      const double pair_fs = definition.Real(At("FS_IJ", row)),
                   pair_fd = definition.Real(At("FD_IJ", row));
      friction.Set({{At("fric_part", row), pair_fd},
                    {At("c5_part", row), pair_fs - pair_fd},
                    {At("c6_part", row), DecayExponent(definition.Real(At("DC_IJ", row)))},
                    {At("vis_f_part", row), definition.Real(At("VC_IJ", row))}});
      ReferToPairSide(conversion, friction, row, definition, "PTYPEI", "PID_I", "grpart_ID1",
                      "part_ID1");
      ReferToPairSide(conversion, friction, row, definition, "PTYPEJ", "PID_J", "grpart_ID2",
                      "part_ID2");
    }
  }
}

}  // namespace quarion::sdiD2Q
