#pragma once

#include <string_view>
#include <vector>

#include "convert/core/curve.hpp"
#include "convert/materials/material_context.hpp"

// The cards that a law needs beside itself: curves, failure and regularisation models, viscosity
// and leakage. Each is made only when the law was, goes where the law went, and is logged as made
// from the LS-DYNA material.

namespace quarion::sdiD2Q {

/// The dimensions of what material curves give, for a block function of an import of other units.
namespace dimension {
inline constexpr Dimension kNone{}, kLength{.length = 1}, kTime{.time = 1}, kRate{.time = -1},
    kVelocity{.length = 1, .time = -1}, kStress{1, -1, -2}, kForce{1, 1, -2}, kMoment{1, 2, -2};
}  // namespace dimension

/// The id of a function for `block`, the block deck's function that `curve` of `material` names,
/// whose abscissae are of the dimension `x` and ordinates of `y`: its own where its units are the
/// deck's (or both dimensions are none), else that of a copy in the deck's units, titled after the
/// material and the field. 0 for none.
uint32_t InDeckUnitsId(Conversion& conversion, const Source& material, const Key& curve,
                       const BlockFunction& block, Dimension x, Dimension y);

/// The ratio that puts the stresses of a curve of a table of the deck, `row`, into the deck's
/// units: that of a function of the block deck of an import of other units; 1 for any other.
double StressRatioOfRow(Conversion& conversion, uint32_t row);
/// The same for each of `rows`; empty where each is 1, which leaves a law's scales as they are.
std::vector<double> StressRatiosOfRows(Conversion& conversion, const IdList& rows);

/// The id of the /TABLE/1 that a law takes for `table`, a table of the deck of one level whose
/// rows' ordinates are of the dimension `y`, for `key` of `material`: the table itself, where no
/// row names a function of the block deck of an import of other units; else a table of the same
/// rows and values of its own, titled after the material and the field, each row's scale the ratio
/// that puts its ordinates into the deck's units (0, which counts as 1, for the others). A table of
/// tables is copied so too, where a row or a table of it is the block deck's of other units, the
/// values of a block table's rows, of the dimension `inner` (the strain rates by which the laws'
/// tables of tables give their curves for each temperature), put into the deck's units as well.
uint32_t TableInDeckUnitsId(Conversion& conversion, const Source& material, const Key& key,
                            const Source& table, Dimension y, Dimension inner = dimension::kRate);

/// The same for a table of the deck that a law reads as rows of abscissae of the dimension `x` and
/// ordinates of `y`, of a law that has no scale of its own for either: where a row is a function
/// of the block deck of an import of other units, a table of the law's own, of the same values,
/// whose rows are those functions in the deck's units (`InDeckUnitsId`), or as they stand where
/// both dimensions are none; the other rows as they are. A table of tables is copied so too, its
/// rows' scales kept, and where one of its tables is the block deck's of other units, with the
/// values of that table's rows, of the dimension `inner`, put into the deck's units.
uint32_t TableOfRowsInDeckUnitsId(Conversion& conversion, const Source& material, const Key& key,
                                  const Source& table, Dimension x, Dimension y,
                                  Dimension inner = dimension::kNone);

/// Has `key` of `target` refer to the curve of a factor by the strain rate, or by its natural
/// logarithm where its first abscissa is negative, that `curve` of `material` names, as
/// `ReferToCurveOf`: a block function of an import of other units is copied with its rates, or
/// their logarithms, in the deck's units.
void ReferToRateFactors(Conversion& conversion, const Target& target, const Key& key,
                        const Source& material, const Key& curve);

/// Has `key` of `target` refer to the curve that `curve` of `material` names, as
/// `Target::ReferToCurve` does, a block function of an import of other units by `InDeckUnitsId`.
void ReferToCurveOf(Conversion& conversion, const Target& target, const Key& key,
                    const Source& material, const Key& curve, Dimension x, Dimension y);

/// A card that names the law in `mat_id`. The model gives it the next free id of its group. Asked
/// for, as `NewLawFunction`, by the law's converter once it has made the law.
Target NewLawCard(MaterialContext& context, const Source& material, std::string_view keyword);

/// Johnson-Cook failure at the plastic strain in `strain`, with its other terms 0 and solids
/// deleted when they fail; numbered by the pass. `shell_rule` tells when a shell is deleted.
Target NewPlainJohnsonFailure(MaterialContext& context, const Source& material, const Key& strain,
                              int shell_rule);

/// A viscosity or leakage card, which belongs to the law through the law's id and title.
Target NewLawAddition(MaterialContext& context, const Source& material, std::string_view keyword);

/// A /FUNCT under a new id, with its /MOVE_FUNCT; invalid for a curve without points.
Target NewLawFunction(MaterialContext& context, const Source& material, std::string_view title,
                      const Curve& curve, const CurveFactors& factors = {});

/// Has `key` of the law, which takes one curve, refer to what the LS-DYNA curve in `curve` of
/// `material` became, which keeps its id, or to the block deck's function of the id. A curve that
/// neither has is told, and so is a table of curves, which has no place there; nothing is written
/// then. Returns whether it wrote. The curve's abscissae are of the dimension `x`, its ordinates
/// of `y`, which put a block function of an import of other units into the deck's units.
bool ReferToSourceCurve(MaterialContext& context, const Source& material, const Key& curve,
                        const Key& key, Dimension x, Dimension y);
/// The same for a `key` that takes a table of curves as well: a table refers to the /TABLE that
/// it became.
bool ReferToSourceCurveOrTable(MaterialContext& context, const Source& material, const Key& curve,
                               const Key& key, Dimension x, Dimension y);

/// The LS-DYNA curve or table that `curve` of `material` names; invalid when it names none, or a
/// function of the block deck, which the caller takes by `BlockFunctionNamed`. One that neither
/// deck has is told, as the law is made without it.
Source CurveOrTold(MaterialContext& context, const Source& material, const Key& curve);

/// The LS-DYNA curve that `curve` of `material` names for `key` of the law, which takes one curve:
/// invalid when it names none, a function of the block deck (as `CurveOrTold`), a curve that
/// neither deck has or a table, each told; the table by what `key` is (200050), where the law is
/// made already, else by `law_keyword`, the block law that the caller is to make.
Source CurveForOrTold(MaterialContext& context, const Source& material, const Key& curve,
                      const Key& key, std::string_view law_keyword = {});

/// The curve that `curve` of `material` names, its points as written and its factors apart (a
/// deck curve's offsets taken in its scales, as `CurveFactors::Of` gives them): `named`, a curve of
/// the deck that the caller found for the field, or where that is invalid the block deck's function
/// of the id. Invalid where neither gives one.
BlockFunction CurveOfEitherDeck(MaterialContext& context, const Source& named,
                                const Source& material, const Key& curve);

/// The LS-DYNA curve that `curve` of `material` names, for a field that takes a curve only: invalid
/// when it names none, or a table of no curve, which the caller tells as a curve that the deck
/// lacks. A table of curves has no place there: it is told, with what the field takes (`takes`,
/// "the failure strain's factor by the plastic strain rate"), and the law goes without it.
Source CurveOnlyOrTableTold(MaterialContext& context, const Source& material, const Key& curve,
                            std::string_view takes);
/// The same where the caller has no telling of its own for a table: one of no curve is told too,
/// by the field, as not converted. A curve that the deck lacks is left to the caller.
Source CurveOnlyOrAnyTableTold(MaterialContext& context, const Source& material, const Key& curve,
                               std::string_view takes);

/// Whether `curve` of `material` names no curve, or one that the deck or the block deck has. One
/// that neither has would leave the law without its hardening: it is told, and no law is made.
bool HasHardeningCurve(MaterialContext& context, const Source& material, const Key& curve);

/// Whether `curve` of `material` names a curve of the deck or a function of the block deck, whose
/// points the law takes, or none. One that neither has is told, with `instead`, what the law takes
/// in its place.
bool HasCurveOrTellsInstead(MaterialContext& context, const Source& material, const Key& curve,
                            std::string_view instead);

/// A table of one variable, titled after the curve, `tag` and the material, with the points of
/// the function that LS-DYNA curve `curve` became, or of the block deck's function of the id, its
/// factors applied. It keeps only its
/// dimension when there is no such function, and is then returned invalid. Given `logarithmic`,
/// abscissas that start below 0 are taken as logarithms, which that is then set to tell. The
/// ordinates are multiplied by `ordinate_ratio`, which puts those of a block function of an import
/// of other units into the deck's.
Target NewOneRowTable(MaterialContext& context, const Source& material, uint32_t curve,
                      std::string_view tag, bool* logarithmic = nullptr,
                      double ordinate_ratio = 1);

}  // namespace quarion::sdiD2Q
