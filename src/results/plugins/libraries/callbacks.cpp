/*
 * Carries out the calls by which a reader library describes a result file and delivers its values
 * to a VectorFileControl, owner_. Names come first, because channel calls check their indexes
 * against the counts kept per data type. CreateMarkedVectors then makes vectors for the marked
 * channels, and the append and set calls fill vectors that already exist. A control for a further
 * subcase stays with the object that made it until RegisterOpenFile hands it on. A result of -1
 * reports a refused or failed call; AddDataType, AddRequest and AddComponent answer 1 for a name
 * already listed.
 */
#include "results/plugins/libraries/callbacks.hpp"

#include <algorithm>
#include <type_traits>

#include "results/core/abscissa_map_writer.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/libraries/library_reader.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// Null when the control has no reader data or data of another type, so the result has to be tested
// before use.
DllReaderPrivateDatatype* LibraryData(VectorFileControl* control) {
  return dynamic_cast<DllReaderPrivateDatatype*>(control->GetReaderData());
}

// A negative index would turn into a huge one (-1 gives 4294967295), which is why the sign is
// tested before an index is converted.
std::uint32_t Unsigned(std::int32_t value) { return static_cast<std::uint32_t>(value); }

/// The existing vector that `n` values of the caller's go to; null for a bad index or no values.
DataVector* TargetOf(VectorFileControl* control, std::int32_t dt, std::int32_t req,
                     std::int32_t comp, const void* values, std::size_t n) {
  if (dt < 0 || req < 0 || comp < 0 || n == 0 || values == nullptr) return nullptr;
  // Looks up only. A channel whose vector has not been made yet gives null, which AppendValues and
  // SetValues report as -1.
  return control->GetDataVector(Unsigned(dt), Unsigned(req), Unsigned(comp));
}

/// Appends to a float or double vector, converting; a vector of another kind takes nothing.
template <typename T>
std::int32_t AppendValues(VectorFileControl* control, std::int32_t dt, std::int32_t req,
                          std::int32_t comp, const T* values, std::size_t n) {
  DataVector* vector = TargetOf(control, dt, req, comp, values, n);
  if (vector == nullptr) return -1;
  if (std::vector<double>* doubles = vector->doubles()) {
    for (std::size_t i = 0; i < n; ++i) doubles->push_back(static_cast<double>(values[i]));
  } else if (std::vector<float>* floats = vector->floats()) {
    for (std::size_t i = 0; i < n; ++i) floats->push_back(static_cast<float>(values[i]));
  }
  // Says that the channel has a vector, not that the values were stored, since a vector of another
  // kind also ends here.
  return 0;
}

/// Replaces the values of a vector by `n` of the caller's, in the caller's precision: a vector of
/// the other precision is converted first.
template <typename T>
std::int32_t SetValues(VectorFileControl* control, std::int32_t dt, std::int32_t req,
                       std::int32_t comp, const T* values, std::size_t n) {
  DataVector* vector = TargetOf(control, dt, req, comp, values, n);
  if (vector == nullptr) return -1;
  constexpr bool kDoubles = std::is_same_v<T, double>;
  const VectorKind kind = vector->kind();
  // The conversion has to come before the accessor below is asked for a vector of T. Setting three
  // floats on a vector of five doubles converts it to float, cuts it to three and overwrites
  // those.
  if (kDoubles && (kind == VectorKind::kFloats || kind == VectorKind::kBorrowedFloats)) {
    vector->ConvertToDouble();
  } else if (!kDoubles && (kind == VectorKind::kDoubles || kind == VectorKind::kBorrowedDoubles)) {
    vector->ConvertToFloat();
  }
  // The copy below writes over existing elements and does not add any, so the vector must already
  // have n of them.
  vector->Resize(n, 0.0);
  std::vector<T>* stored;
  // Chosen at compile time because stored has the type of T: the branch for the other precision
  // would assign an unrelated pointer type and not compile.
  if constexpr (kDoubles) {
    stored = vector->doubles();
  } else {
    stored = vector->floats();
  }
  if (stored != nullptr) std::copy(values, values + n, stored->begin());
  return 0;
}

}  // namespace

// Subcase controls still in subcaseControls_ are destroyed with this object; those handed on by
// RegisterOpenFile have left the list and are not.
VFCSharedLibReaderInterfaceImpl::~VFCSharedLibReaderInterfaceImpl() = default;

