/*
 * Turns the reader's integer type codes into display text by scanning small constant tables, with
 * no state that changes. The lookups by name share one search helper, and the pool lookup falls
 * back on the class lookup, while the element family comes from separate lists of class codes.
 * Views returned point at string literals, so they stay valid for the whole run.
 */
#include "reader/block/messages/object_type_names.hpp"

#include <algorithm>
#include <span>

namespace quarion {
namespace {

struct Label {
  int code;
  std::string_view text;
};

constexpr Label kPoolKinds[] = {
    {100, "Node"},
    {101, "System"},
    {102, "Part"},
    {103, "Beam"},
    {104, "Shell"},
    {105, "Solid"},
    {200, "unKnownVoidPartPool"},
};

// The codes have gaps, such as 5 and 18 to 20, so an entry is found by its code and not by its
// position.
constexpr Label kObjectClasses[] = {
    {1, "MASS"},
    {2, "BEAM"},
    {3, "SPRING"},
    {4, "TRUSS"},
    {6, "RIVET"},
    {7, "SH3N"},
    {8, "SHELL"},
    {9, "QUAD"},
    {10, "SOLID"},
    {11, "RBODY"},
    {12, "RLINK"},
    {13, "CYL_JOINT"},
    {14, "TQPLOTEL"},
    {15, "BRIC20"},
    {16, "XELEM"},
    {17, "TRIA"},
    {21, "PROP"},
    {22, "ACCEL"},
    {23, "MONVOL"},
    {24, "SECT"},
    {25, "FAIL_MODEL"},
    {26, "SPHCEL"},
    {27, "ADMESH_SET"},
    {28, "THERM_STRESS"},
    {29, "RALYEIGH_DAMPING"},
    {30, "INJECTOR"},
    {31, "LEVSET"},
    {32, "GRNOD"},
    {33, "GRSHEL"},
    {34, "GRBEAM"},
    {35, "GRBRIC"},
    {36, "GRTRUSS"},
    {37, "GRSPRI"},
    {38, "GRQUAD"},
    {39, "GRSH3N"},
    {40, "SURF"},
    {41, "LINE"},
    {42, "RBE3"},
    {43, "RBE2"},
    {44, "GRPART"},
    {45, "SENSOR"},
    {46, "GAUGE"},
    {47, "EOS"},
    {48, "LEAK"},
    {49, "TABLE"},
    {50, "DRAPE"},
    {60, "CLOAD"},
    {61, "PLOAD"},
    {62, "LOAD"},
    {63, "GRAV"},
    {64, "INIVEL"},
    {65, "BCS"},
    {66, "IMPFLUX"},
    {67, "IMPVEL"},
    {68, "IMPACC"},
    {69, "CONVEC"},
    {70, "IMPDISP"},
    {71, "IMPTEMP"},
    {72, "RADIATIVE_FLUX"},
    {73, "INITEMP"},
    {74, "SPHBCS"},
    {75, "EBCS"},
    {76, "ALEBCS"},
    {77, "DFS"},
    {78, "PRELOAD"},
    {79, "INIGRAV"},
    {80, "BEM"},
};

constexpr int kBeamClasses[] = {1, 2, 3, 4, 6, 11, 12, 13, 14, 21, 22, 23, 24};
constexpr int kShellClasses[] = {7, 8, 9};
constexpr int kSolidClass = 10;

// A linear scan, so the tables need no order; of two entries with one code, the first would win.
std::string_view Find(std::span<const Label> labels, int code) {
  const auto found = std::ranges::find(labels, code, &Label::code);
  return found == labels.end() ? std::string_view() : found->text;
}

}  // namespace

std::string_view BlockObjectTypeNames(int code) { return Find(kObjectClasses, code); }

std::string_view BlockObjectTypeName(int code) {
  const std::string_view pool_kind = Find(kPoolKinds, code);
  // Empty text means not found here. No code is in both tables: 102 gives "Part", while 8 falls
  // through to "SHELL".
  return pool_kind.empty() ? BlockObjectTypeNames(code) : pool_kind;
}

// Takes class codes only: 3 gives "Beam", but the pool code 104 gives an empty view.
std::string_view BlockObjectCategoryName(int code) {
  if (std::ranges::count(kBeamClasses, code) != 0) return "Beam";
  if (std::ranges::count(kShellClasses, code) != 0) return "Shell";
  return code == kSolidClass ? "Solid" : "";
}

}  // namespace quarion
