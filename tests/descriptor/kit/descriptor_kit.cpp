/*
 * Sets up what the tests need to parse a descriptor or load a kernel: the environment variables
 * first, then the call that reads them. Loaded kernels stay in a shared holder, so a `FixtureTree`
 * empties it at both ends of its life. Failures come back as exceptions or, from the functions
 * that return an error, as text.
 */
#include "descriptor/kit/descriptor_kit.hpp"

#include <stdexcept>

#include "descriptor/parser/descriptor_parser.hpp"
#include "runtime/platform/environment.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

void DropKernels() {
  for (int index = 0; index < CFGKernelHolder::kSlotCount; ++index) {
    GetCFGKernelHolder().set(index, nullptr);
  }
}

const CFGKernel& LoadOrThrow(std::string_view profile, bool reload) {
  std::string error;
  const CFGKernel* kernel = LoadKernelForProfile(profile, error, {}, reload);
  if (!kernel) throw std::runtime_error(error);
  return *kernel;
}

}  // namespace

void UseBundledMessages() { SetEnvironment("TQ_MSG_DIR", SourcePath("data/messages")); }

std::unique_ptr<KdDescriptor_t> ParseDescriptor(std::string_view text) {
  UseBundledMessages();
  const ScopedVariable config("TQ_KD_CFG_DIR", SourcePath("tests/descriptor/kit"));
  const ScopedVariable units("TQ_KD_UNITS_DIR", SourcePath("data/config/CFG/UNITS"));
  // Lives for this call alone; the returned descriptor outlives it.
  const CFGKernel without_keywords(kBlockProfile);
  return KdDescriptorParser_t(without_keywords, NamedText{"test.cfg", std::string(text)})
      .readBlocks();
}

std::string DescriptorError(std::string_view text) {
  try {
    ParseDescriptor(text);
  } catch (const QE_Error_t& error) {
    return error.what();
  }
  return {};
}

const CFGKernel& LoadBundledKernel(std::string_view profile) {
  UseBundledConfiguration();
  return LoadOrThrow(profile, /*reload=*/false);
}

FixtureTree::FixtureTree(const Files& files) {
  UseBundledConfiguration();
  // Set after the bundled configuration, whose directory it replaces, and undone with the tree.
  config_directory_ = std::make_unique<ScopedVariable>("TQ_KD_CFG_DIR", path());
  for (const auto& [name, text] : files) Write(name, text);
  DropKernels();
}

// The body runs before the members go, so the kernels are dropped while the files and the variable
// still exist.
FixtureTree::~FixtureTree() { DropKernels(); }

const CFGKernel& FixtureTree::Load(std::string_view profile) const {
  return LoadOrThrow(profile, /*reload=*/true);
}

std::string FixtureTree::LoadError(std::string_view profile) const {
  std::string error;
  LoadKernelForProfile(profile, error, {}, /*reload=*/true);
  return error;
}

}  // namespace quarion::test
