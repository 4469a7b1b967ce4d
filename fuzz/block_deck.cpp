// A block-format deck, read as the starter reads it: build, walk every option, delete.

#include "fuzz_support.hpp"

namespace {

void WalkOptions(const char* keyword) {
  const int length = static_cast<int>(std::char_traits<char>::length(keyword));
  int count = 0;
  // Neither the keyword nor `i` reaches CPP_OPTION_READ, so which option it gives rests on this
  // call and on the reads before it.
  CPP_OPTION_COUNT(keyword, &length, &count);
  for (int i = 0; i < count; ++i) {
    int id = 0, unit = 0, submodel = 0, keyword_length = 0, title_length = 0, kind = 0;
    char name[QUARION_MAX_KEYWORD_LENGTH + 1];
    char title[QUARION_MAX_TITLE_LENGTH + 1];
    const int position = 0;
    CPP_OPTION_READ(&id, &unit, &submodel, name, &keyword_length, title, &title_length, &kind,
                    &position);
    int value = 0, reference_class = 0;
    bool found = false;
    const int id_length = 2;
    // No option is named here either, so the lookup has to follow the read of the option it
    // concerns.
    CPP_GET_INTV("id", &id_length, &value, &submodel, &found, &reference_class);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::StartReader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = quarion::fuzz::Scratch().Write("deck.qrn", data, size);
  const int length = static_cast<int>(path.size());
  int status = 0;
  // `status` is not tested: the walk and the deletion also run after a failed build.
  CPP_BUILD_MODEL(path.data(), &length, &status);
  for (const char* keyword : {"MATERIAL", "PROPERTY", "PART", "TRANSFORM", "SUBSET", "/"}) {
    WalkOptions(keyword);
  }
  // Inputs share one process, so the model is deleted before returning, or the next deck would
  // start with it still loaded.
  CPP_DELETE_MODEL();
  return 0;
}
