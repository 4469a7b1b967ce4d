// An LS-DYNA deck, read and converted into an empty block model, then walked and deleted.

#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::StartReader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = quarion::fuzz::Scratch().Write("deck.k", data, size);
  const int length = static_cast<int>(path.size());
  const int unused_length = 0;
  if (CPP_READ_DYNA_AND_CONVERT(path.data(), &length, nullptr, "", &unused_length)) {
    const char* keyword = "/";
    const int keyword_length = 1;
    int count = 0;
    CPP_OPTION_COUNT(keyword, &keyword_length, &count);
  }
  CPP_DELETE_MODEL();
  return 0;
}
