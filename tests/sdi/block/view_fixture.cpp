/*
 * Wraps keyword text into a complete deck and reads it into the fixture's view, which the other
 * helpers then create in or walk.
 */
#include "sdi/block/view_fixture.hpp"

#include "reader/block/messages/block_messages.hpp"

namespace quarion::sdi {

void BlockViewTest::Read(const std::string& keywords) {
  const std::string header = "#QUARION STARTER\n/BEGIN\nrun\n2612,0\nkg,mm,ms\nkg,mm,ms\n";
  const zwReaderMessageList& messages = GetQuarionReaderMessages();
  // The message list outlives a read, so only entries from this index on belong to this deck.
  const std::size_t first = messages.size();
  view_ = BuildBlockModelView(files_.Write("main.qrn", header + keywords + "/END\n"));
  for (std::size_t i = first; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].level, MessageLevel::kInformation) << messages[i].text;
  }
}

EntityEdit BlockViewTest::New(std::string_view keyword, uint32_t id, std::string_view name) const {
  HandleEdit handle;
  EXPECT_TRUE(view_->CreateEntity(handle, keyword, name, id)) << keyword;
  return {view_.get(), handle};
}

std::vector<uint32_t> BlockViewTest::Ids(std::string_view keyword) const {
  SelectionRead selection(view_.get(), keyword);
  std::vector<uint32_t> ids;
  while (selection.Next()) ids.push_back(selection->GetId());
  // The count must agree with the number of entities that the walk really gave.
  EXPECT_EQ(selection.Count(), ids.size()) << keyword;
  return ids;
}

}  // namespace quarion::sdi
