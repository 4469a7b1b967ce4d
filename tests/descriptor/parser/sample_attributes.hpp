#pragma once

#include <string>

namespace quarion::test {

/// The ikeywords of the attributes that `WithAttributes` declares.
enum SampleAttribute { I = 2, J, B, F, S, T, N, M, O, FS, IS, OS, PS, GRID };

/// `blocks`, on the line after an attribute of every kind has been declared.
inline std::string WithAttributes(const std::string& blocks) {
  return R"(ATTRIBUTES { I = VALUE(INT,""); J = VALUE(INT,""); B = VALUE(BOOL,""); )"
         R"(F = VALUE(FLOAT,""); S = VALUE(STRING,""); T = VALUE(STRING,""); N = SIZE(""); )"
         R"(M = SIZE(""); O = VALUE(CURVE,""); FS = ARRAY[N](FLOAT,""); IS = ARRAY[3](INT,""); )"
         R"(OS = ARRAY[N](NODE,""); PS = ARRAY[M](PROP,""); GRID = ARRAY[N][M](FLOAT,""); })"
         "\n" +
         blocks;
}

/// `cards` as the one format of such a descriptor.
inline std::string WithCards(const std::string& cards) {
  return WithAttributes("FORMAT(quarion51) { " + cards + " }");
}

}  // namespace quarion::test