// Asks for both count vectors to reach dt as well as the control's own number, so that callers can
// index requestCounts and componentCounts straight after it.
bool VFCSharedLibReaderInterfaceImpl::ValidDataType(std::int32_t dt) const {
  return dt >= 0 && Unsigned(dt) < owner_->GetNumDataTypes() &&
         Unsigned(dt) < owner_->requestCounts.size() && Unsigned(dt) < owner_->componentCounts.size();
}

bool VFCSharedLibReaderInterfaceImpl::ValidChannel(std::int32_t dt, std::int32_t req,
                                                   std::int32_t comp) const {
  // ValidDataType has to stay first: the tests after it index the count vectors with dt.
  return ValidDataType(dt) && req >= 0 && Unsigned(req) < owner_->requestCounts[Unsigned(dt)] &&
         comp >= 0 && Unsigned(comp) < owner_->componentCounts[Unsigned(dt)];
}

// Absence is recorded by channel key in emptyChannels, apart from the marks and the vectors. The
// other calls that mark channels absent end here, so the index check is made for each channel.
std::int32_t VFCSharedLibReaderInterfaceImpl::MarkChannelAbsent(std::int32_t dt, std::int32_t req,
                                                                std::int32_t comp) {
  if (!ValidChannel(dt, req, comp)) return -1;
  owner_->emptyChannels.insert(ChannelKey(Unsigned(dt), Unsigned(req), Unsigned(comp)));
  return 0;
}

std::string VFCSharedLibReaderInterfaceImpl::GetFilePath() { return owner_->fileName; }
void VFCSharedLibReaderInterfaceImpl::SetLibraryReaderKind() {
  owner_->readerKind = ReaderKind::kLibrary;
}
std::uint32_t VFCSharedLibReaderInterfaceImpl::GetSubcaseIndex() {
  return owner_->GetSubcaseIndex();
}
std::uint32_t VFCSharedLibReaderInterfaceImpl::GetNumDataTypes() {
  return owner_->GetNumDataTypes();
}
std::uint32_t VFCSharedLibReaderInterfaceImpl::GetNumRequests(std::uint32_t dt) {
  return owner_->GetNumRequests(dt);
}
std::uint32_t VFCSharedLibReaderInterfaceImpl::GetNumComponents(std::uint32_t dt) {
  return owner_->GetNumComponents(dt);
}
bool VFCSharedLibReaderInterfaceImpl::HasMarks(std::uint32_t dt) { return owner_->HasMarks(dt); }
bool VFCSharedLibReaderInterfaceImpl::IsRequestMarked(std::uint32_t dt, std::uint32_t req) {
  return owner_->IsRequestMarked(dt, req);
}
bool VFCSharedLibReaderInterfaceImpl::IsMarked(std::uint32_t dt, std::uint32_t req,
                                               std::uint32_t comp) {
  return owner_->IsMarked(dt, req, comp);
}

void VFCSharedLibReaderInterfaceImpl::MarkAllChannels() {
  for (std::uint32_t t = 0; t < owner_->GetNumDataTypes(); ++t) {
    for (std::uint32_t r = 0; r < owner_->GetNumRequests(t); ++r) {
      for (std::uint32_t c = 0; c < owner_->GetNumComponents(t); ++c) owner_->MarkRange(t, r, c);
    }
  }
}

// A channel without a vector answers false, not true: only a vector that exists and holds nothing
// is empty. A caller can't take false to mean that there are values.
bool VFCSharedLibReaderInterfaceImpl::IsVectorEmpty(std::uint32_t dt, std::uint32_t req,
                                                    std::uint32_t comp) {
  const DataVector* vector = owner_->GetDataVector(dt, req, comp);
  return vector != nullptr && vector->Size() == 0;
}

