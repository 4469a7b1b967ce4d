// One channel of a result file as plain doubles, by indexes or by names.

#include <cctype>

#include "results/core/guards.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion::results {
namespace {

// The position is the code minus one: code 1 is Displacement and code 5 is User Defined.
// Reordering the list changes what each code reads.
constexpr const char* kQuantities[] = {"Displacement", "Velocity", "Acceleration", "Force",
                                       "User Defined"};

// Returns null for a code outside 1 to 5. The 64-bit parameter lets callers negate the lowest
// 32-bit integer without overflow.
const char* QuantityName(std::int64_t code) {
  return code >= 1 && code <= 5 ? kQuantities[code - 1] : nullptr;
}

VectorFileControl* OpenWhole(const std::string& file, std::uint32_t subcase) {
  // "curve.csv" is taken in the working directory; "C:data.csv" and "./curve.csv" as given.
  std::string path = file;
  // The cast matters because isalpha is undefined for a negative char, which a non-ASCII first
  // byte can be. The size test comes first, so both characters exist when they are looked at.
  if (file.size() >= 2 && std::isalpha(static_cast<unsigned char>(file[0])) && file[1] != ':') {
    path = RelativeToAbsolutePath(get_current_dir(), file);
  }
  return OpenVectorFileControl(subcase, path, 1, -1, 1);
}

std::vector<double> CopyValues(const DataVector& vector) {
  std::vector<double> values;
  vector.CopyValuesTo(values);
  return values;
}

// The match is exact and case-sensitive, and the lowest index wins among equal names. Returns -1
// when nothing matches.
std::int32_t FirstDataTypeNamed(const VectorFileControl& control, std::string_view name) {
  for (std::uint32_t d = 0; d < control.GetNumDataTypes(); ++d) {
    const char* candidate = control.GetDataTypeName(d);
    if (candidate != nullptr && name == candidate) return static_cast<std::int32_t>(d);
  }
  return -1;
}

}  // namespace

// Accepts three ways of addressing a channel. A negative dt is a quantity code, so -2 means the
// first data type named "Velocity", with req and comp as indexes inside it. A negative req is a
// request id, and dt is then a positive quantity code. With neither negative, all three are plain
// indexes. Failures of every sort come back as nullopt.
std::optional<std::vector<double>> ReadCurveValues(const std::string& file, std::uint32_t subcase,
                                                   std::int32_t dt, std::int32_t req,
                                                   std::int32_t comp) {
  ProgressSuspender quiet;
  VectorFileControl* control = OpenWhole(file, subcase);
  if (control == nullptr) return std::nullopt;
  if (dt < 0) {
    const char* quantity = QuantityName(-static_cast<std::int64_t>(dt));
    if (control->readerKind != ReaderKind::kTemplate || quantity == nullptr) return std::nullopt;
    const std::int32_t d = FirstDataTypeNamed(*control, quantity);
    // The sign tests come before the casts, so the name lookups below get only indexes inside the
    // data type's own counts.
    if (d < 0 || req < 0 || comp < 0 ||
        static_cast<std::uint32_t>(req) >= control->GetNumRequests(d) ||
        static_cast<std::uint32_t>(comp) >= control->GetNumComponents(d)) {
      return std::nullopt;
    }
    const char* request = control->GetRequestName(d, req);
    const char* component = control->GetComponentName(d, comp);
    if (request == nullptr || component == nullptr) return std::nullopt;
    return ReadCurveValuesByName(file, 0, quantity, request, component);
  }
  if (req < 0) {
    const char* quantity = QuantityName(dt);
    if (quantity == nullptr) return std::nullopt;
    // The external reader's name decides how a request id is resolved: through template short
    // names in this branch, or through a "REQ/" name below.
    if (control->externalReader.find("wqadams.exe") == std::string::npos) {
      // A template file names its requests by id through their short names.
      const auto& by_id = GetResultReaders().template_request_by_id;
      if (control->readerKind != ReaderKind::kTemplate || !by_id) return std::nullopt;
      const auto names = by_id(*control, -static_cast<std::int64_t>(req), comp);
      if (!names) return std::nullopt;
      return ReadCurveValuesByName(file, 0, quantity, names->first, names->second);
    }
    const std::int32_t d = control->FindDataTypeIndex(quantity, nullptr);
    if (d < 0) return std::nullopt;
    // The id is the negated request, so req = -12 looks up "REQ/12".
    const std::string request = "REQ/" + std::to_string(-static_cast<std::int64_t>(req));
    const std::uint32_t r = control->FindRequest(d, request.c_str(), nullptr);
    if (r == kNoIndex) return std::nullopt;
    // Found indexes now replace the code and the id, so the inner call takes the plain index path,
    // which also checks comp.
    return ReadCurveValues(file, 0, d, static_cast<std::int32_t>(r), comp);
  }
  auto d = static_cast<std::uint32_t>(dt);
  auto r = static_cast<std::uint32_t>(req);
  auto c = static_cast<std::uint32_t>(comp);
  if (comp < 0 || !control->IsValidChannel(d, r, c)) return std::nullopt;
  // These two data types are read at request 0, component 0, whatever valid request and component
  // the caller gave.
  if (d == control->abscissaDataType || d == control->indexDataType) r = c = 0;
  control->ClearMarks();
  const DataVector* vector = control->GetDataVector(d, r, c);
  // Values already in the store are returned without another read; a missing or an empty vector
  // triggers one.
  if (vector == nullptr || vector->Size() == 0) {
    control->MarkRange(d, r, c);
    if (control->ReadResultData() != 0) return std::nullopt;
    // Fetched again because the read may have created the vector. Null is a failure here, while a
    // vector that is still empty gives an empty list.
    vector = control->GetDataVector(d, r, c);
    if (vector == nullptr) return std::nullopt;
  }
  return CopyValues(*vector);
}

