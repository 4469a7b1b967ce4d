#include "api/keyword_mapping.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "convert/core/conversion_log.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/entity.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::Optional;

std::string Line(const api::MappedEntity& entity) {
  return Printf("%s %d %s %s:%u", entity.keyword, entity.id, entity.title, entity.file,
                entity.line);
}

std::vector<std::string> Lines(const api::KeywordMapping& mapping) {
  std::vector<std::string> lines;
  for (const auto& [dyna, solver] : mapping.Sorted()) {
    lines.push_back(Line(dyna) + " -> " + Line(solver));
  }
  return lines;
}

// The block model stands in for both sides: only keywords, ids, titles and card places are read.
TEST(KeywordMapping, HoldsEachRecordOnceAndKeepsItsTextsWhenTheModelsAreGone) {
  UseBundledConfiguration();
  const ScratchDirectory directory;
  directory.Write("door.rad", "/PART/7\ndoor\n         0         4\n");
  auto model = sdi::BuildBlockModelView(
      directory.Write("car.rad",
                      "#QUARION STARTER\n/BEGIN\ncar\n2612,0\nkg,mm,ms\nkg,mm,ms\n"
                      "/MAT/LAW1/4\nsteel of a title long enough to need the heap\n"
                      "              7.8e-6                 210                 0.3\n"
                      "#include door.rad\n/PART/8\n\n         0         4\n/END\n"));
  const auto entity = [&](const char* keyword, uint32_t id) {
    return sdi::EntityRead(model.get(), model->Find(keyword, id));
  };
  ASSERT_TRUE(entity("/PART", 7) && entity("/PART", 8) && entity("/MAT", 4));

  sdiD2Q::ConversionLog first;
  first.Add(entity("/PART", 7), {entity("/PART", 8).GetHandle(), sdi::HandleRead()});
  first.Add(entity("/PART", 8), {entity("/PART", 7).GetHandle(), entity("/MAT", 4).GetHandle()});
  sdiD2Q::ConversionLog second;
  second.Add(entity("/PART", 7), {entity("/MAT", 4).GetHandle()});

  api::KeywordMapping mapping;
  mapping.Add(first, model.get(), model.get());
  mapping.Add(second, model.get(), model.get());
  EXPECT_THAT(mapping.FindByKeyword("/PART", 7),
              Optional(testing::Field(&api::MappedEntity::keyword, "/MAT/LAW1")));
  // The same records again add nothing, but their sources are the last ones once more.
  mapping.Add(first, model.get(), model.get());
  EXPECT_EQ(mapping.size(), 4u);
  EXPECT_THAT(mapping.FindByKeyword("/PART", 7),
              Optional(testing::Field(&api::MappedEntity::id, 8)));
  EXPECT_THAT(mapping.FindByCategory("/PART", 8),
              Optional(testing::Field(&api::MappedEntity::keyword, "/MAT/LAW1")));
  EXPECT_EQ(mapping.FindByKeyword("/PART", 9), std::nullopt);
  // Without the sources' view, a source has no keyword, id or title.
  mapping.Add(second, model.get(), nullptr);

  model.reset();
  const std::string steel = "/MAT/LAW1 4 steel of a title long enough to need the heap :7";
  EXPECT_THAT(Lines(mapping),
              ElementsAre(" 0  :0 -> /PART 7 door :0", steel + " -> /PART 7 door :0",
                          steel + " -> /PART 8  :0", "/PART 7 door door.rad:1 -> /PART 8  :0",
                          "/PART 8  :11 -> /PART 7 door :0"));
}

}  // namespace
}  // namespace quarion::test
