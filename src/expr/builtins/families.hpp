#pragma once

// Each family of built-ins lives in a file of its own, which ends in its table of BuiltinSpec rows
// and in the function below that registers them. RegisterBuiltins calls these in turn.

namespace quarion::builtins {

void RegisterElementwise();
void RegisterScalarMath();
void RegisterOrderStatistics();
void RegisterWholeValue();
void RegisterStatistics();
void RegisterCalculus();
void RegisterInterpolation();
void RegisterCurveFeatures();
void RegisterLinearAlgebra();
void RegisterFitting();
void RegisterSpectra();
void RegisterFilters();
void RegisterRotation();
void RegisterShortTime();
void RegisterSegmentCentres();
void RegisterText();
void RegisterConstruction();
void RegisterVariables();
void RegisterFiles();
void RegisterSystem();
void RegisterTemplates();  // In expr/template.
void RegisterBridges();    // In expr/bridges.
void RegisterRetired();

}  // namespace quarion::builtins
