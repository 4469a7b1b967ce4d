#pragma once

#include <string_view>

#include "convert/core/conversion.hpp"
#include "convert/core/dropped_fields.hpp"

namespace quarion::sdiD2Q::airbags {

/// The monitored volume of an airbag, under its id unless another volume has it: LS-DYNA numbers
/// each kind of airbag by itself, the block format all volumes together.
Target CreateVolume(Conversion& conversion, const Source& bag, std::string_view keyword);

/// Whether the set of the airbag's surface, SID, is one that the model has and that holds something.
/// LS-DYNA stops on a bag of a set that does not exist, and a volume without its surface would
/// enclose nothing: such a bag is told (200188, or 200004 for a set that holds nothing) and is not
/// to be converted.
bool HasItsSurface(Conversion& conversion, const Source& bag);

/// Refers "surf_IDex" to what the set of the airbag's surface became: a segment set for SIDTYP 0,
/// else a part set.
const Target& ReferToBagSurface(const Target& volume, const Source& bag);

/// Tells what the first card of an airbag gives beside its surface and that the block volumes have
/// no place for: the rigid body of a sensor, the scales of the volume (under `volume_scale`) and
/// of the pressure, of which 0 stands for 1, the volume added, the damping and the stagnation
/// pressure.
void ReportVolumeSettings(DroppedFields& dropped, const Source& bag,
                          std::string_view volume_scale = "VSCA");

/// The material of a part of the block model: the LS-DYNA material of the part that it came from,
/// and the law that this part was given, which is not always the one under the material's id.
struct PartMaterial {
  Source material;
  Target law;
};
PartMaterial MaterialOfPart(Conversion& conversion, uint32_t part);

/// A /FUNCT of that value from 0 to 1, and beyond.
Target CreateConstantFunction(Conversion& conversion, std::string_view title, double value);

/// A /TH/MONV of every volume whose keyword begins so, with these variables; none when there is no
/// such volume.
void ListVolumes(Conversion& conversion, std::string_view keyword,
                 std::vector<std::string> variables, const Source& origin);

void ConvertSimplePressureVolume(Conversion& conversion);
void ConvertSimpleAirbagModel(Conversion& conversion);
void ConvertAdiabaticGasModel(Conversion& conversion);
void ConvertDatabaseAbstat(Conversion& conversion);
void ConvertLoadCurveAirbag(Conversion& conversion);
void ConvertFoamReferenceGeometry(Conversion& conversion);
void ConvertParticleAirbag(Conversion& conversion);
void ConvertLinearFluidAirbag(Conversion& conversion);
void ConvertHybridAirbag(Conversion& conversion);
/// The copies of the nodes of the airbag reference geometries, at their reference positions, and of
/// the other corners of the shell reference geometries, where the deck has them: the shell
/// reference geometries lie on them, and a scaling moves them and not the mesh. The number added to
/// their ids is returned, 0 when no copies are needed (no shell reference geometry, or one that
/// neither an airbag reference geometry places nor a factor scales).
uint32_t CreateReferenceNodeCopies(Conversion& conversion);
void ConvertShellReferenceGeometry(Conversion& conversion, uint32_t node_copy_base);
void ConvertAirbagReferenceGeometry(Conversion& conversion, uint32_t node_copy_base);

}  // namespace quarion::sdiD2Q::airbags
