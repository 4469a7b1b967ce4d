#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "descriptor/format/card.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/messages/kernel_messages.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

inline constexpr char kBlockProfile[] = "quarion2612";
inline constexpr char kDynaProfile[] = "Keyword971_R15.0";

/// The descriptor that `text` describes, with the bundled units and a kernel without keywords. Its
/// solver names are not built. Throws `QE_Error_t`.
std::unique_ptr<KdDescriptor_t> ParseDescriptor(std::string_view text);

/// The error that `ParseDescriptor` throws for `text`; empty when it throws none.
std::string DescriptorError(std::string_view text);

/// Has the kernel's messages read from the bundled files.
void UseBundledMessages();

/// The text of a message of section `KERNEL`, to be sought in an error. Throws if it has none.
template <typename... Arguments>
std::string KernelText(int number, const Arguments&... arguments) {
  UseBundledMessages();
  if (!GetMessageArray(MessageSection::kKernel).Has(number)) {
    throw std::out_of_range(Printf("KERNEL message %d has no text", number));
  }
  return KernelMessage(MessageSection::kKernel, number, arguments...);
}

/// Makes a profile of the bundled configuration current. Throws when it does not load.
const CFGKernel& LoadBundledKernel(std::string_view profile = kBlockProfile);

/// A configuration tree of a test's own, with the bundled units and messages. While it lives,
/// every profile is loaded from it; kernels loaded before or meanwhile are dropped.
///
///     FixtureTree tree({
///         {"quarion2612/data_hierarchy.cfg", R"(HIERARCHY { KEYWORD=A; TYPE=MAT; ... })"},
///         {"quarion110/a.cfg", "ATTRIBUTES { ... }"}});
///     const CFGKernel& kernel = tree.Load();
class FixtureTree {
 public:
  /// Paths below the tree's root, and contents.
  using Files = std::map<std::string, std::string>;

  explicit FixtureTree(const Files& files = {});
  explicit FixtureTree(std::initializer_list<Files::value_type> files)
      : FixtureTree(Files(files)) {}
  ~FixtureTree();

  void Write(std::string_view path, std::string_view text) const { directory_.Write(path, text); }
  const std::string& path() const { return directory_.path(); }

  /// Loads the profile anew and makes it current. Throws when it does not load.
  const CFGKernel& Load(std::string_view profile = kBlockProfile) const;

  /// The error of loading the profile anew; empty when it loads.
  std::string LoadError(std::string_view profile = kBlockProfile) const;

 private:
  ScratchDirectory directory_;
  std::unique_ptr<ScopedVariable> config_directory_;
};

}  // namespace quarion::test
