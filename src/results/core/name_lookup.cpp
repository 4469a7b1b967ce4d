/*
 * Turns the names of data types, requests and components into indices, and request names into
 * entity ids. Look-ups run from strict to loose: equal text first, then dotted prefixes and
 * wildcards, then stored aliases and finally the aliases of readerData_. FindChannel chains the
 * three look-ups, and a request or component can in turn help to choose the data type. Name
 * indices and name forms are built on first use per data type, while requestCursor_ is shared by
 * all data types and decides between requests of the same name.
 */
#include "results/core/vector_file_control.hpp"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "results/core/name_matching.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

namespace {

// An empty result also stands for a name without dots. Since every text starts with an empty
// prefix, callers check for the dots first.
std::string_view PrefixBeforeDots(std::string_view name) {
  const std::size_t dots = name.find("...");
  return dots == std::string_view::npos ? std::string_view() : name.substr(0, dots);
}

/// strtoul with base 0: decimal, "0x" hexadecimal, a leading "0" octal.
std::uint32_t ParseUnsigned(const char* text) {
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
}

// The trailing blank is part of the prefix, so with long names "Set 3" has an id and "Set3" has
// none.
constexpr std::string_view kEntityPrefixes[] = {
    "Node ",    "Nodal Point ", "Element ", "Beam ",     "Line ", "Shell ", "Solid ", "Brick ",
    "Surface ", "Volume ",      "Part ",    "Assembly ", "Set ",  "Model ", "System "};

}  // namespace

// Text after the number is ignored. The number base depends on the form: with long names "Node
// 010" is octal and gives 8, without them "N010" is decimal and gives 10.
std::optional<std::uint32_t> ParseRequestEntityId(std::string_view name, bool long_names) {
  if (long_names) {
    for (const std::string_view prefix : kEntityPrefixes) {
      // A digit must follow the prefix, because strtoul would also accept blanks and a sign there,
      // and gives 0 for text without a number.
      if (name.size() > prefix.size() && StartsWithIgnoringCase(name, prefix) &&
          IsDigit(name[prefix.size()])) {
        // The copy supplies the terminating zero that strtoul needs and a string_view does not
        // promise.
        return ParseUnsigned(std::string(name.substr(prefix.size())).c_str());
      }
    }
  } else if (name.size() >= 2 &&
             (name[0] == 'n' || name[0] == 'N' || name[0] == 'e' || name[0] == 'E') &&
             IsDigit(name[1])) {
    return static_cast<std::uint32_t>(
        std::strtoul(std::string(name.substr(1)).c_str(), nullptr, 10));
  }
  if (!name.empty() && IsDigit(name[0])) {
    return static_cast<std::uint32_t>(std::strtoul(std::string(name).c_str(), nullptr, 10));
  }
  return std::nullopt;
}

// ---- Names -----------------------------------------------------------------------------------

std::string VectorFileControl::GetRequestKey(std::string_view name) const {
  // Without a transform the name is its own key. Stored and wanted names must both pass through
  // here to be comparable.
  return requestKeyTransform ? requestKeyTransform(name) : std::string(name);
}

// Folds names and ids into one number as h = 3 * h + value, modulo 2^32. From h = 0 the text "AB"
// gives 3 * 65 + 66 = 261. The order of data types, requests and components matters, so changing
// the order of these loops changes the signature of the same structure.
std::uint32_t VectorFileControl::GetStructureSignature() const {
  std::uint32_t h = 0;
  const auto add_text = [&h](std::string_view text) {
    // The cast to signed char gives bytes above 127 the same value on platforms where plain char
    // is unsigned.
    for (const char c : text) h = 3 * h + static_cast<std::uint32_t>(static_cast<signed char>(c));
  };
  for (std::uint32_t d = 0; d < dataTypeNames.size(); ++d) {
    add_text(dataTypeNames[d].view());
    // Requests of a plugin reader are not visited; their place is held by one multiplication.
    if (readerKind == ReaderKind::kPlugin) {
      h = 3 * h;
    } else {
      const std::uint32_t n = GetNumRequests(d);
      const bool by_id = HasEntityRequests(d);
      for (std::uint32_t i = 0; i < n; ++i) {
        if (by_id) {
          h = 3 * h + GetRequestId(d, i);
        } else if (const char* name = GetRequestName(d, i)) {
          add_text(name);
        }
      }
    }
    if (d < componentNames.size()) {
      for (const ShortString& name : componentNames[d]) add_text(name.view());
    }
  }
  return h;
}

