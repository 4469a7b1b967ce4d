/*
 * Reads small block decks, or fills an empty view, and checks both sides of a parameter: the value
 * it gives to the fields that name it, and the list of those uses that it keeps. Decks are joined
 * from text helpers and read through the fixture, then queried and edited through entities.
 */
#include "sdi/block/view_fixture.hpp"

namespace quarion::sdi {
namespace {

class BlockParameters : public BlockViewTest {
 protected:
  static std::string Declared(std::string_view kind, int id, std::string_view name,
                              std::string_view value) {
    return Printf("/PARAMETER/GLOBAL/%s/%d\ntitle\n%-10s%s\n", kind, id, name, value);
  }
  // The result of the search is not looked at: without a match the returned entity tests false,
  // and the tests rely on that.
  EntityEdit Named(std::string_view name, bool ignore_case = false) const {
    HandleRead handle;
    view_->FindByName(name, Type("/PARAMETER"), handle, ignore_case);
    return {view_.get(), handle};
  }
};

TEST_F(BlockParameters, TellTheirValuesAndUses) {
  Read(Declared("REAL", 1, "Thick", "1.5") + Declared("TEXT", 2, "Case", "4\nside") + "/SHELL/1\n" +
       Card(6, 1, 2, 3, 4, "", "", "", "", "&Thick") + "/PART/3\npart\n" +
       Card(0, 0, 0, "", "&Thick"));
  EXPECT_FALSE(Named("THICK"));
  const EntityEdit thick = Named("THICK", /*ignore_case=*/true);
  EXPECT_EQ(thick.GetName(), "title");
  EXPECT_EQ(thick.GetKeyword(), "/PARAMETER/GLOBAL/REAL");
  EXPECT_EQ(thick.Get<double>("value"), 1.5);
  EXPECT_EQ(thick.Get<int>("Ivalue", -1), 0);
  EXPECT_EQ(Named("Case").Get<std::string>("value"), "side");

  // Shell 6 and part 3 name &Thick, so rows 0 and 1 hold uses and row 2 is past the end. The
  // "THICK" of row 1 is the part's field, not the parameter's name.
  EXPECT_EQ(thick.Get<int>("idsmax"), 2);
  EXPECT_EQ(thick.GetEntity(AttributeKey("ids").At(0)), view_->Find("/SHELL", 6));
  EXPECT_EQ(thick.Get<sdiValueEntity>(AttributeKey("ids").At(1)),
            sdiValueEntity(sdiValueEntityType("/PART"), 3));
  EXPECT_EQ(thick.Get<std::string>(AttributeKey("datanames").At(1)), "THICK");
  EXPECT_FALSE(thick.GetEntity(AttributeKey("ids").At(2)));
}

TEST_F(BlockParameters, ANewValueReachesAllThatDependsOnIt) {
  const std::string node = "/NODE\n" + Card(1, "", "&A", "", "-&B", "", "&C");
  // Must be on disk before Read, which follows the #include.
  files_.Write("more.inc", Declared("REAL_EXPR", 2, "B", "2*A"));
  Read(Declared("REAL", 1, "A", "1") + "#include more.inc\n" +
       Declared("REAL_EXPR", 3, "C", "A+B") + Nodes({1}) + Submodel(1, Card(100), node) +
       "/SH3N/1\n" + Card(1, 1, 2, 3, "", "", "", "&A", "", "&B") + "/PART/1\npart\n" +
       Card(0, 0, 0, "", "&C"));
  // A goes from 1 to 10, so B = 2*A becomes 20 and C = A+B becomes 30; the node's -&B gives -20.
  EXPECT_TRUE(Named("A").SetValue("value", 10));

  view_->ApplySubmodelOffsets(OffsetMode::kApply);
  EXPECT_EQ(NodeRead(view_.get(), view_->Find("/NODE", 1)).GetPosition(), Triple());
  // The general offset of 100 turns the submodel's node 1 into 101, while the node 1 outside it
  // stays at the origin.
  EXPECT_EQ(NodeRead(view_.get(), view_->Find("/NODE", 101)).GetPosition(), Triple(10, -20, 30));
  EXPECT_EQ(Find("/SH3N", 1).Get<double>("PHI_Z"), 10);
  EXPECT_EQ(Find("/SH3N", 1).Get<double>("Thick"), 20);
  EXPECT_EQ(Find("/PART", 1).Get<double>("THICK"), 30);
}

TEST_F(BlockParameters, CanBeCreatedAndLinked) {
  view_ = CreateEmptyBlockModelView();
  for (const char* keyword : {"/PARAMETER/LOCAL/REAL_EXPR", "/PARAMETER/GLOBAL/INT_EXPR"}) {
    EXPECT_EQ(New(keyword).GetKeyword(), keyword);
  }
  const EntityEdit text = New("/PARAMETER/GLOBAL/TEXT");
  EXPECT_TRUE(text.SetValue("Text", "front"));
  EXPECT_FALSE(text.SetValue("value", 1.0));
  EXPECT_EQ(text.Get<std::string>("value"), "front");

  const EntityEdit count = New("/PARAMETER/GLOBAL/INTEGER");
  EXPECT_FALSE(Named("N"));
  count.SetValue("ParName", "N");
  count.SetValue("Ivalue", -2.7);
  const EntityEdit material = New("/MAT/LAW1");
  ASSERT_TRUE(material.SetParameter("E", "N", /*negated=*/true));
  // The integer parameter keeps -2.7 as -2, and the negated link turns that into 2; a later 5
  // arrives as -5.
  EXPECT_EQ(material.Get<double>("E"), 2);
  count.SetValue("value", 5);
  EXPECT_EQ(material.Get<double>("E"), -5);
  EXPECT_EQ(count.GetEntity(AttributeKey("ids").At(0)), material.GetHandle());
}

}  // namespace
}  // namespace quarion::sdi
