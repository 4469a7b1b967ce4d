#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Two unit squares, part 1 at z = 0 and part 2 at z = 1.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
    "*PART\nlower\n1,1,7\n*PART\nupper\n2,1,7\n*SECTION_SHELL\n1\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n";

TEST(Contacts, SurfaceToSurfaceOfPartsBecomesType25WithSetsOfItsParts) {
  Model model(kMesh +
              "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n5,Door contact\n1,2,3,3\n"
              "0.3,0.2,0.1,,,,1.5,-3\n2,,0.5\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target interface = model.Find("/INTER", 5);
  ASSERT_TRUE(interface);
  EXPECT_EQ(interface.keyword(), "/INTER/TYPE25");
  EXPECT_EQ(interface.title(), "Door contact");
  EXPECT_THAT(interface, HasValues({{"Idel", 1},
                                    {"Inacti", 5},
                                    {"IGAP", 5},
                                    {"Istf", 2},
                                    {"THICK_S", 0.5},
                                    {"THICK_M", 0},
                                    {"Stfac", 1},
                                    {"Gap_scale", 1},
                                    {"Gap_max_s", 0},
                                    {"Fric", 0.2},
                                    {"C5", 0.1},
                                    {"C6", -0.1},
                                    {"Ifric", 2},
                                    {"Tstart", 1.5},
                                    {"Tstop", 3},
                                    {"STFAC_MDT", 0.05}}));
  const Target secondary = interface.Ref("secondaryentityids");
  EXPECT_EQ(secondary.title(), "surf_ID1_Door contact");
  EXPECT_THAT(GetListedIds(secondary, "PART"), ElementsAre(1));
  EXPECT_THAT(GetListedIds(interface.Ref("mainentityids"), "PART"), ElementsAre(2));
  EXPECT_THAT(model.Report(), HasSubstr("surf_ID1_Door contact"));

  const std::vector<Target> histories = model.All("/TH/INTER");
  ASSERT_EQ(histories.size(), 1u);
  EXPECT_EQ(histories[0].Ids("Obj"), IdList{5});
}

}  // namespace
}  // namespace quarion::sdiD2Q