std::optional<std::vector<double>> ReadCurveValuesDefault(const std::string& file, std::int32_t dt,
                                                          std::int32_t req, std::int32_t comp) {
  return ReadCurveValues(file, 0, dt, req, comp);
}

// Resolves names to indexes, then marks and reads the channel on every call, even if its values
// are already in the store.
std::optional<std::vector<double>> ReadCurveValuesByName(const std::string& file,
                                                         std::uint32_t subcase,
                                                         const std::string& data_type,
                                                         const std::string& request,
                                                         const std::string& component) {
  ProgressSuspender quiet;
  VectorFileControl* control = OpenWhole(file, subcase);
  if (control == nullptr) return std::nullopt;
  std::int32_t d = FirstDataTypeNamed(*control, data_type);
  std::uint32_t r = 0;
  std::uint32_t c = 0;
  // The two labels win over an ordinary data type of the same name. They use request 0 and
  // component 0, so the request and component names are ignored.
  if (data_type == control->abscissaLabel.view()) {
    d = static_cast<std::int32_t>(control->abscissaDataType);
  } else if (data_type == control->indexLabel.view()) {
    d = static_cast<std::int32_t>(control->indexDataType);
  } else {
    if (d < 0) return std::nullopt;
    r = c = kNoIndex;
    // The loop ends once r is set, so the first of several equal names is taken.
    for (std::uint32_t i = 0; i < control->GetNumRequests(d) && r == kNoIndex; ++i) {
      const char* name = control->GetRequestName(d, i);
      if (name != nullptr && request == name) r = i;
    }
    for (std::uint32_t i = 0; i < control->GetNumComponents(d) && c == kNoIndex; ++i) {
      const char* name = control->GetComponentName(d, i);
      if (name != nullptr && component == name) c = i;
    }
    if (r == kNoIndex || c == kNoIndex) return std::nullopt;
  }
  // Also stops an abscissa or index data type whose unsigned index turned negative in the cast.
  if (d < 0) return std::nullopt;
  control->ClearMarks();
  control->MarkRange(d, r, c);
  if (control->ReadResultData() != 0) return std::nullopt;
  const DataVector* vector = control->GetDataVector(d, r, c);
  if (vector == nullptr) return std::nullopt;
  return CopyValues(*vector);
}

}  // namespace quarion::results