// Names are compared with case, and the first equal one wins. The reader's aliases are asked only
// after that.
std::uint32_t VectorFileControl::FindSubcase(const char* name) const {
  if (name == nullptr) return kNoIndex;
  for (std::uint32_t i = 0; i < subcaseNames.size(); ++i) {
    if (subcaseNames[i].view() == name) return i;
  }
  return readerData_ ? readerData_->FindSubcaseByAlias(name) : kNoIndex;
}

// Gives the first index that fits in the strictest pass that finds anything, or -1. A name that
// differs only in case still counts as exact; a hit by prefix, wildcard or alias leaves *exact
// false. A null name finds nothing.
std::int32_t VectorFileControl::FindDataTypeIndex(const char* name, bool* exact) const {
  if (exact != nullptr) *exact = false;
  const auto count = static_cast<std::int32_t>(dataTypeNames.size());
  if (name != nullptr) {
    const std::string_view wanted(name);
    for (std::int32_t i = 0; i < count; ++i) {
      if (dataTypeNames[i].view() == wanted) {
        if (exact != nullptr) *exact = true;
        return i;
      }
    }
    // A separate pass, so that an equal name later in the list wins over an earlier one that
    // differs in case.
    for (std::int32_t i = 0; i < count; ++i) {
      if (EqualsIgnoringCase(dataTypeNames[i].view(), wanted)) {
        if (exact != nullptr) *exact = true;
        return i;
      }
    }
    if (wanted.find("...") != std::string_view::npos) {
      const std::string_view prefix = PrefixBeforeDots(wanted);
      for (std::int32_t i = 0; i < count; ++i) {
        if (dataTypeNames[i].view().starts_with(prefix)) return i;
      }
    }
    for (std::int32_t i = 0; i < count; ++i) {
      if (SimpleWildcardMatch(wanted, dataTypeNames[i].view())) return i;
    }
    // Aliases are matched by position, so they are used only when there is one for each data type.
    if (dataTypeCount > 0 && dataTypeAliases.size() == static_cast<std::size_t>(dataTypeCount)) {
      for (std::int32_t i = 0; i < dataTypeCount; ++i) {
        if (dataTypeAliases[i].view() == wanted) return i;
      }
    }
  }
  if (readerData_ && name != nullptr) {
    const std::uint32_t found = readerData_->FindDataTypeByAlias(name);
    // The reader reports a miss as kNoIndex, while callers of this method test for a negative
    // index.
    return found == kNoIndex ? -1 : static_cast<std::int32_t>(found);
  }
  return -1;
}

// When the direct look-up fails, the name is cut at its first '(' and used as a prefix: "Stress
// (top)" looks for data types that start with "Stress". A given request, and with it a given
// component, must exist in the candidate, which picks between data types of the same stem. The
// component is not checked without a request.
std::uint32_t VectorFileControl::FindDataType(const char* name, const char* request,
                                              const char* component, bool* exact) {
  const std::int32_t direct = FindDataTypeIndex(name, exact);
  if (direct >= 0) return static_cast<std::uint32_t>(direct);
  if (name == nullptr) return kNoIndex;
  std::string_view stem(name);
  if (const std::size_t paren = stem.find('('); paren != std::string_view::npos) {
    stem = stem.substr(0, paren);
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  }
  for (std::uint32_t i = 0; i < dataTypeNames.size(); ++i) {
    if (!dataTypeNames[i].view().starts_with(stem)) continue;
    if (request != nullptr) {
      // Null is passed for exact because that flag describes the data type. A hit here can still
      // move requestCursor_.
      if (FindRequest(i, request, nullptr) == kNoIndex) continue;
      if (component != nullptr && FindComponent(i, component, nullptr) == kNoIndex) continue;
    }
    if (exact != nullptr) *exact = false;
    return i;
  }
  // Only the name "time" gets a second try, under the label of the abscissa. The recursion ends
  // after one step, because it is entered only when that label is itself not "time".
  if (EqualsIgnoringCase(abscissaLabel.view(), "time") || !EqualsIgnoringCase(name, "time"))
    return kNoIndex;
  const std::string label(abscissaLabel.view());
  return FindDataType(label.c_str(), request, component, exact);
}

