#pragma once

#include <string>
#include <string_view>

#include "convert/core/axis_option.hpp"
#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Tells a material whose AOPT is no option that LS-DYNA reads (kUnknown), once, at the card of
/// AOPT: the property of `part` takes no material axes from it, and a section of plies loses
/// their angles.
void TellUnknownAxisOption(Conversion& conversion, const Source& material, const Source& part,
                           const Source& section, const Target& property);

/// The material's vector of that stem, as "LSDYNA_A" for LSDYNA_A1 to LSDYNA_A3; zero if it has
/// none.
Triple MaterialVector(const Source& material, std::string_view stem);

/// Copies the material's vector of that stem ("LSDYNA_V"; "P" for XP, YP, ZP) into the property's
/// Vx, Vy and Vz, or into the three names that `to` begins ("P" for Px, Py and Pz). Parameters stay
/// parameters, but in an include that turns, mirrors or moves the material: the property takes the
/// point or vector placed as the include places its nodes.
const Target& CopyMaterialVector(Conversion& conversion, const Target& property,
                                 const Source& material, std::string_view stem,
                                 std::string_view to = "V");

/// The angle in degrees from the reference direction of a block shell's axes to the first axis of
/// the material's, before a ply's own angle. LS-DYNA turns the element's axes (AOPT 0) by BETA, and
/// axes about the normal (AOPT 3) by BETA from v crossed with the normal, which is the reference of
/// a block shell's axes by a vector (Ip 23): of BETA 0, every kind of block shell stands along it
/// at the angle 0. The other options give the axes whole, and LS-DYNA reads no BETA for them.
double ShellMaterialAngle(const Source& material);
/// The material's field of that angle: BETA, or MANGLE where the material names it so.
std::string ShellMaterialAngleField(const Source& material);

/// AOPT as the card gives it, with its value: "AOPT 2".
std::string AxisOptionField(const Source& material);

/// The skew that the material's coordinate system became; invalid when there is none.
Target SystemSkew(Conversion& conversion, const Source& material);

/// A /SKEW/FIX whose x axis runs along `a`, and whose y axis is square to it and to the global z
/// axis (to x when `a` runs along z); `property` refers to it through `attribute`. Nothing is
/// made for a zero vector, or when the property has no such attribute.
void CreateSkewFromVectorA(Conversion& conversion, const Target& property,
                           std::string_view attribute, const Triple& a, std::string_view title,
                           std::string_view shown_title, const sdi::EntityRead& origin);
/// "the /PROP/TYPE14 7 of part 1 (h)": what a material's axes are told lost for.
std::string PropertyOfPart(const Target& property, const Source& part);
/// Tells a material whose axes by vectors (AOPT 2) run along a vector a of the fields `stem`1 to
/// `stem`3 that is 0, 0, 0 (200360): `property`, of `part`, gets no direction of its axes. Told
/// at the card of a, once for the materials of the keyword.
void TellAxesWithoutDirection(Conversion& conversion, const Source& material, const Source& part,
                              const Target& property, std::string_view stem);
/// For a property of shells or thick shells, whose material axes by vectors (AOPT 2) lie on the
/// element: the first along a, laid on its surface, the third along its normal. The vector d,
/// which turns them out of that plane in LS-DYNA, has no place there: told at the material's card
/// (200008) where the material gives one, `kind` naming the elements ("a thick shell").
void TellSecondVectorNotConverted(Conversion& conversion, const Source& material,
                                  const Source& part, const Target& property,
                                  std::string_view kind);
/// The same with the x axis along `a` and the y axis in the plane of `a` and `d`.
void CreateSkewFromVectorsAD(Conversion& conversion, const Target& property,
                             std::string_view attribute, const Triple& a, const Triple& d,
                             std::string_view title, std::string_view shown_title,
                             const sdi::EntityRead& origin);

}  // namespace quarion::sdiD2Q