// Asks for the first channel of data types 0 and 1 whether marked or not, then for each marked
// channel. A failure stops the walk with -1, and nothing here takes back the vectors made before
// it.
std::int32_t VFCSharedLibReaderInterfaceImpl::CreateMarkedVectors(std::int32_t width) {
  // An exception, such as one for lack of memory, becomes -1 here and does not travel on into the
  // calling library.
  try {
    const auto w = Unsigned(width);
    const std::uint32_t count = owner_->GetNumDataTypes();
    // A null vector is a failure only if channel (0, 0, 0) exists; a first data type without
    // requests or components is let through.
    if (count > 0 && owner_->GetOrCreateDataVector(0, 0, 0, w) == nullptr &&
        owner_->IsValidChannel(0, 0, 0)) {
      return -1;
    }
    if (count > 1 && owner_->GetNumRequests(1) > 0 && owner_->GetNumComponents(1) > 0 &&
        owner_->GetOrCreateDataVector(1, 0, 0, w) == nullptr) {
      return -1;
    }
    for (std::uint32_t t = 0; t < count; ++t) {
      // The tests go from coarse to fine, so the components are walked only for a request that has
      // marks.
      if (!owner_->HasMarks(t)) continue;
      for (std::uint32_t r = 0; r < owner_->GetNumRequests(t); ++r) {
        if (!owner_->IsRequestMarked(t, r)) continue;
        for (std::uint32_t c = 0; c < owner_->GetNumComponents(t); ++c) {
          if (owner_->IsMarked(t, r, c) && owner_->GetOrCreateDataVector(t, r, c, w) == nullptr) {
            return -1;
          }
        }
      }
    }
    return 0;
  } catch (...) {
    return -1;
  }
}

// Gives the position of the name and appends it if it is new. With {"A", "B"} listed, "B" gives 1
// and "C" gives 2. The comparison is exact, and is_open_subcase becomes 1 only if the position is
// the subcase of this control. Both output pointers may be null.
std::uint32_t VFCSharedLibReaderInterfaceImpl::AddSubcase(std::string name, std::uint32_t* index,
                                                          std::uint32_t* is_open_subcase) {
  if (is_open_subcase != nullptr) *is_open_subcase = 0;
  NameList& names = owner_->subcaseNames;
  auto found = std::find_if(names.begin(), names.end(),
                            [&](const ShortString& entry) { return entry.view() == name; });
  if (found == names.end()) {
    names.emplace_back(name);
    // Appending may move the list's storage, so the iterator has to be taken afresh.
    found = names.end() - 1;
  }
  const auto position = static_cast<std::uint32_t>(found - names.begin());
  if (is_open_subcase != nullptr && position == owner_->GetSubcaseIndex()) *is_open_subcase = 1;
  if (index != nullptr) *index = position;
  return position;
}

// Makes a control for another subcase of the same file and copies what identifies the file and its
// reader, so that it need not be looked up again. The control goes into subcaseControls_, and the
// caller gets a plain pointer to its callbacks, not ownership.
IVFCSharedLibReaderInterface* VFCSharedLibReaderInterfaceImpl::CreateSubcaseControl(
    std::uint32_t subcase) {
  auto control = std::make_unique<VectorFileControl>(subcase);
  control->externalReader = owner_->externalReader;
  control->readerKind = owner_->readerKind;
  control->fileName = owner_->fileName;
  control->auxText = owner_->auxText;
  control->fileTime = owner_->fileTime;
  control->fileSize = owner_->fileSize;
  control->fileHead = owner_->fileHead;
  auto data = std::make_unique<DllReaderPrivateDatatype>(control.get(), owner_->externalReader);
  data->borrowedReader = true;
  // The loaded reader is passed on only if it is kept after identifying. Otherwise the new data
  // stays with what its constructor gave it, as it does when owner_ has no library data.
  if (!ShouldReleaseAfterIdentify()) {
    if (DllReaderPrivateDatatype* mine = LibraryData(owner_)) {
      data->reader = mine->reader;
      data->targetVersion = mine->targetVersion;
    }
  }
  // Taken while data still points to the object. SetReaderData receives the pointer below, but the
  // object itself does not move, so the address stays good.
  VFCSharedLibReaderInterfaceImpl* callbacks = &data->callbacks();
  // RegisterOpenFile goes back through creator_ to find the control in this object's list.
  callbacks->creator_ = this;
  control->SetReaderData(std::move(data));
  subcaseControls_.push_back(std::move(control));
  return callbacks;
}

bool VFCSharedLibReaderInterfaceImpl::GetDataTypeList(std::vector<std::string>& list,
                                                      bool with_abscissas) {
  return owner_->GetDataTypeList(list, with_abscissas);
}

