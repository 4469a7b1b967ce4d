#include "expr/parser/parser_variant.hpp"

#include <boost/algorithm/string/join.hpp>
#include <type_traits>

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {

std::string ParserVariant::GetTypeName() const {
  // Indexed by the variant's index, so the order must follow the alternatives of value_. The nine
  // names cover indexes 0 to 8; Pointer has index 9 and must be handled before the lookup.
  static constexpr const char* kNames[] = {"empty", "bool",   "short",  "int",        "long",
                                           "float", "double", "string", "string list"};
  const auto* pointer = std::get_if<Pointer>(&value_);
  return pointer ? pointer->class_name : kNames[value_.index()];
}

const void* ParserVariant::GetPointer() const {
  const auto* pointer = std::get_if<Pointer>(&value_);
  return pointer ? pointer->object : nullptr;
}

double ParserVariant::ToDouble() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return LeadingReal(*text);
  return std::visit(
      []<typename T>(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(value);
        return 0.0;
      },
      value_);
}

int ParserVariant::ToInt() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return LeadingInt(*text);
  // Going through double would round integers beyond 2^53. The cast keeps the low bits, so
  // 4294967297 gives 1.
  if (const auto* wide = std::get_if<std::int64_t>(&value_)) return static_cast<int>(*wide);
  return TruncateToInt(ToDouble());
}

std::string ParserVariant::ToString() const {
  switch (GetType()) {
    case Type::kEmpty:
      return {};
    case Type::kBool:
    case Type::kShort:
    case Type::kInt:
      return std::to_string(ToInt());
    case Type::kLong:
      return std::to_string(std::get<std::int64_t>(value_));
    case Type::kFloat:
    case Type::kDouble:
      return Printf("%f", ToDouble());
    case Type::kString:
      return std::get<std::string>(value_);
    case Type::kStringList:
      return boost::algorithm::join(std::get<std::vector<std::string>>(value_), " ");
    case Type::kPointer:
      return Printf("0x%x", reinterpret_cast<std::uintptr_t>(GetPointer()));
  }
  return {};
}

}  // namespace quarion