// Maps each key to its first request and chains later requests with the same key in ascending
// order. For the keys A, B, A, A, first holds A → 0 and B → 1, and next leads 0 → 2 → 3. The index
// is rebuilt when the number of names differs from built_for; the count is the only sign of change
// it looks at.
const VectorFileControl::NameIndex& VectorFileControl::RequestIndex(std::uint32_t dt) {
  if (requestIndex_.size() <= dt) requestIndex_.resize(dt + 1);
  NameIndex& index = requestIndex_[dt];
  const NameList* names = GetRequestNames(dt);
  const std::size_t n = names != nullptr ? names->size() : 0;
  if (index.built_for != n) {
    index.first.clear();
    index.first.reserve(n);
    index.next.assign(n, kNoIndex);
    std::vector<std::uint32_t> last(n, kNoIndex);  // the last request so far of each first one
    for (std::uint32_t i = 0; i < n; ++i) {
      const auto [entry, is_new] = index.first.try_emplace(GetRequestKey((*names)[i].view()), i);
      if (is_new) {
        last[i] = i;
      } else {
        // Appends at the tail of the chain. Using last avoids walking the whole chain again for
        // each duplicate.
        index.next[last[entry->second]] = i;
        last[entry->second] = i;
      }
    }
    index.built_for = n;
  }
  return index;
}

std::uint32_t VectorFileControl::FindRequestById(std::uint32_t dt, std::uint32_t id) {
  if (queries_ && queries_->AnswersRequests(dt)) return queries_->FindRequestById(dt, id);
  const std::uint32_t n = GetNumRequests(dt);
  if (n == 0) return kNoIndex;
  // Ids are derived per request; one pass builds the map of first occurrences.
  if (requestIdIndex_.size() <= dt) {
    // The start value -1 converts to the largest size_t, which no request count equals, so a new
    // entry is built on its first use.
    requestIdIndex_.resize(dt + 1);
    requestIdIndexFor_.resize(dt + 1, static_cast<std::size_t>(-1));
  }
  if (requestIdIndexFor_[dt] != n) {
    auto& index = requestIdIndex_[dt];
    index.clear();
    // try_emplace leaves an existing entry alone, so of several requests with one id the lowest
    // index is kept.
    for (std::uint32_t i = 0; i < n; ++i) index.try_emplace(GetRequestId(dt, i), i);
    requestIdIndexFor_[dt] = n;
  }
  const auto found = requestIdIndex_[dt].find(id);
  return found != requestIdIndex_[dt].end() ? found->second : kNoIndex;
}

// queries_ answers for its data types, except for names with '*', which are matched against the
// name list here. Only a hit on an equal key sets *exact and moves the cursor; later passes return
// the first fit and leave both alone.
std::uint32_t VectorFileControl::FindRequest(std::uint32_t dt, const char* name, bool* exact) {
  if (exact != nullptr) *exact = false;
  if (queries_ && queries_->AnswersRequests(dt) &&
      (name == nullptr || std::strchr(name, '*') == nullptr)) {
    return queries_->FindRequest(dt, name, exact);
  }
  const NameList* list = GetRequestNames(dt);
  if (list == nullptr) return kNoIndex;
  if (name != nullptr) {
    const std::string key = GetRequestKey(name);
    // Exact: the first hit at or after the cursor, else the first before it.
    const NameIndex& index = RequestIndex(dt);
    if (const auto hit = index.first.find(key); hit != index.first.end()) {
      // With equal keys at 2, 5 and 9, a cursor of 5 gives 5 and a cursor of 10 goes back to 2.
      // The cursor then rests on the hit, so asking again for the same name gives the same
      // request, and another data type prefers the same position.
      std::uint32_t i = hit->second;
      while (i < requestCursor_ && index.next[i] != kNoIndex) i = index.next[i];
      if (i < requestCursor_) i = hit->second;
      if (exact != nullptr) *exact = true;
      // The abscissa is left out so that looking it up does not disturb the position reached in
      // other data types.
      if (dt != abscissaDataType) requestCursor_ = i;
      return i;
    }
    const std::string_view wanted(name);
    const auto n = static_cast<std::uint32_t>(list->size());
    if (const std::size_t dots = wanted.find("..."); dots != std::string_view::npos) {
      // The name's prefix length, over the keys: a demangled key may have lost the dots.
      const std::string_view prefix = std::string_view(key).substr(0, dots);
      for (std::uint32_t i = 0; i < n; ++i) {
        if (std::string_view(GetRequestKey((*list)[i].view())).substr(0, dots) == prefix) return i;
      }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      if (SimpleWildcardMatch(key, GetRequestKey((*list)[i].view()))) return i;
    }
    // A second pass over the untransformed texts, for patterns that fit the name as stored but not
    // its key.
    for (std::uint32_t i = 0; i < n; ++i) {
      if (SimpleWildcardMatch(wanted, (*list)[i].view())) return i;
    }
    // The opposite case of the dots above: here the stored name has them. "Node 1" finds "Node
    // 1...x", but "Node" does not, as the whole part before the dots must be equal.
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::string candidate = GetRequestKey((*list)[i].view());
      const std::size_t dots = candidate.find("...");
      if (dots != std::string::npos && std::string_view(candidate).substr(0, dots) == wanted) {
        return i;
      }
    }
    if (dt < requestAliases.size() && requestAliases[dt].size() == GetNumRequests(dt)) {
      for (std::uint32_t i = 0; i < requestAliases[dt].size(); ++i) {
        if (requestAliases[dt][i].view() == wanted) return i;
      }
    }
  }
  return readerData_ && name != nullptr ? readerData_->FindRequestByAlias(dt, name) : kNoIndex;
}

