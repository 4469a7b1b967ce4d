#pragma once

// What the exported queries share: statuses, typed outputs and the walk over a list of pairs.

#include <cstdarg>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "descriptor/format/handles.hpp"

namespace quarion::qfmt {

inline constexpr int kDone = 0;
inline constexpr int kNullHandle = 1;
inline constexpr int kWrongCode = 2;
inline constexpr int kNullOutput = 2;  ///< Unless the query has another use for 2.

/// Stores a value as a C caller expects it: enumerators and flags as int, a text as its characters,
/// a record as its handle.
template <typename T>
int Put(void* out, const T& value) {
  if constexpr (std::is_enum_v<T> || std::is_same_v<T, bool>) {
    return Put(out, static_cast<int>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Put(out, value.c_str());
  } else if constexpr (std::is_class_v<T>) {
    return Put(out, ToHandle(&value));
  } else {
    if (out) std::memcpy(out, &value, sizeof value);
    return kDone;
  }
}

/// `Put` for a code that only some kinds have.
template <typename T>
int PutIf(bool applies, void* out, const T& value) {
  return applies ? Put(out, value) : kWrongCode;
}

int Count(const auto& container) { return static_cast<int>(std::size(container)); }

bool HasIndex(const auto& container, int index) { return index >= 0 && index < Count(container); }

/// Calls `get(code, out)` for each pair, up to the code 0 or the first failure.
int WalkPairs(std::va_list pairs, const auto& get) {
  while (const int code = va_arg(pairs, int)) {
    if (const int status = get(code, va_arg(pairs, void*))) return status;
  }
  return kDone;
}

/// A query of one value, which `get` takes from the record.
int Query(const auto* handle, void* out, const auto& get) {
  if (!handle) return kNullHandle;
  return out ? Put(out, get(*FromHandle(handle))) : kNullOutput;
}

/// As `Query`, but the output is checked first, and is zero on failure.
int QueryCleared(const auto* handle, auto* out, const auto& get) {
  if (!out) return kNullOutput;
  *out = {};
  return Query(handle, out, get);
}

}  // namespace quarion::qfmt
