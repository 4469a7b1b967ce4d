/*
 * Maps input version names to codes and back through one table, which starts from the fixed rows
 * and can grow by registered names. A subset of the versions, the block versions, also has
 * directory names: these are the version names in lower case, and reading one back restores the
 * capital before the lookup. The table is made at first use and shared by all the functions here.
 */
#include "descriptor/model/input_versions.hpp"

#include "descriptor/model/code_table.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Several names may share a code, as the three rows of 82 do, and the numbering has gaps, so a
// code is not a row index.
constexpr CodeTable::Row kVersions[] = {
    {0, "UNKNOWN"},
    {1, "EnggKernel"},
    {2, "quarion41"},
    {3, "quarion41F"},
    {4, "quarion41B"},
    {5, "quarion42"},
    {6, "quarion43"},
    {7, "quarion44"},
    {9, "quarion4X"},
    {10, "A00_4X"},
    {11, "quarion51"},
    {12, "quarion52"},
    {13, "quarion5X"},
    {14, "A00_5X"},
    {15, "quarion90"},
    {16, "quarion9X"},
    {17, "quarion100"},
    {18, "quarion10X"},
    {19, "quarion110"},
    {20, "quarion11X"},
    {21, "quarion120"},
    {22, "quarion12X"},
    {23, "quarion130"},
    {24, "quarion13X"},
    {25, "quarion140"},
    {26, "quarion14X"},
    {37, "quarion2017"},
    {38, "quarion2017X"},
    {39, "quarion2018"},
    {40, "quarion2018X"},
    {41, "quarion2019"},
    {42, "quarion2019X"},
    {43, "quarion2020"},
    {44, "quarion2020X"},
    {45, "quarion2021"},
    {46, "quarion2022"},
    {47, "quarion2023"},
    {48, "quarion2024"},
    {49, "quarion2025"},
    {50, "quarion2026"},
    {51, "quarion2612"},
    {52, "D00_LAST"},
    {53, "DYNA"},
    {54, "Keyword970"},
    {55, "Keyword971"},
    {56, "Keyword971_R6.1"},
    {57, "Keyword971_R7.1"},
    {58, "Keyword971_R8.0"},
    {59, "Keyword971_R9.0"},
    {60, "Keyword971_R9.3"},
    {61, "Keyword971_R10.1"},
    {62, "Keyword971_R11.0"},
    {63, "Keyword971_R11.1"},
    {64, "Keyword971_R11.2"},
    {65, "Keyword971_R12.0"},
    {66, "Keyword971_R13.0"},
    {67, "Keyword971_R13.1"},
    {68, "Keyword971_R14.0"},
    {69, "Keyword971_R14.1"},
    {70, "Keyword971_R15.0"},
    {71, "PAM_98"},
    {72, "pam2g2010"},
    {73, "pam2g2011"},
    {74, "pam2g2012"},
    {75, "pam2g2013"},
    {76, "pam2g2014"},
    {77, "pam2g2015"},
    {78, "pam2g2016"},
    {80, "ABAQUS"},
    {81, "abaqus_common"},
    {81, "abaqus/abaqus_common"},
    {82, "standard_3d"},
    {82, "abaqus/standard.3d"},
    {82, "standard.3d"},
    {83, "standard_2d"},
    {83, "abaqus/standard.2d"},
    {83, "standard.2d"},
    {84, "explicit"},
    {84, "abaqus/explicit"},
    {85, "UNV"},
    {86, "UNV_MAIN"},
    {87, "ANSYS"},
    {88, "NASTRAN_OP2"},
    {89, "NASTRAN"},
    {90, "NASTRAN_2D"},
    {91, "common_nas_qx"},
    {92, "NastranMSC"},
    {93, "NastranNX"},
    {94, "tensorfold"},
    {94, "Tensorfold"},
    {95, "common_nas_qx_lf"},
    {96, "NastranMSC_lf"},
    {97, "NastranNX_lf"},
    {98, "Tensorfold_lf"},
    {99, "advc"},
    {100, "sierra_sd"},
    {100, "exodus/sierra_sd"},
    {101, "CMF"},
    {102, "TCL"},
    {103, "STAMP"},
    {104, "XCHANGE"},
    {105, "YFILE"},
    {106, "M00"},
    {107, "D00_M00"},
    {108, "TIME_HISTORY"},
    {109, "TH_BATCH"},
    {2000, "LAST"},
};

constexpr std::string_view kBlockPrefix = "quarion";

struct KdInputVersionMap_t {
  CodeTable table{kVersions};
  // Moves up by one with each name added, so no two registered names share a code.
  int next_free_code = input_version::kFirstRegistered;
};

KdInputVersionMap_t& Versions() {
  static KdInputVersionMap_t versions;
  return versions;
}

}  // namespace

int kdVersionCode(std::string_view name) { return Versions().table.CodeOf(name); }

const std::string& kdVersionName(int code) { return Versions().table.NameOf(code); }

void kdRegisterVersionName(std::string_view name) {
  KdInputVersionMap_t& versions = Versions();
  // A name already in the table keeps its code, which makes repeated registration harmless.
  if (name.empty() || versions.table.Has(name)) return;
  // Once the codes below kLast are used up, further names are dropped without an error.
  if (versions.next_free_code < input_version::kLast) {
    versions.table.Add({versions.next_free_code++, name});
  }
}

bool IsBlockVersion(int code) {
  // The prefix test turns away codes that lie between block versions, such as 10, "A00_4X". The
  // upper bound keeps out later codes whatever their names, including registered ones that begin
  // with the prefix.
  return code <= input_version::kLastBlock && kdVersionName(code).starts_with(kBlockPrefix);
}

std::string kdVersionDirectory(int code) {
  // Code 3 gives "quarion41f".
  return IsBlockVersion(code) ? ToLower(kdVersionName(code)) : "UNKNOWN";
}

int kdVersionCodeOfDirectory(std::string_view directory) {
  // Must come first, since back() on an empty string is undefined.
  if (directory.empty()) return input_version::kUnknown;
  std::string name(directory);
  // Block version names have at most one capital, at the end, so raising the last character undoes
  // the lower case: "quarion2018x" becomes "quarion2018X". A final digit is unaffected.
  name.back() = ToUpper(name.back());
  const int code = kdVersionCode(name);
  return IsBlockVersion(code) ? code : input_version::kUnknown;
}

int kdBlockVersionCode(int version_number, bool fixed_variant) {
  std::string directory = std::string(kBlockPrefix) + std::to_string(version_number);
  // Version 41 always gets a letter: "quarion41f" leads to code 3 and "quarion41b" to code 4,
  // never to the plain "quarion41". For other numbers `fixed_variant` has no effect.
  if (version_number == 41) directory += fixed_variant ? 'f' : 'b';
  return kdVersionCodeOfDirectory(directory);
}

}  // namespace quarion
