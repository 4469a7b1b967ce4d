#include "expr/parser/variable_table.hpp"

namespace quarion {

void StoreSymbolValue(VariableTable& table, Symbol symbol, MathValue value) {
  MathValue& stored = table[symbol];
  if (stored.global()) value.set_global(true);
  stored = std::move(value);
}

void MoveVariables(VariableTable& destination, VariableTable& source) {
  for (auto entry = source.begin(); entry != source.end();) {
    if (entry->second.global() || destination[entry->first].global()) {
      ++entry;
    } else {
      destination[entry->first] = std::move(entry->second);
      entry = source.erase(entry);
    }
  }
}

}  // namespace quarion
