#pragma once

namespace quarion {

class MathParserImplementation;

/// Gives an evaluator of deck expressions the intrinsics of Fortran, which deck expressions follow,
/// where the expression language has none of that name or defines it otherwise: "int" and "aint"
/// truncate toward zero, "nint" and "anint" round halves away from zero, "mod" keeps the sign of
/// its first argument, "float" converts to a real, and "ctn" is the cotangent. Each takes scalars
/// only, and fails, as Fortran refuses them, on a division by zero or a pole.
void AddFortranIntrinsics(MathParserImplementation& evaluator);

}  // namespace quarion
