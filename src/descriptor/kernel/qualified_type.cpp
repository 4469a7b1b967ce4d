/*
 * Splits keyword text into a type code and a subtype, which the kernel looks up, and prints the
 * pair as text again. A subtype name that the kernel does not know is kept in subtype_text, which
 * toString leaves out.
 */
#include "descriptor/kernel/qualified_type.hpp"

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion {

KdQualifiedType_t::KdQualifiedType_t(const CFGKernel& kernel, std::string_view keyword) {
  if (!keyword.starts_with('/')) {
    // Without a leading slash the text is not split, so "MAT/LAW2" is looked up whole as a type
    // name.
    type = kdTypeCode(keyword);
    return;
  }
  keyword.remove_prefix(1);
  const std::size_t slash = keyword.find('/');
  type = kdTypeCode(keyword.substr(0, slash));
  if (slash != std::string_view::npos) {
    *this = KdQualifiedType_t(kernel, type, keyword.substr(slash + 1));
  }
}

KdQualifiedType_t::KdQualifiedType_t(const CFGKernel& kernel, int type_code,
                                     std::string_view subtype_name)
    : type(type_code), subtype(kernel.getSubtypeDescriptor(type_code, subtype_name)) {
  if (!subtype) subtype_text = subtype_name;
}

std::string KdQualifiedType_t::typeName() const { return std::string(kdTypeName(type)); }

std::string KdQualifiedType_t::toString() const {
  std::string text = "/" + typeName();
  if (subtype) text += "/" + subtype->keywordName();
  return text;
}

}  // namespace quarion
