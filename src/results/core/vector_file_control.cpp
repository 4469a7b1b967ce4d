/*
 * Sets up and tears down a control object and tidies its tables after a reader has filled them.
 * AssignAbscissaDataTypes works from the data type names and strips their '#' markers, so the
 * names must be in place before it runs. CompressRequestIndependentAbscissas then shrinks
 * abscissaMap, using the abscissa data type found there. The destructor tells the listeners first,
 * then frees reader state, vectors and reader data, and deletes temporary files at the end.
 */
#include "results/core/vector_file_control.hpp"

#include <algorithm>
#include <cctype>

#include "expr/functions/unit_scaling_state.hpp"
#include "results/core/reader_table.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {

namespace {

// Not owned; the destructor clears it when it points to the object being destroyed.
VectorFileControl* g_current = nullptr;

}  // namespace

VectorFileControl* GetCurrentControlObject() { return g_current; }
void SetCurrentControlObject(VectorFileControl* control) { g_current = control; }

std::string MakeIdentifier(std::string_view text, std::uint32_t number) {
  std::string id;
  id.reserve(text.size() + 12);
  // Works byte by byte: "Load case-1" with number 3 gives "Load_case_1_3". The cast is needed
  // because isalnum is undefined for negative char values.
  for (const char c : text) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return id + "_" + std::to_string(number);
}

VectorFileControl::VectorFileControl(std::uint32_t subcase_index) : subcaseIndex_(subcase_index) {
  for (int group = 0; group < 2; ++group) {
    // Position 0 stays empty in every group.
    for (int position = 1; position < 4; ++position) displayTemplates[group][position] = "%type";
  }
  displayTemplates[2] = {"", "%data", "%comp", "%data - %comp"};
  displayTemplates[3] = {"", "%comp", "%data", "%data - %comp"};
}

VectorFileControl::~VectorFileControl() {
  // Must be set before ReleaseDataVectors below, which would otherwise open a reader-library file
  // again.
  destroying_ = true;
  if (g_current == this) g_current = nullptr;  // no statement may reach it once it is gone
  // The list is moved out first, so a listener that touches closeListeners_ cannot disturb the
  // loop.
  const std::vector<std::function<void(const std::string&)>> listeners = std::move(closeListeners_);
  for (const auto& listener : listeners) listener(std::string(fileName));
  if (GetResultReaders().forget_control_object) GetResultReaders().forget_control_object(*this);
  UnitScalingState::Instance().ResetClassMaps();
  readerState.reset();
  ReleaseDataVectors(-1, -1, -1, true);
  ClearMarks();
  abscissaMap.clear();
  abscissaReverseMap.clear();
  abscissaChannels.clear();
  readerData_.reset();
  RemoveTemporaryFiles();
  // Tested again because a callback run above may have made this object current once more.
  if (g_current == this) g_current = nullptr;
}

void VectorFileControl::SetReaderData(std::unique_ptr<ReaderDataBase> data) {
  // The assignment destroys the previous reader data; passing null just drops it.
  readerData_ = std::move(data);
  if (readerData_) readerData_->set_owner(this);
}

// ---- Maintenance -----------------------------------------------------------------------------

void VectorFileControl::AssignAbscissaDataTypes() {
  const auto set_single_component = [this](std::uint32_t i, std::string_view name) {
    if (componentCounts.size() <= i) componentCounts.resize(i + 1);
    componentCounts[i] = 1;
    if (componentNames.size() <= i) componentNames.resize(i + 1);
    if (componentNames[i].empty()) componentNames[i].emplace_back();
    componentNames[i][0].Assign(name);
    // The search index was made from the old names, so it is dropped.
    if (i < componentIndex_.size()) componentIndex_[i].clear();
  };
  for (std::uint32_t i = 0; i < GetNumDataTypes() && i < dataTypeNames.size(); ++i) {
    const std::string name(dataTypeNames[i].view());
    if (name == abscissaLabel.view()) {
      abscissaDataType = i;
      set_single_component(i, abscissaLabel.view());
    } else if (name == dateLabel.view()) {
      indexDataType = i;
      set_single_component(i, abscissaLabel.view());
    } else if (name.starts_with('#')) {
      // A '#' name only fills a gap, whereas a data type named exactly like abscissaLabel takes
      // the role even if one was already set.
      if (abscissaDataType == kNoIndex) abscissaDataType = i;
      std::string rest = name.substr(1);
      std::string component = rest;
      // "#Speed#m\s" becomes data type "Speed" with component "m/s"; without a second '#', the
      // component takes the data type's name. Only backslashes before the first real slash are
      // turned.
      if (const std::size_t second = rest.find('#'); second != std::string::npos) {
        component = rest.substr(second + 1);
        rest.resize(second);
        const std::size_t slash = component.find('/');
        for (std::size_t k = 0; k < std::min(slash, component.size()); ++k) {
          if (component[k] == '\\') component[k] = '/';
        }
      }
      dataTypeNames[i].Assign(rest);
      set_single_component(i, component);
    }
  }
}