// Adds a data type with one request and one component, both named by the index label, for
// FillIndexValues to number later. If the label is already listed, whatever its case, nothing
// changes, indexDataType included.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddIndexDataType() {
  const std::string_view index_name = owner_->indexLabel.view();
  for (const ShortString& name : owner_->dataTypeNames) {
    if (EqualsIgnoringCase(name.view(), index_name)) return 0;
  }
  const auto t = static_cast<std::uint32_t>(owner_->dataTypeNames.size());
  owner_->dataTypeNames.emplace_back(index_name);
  // The name and count lists are all indexed by data type and have to grow together. With two data
  // types listed, t is 2 and each list gets a third entry.
  owner_->requestNames.resize(t + 1);
  owner_->componentNames.resize(t + 1);
  owner_->requestCounts.resize(t + 1, 0);
  owner_->componentCounts.resize(t + 1, 0);
  owner_->requestNames[t] = {ShortString(index_name)};
  owner_->componentNames[t] = {ShortString(index_name)};
  owner_->requestCounts[t] = 1;
  owner_->componentCounts[t] = 1;
  owner_->dataTypeCount = static_cast<std::int32_t>(t + 1);
  // FillIndexValues finds the data type through this index and refuses to work while it is
  // kNoIndex.
  owner_->indexDataType = t;
  return 0;
}

// Numbers the points from 0: if the first channel holds four values, the index vector becomes 0,
// 1, 2, 3. It has to run after that channel is filled, because its size gives the count. A missing
// vector or an empty first channel answers 0 and changes nothing.
std::int32_t VFCSharedLibReaderInterfaceImpl::FillIndexValues(std::int32_t width) {
  const std::uint32_t index = owner_->indexDataType;
  if (index == kNoIndex || index >= owner_->GetNumDataTypes()) return -1;
  DataVector* vector = owner_->GetOrCreateDataVector(index, 0, 0, Unsigned(width));
  if (vector == nullptr) return 0;
  const DataVector* first = owner_->GetOrCreateDataVector(0, 0, 0, Unsigned(width));
  const std::uint64_t n = first != nullptr ? first->Size() : 0;
  if (n == 0) return 0;
  // The loops below assign by position, so all n elements have to exist first.
  vector->Resize(n, 0.0);
  if (std::vector<double>* doubles = vector->doubles()) {
    for (std::uint64_t i = 0; i < n; ++i) (*doubles)[i] = static_cast<double>(i);
  } else if (std::vector<float>* floats = vector->floats()) {
    for (std::uint64_t i = 0; i < n; ++i) (*floats)[i] = static_cast<float>(i);
  }
  // Reached only when numbers were written; the early returns leave the flag as it was.
  indexValuesFilled_ = true;
  return 0;
}

// The name is matched exactly, unlike the index label in AddIndexDataType. A known name gives its
// position and 1, and kind is then ignored. An empty or null name gives kNoIndex and -1.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddDataType(const char* name, std::uint32_t kind,
                                                          std::uint32_t* index) {
  if (name == nullptr || *name == '\0') {
    if (index != nullptr) *index = kNoIndex;
    return -1;
  }
  const std::string_view wanted(name);
  for (std::size_t i = 0; i < owner_->dataTypeNames.size(); ++i) {
    if (owner_->dataTypeNames[i].view() == wanted) {
      if (index != nullptr) *index = static_cast<std::uint32_t>(i);
      return 1;
    }
  }
  const auto t = static_cast<std::uint32_t>(owner_->dataTypeNames.size());
  owner_->dataTypeNames.emplace_back(wanted);
  // Kind 0 makes the new data type the abscissa. A later one of kind 0 takes over both the label
  // and the index.
  if (kind == 0) {
    owner_->abscissaLabel.Assign(name);
    owner_->abscissaDataType = t;
  }
  // The new data type starts with empty name lists and counts of 0, so ValidChannel refuses its
  // channels until requests and components are added.
  owner_->requestNames.resize(t + 1);
  owner_->componentNames.resize(t + 1);
  owner_->requestCounts.resize(t + 1, 0);
  owner_->componentCounts.resize(t + 1, 0);
  owner_->dataTypeCount = static_cast<std::int32_t>(t + 1);
  if (index != nullptr) *index = t;
  return 0;
}

