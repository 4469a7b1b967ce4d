// Channels found by what they describe: a kind of entity, an entity id and a component.

#include <algorithm>
#include <initializer_list>
#include <span>

#include "results/core/vector_file_control.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

using Words = std::span<const std::string_view>;

bool ContainsAny(std::string_view text, Words words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view word) { return text.find(word) != text.npos; });
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> words) {
  return ContainsAny(text, Words(words.begin(), words.size()));
}

bool BothContain(std::string_view a, std::string_view b, Words words) {
  return ContainsAny(a, words) && ContainsAny(b, words);
}

bool BothContain(std::string_view a, std::string_view b,
                 std::initializer_list<std::string_view> words) {
  return BothContain(a, b, Words(words.begin(), words.size()));
}

constexpr std::string_view kOneDimensional[] = {
    "Beam",     "beam",     "BEAM",     "Bar",    "bar",    "BAR",   "Link",
    "link",     "LINK",     "Spring",   "spring", "SPRING", "Joint", "JOINT",
    "Elements", "elements", "ELEMENTS", "1d",     "1D"};
constexpr std::string_view kTwoDimensional[] = {"Shell",    "shell",    "SHELL",    "SH3N", "QUAD",
                                                "Elements", "elements", "ELEMENTS", "2d",   "2D"};
constexpr std::string_view kThreeDimensional[] = {"Brick",    "brick", "BRICK",    "Solid",
                                                  "solid",    "SOLID", "Elements", "elements",
                                                  "ELEMENTS", "3d",    "3D"};

/// Whether the entity code asked for and the data type's code speak of one kind of entity.
bool EntityCodesAgree(std::string_view wanted, const char* actual) {
  if (actual == nullptr || *actual == '\0') return true;
  const std::string_view code(actual);
  if (EqualsIgnoringCase(code, "Unknown") || EqualsIgnoringCase(code, wanted)) return true;
  return BothContain(wanted, code, {"Nod", "nod", "NOD"}) ||
         BothContain(wanted, code,
                     {"Mass", "mass", "MASS", "Elements", "elements", "ELEMENTS", "0d", "0D"}) ||
         BothContain(wanted, code, kOneDimensional) || BothContain(wanted, code, kTwoDimensional) ||
         BothContain(wanted, code, kThreeDimensional) ||
         (ContainsAny(wanted, {"Part", "part", "PART"}) &&
          ContainsAny(code, {"Shell", "shell", "SHELL", "Solid", "solid", "SOLID"}));
}

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

std::string_view WithoutPartPrefix(std::string_view name) {
  // Both spellings of the imaginary part are about.
  for (const std::string_view prefix : {"PHA | ", "IMA | ", "IMG | ", "MAG | ", "REL | "}) {
    if (StartsWithIgnoringCase(name, prefix)) return name.substr(prefix.size());
  }
  return name;
}

}  // namespace

const char* VectorFileControl::GetDataTypeEntityCode(std::uint32_t dt) const {
  if (queries_) {
    if (const char* code = queries_->DataTypeEntityCode(dt)) return code;
  }
  if (!HasEntityRequests(dt) || dt >= dataTypeNames.size()) return "Unknown";
  const std::string_view name = dataTypeNames[dt].view();
  if (ContainsAny(name, {"nodal", "Nodal", "node", "Node"})) return "Nodes";
  if (ContainsAny(name, {"point", "Point", "mass", "Mass"})) return "0D";
  if (ContainsAny(name, {"line", "Line"})) return "1D";
  if (ContainsAny(name, {"shell", "Shell"})) return "2D";
  if (ContainsAny(name, {"brick", "Brick", "solid", "Solid"})) return "3D";
  const char* entity = GetDataTypeEntityName(dt);
  if (entity == nullptr) return "Unknown";
  if (EqualsIgnoringCase(entity, "nodes")) return "Node";
  if (EqualsIgnoringCase(entity, "elements")) return "2D";
  return "Unknown";
}

