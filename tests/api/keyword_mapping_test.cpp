#include "api/keyword_mapping.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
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

// A text for each side read straight from the model, as the mapping must give it.
std::string Expected(const sdi::EntityRead& entity, bool placed) {
  std::string file;
  if (placed && entity.GetIncludeId() != 0 && entity.GetLine() != 0) {
    file = sdi::EntityRead(entity.GetModelView(), entity.GetInclude()).GetName();
  }
  return Printf("%s %d %s %s:%u", entity.GetKeyword(), entity.GetId(), entity.GetName(), file,
                placed ? entity.GetLine() : 0);
}

// Targets with more sources than the mapping reads ahead, targets without any, sources met twice
// or added to a record later, titles long and short, empty or the same on both sides, cards in the
// deck and in an include, and targets renumbered, retitled or removed after they were logged. A
// log made with the view of its sources takes in what the mapping gives of each as it logs it;
// the targets are read at the end either way.
TEST(KeywordMapping, GivesWhatEachEntityHoldsHoweverTheLogMixesThem) {
  UseBundledConfiguration();
  const ScratchDirectory directory;
  std::string deck = "#QUARION STARTER\n/BEGIN\ncar\n2612,0\nkg,mm,ms\nkg,mm,ms\n";
  std::string doors;
  for (int id = 1; id <= 60; ++id) {
    const std::string title = id % 3 == 0 ? ""
                              : id % 3 == 1
                                  ? Printf("part %d", id)
                                  : Printf("part %d of a title long enough for the heap", id);
    AppendPrintf(id > 30 ? doors : deck, "/PART/%d\n%s\n         0         %d\n", id, title, id);
    AppendPrintf(deck,
                 "/MAT/LAW1/%d\n%s\n              7.8e-6                 210                 0.3\n",
                 id,
                 id % 8 == 0   ? ""
                 : id % 4 == 0 ? Printf("part %d", id)
                               : Printf("steel %d", id));
  }
  directory.Write("doors.rad", doors);
  const std::string path = directory.Write("car.rad", deck + "#include doors.rad\n/END\n");

  for (const bool has_view : {false, true}) {
    SCOPED_TRACE(has_view ? "a log with the view of its sources" : "a log without");
    auto model = sdi::BuildBlockModelView(path);
    const auto entity = [&](const char* keyword, int id) {
      return sdi::EntityRead(model.get(), model->Find(keyword, static_cast<uint32_t>(id)));
    };
    ASSERT_TRUE(entity("/PART", 60) && entity("/MAT", 60));

    // A title that the entity holds as a value, not as its own.
    sdi::EntityEdit(model.get(), model->Find("/PART", 3))
        .SetValue("TITLE", "hood of part 3 from its value");
    ASSERT_EQ(entity("/PART", 3).GetName(), "hood of part 3 from its value");
    // Titles that fill blocks of what the log keeps, and one longer than a block.
    for (const int id : {6, 9, 12, 15, 18}) {
      sdi::EntityEdit(model.get(), model->Find("/PART", static_cast<uint32_t>(id)))
          .SetValue("TITLE", std::string(id == 18 ? 70000 : 20000, static_cast<char>('a' + id)));
    }

    std::optional<sdiD2Q::ConversionLog> log;
    if (has_view) {
      log.emplace(*model);
    } else {
      log.emplace();
    }
    std::vector<sdi::HandleRead> many = {sdi::HandleRead()};
    for (int id = 1; id <= 40; ++id) many.push_back(entity("/MAT", id).GetHandle());
    many.push_back(entity("/MAT", 7).GetHandle());
    log->Add(entity("/PART", 3), many);
    log->Add(entity("/MAT", 2), {sdi::HandleRead(), sdi::HandleRead()});
    log->Add(entity("/MAT", 3), {});
    for (int id = 4; id <= 60; ++id) {
      log->Add(entity("/MAT", id),
               {entity("/PART", id).GetHandle(), entity("/PART", 61 - id).GetHandle()});
    }
    // Each moves the run of its record's sources to the end of the log.
    log->AddSource(entity("/MAT", 3), entity("/PART", 44).GetHandle());
    log->AddSource(entity("/MAT", 5), entity("/PART", 1).GetHandle());
    log->AddSource(entity("/MAT", 60), entity("/PART", 29).GetHandle());
    // What changes of targets after they were logged; sources do not change.
    const sdi::EntityEdit renumbered(model.get(), model->Find("/MAT", 45));
    ASSERT_TRUE(renumbered.SetId(90));
    ASSERT_TRUE(sdi::EntityEdit(model.get(), model->Find("/MAT", 46)).SetName("retitled"));
    sdi::EntityEdit(model.get(), model->Find("/MAT", 48)).SetValue("TITLE", "titled later");
    const sdi::EntityRead removed = entity("/MAT", 51);
    log->Remove(removed);
    model->RemoveEntity(removed.GetHandle());

    std::vector<std::string> expected;
    for (const auto& [target, sources] : log->Records()) {
      for (const sdi::HandleRead source : sources) {
        if (!source) continue;
        expected.push_back(Expected(sdi::EntityRead(model.get(), source), true) + " -> " +
                           Expected(sdi::EntityRead(model.get(), target), false));
      }
    }
    std::ranges::sort(expected);
    expected.erase(std::ranges::unique(expected).begin(), expected.end());

    api::KeywordMapping mapping;
    mapping.Add(*log, model.get(), model.get());
    // The source met again is the last once more.
    EXPECT_THAT(mapping.FindByKeyword("/PART", 3),
                Optional(testing::Field(&api::MappedEntity::id, 7)));
    EXPECT_EQ(mapping.FindByKeyword("/MAT/LAW1", 2), std::nullopt);
    EXPECT_THAT(mapping.FindByKeyword("/MAT/LAW1", 3),
                Optional(testing::Field(&api::MappedEntity::id, 44)));
    EXPECT_EQ(mapping.FindByKeyword("/MAT/LAW1", 45), std::nullopt);
    EXPECT_EQ(mapping.FindByKeyword("/MAT/LAW1", 51), std::nullopt);
    log.reset();
    model.reset();
    std::vector<std::string> lines = Lines(mapping);
    std::ranges::sort(lines);
    EXPECT_EQ(lines, expected);
    for (const char* text : {"part 40 doors.rad:", "-> /MAT/LAW1 90 steel 45 :0",
                             "-> /MAT/LAW1 46 retitled :0", "-> /MAT/LAW1 48 titled later :0",
                             "/PART 1 part 1 :", "/PART 29 part 29 of a title long enough"}) {
      EXPECT_THAT(expected, testing::Contains(testing::HasSubstr(text)));
    }
  }
}

}  // namespace
}  // namespace quarion::test
