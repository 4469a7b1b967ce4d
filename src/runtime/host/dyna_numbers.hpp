#pragma once

#include <span>
#include <string>
#include <string_view>

// The numbers on which the converter dispatches LS-DYNA materials and equations of state.

namespace quarion {

struct DynaKeywordNumber {
  std::string_view keyword;
  int number;
};

/// Every known `*MAT_` name, by number. The first of a number is its plain named form.
extern const std::span<const DynaKeywordNumber> g_dyna_material_numbers;
extern const std::span<const DynaKeywordNumber> g_dyna_eos_numbers;

/// The number of a keyword such as "*MAT_ELASTIC", compared exactly; 0 when it is not listed.
int DynaMaterialNumber(std::string_view keyword);
/// A numbered material keyword ("*MAT_024", "*MAT_091_VISCO") as the plain named form of its
/// number with the same options; any other keyword as it is.
std::string DynaNamedMaterialForm(std::string_view keyword);
int DynaEosNumber(std::string_view keyword);

}  // namespace quarion
