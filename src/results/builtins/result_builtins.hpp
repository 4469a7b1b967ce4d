#pragma once

// The built-ins that read result and curve files. They live with the readers and register
// themselves in the expression language's shared table, which knows nothing of result files.

namespace quarion::results {

/// Registers every result built-in; only the first call does anything. The library calls it when
/// it loads.
void RegisterResultBuiltins();

// The families, each in its own file.
void RegisterChannelReads();
void RegisterListQueries();
void RegisterSingleChannelReads();
void RegisterValueLookups();
void RegisterModeShapeComparison();

}  // namespace quarion::results