// Equal names are answered from a map that keeps the first index of each name. The later passes
// are scans in list order, so the first fit wins.
std::uint32_t VectorFileControl::FindComponent(std::uint32_t dt, const char* name, bool* exact) {
  if (dt >= componentCounts.size() || dt >= componentNames.size()) return kNoIndex;
  if (exact != nullptr) *exact = false;
  if (name != nullptr) {
    const std::string_view wanted(name);
    const NameList& names = componentNames[dt];
    if (componentIndex_.size() < GetNumDataTypes()) componentIndex_.resize(GetNumDataTypes());
    if (dt < componentIndex_.size()) {
      auto& map = componentIndex_[dt];
      if (map.empty()) {
        for (std::uint32_t i = 0; i < names.size(); ++i)
          map.try_emplace(std::string(names[i].view()), i);
      }
      if (const auto hit = map.find(std::string(wanted)); hit != map.end()) return hit->second;
    }
    const auto n = static_cast<std::uint32_t>(names.size());
    if (wanted.find("...") != std::string_view::npos) {
      const std::string_view prefix = PrefixBeforeDots(wanted);
      for (std::uint32_t i = 0; i < n; ++i) {
        if (names[i].view().starts_with(prefix)) return i;
      }
    }
    // Lets a name be given without its "MAG | " prefix, which is six characters long: "U" finds
    // "MAG | U".
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::string_view candidate = names[i].view();
      if (candidate.starts_with("MAG | ") && candidate.substr(6) == wanted) {
        if (exact != nullptr) *exact = true;
        return i;
      }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      if (SimpleWildcardMatch(wanted, names[i].view())) return i;
    }
    if (dt < componentAliases.size() && componentAliases[dt].size() == componentCounts[dt]) {
      for (std::uint32_t i = 0; i < componentAliases[dt].size(); ++i) {
        if (componentAliases[dt][i].view() == wanted) return i;
      }
    }
  }
  return readerData_ && name != nullptr ? readerData_->FindComponentByAlias(dt, name) : kNoIndex;
}

// With a null name the outputs stay untouched. Otherwise all three are written, and after a miss
// those not found or not reached hold kNoIndex.
bool VectorFileControl::FindChannel(const char* data_type, const char* request,
                                    const char* component, std::uint32_t* dt, std::uint32_t* req,
                                    std::uint32_t* comp) {
  if (data_type == nullptr || request == nullptr || component == nullptr) return false;
  *dt = FindDataType(data_type, request, component, nullptr);
  if (*dt == kNoIndex) {
    *req = *comp = kNoIndex;
    return false;
  }
  // These two data types have no request or component to look up, so any names given for them lead
  // to index 0.
  if (*dt == abscissaDataType || *dt == indexDataType) {
    *req = *comp = 0;
    return true;
  }
  *req = FindRequest(*dt, request, nullptr);
  if (*req == kNoIndex) {
    *comp = kNoIndex;
    return false;
  }
  *comp = FindComponent(*dt, component, nullptr);
  return *comp != kNoIndex;
}

