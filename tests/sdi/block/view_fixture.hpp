#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/block/block_model.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/selection.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::sdi {

using testing::ElementsAre;
using testing::IsEmpty;

/// One card of fields 10 columns wide. A real field is an empty one followed by its value.
template <class... Fields>
std::string Card(const Fields&... fields) {
  return (Printf("%10s", fields) + ...) + '\n';
}

inline std::string Nodes(std::initializer_list<int> ids) {
  std::string text = "/NODE\n";
  for (const int id : ids) text += Card(id);
  return text;
}

inline std::string Part(int id, int material_id = 0) {
  return Printf("/PART/%d\npart\n", id) + Card(0, material_id);
}

/// The offsets are the general one, then those of nodes, elements and so on.
inline std::string Submodel(int id, const std::string& offsets, const std::string& body) {
  return Printf("//SUBMODEL/%d\nsub\n", id) + offsets + body + "//ENDSUB\n";
}

/// Reads decks with the bundled descriptors.
class BlockViewTest : public testing::Test {
 protected:
  BlockViewTest() { test::UseBundledConfiguration(); }

  /// Reads `keywords` between a header and /END, and expects no warning or error.
  void Read(const std::string& keywords);

  EntityType Type(std::string_view keyword) const { return view_->GetEntityType(keyword); }
  EntityEdit Find(std::string_view keyword, uint32_t id) const {
    return {view_.get(), view_->Find(keyword, id)};
  }
  EntityEdit New(std::string_view keyword, uint32_t id = 0, std::string_view name = {}) const;
  std::vector<uint32_t> Ids(std::string_view keyword) const;

  test::ScratchDirectory files_;
  std::unique_ptr<SDIModelViewQuarionblk> view_;
};

}  // namespace quarion::sdi