// Sizes the name list but leaves requestCounts alone, so the added places are blank until
// SetNextRequestName fills them. With a capacity of 3 and a count of 0, three names fit and a
// fourth is refused. A bad data type is ignored.
void VFCSharedLibReaderInterfaceImpl::SetRequestCapacity(std::int32_t dt, std::size_t n) {
  if (dt >= 0 && Unsigned(dt) < owner_->requestNames.size()) {
    owner_->requestNames[Unsigned(dt)].resize(n);
    // Entries cut off here may come back empty: the names indexed from them are gone.
    if (Unsigned(dt) < requestIndex_.size() && requestIndex_[Unsigned(dt)].covered > n) {
      requestIndex_[Unsigned(dt)] = NameIndex();
    }
  }
}

// Fills the places made by SetRequestCapacity in order, with the request count as the write
// position. It does not look for duplicates: the same name given twice takes two places.
std::int32_t VFCSharedLibReaderInterfaceImpl::SetNextRequestName(const char* name, std::int32_t dt,
                                                                 std::uint32_t* index) {
  if (name == nullptr || *name == '\0' || !ValidDataType(dt) ||
      Unsigned(dt) >= owner_->requestNames.size() ||
      owner_->requestCounts[Unsigned(dt)] >= owner_->requestNames[Unsigned(dt)].size()) {
    if (index != nullptr) *index = kNoIndex;
    return -1;
  }
  // The position is the count before the increment, so the first name goes to 0 and the count
  // becomes 1.
  const std::uint32_t position = owner_->requestCounts[Unsigned(dt)]++;
  owner_->requestNames[Unsigned(dt)][position].Assign(name);
  if (index != nullptr) *index = position;
  return 0;
}

