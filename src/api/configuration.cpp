/*
 * Checks that the files the reader needs can be opened, and hands out the build id and number.
 * TQ_READER_VARIABLES sets the input version, then gives the number of missing files, so 0 means
 * that all were found.
 */
#include "api/frame.hpp"
#include "runtime/platform/environment.hpp"
#include "sdi/block/build_view.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

int CountMissingFiles(int version) {
  // This root overrides the three variables, so it must be applied before they are read below.
  if (const std::optional<std::string> root = FindEnvironment("QRN_CFG_PATH")) {
    SetEnvironment("TQ_KD_CFG_DIR", *root + "/config/CFG");
    SetEnvironment("TQ_KD_UNITS_DIR", *root + "/config/CFG/UNITS");
    SetEnvironment("TQ_MSG_DIR", *root + "/messages");
  }
  const std::optional<std::string> descriptors = FindEnvironment("TQ_KD_CFG_DIR");
  const std::optional<std::string> units = FindEnvironment("TQ_KD_UNITS_DIR");
  if (!descriptors || !units || !FindEnvironment("TQ_MSG_DIR")) return 1;
  const std::string required[] = {
      *descriptors + "/quarion" + std::to_string(version) + "/data_hierarchy.cfg",
      *units + "/units.cfg",
      ReaderMessageFilePath(),
  };
  return static_cast<int>(std::ranges::count_if(
      required, [](const std::string& path) { return !OpenFile(path, "r"); }));
}

}  // namespace

int TQ_READER_VARIABLES(int* result, const int* version) {
  sdi::SetInputVersion(*version);
  *result = 1;
  // The 1 set beforehand stays if the check throws.
  Guarded([&] { *result = CountMissingFiles(*version); });
  return *result;
}
QUARION_ALIASES(TQ_READER_VARIABLES, tq_reader_variables);

void TQ_BUILD_ID(char* buffer, const int* capacity, int* length) {
  constexpr std::string_view kId = QUARION_BUILD_ID;
  *length = *capacity >= std::ssize(kId) ? static_cast<int>(kId.copy(buffer, kId.size())) : -1;
  // The zero byte needs room beyond the id: 10 characters fit a capacity of 10, but without it.
  if (*capacity > std::ssize(kId)) buffer[kId.size()] = '\0';
}
QUARION_ALIASES(TQ_BUILD_ID, tq_build_id);

void TQ_BUILD_NUMBER(int* number) { *number = 0; }
QUARION_ALIASES(TQ_BUILD_NUMBER, tq_build_number);
