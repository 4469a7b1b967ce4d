/*
 * Translates degree-of-freedom texts to codes and back by scanning one table, and combinations of
 * axis letters to flags and back.
 */
#include "descriptor/model/dof_codes.hpp"

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

struct Dof {
  const char* name;
  int code;

  // A name is a single letter when its second character is the terminator.
  bool IsAllowed(bool double_letters) const { return double_letters || name[1] == '\0'; }
};

constexpr Dof kDofs[] = {{"X", 1}, {"Y", 2}, {"Z", 3}, {"XX", 11}, {"YY", 22}, {"ZZ", 33}};

}  // namespace

int kdDofCode(std::string_view text, bool double_letters) {
  text = TrimLeft(text, " ");
  for (const Dof& dof : kDofs) {
    if (text == dof.name && dof.IsAllowed(double_letters)) return dof.code;
  }
  return 0;
}

const char* kdDofCodeName(int code, bool double_letters) {
  for (const Dof& dof : kDofs) {
    if (code == dof.code && dof.IsAllowed(double_letters)) return dof.name;
  }
  return "";
}

bool kdDofFlags(std::string_view text, int* x, int* y, int* z) {
  *x = *y = *z = 0;
  for (const char letter : TrimLeft(text, " ")) {
    int* flag = letter == 'X' ? x : letter == 'Y' ? y : letter == 'Z' ? z : nullptr;
    // The pointer is null for a letter other than X, Y or Z, including a trailing blank.
    if (!flag || *flag) return false;
    *flag = 1;
  }
  return true;
}

const char* kdDofFlagsName(bool x, bool y, bool z) {
  // Indexed by bits, so the order is fixed: X and Z give 1 + 4 = 5, "ZX".
  constexpr const char* kNames[] = {"", "X", "Y", "XY", "Z", "ZX", "YZ", "XYZ"};
  return kNames[x + 2 * y + 4 * z];
}

}  // namespace quarion