const char* VectorFileControl::GetRequestEntityFamily(std::uint32_t dt) const {
  if (HasLongRequestNames(dt)) {
    if (HasRequestPrefix(dt, "node ") || HasRequestPrefix(dt, "nodal point ")) return "Nodes";
    return HasRequestPrefix(dt, "element ") ? "Elements" : "Unknown";
  }
  if (HasRequestPrefix(dt, "N")) return "Nodes";
  return HasRequestPrefix(dt, "E") ? "Elements" : "Unknown";
}

std::string VectorFileControl::GetBaseComponentQualifier(std::uint32_t dt, std::uint32_t comp) {
  if (dt >= GetNumDataTypes() || comp >= GetNumBaseComponents(dt)) return {};
  const std::string_view name = GetBaseComponentName(dt, comp);
  const std::size_t open = name.rfind('(');
  if (open == std::string_view::npos) return {};
  const std::string_view rest = name.substr(open + 1);
  return std::string(rest.substr(0, rest.find(')')));
}

bool VectorFileControl::FindChannelByEntityNames(const char* data_type, const char* component,
                                                 const char* entity_code, const char* entity_name,
                                                 const char* qualifier, std::uint32_t id,
                                                 bool use_base_names, std::uint32_t* dt,
                                                 std::uint32_t* req, std::uint32_t* comp) {
  if (!Given(component)) return false;
  const std::string_view wanted(component);
  for (std::uint32_t d = 0; d < GetNumDataTypes(); ++d) {
    *dt = d;
    if (Given(data_type)) {
      const char* name = GetDataTypeName(d);
      if (Given(name) && !StartsWithIgnoringCase(name, data_type)) continue;
    }
    if (Given(entity_code) && !EntityCodesAgree(entity_code, GetDataTypeEntityCode(d))) continue;
    if (Given(entity_name)) {
      const char* name = GetDataTypeEntityName(d);
      if (Given(name) && !EqualsIgnoringCase(name, "Unknown") &&
          !EqualsIgnoringCase(name, entity_name)) {
        continue;
      }
    }
    const std::uint32_t request = FindRequestById(d, id);
    if (request == kNoIndex) continue;
    const NameList* list = use_base_names ? GetBaseComponentNames(d) : GetComponentNames(d);
    if (list == nullptr) continue;
    for (std::uint32_t c = 0; c < list->size(); ++c) {
      const std::string_view name =
          use_base_names ? (*list)[c].view() : WithoutPartPrefix((*list)[c].view());
      const bool candidate =
          StartsWithIgnoringCase(name, wanted) ||
          (EqualsIgnoringCase(wanted, "scalar") && StartsWithIgnoringCase(name, "value"));
      if (!candidate) continue;
      const std::string own =
          use_base_names ? GetBaseComponentQualifier(d, c) : GetComponentQualifier(d, c);
      if (EqualsIgnoringCase(name, wanted) || !Given(qualifier) || own.empty() ||
          EqualsIgnoringCase(own, qualifier)) {
        *req = request;
        *comp = c;
        return true;
      }
    }
  }
  return false;
}

bool VectorFileControl::FindChannelByEntity(const char* data_type, const char* component,
                                            const char* entity_code, const char* entity_name,
                                            const char* qualifier, std::uint32_t id,
                                            bool use_base_names, std::uint32_t* dt,
                                            std::uint32_t* req, std::uint32_t* comp) {
  return FindChannelByEntityNames(data_type, component, entity_code, entity_name, qualifier, id,
                                  use_base_names, dt, req, comp) ||
         FindChannelByEntityNames(data_type, component, nullptr, entity_name, qualifier, id,
                                  use_base_names, dt, req, comp) ||
         FindChannelByEntityNames(nullptr, component, entity_code, entity_name, qualifier, id,
                                  use_base_names, dt, req, comp);
}

NameList* VectorFileControl::GetRequestNameCache(std::uint32_t dt) {
  for (CachedNames& cached : requestNameCaches_) {
    if (cached.data_type == dt) return &cached.names;
  }
  // The list asked for longer ago makes room.
  std::swap(requestNameCaches_[0], requestNameCaches_[1]);
  requestNameCaches_[0] = {dt, {}};
  return &requestNameCaches_[0].names;
}

}  // namespace quarion::results
