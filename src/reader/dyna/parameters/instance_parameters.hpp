#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "reader/instance/keyword_table.hpp"

namespace quarion {

struct DynaModel;
struct Parameter;

/// A field that names a parameter which the deck does not declare, as the roll of the parameter's
/// message names it: `key` orders the fields as the deck does (include, line, column, row), `field`
/// names it ("field X of *NODE 1"; empty where the read does not know it), `copy` is the copy of
/// its file (`MessagePlace::copy`).
struct DynaUndeclaredPlace {
  std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, int> key;
  std::string file;
  std::string field;
  std::string copy;
};
/// The fields of the mesh cards that name one such parameter, which the read met before the
/// keywords' fields: the first few in deck order, and the count of all. `is_told_elsewhere` where
/// the parameter's message is not one of theirs.
struct DynaUndeclaredFields {
  std::vector<DynaUndeclaredPlace> places;
  std::size_t count = 0;
  bool is_told_elsewhere = false;
};
using DynaUndeclaredMeshFields = std::unordered_map<Parameter*, DynaUndeclaredFields>;

/// The entity types of which some instance, or a sub-object of one, names a parameter.
using DynaParameterTypes = std::bitset<KeywordTable::kTypeCount>;

/// After the last keyword: gives every id and field of a keyword instance that names a parameter
/// its value, and lists the field among the parameter's uses. An undeclared name gets a
/// placeholder, and its field stays as it is. `deck_name` names the deck itself in messages, which
/// name the line of the keyword; the parameters are left with that place source. Only the types in
/// `types` are visited: the instances of the others name no parameter. The message of an
/// undeclared name names every field that names it, of `mesh_fields` and of keywords, in one roll.
void ResolveDynaDeferredParameters(DynaModel& model, std::string_view deck_name,
                                   const DynaParameterTypes& types,
                                   DynaUndeclaredMeshFields mesh_fields = {});

/// Whether the instance or one of its sub-objects names a parameter, by its id or by a field.
bool NamesDynaParameter(const NOXPreObject& instance);

}  // namespace quarion