// Serves requests and components alike. A map from name to position, kept per data type, saves a
// search through the whole list on each call; before a lookup it catches up with names added since
// the last one.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddName(bool component, const char* name,
                                                      std::int32_t dt, std::uint32_t* index) {
  if (name == nullptr || *name == '\0' || !ValidDataType(dt) ||
      Unsigned(dt) >= (component ? owner_->componentNames : owner_->requestNames).size()) {
    if (index != nullptr) *index = kNoIndex;
    return -1;
  }
  const auto t = Unsigned(dt);
  NameList& names = component ? owner_->componentNames[t] : owner_->requestNames[t];
  std::uint32_t& count = component ? owner_->componentCounts[t] : owner_->requestCounts[t];
  std::vector<NameIndex>& indexes = component ? componentIndex_ : requestIndex_;
  if (indexes.size() <= t) indexes.resize(t + 1);
  NameIndex& known = indexes[t];
  // A list shorter than the part already indexed has lost names, so the map may hold positions
  // past its end. It is dropped and built again from the first name.
  if (known.covered > names.size()) known = NameIndex();
  // The names that came since the last look, made known in list order (first one wins).
  for (; known.covered < names.size(); ++known.covered) {
    known.positions.emplace(std::string(names[known.covered].view()),
                            static_cast<std::uint32_t>(known.covered));
  }
  if (const auto found = known.positions.find(name); found != known.positions.end()) {
    if (index != nullptr) *index = found->second;
    return 1;
  }
  // The new name is not put in the map here: covered is now one short of the list, and the next
  // call picks it up. With two names listed, a third gets position 2 and the count becomes 3.
  names.emplace_back(name);
  count = static_cast<std::uint32_t>(names.size());
  if (index != nullptr) *index = count - 1;
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AddRequest(const char* name, std::int32_t dt,
                                                         std::uint32_t* index) {
  return AddName(false, name, dt, index);
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AddComponent(const char* name, std::int32_t dt,
                                                           std::uint32_t* index) {
  return AddName(true, name, dt, index);
}

// Appends the names without looking for duplicates and adds their positions to what the caller's
// vector already holds. With two components, two new names give positions 2 and 3 and a count of
// 4.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddComponents(const std::vector<std::string>& names,
                                                            std::int32_t dt,
                                                            std::vector<std::int32_t>& positions) {
  if (names.empty() || !ValidDataType(dt)) return -1;
  const auto t = Unsigned(dt);
  NameList& list = owner_->componentNames[t];
  // Brings the list to the counted length first, so that the positions handed out follow directly
  // on the last counted component.
  list.resize(owner_->componentCounts[t]);
  for (const std::string& name : names) {
    positions.push_back(static_cast<std::int32_t>(list.size()));
    list.emplace_back(name);
  }
  owner_->componentCounts[t] = static_cast<std::uint32_t>(list.size());
  return 0;
}

// A name that is not found leaves no entry, so positions can be shorter than names and need not
// line up with it. With {"X", "Y"} listed, asking for "Y" and "Q" adds only 1. The answer is 1
// even if nothing was found.
std::int32_t VFCSharedLibReaderInterfaceImpl::FindComponents(const std::vector<std::string>& names,
                                                             std::int32_t dt,
                                                             std::vector<std::uint32_t>& positions) {
  if (names.empty() || !ValidDataType(dt)) return -1;
  const NameList& list = owner_->componentNames[Unsigned(dt)];
  for (const std::string& name : names) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const ShortString& entry) { return entry.view() == name; });
    if (found != list.end()) positions.push_back(static_cast<std::uint32_t>(found - list.begin()));
  }
  return 1;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AppendDoubleValues(std::int32_t dt, std::int32_t req,
                                                                 std::int32_t comp,
                                                                 const double* values,
                                                                 std::size_t n) {
  return AppendValues(owner_, dt, req, comp, values, n);
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AppendFloatValues(std::int32_t dt, std::int32_t req,
                                                                std::int32_t comp,
                                                                const float* values,
                                                                std::size_t n) {
  return AppendValues(owner_, dt, req, comp, values, n);
}

// Gives the values as doubles. A channel without a vector is refused with -1 and leaves the
// caller's vector untouched.
std::int32_t VFCSharedLibReaderInterfaceImpl::GetValues(std::int32_t dt, std::int32_t req,
                                                        std::int32_t comp,
                                                        std::vector<double>& values) {
  if (dt < 0 || req < 0 || comp < 0) return -1;
  const DataVector* vector = owner_->GetDataVector(Unsigned(dt), Unsigned(req), Unsigned(comp));
  if (vector == nullptr) return -1;
  vector->CopyValuesTo(values);
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::SetDoubleValues(std::int32_t dt, std::int32_t req,
                                                              std::int32_t comp,
                                                              const double* values,
                                                              std::size_t n) {
  return SetValues(owner_, dt, req, comp, values, n);
}

std::int32_t VFCSharedLibReaderInterfaceImpl::SetFloatValues(std::int32_t dt, std::int32_t req,
                                                             std::int32_t comp, const float* values,
                                                             std::size_t n) {
  return SetValues(owner_, dt, req, comp, values, n);
}

// Answers 0 also when create is false or an index is negative, so 0 alone does not promise that a
// vector exists. A vector that is already there is left as it is, whatever its width.
std::int32_t VFCSharedLibReaderInterfaceImpl::EnsureVector(std::int32_t dt, std::int32_t req,
                                                           std::int32_t comp, std::int32_t width,
                                                           bool create) {
  if (!create || dt < 0 || req < 0 || comp < 0) return 0;
  const auto t = Unsigned(dt), r = Unsigned(req), c = Unsigned(comp);
  if (owner_->GetDataVector(t, r, c) != nullptr) return 0;
  // Marks the channel as well as making its vector, so that later passes over the marks include
  // it.
  owner_->MarkRange(t, r, c);
  return owner_->GetOrCreateDataVector(t, r, c, Unsigned(width)) != nullptr ? 0 : -1;
}

// Without reader data the unit is dropped; the answer is 1 either way.
std::int32_t VFCSharedLibReaderInterfaceImpl::SetDataTypeUnit(std::uint32_t dt, std::string unit) {
  if (ReaderDataBase* data = owner_->GetReaderData()) data->SetDataTypeUnit(dt, unit.c_str());
  return 1;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::SetChannelValue(std::int16_t dt, std::int32_t req,
                                                              std::int32_t comp, const char* name,
                                                              const char* label, const char* value,
                                                              std::int32_t kind) {
  // The key goes to the reader data without a check against the counts. As with units, a missing
  // reader data object drops the value and still answers 1.
  if (ReaderDataBase* data = owner_->GetReaderData()) {
    ChannelKey key;
    key.data_type = dt;
    key.request = req;
    key.component = comp;
    data->SetChannelValue(key, name, label, value, kind);
  }
  return 1;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::SetAbscissaChannel(std::uint32_t dt,
                                                                 std::uint32_t req,
                                                                 std::uint32_t comp,
                                                                 std::uint32_t adt,
                                                                 std::uint32_t areq,
                                                                 std::uint32_t acomp) {
  AbscissaMapWriter(owner_).MapToAbscissa(dt, req, comp, adt, areq, acomp);
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::Release() {
  delete this;
  return 0;
}

// The alias is attached to the subcase's index, so the subcase has to be known to the control
// before its alias is given.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddSubcaseAlias(std::string alias,
                                                              std::string subcase) {
  const std::uint32_t s = owner_->FindSubcase(subcase.c_str());
  ReaderDataBase* data = owner_->GetReaderData();
  if (s == kNoIndex || data == nullptr) return -1;
  data->AddSubcaseAlias(s, alias.c_str());
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AddDataTypeAlias(std::uint32_t dt, std::string alias,
                                                               std::string data_type) {
  const std::uint32_t t = owner_->FindDataType(data_type.c_str(), nullptr, nullptr, nullptr);
  ReaderDataBase* data = owner_->GetReaderData();
  // The name and dt have to agree: if the name is found at 2 and dt is 1, the alias is refused and
  // does not land on another data type.
  if (t == kNoIndex || t != dt || data == nullptr) return -1;
  data->AddDataTypeAlias(t, alias.c_str());
  return 0;
}

// Turns the index into a name, which AddDataTypeAlias looks up again. If that lookup lands on a
// different index, the alias is refused.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddDataTypeAliasByIndex(std::uint32_t dt,
                                                                      std::string alias) {
  const char* name = owner_->GetDataTypeName(dt);
  if (name == nullptr) return -1;
  return AddDataTypeAlias(dt, std::move(alias), name);
}

// The request is searched for within dt, so the same request name under another data type does not
// count.
std::int32_t VFCSharedLibReaderInterfaceImpl::AddRequestAlias(std::uint32_t dt, std::string alias,
                                                              std::string request) {
  const std::uint32_t r = owner_->FindRequest(dt, request.c_str(), nullptr);
  ReaderDataBase* data = owner_->GetReaderData();
  if (r == kNoIndex || data == nullptr) return -1;
  data->AddRequestAlias(dt, r, alias.c_str());
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::AddComponentAlias(std::uint32_t dt,
                                                                std::string alias,
                                                                std::string component) {
  const std::uint32_t c = owner_->FindComponent(dt, component.c_str(), nullptr);
  ReaderDataBase* data = owner_->GetReaderData();
  if (c == kNoIndex || data == nullptr) return -1;
  data->AddComponentAlias(dt, c, alias.c_str());
  return 0;
}

// The data type and request are checked once for the whole set; a name the data type does not have
// is skipped without an error.
std::int32_t VFCSharedLibReaderInterfaceImpl::MarkComponentsAbsent(
    std::int32_t dt, std::int32_t req, const std::set<std::string>& names) {
  if (!ValidDataType(dt) || req < 0 || Unsigned(req) >= owner_->requestCounts[Unsigned(dt)])
    return -1;
  for (const std::string& name : names) {
    const std::uint32_t c = owner_->FindComponent(Unsigned(dt), name.c_str(), nullptr);
    if (c != kNoIndex) MarkChannelAbsent(dt, req, static_cast<std::int32_t>(c));
  }
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::MarkAllChannelsAbsent() {
  // The number of data types may run past requestCounts, so the loop also stops where that vector
  // ends.
  for (std::uint32_t t = 0; t < owner_->GetNumDataTypes() && t < owner_->requestCounts.size(); ++t) {
    for (std::uint32_t r = 0; r < owner_->requestCounts[t]; ++r) {
      for (std::uint32_t c = 0; c < owner_->componentCounts[t]; ++c) {
        MarkChannelAbsent(static_cast<std::int32_t>(t), static_cast<std::int32_t>(r),
                          static_cast<std::int32_t>(c));
      }
    }
  }
  return 0;
}

// A data type without requests is refused with -1, although there would be nothing to mark.
std::int32_t VFCSharedLibReaderInterfaceImpl::MarkComponentAbsentForAllRequests(std::int32_t dt,
                                                                               std::int32_t comp) {
  if (!ValidDataType(dt) || owner_->requestCounts[Unsigned(dt)] < 1 || comp < 0 ||
      Unsigned(comp) >= owner_->componentCounts[Unsigned(dt)]) {
    return -1;
  }
  for (std::uint32_t r = 0; r < owner_->requestCounts[Unsigned(dt)]; ++r) {
    MarkChannelAbsent(dt, static_cast<std::int32_t>(r), comp);
  }
  return 0;
}

// The counterpart of MarkComponentsAbsent: the set names what is there, and the rest is marked.
// With components "X", "Y", "Z" and "Y" present, "X" and "Z" become absent. An empty set marks all
// the listed components, and a name the data type does not have changes nothing.
std::int32_t VFCSharedLibReaderInterfaceImpl::MarkOtherComponentsAbsent(
    std::int32_t dt, std::int32_t req, const std::set<std::string>& present) {
  if (!ValidDataType(dt) || req < 0 || Unsigned(req) >= owner_->requestCounts[Unsigned(dt)])
    return -1;
  std::vector<std::string> names;
  owner_->GetComponentList(names, Unsigned(dt), true);
  for (const std::string& name : names) {
    if (present.contains(name)) continue;
    const std::uint32_t c = owner_->FindComponent(Unsigned(dt), name.c_str(), nullptr);
    if (c != kNoIndex) MarkChannelAbsent(dt, req, static_cast<std::int32_t>(c));
  }
  return 0;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::MarkOtherComponentsAbsentList(
    std::int32_t dt, std::int32_t req, std::vector<std::string> present) {
  return MarkOtherComponentsAbsent(dt, req, std::set<std::string>(present.begin(), present.end()));
}

// Answers 0.0 when the control's reader data is not that of a reader library, so 0.0 can also mean
// that no version is known.
double VFCSharedLibReaderInterfaceImpl::GetTargetVersion() {
  const DllReaderPrivateDatatype* data = LibraryData(owner_);
  return data != nullptr ? data->targetVersion : 0.0;
}

void VFCSharedLibReaderInterfaceImpl::SetSolverName(std::string name) {
  owner_->solverName = std::move(name);
}

// Moves this control from its creator's list to the open controls. The answer is 0 in each case,
// also when a control for the same subcase and file is already open, in which case this one stays
// with its creator.
std::int32_t VFCSharedLibReaderInterfaceImpl::RegisterOpenFile() {
  if (FindOpenVectorFileControl(owner_->GetSubcaseIndex(), owner_->fileName, 1, -1, 1) != nullptr)
    return 0;
  if (creator_ == nullptr) return 0;  // not made here, or handed on already
  auto& made = creator_->subcaseControls_;
  const auto found = std::find_if(made.begin(), made.end(),
                                  [&](const auto& control) { return control.get() == owner_; });
  if (found == made.end()) return 0;
  // Ownership is taken out before the entry is erased; erasing it first would destroy the control,
  // which is still needed.
  std::unique_ptr<VectorFileControl> control = std::move(*found);
  made.erase(found);
  // Cleared before the hand-over, so that a second call stops at the test above and does not
  // search a list this control has left. Nothing of this object is touched after the hand-over.
  creator_ = nullptr;
  AdoptOpenVectorFileControl(std::move(control));
  return 0;
}

// Works only between objects of this class; null or another implementation leaves the control
// unchanged. Sharing the subcase names gives a position from AddSubcase the same meaning in both
// controls.
void VFCSharedLibReaderInterfaceImpl::CopyFileInformation(IVFCSharedLibReaderInterface* source) {
  auto* from = dynamic_cast<VFCSharedLibReaderInterfaceImpl*>(source);
  if (from == nullptr) return;
  owner_->subcaseNames = from->owner_->subcaseNames;
  owner_->solverCode = from->owner_->solverCode;
  owner_->solverKey = from->owner_->solverKey;
  owner_->solverName = from->owner_->solverName;
}

std::int32_t VFCSharedLibReaderInterfaceImpl::ReadAgain() { return ReadThroughReaderLibrary(*owner_); }

bool VFCSharedLibReaderInterfaceImpl::IsSmallFile() { return IsSmallResultFile(*owner_); }

// Policy 0 always releases and 1 never does; with other values a small file keeps its reader and a
// larger one releases it. The file is examined only in that last case. CreateSubcaseControl relies
// on the answer to decide whether to share the reader.
bool VFCSharedLibReaderInterfaceImpl::ShouldReleaseAfterIdentify() {
  const std::int32_t policy = GetReleasePolicy();
  if (policy == 0) return true;
  if (policy == 1) return false;
  return !IsSmallFile();
}

}  // namespace quarion::results
