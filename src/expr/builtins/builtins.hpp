#pragma once

namespace quarion {

/// Fills the shared function table with the engine's own families. Only the first call does
/// anything; every parser makes it when it is constructed.
void RegisterBuiltins();

}  // namespace quarion
