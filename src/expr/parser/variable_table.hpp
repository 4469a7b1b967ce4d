#pragma once

#include <unordered_map>

#include "expr/parser/node.hpp"

namespace quarion {

/// The variables of one context. A value stays where it is until its entry is removed.
using VariableTable = std::unordered_map<Symbol, MathValue>;

/// Replaces a variable, frozen or not. A global one stays global.
void StoreSymbolValue(VariableTable& table, Symbol symbol, MathValue value);

/// Moves the variables that are global in neither table.
void MoveVariables(VariableTable& destination, VariableTable& source);

}  // namespace quarion
