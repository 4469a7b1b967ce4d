/*
 * Holds the fixed keywords of the block format in compile-time tables and hands them out as one
 * constant FormatKeywords. The view builds its type mapping from them, together with the keywords
 * that the kernel's descriptors bring.
 */
#include "sdi/block/block_types.hpp"

namespace quarion::sdi {
namespace {

using namespace block_element;

// clang-format off
constexpr FormatKeywords::Element kElements[] = {
    {"/SHELL",   kShell,    8},
    {"/QUAD",    kQuad,     9},
    {"/SH3N",    kSh3n,     7},
    {"/TRIA",    kTria,    17},
    {"/SPRING",  kSpring,   3},
    {"/BEAM",    kBeam,     2},
    {"/TRUSS",   kTruss,    4},
    {"/RIVET",   kRivet,    6},
    {"/TETRA4",  kTetra4,  10},
    {"/TETRA10", kTetra10, 10},
    {"/SHEL16",  kShell16, 10},
    {"/BRIC20",  kBrick20, 15},
    {"/PENTA6",  kPenta6,  10},
    {"/BRICK",   kBrick,   10},
    {"/SPHCEL",  kSphcel,  26},
    {"/XELEM",   kXelem,   16},
};
// clang-format on

constexpr FormatKeywords::Fixed kUnique[] = {
    {"/NODE", type_code::kNode},
    {"/PARAMETER", type_code::kParameter},
    {"//SUBMODEL", type_code::kSolverSubmodel},
};

// Keywords may share a type here: /ENCRYPT and /KEY both lead to kEncryption.
constexpr FormatKeywords::Fixed kGrouped[] = {
    {"#include", kIncludeCategory},
    {"/ENCRYPT", type_code::kEncryption},
    {"/KEY", type_code::kEncryption},
};

}  // namespace

const FormatKeywords& BlockFormatKeywords() {
  // Static, because callers get a reference that must outlive the call.
  static constexpr FormatKeywords kFormat = {"/", '/', kElements, kUnique, kGrouped};
  return kFormat;
}

}  // namespace quarion::sdi
