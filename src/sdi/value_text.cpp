// Values as text, in both directions.

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"
#include "sdi/value.hpp"

namespace quarion {
namespace {

// Text is returned as it is, whatever the format. A bool is printed as a word, so its format needs
// a string conversion such as %5s.
template <typename T>
std::string ScalarText(const T& scalar, std::string_view format) {
  if constexpr (std::is_same_v<T, std::string>) {
    return scalar;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Printf(format.empty() ? "%s" : format, scalar ? "true" : "false");
  } else if constexpr (std::is_same_v<T, double>) {
    // Adding zero takes the sign off a negative zero.
    return format.empty() ? Printf("%.14g", scalar + 0.0) : Printf(format, scalar);
  } else {
    return format.empty() ? std::to_string(scalar) : Printf(format, scalar);
  }
}

template <typename T>
std::string ListText(const std::vector<T>& list, std::string_view format) {
  std::string text;
  for (size_t index = 0; index < list.size(); ++index) {
    const std::string item = ScalarText<T>(list[index], std::is_same_v<T, bool> ? "" : format);
    // Braces keep an element with blanks in one piece: "a b" and "c" become {a b} c.
    const bool braced = std::is_same_v<T, std::string> && item.find_first_of(" \t") != item.npos;
    if (index != 0) text += ' ';
    text += braced ? "{" + item + "}" : item;
  }
  return text;
}

/// The stretch of a text that the conversion of a scanf format reads.
struct ScannedField {
  std::string_view text;
  int base = 10;
};

// Matches the literal part of `format` against `text`, then cuts out what the conversion may read.
// With "R=%2d", the text "R=123" loses "R=" and yields the field "12" in base 10. Whatever follows
// the conversion in the format is not looked at.
std::optional<ScannedField> Scan(std::string_view text, std::string_view format) {
  if (format.empty()) return ScannedField{TrimLeft(text)};
  // The loop below calls `front()` without testing for the end, so it relies on a conversion being
  // there to stop it.
  if (FormatSignature(format).size() != 1) return std::nullopt;
  while (!format.starts_with('%') || format.starts_with("%%")) {
    const char literal = format.front();
    format.remove_prefix(literal == '%' ? 2 : 1);
    // A blank in the format skips any run of blanks in the text, even none. Other literals must
    // match exactly, and %% stands for one percent sign.
    if (IsSpace(literal)) {
      text = TrimLeft(text);
    } else if (text.starts_with(literal)) {
      text.remove_prefix(1);
    } else {
      return std::nullopt;
    }
  }
  const int width = LeadingInt(format.substr(1));
  // Width digits and length modifiers are stripped to reach the conversion letter: "08lx" leaves
  // "x", hence base 16.
  const std::string_view conversion = TrimLeft(format.substr(1), "0123456789hlL").substr(0, 1);
  // Blanks are trimmed before the width is applied, so they do not use it up.
  ScannedField field{TrimLeft(text).substr(0, width > 0 ? size_t(width) : text.npos)};
  if (conversion == "x" || conversion == "X") field.base = 16;
  if (conversion == "o") field.base = 8;
  if (conversion == "i") field.base = 0;
  return field;
}

template <typename T>
std::optional<T> ParseScalar(std::string_view text, std::string_view format) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, sdiValueEntity>) {
    return sdiValueEntity::FromString(text);
  } else {
    const auto field = Scan(text, format);
    if (!field || field->text.empty()) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
      const std::string_view word = field->text.substr(0, field->text.find_first_of(kWhiteSpace));
      // Any other word, such as "yes", reads as false and is no failure; only an empty field or a
      // mismatched format fails.
      return word == "true" || word == "1";
    } else if constexpr (std::is_same_v<T, double>) {
      const auto number = ReadLeadingReal(field->text);
      return number ? std::optional(number.value) : std::nullopt;
    } else {
      const auto number = ReadLeadingInteger(field->text, field->base);
      // Refuses a number that the cast would change, such as -1 for an unsigned.
      if (!number || !std::in_range<T>(number.value)) return std::nullopt;
      return static_cast<T>(number.value);
    }
  }
}

// Takes a copy of the text because it erases the outer braces from it. One unreadable item fails
// the whole list.
template <typename T>
std::optional<std::vector<T>> ParseList(std::string text) {
  if (Contains(text, "{") && Contains(text, "}")) {
    text.erase(text.find('{'), 1);
    text.erase(text.rfind('}'), 1);
  }
  std::vector<std::string> items;
  kdSplitString(text, items, " ");
  std::vector<T> list;
  for (const std::string& item : items) {
    std::optional<T> element = ParseScalar<T>(item, {});
    if (!element) return std::nullopt;
    list.push_back(std::move(*element));
  }
  return list;
}

}  // namespace

std::optional<std::string> sdiValue::ToString(std::string_view format, uint32_t index) const {
  // The element becomes a scalar value of its own. An index past the end makes an empty value, and
  // so gives no text.
  if (IsArray() && index != kNoIndex) return sdiValue(*this, index).ToString(format);
  return Visit([&]<typename T>(const T& content) -> std::optional<std::string> {
    // References also satisfy `sdiScalar` and `sdiList`, so their branches must come before the
    // general ones.
    if constexpr (std::is_same_v<T, sdiValueEntity>) {
      return content.ToString(format);
    } else if constexpr (std::is_same_v<T, sdiValueEntityList>) {
      return content.ToString();
    } else if constexpr (sdiScalar<T>) {
      return ScalarText(content, format);
    } else if constexpr (sdiList<T>) {
      return ListText(content, format);
    } else {
      return std::nullopt;
    }
  });
}

bool sdiValue::FromString(std::string_view text, std::string_view format, uint32_t index) {
  // Parses first and stores only on success. `SetValue` may replace the content being visited, so
  // `content` must not be used after this call.
  const auto read_scalar = [&]<typename T>(std::type_identity<T>) {
    std::optional<T> scalar = ParseScalar<T>(text, format);
    return scalar && SetValue(std::move(*scalar), index);
  };
  return std::visit(
      [&]<typename T>(T& content) {
        if constexpr (sdiScalar<T>) {
          return read_scalar(std::type_identity<T>());
        } else if constexpr (std::is_same_v<T, sdiValueEntityList>) {
          // A reference list is read one element at a time, even without an index; `Store` decides
          // whether the row is accepted.
          return read_scalar(std::type_identity<sdiValueEntity>());
        } else if constexpr (sdiList<T>) {
          using Element = typename T::value_type;
          // Setting an element may lengthen the list: reading "9" at index 4 into {1, 2} gives {1,
          // 2, 0, 0, 9}.
          if (index != kNoIndex) return read_scalar(std::type_identity<Element>());
          std::optional<T> list = ParseList<Element>(std::string(text));
          if (list) content = std::move(*list);
          return list.has_value();
        } else {
          // An empty value has no type to read the text as.
          return false;
        }
      },
      content_);
}

}  // namespace quarion
