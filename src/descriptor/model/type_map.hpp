#pragma once

#include <string>
#include <string_view>

namespace quarion {

/// The entity type codes that the library itself tests for. kdTypeCode gives all the others.
namespace type_code {
inline constexpr int kUnknown = 0;
inline constexpr int kNode = 1;
inline constexpr int kElement = 2;
inline constexpr int kComponent = 3;
inline constexpr int kSurface = 5;
inline constexpr int kLoad = 6;
inline constexpr int kSystem = 7;
inline constexpr int kLoadCollector = 8;
inline constexpr int kSets = 10;
inline constexpr int kProperty = 11;
inline constexpr int kGroup = 12;
inline constexpr int kCurve = 14;
inline constexpr int kBlock = 15;
inline constexpr int kMaterial = 16;
inline constexpr int kAssembly = 17;
inline constexpr int kVector = 20;
inline constexpr int kCard = 22;
inline constexpr int kOutputBlock = 23;
inline constexpr int kLine = 28;
inline constexpr int kSensor = 29;
inline constexpr int kTable = 33;
inline constexpr int kControlVolume = 40;
inline constexpr int kPly = 60;
inline constexpr int kLaminate = 61;
inline constexpr int kRegion = 63;
inline constexpr int kParameter = 64;
inline constexpr int kContact = 69;
inline constexpr int kRigidWall = 73;
inline constexpr int kBox = 74;
inline constexpr int kEncryption = 75;
inline constexpr int kFailure = 78;
inline constexpr int kStateEquation = 79;
inline constexpr int kDamping = 81;
inline constexpr int kHourglass = 82;
inline constexpr int kRigidBody = 85;
inline constexpr int kTransformation = 104;
inline constexpr int kPosition = 105;
inline constexpr int kAccelerometer = 123;
inline constexpr int kInclude = 144;
inline constexpr int kSolverSubmodel = 150;
inline constexpr int kInitialGeometry = 161;
inline constexpr int kSolverMass = 192;
inline constexpr int kComment = 240;
inline constexpr int kUnit = 246;
inline constexpr int kIncludeFile = 376;
inline constexpr int kEntityMax = 378;    ///< Closes the entity types.
inline constexpr int kSubobject = 379;    ///< An attribute that holds sub-objects of its keyword.
inline constexpr int kMultiObject = 380;  ///< A reference to entities of several types.
inline constexpr int kMax = 381;          ///< Closes all codes.
}  // namespace type_code

/// The code of an entity type name such as "MAT" or "MATERIAL"; 0 when unknown.
int kdTypeCode(std::string_view name);
/// The name of a code; "UNKNOWN" when it has none. The text lives as long as the library.
const std::string& kdTypeName(int code);

}  // namespace quarion
