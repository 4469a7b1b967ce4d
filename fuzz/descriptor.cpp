// A descriptor file, read against the block profile's kernel. A bad file must give a located
// error, never a crash.

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/parser/descriptor_parser.hpp"
#include "fuzz_support.hpp"
#include "runtime/text/error.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quarion::fuzz::UseBundledConfiguration();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quarion::CFGKernel kernel("quarion2612");
  try {
    quarion::KdDescriptorParser_t parser(
        kernel, quarion::NamedText{"fuzz.cfg", std::string(reinterpret_cast<const char*>(data), size)});
    parser.readBlocks();
  } catch (const quarion::QE_Error_t&) {
  }
  return 0;
}
