#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace quarion {

/// One argument of `Printf`. A text is viewed, not copied.
struct FormatArgument {
  enum class Kind { kSigned, kUnsigned, kReal, kText };

  template <std::integral T>
  FormatArgument(T value)
      : kind(std::is_signed_v<T> ? Kind::kSigned : Kind::kUnsigned),
        is_wide(sizeof(T) > 4),
        integer(static_cast<std::int64_t>(value)) {}
  template <typename T>
  requires std::is_enum_v<T> FormatArgument(T value)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArgument(double value) : kind(Kind::kReal), real(value) {}
  FormatArgument(std::string_view value) : kind(Kind::kText), text(value) {}
  FormatArgument(const std::string& value) : kind(Kind::kText), text(value) {}
  FormatArgument(const char* value) : kind(Kind::kText), text(value ? value : "(null)") {}

  Kind kind;
  bool is_wide = false;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view text;
};

using FormatArguments = std::span<const FormatArgument>;

template <typename... Arguments>
std::array<FormatArgument, sizeof...(Arguments)> MakeFormatArguments(const Arguments&... values) {
  return {FormatArgument(values)...};
}

/// Appends `format`, filled as the C library's printf would in the "C" locale, to `out`.
///
/// Formats often come from configuration files, so none can do harm: length modifiers are ignored
/// (the argument knows its size), an argument of another type than its conversion is converted or
/// printed in its own way, and a conversion that is unknown or has no argument stays as written.
void AppendVPrintf(std::string& out, std::string_view format, FormatArguments arguments);

std::string VPrintf(std::string_view format, FormatArguments arguments);

template <typename... Arguments>
std::string Printf(std::string_view format, const Arguments&... arguments) {
  return VPrintf(format, MakeFormatArguments(arguments...));
}

template <typename... Arguments>
void AppendPrintf(std::string& out, std::string_view format, const Arguments&... arguments) {
  AppendVPrintf(out, format, MakeFormatArguments(arguments...));
}

/// One letter for each argument that `format` consumes: 'd' integer, 'g' real, 's' text.
std::string FormatSignature(std::string_view format);

}  // namespace quarion
