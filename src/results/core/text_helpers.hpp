#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarion::results {

/// The number parser of the text readers: optional sign, at most 9 significant digits, an
/// optional exponent. Text without digits gives 0. `end` receives the first byte not read.
double fast_strtod(const char* text, const char** end);

/// Without blanks, tabs, CR and LF at both ends.
std::string_view TrimmedText(std::string_view text);

/// Reverses the bytes of each of `count` elements of `size` bytes.
void swap_element_bytes(void* data, std::size_t size, std::ptrdiff_t count);

/// Whether one pattern of a list (leading '*' then '.' dropped) is the extension, ignoring case.
bool MatchesExtensionPattern(std::string_view pattern, std::string_view extension);

}  // namespace quarion::results