// True only if every name is the prefix followed by a digit, so "Node 1" does not pass for the
// prefix "N". A present but empty list passes for any prefix.
bool VectorFileControl::HasRequestPrefix(std::uint32_t dt, std::string_view prefix) const {
  if (dt >= requestNames.size()) return false;
  for (const ShortString& name : requestNames[dt]) {
    const std::string_view text = name.view();
    if (text.size() <= prefix.size() || !StartsWithIgnoringCase(text, prefix) ||
        !IsDigit(text[prefix.size()])) {
      return false;
    }
  }
  return true;
}

// One differing name decides for the whole data type. "N1", "N2" are short entity names; "N1",
// "E2" share no prefix, so they count as long names without entities. The result is cached until
// the number of names changes.
const VectorFileControl::RequestForms& VectorFileControl::Forms(std::uint32_t dt) const {
  if (forms_.size() <= dt) forms_.resize(dt + 1);
  RequestForms& forms = forms_[dt];
  const std::size_t n = dt < requestNames.size() ? requestNames[dt].size() : 0;
  if (forms.built_for != n) {
    const bool long_form = HasRequestPrefix(dt, "node ") || HasRequestPrefix(dt, "nodal point ") ||
                           HasRequestPrefix(dt, "element ");
    forms.long_names = long_form || (!HasRequestPrefix(dt, "N") && !HasRequestPrefix(dt, "E"));
    forms.entity_requests =
        forms.long_names ? long_form : HasRequestPrefix(dt, "N") || HasRequestPrefix(dt, "E");
    forms.built_for = n;
  }
  return forms;
}

bool VectorFileControl::HasLongRequestNames(std::uint32_t dt) const {
  // An answer from queries_ takes precedence; an empty optional means the form is derived from the
  // names.
  if (queries_) {
    if (const auto answer = queries_->HasLongRequestNames(dt)) return *answer;
  }
  return Forms(dt).long_names;
}

bool VectorFileControl::HasEntityRequests(std::uint32_t dt) const {
  if (queries_) {
    if (const auto answer = queries_->HasEntityRequests(dt)) return *answer;
  }
  return Forms(dt).entity_requests;
}

// Tries the name itself, then the reader's entity names, then stored aliases and the reader's
// aliases. If none yields an id, the result is the one-based position, so request 0 becomes 1.
// That fallback cannot be told apart from a real id by its value.
std::uint32_t VectorFileControl::GetRequestIdFromName(std::uint32_t dt, std::uint32_t req) const {
  if (dt >= requestNames.size() || req >= requestNames[dt].size() ||
      requestNames[dt][req].empty()) {
    return req + 1;
  }
  const std::string_view name = requestNames[dt][req].view();
  const bool long_names = HasLongRequestNames(dt);
  if (const auto id = ParseRequestEntityId(name, long_names)) return *id;
  if (readerData_) {
    const std::string entity = GetDataTypeEntityName(dt);
    const std::string text(name);
    const auto ask = [&](const char* type) {
      return readerData_->FindEntityIdByName(type, text.c_str());
    };
    if (EqualsIgnoringCase(entity, "nodes")) {
      if (const std::uint32_t id = ask("node"); id != kNoIndex) return id;
    } else if (EqualsIgnoringCase(entity, "elements")) {
      // The order matters when a name exists for several element types: the first type that knows
      // it supplies the id.
      for (const char* type : {"shell", "solid", "line"}) {
        if (const std::uint32_t id = ask(type); id != kNoIndex) return id;
      }
    }
  }
  if (dt < requestAliases.size() && req < requestAliases[dt].size() &&
      !requestAliases[dt][req].empty()) {
    if (const auto id = ParseRequestEntityId(requestAliases[dt][req].view(), long_names))
      return *id;
  }
  if (readerData_) {
    if (const NameList* aliases = readerData_->GetRequestAliases(dt, req)) {
      for (const ShortString& alias : *aliases) {
        if (const auto id = ParseRequestEntityId(alias.view(), long_names)) return *id;
      }
    }
  }
  return req + 1;
}

}  // namespace quarion::results