void VectorFileControl::CompressRequestIndependentAbscissas() {
  // Runs until one data type has been folded; after that the flags are no longer empty and further
  // calls do nothing.
  if (!requestIndependentAbscissa.empty() || !readerData_ || abscissaMap.empty()) return;
  const bool strict = readerData_->HasTargetVersion() && readerData_->GetTargetVersion() >= 19.1;
  for (std::uint32_t dt = 0; dt < GetNumDataTypes(); ++dt) {
    const std::uint32_t requests = GetNumRequests(dt);
    if (requests < 2) continue;
    const std::uint32_t components = GetNumComponents(dt);
    bool passes = true;
    for (std::uint32_t c = 0; c < components && passes; ++c) {
      const auto first = abscissaMap.find(ChannelKey(dt, 0, c));
      if (first == abscissaMap.end()) continue;
      const ChannelKey target = first->second;
      if (static_cast<std::uint16_t>(target.data_type) != abscissaDataType && target.request == 0) {
        // Each request must link to its own number in the same target: (2, 0, 1) to (5, 0, 0), (2,
        // 1, 1) to (5, 1, 0). Then the link of request 0 is enough, as GetAbscissaChannel puts the
        // request back.
        for (std::uint32_t r = 1; r < requests && passes; ++r) {
          const auto link = abscissaMap.find(ChannelKey(dt, r, c));
          passes = link != abscissaMap.end() &&
                   link->second == ChannelKey(static_cast<std::uint16_t>(target.data_type), r,
                                              static_cast<std::uint32_t>(target.component));
        }
      } else {
        // Links of another form pass unless the reader data targets version 19.1 or later.
        passes = !strict;
      }
    }
    if (!passes) continue;
    for (std::uint32_t r = 1; r < requests; ++r) {
      for (std::uint32_t c = 0; c < components; ++c) abscissaMap.erase(ChannelKey(dt, r, c));
    }
    requestIndependentAbscissa.resize(GetNumDataTypes());
    requestIndependentAbscissa[dt] = true;
  }
}

void VectorFileControl::ClearDataTypes() {
  dataTypeNames.clear();
  requestNames.clear();
  componentNames.clear();
  requestCounts.clear();
  componentCounts.clear();
  // With the count at 0, IsReadable answers false until a reader fills the tables again.
  dataTypeCount = 0;
}

void VectorFileControl::RemoveTemporaryFiles() {
  // Paths are compared as given: on this system two spellings that differ in case are two files.
  if (!xmlMetaDataFileName.empty() && xmlMetaDataFileName != fileName &&
      std::find(temporaryFiles.begin(), temporaryFiles.end(), xmlMetaDataFileName) ==
          temporaryFiles.end()) {
    temporaryFiles.push_back(xmlMetaDataFileName);
  }
  std::vector<std::string> folders;
  const auto note = [&folders](std::string folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  };
  for (const std::string& entry : temporaryFiles) {
    if (IsDirectory(entry)) {
      note(entry);
      continue;
    }
    const std::size_t slash = entry.find_last_of('/');
    // "/tmp/run/a.csv" notes "/tmp/run/", and a bare file name notes the working directory.
    note(slash == std::string::npos ? "./" : entry.substr(0, slash + 1));
    DeleteFileByName(entry);
  }
  temporaryFiles.clear();
  // Folders wait until every listed file has been handled, since one that still holds such a file
  // is not empty.
  for (const std::string& folder : folders) RemoveEmptyDirectory(folder);
}

}  // namespace quarion::results
