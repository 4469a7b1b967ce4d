#include <numeric>

#include "convert/core/auxiliary.hpp"
#include "convert/core/by_rule.hpp"
#include "convert/core/copy_census.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/read_order_table.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/sets/passes.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

constexpr char kTwoShells[] =
    "*PART\nleft\n10\n*PART\nright\n20\n"
    "*NODE\n1,0,0,0\n2,2,0,0\n3,2,2,0\n4,0,2,0\n5,4,0,0\n6,4,2,0\n"
    "*ELEMENT_SHELL\n1,10,1,2,3,4\n2,20,2,5,6,3\n";

TEST(Rules, KeepOnlyFinishedStatementsOfClosedBlocks) {
  const auto parse = [](const char* text) {
    return ConvertRuleParser(NamedText{"rules", text}, ErrorTexts::kBuiltIn).Parse();
  };
  EXPECT_EQ(parse("K : A { x = y; } /PROP/TYPE1 : A { E = YM /* c */; N = B1 B2; z = w } L : B; M "
                  ": C { p = q;"),
            (ConversionRules{{"A", {"/PROP/TYPE1", {{"YM", "E"}}}}, {"B", {"L"}}}));
  EXPECT_THROW(parse("K : A { } word"), QE_Error_t);
}

TEST(FieldCensus, LooksAtEveryRowOfAConsumedInstance) {
  // The rows of an initial state are sub-objects, read through their keyword. The second row
  // gives a stress yy and an ALE point that nothing read, and the width of its fields, which has
  // no effect; the second keyword is told as a whole, and the third was not consumed.
  const std::string rows =
      "7,1\n1.0,0,0,0,0,0,0\n8,1,0,1,0,3\n"
      "             0.0             2.0\n\n";
  Model model("*INITIAL_STRESS_SOLID\n" + rows + "*INITIAL_STRESS_SOLID\n" + rows +
              "*INITIAL_STRESS_SOLID\n" + rows);
  Conversion& conversion = model.conversion();
  std::vector<Source> stresses;
  for (const Source& stress : conversion.Sources("*INITIAL_STRESS_SOLID")) {
    stresses.push_back(stress);
  }
  ASSERT_EQ(stresses.size(), 3u);
  conversion.log.MarkUsed(stresses[0].GetHandle());
  conversion.log.MarkUsed(stresses[1].GetHandle());
  conversion.log.MarkTold(stresses[1].GetHandle());
  FieldReads reads(conversion.source_view());
  for (const char* name : {"nrows", "eid", "NINT", "NHISV", "SIGXX"}) {
    for (const Source& stress : stresses) reads.OnRead(stress.GetHandle(), name);
  }
  std::vector<std::pair<std::string, std::string>> unread;
  for (const UnreadField& field : FindUnreadFields(conversion, reads)) {
    unread.emplace_back(field.keyword, field.field);
    EXPECT_TRUE(field.first.IsSameEntity(stresses[0])) << field.field;
  }
  using Pair = std::pair<std::string, std::string>;
  EXPECT_THAT(unread, ElementsAre(Pair("*INITIAL_STRESS_SOLID", "IALEGP"),
                                  Pair("*INITIAL_STRESS_SOLID", "SIGYY")));

  // Once the converter reads them, nothing is left.
  for (const char* name : {"SIGYY", "IALEGP"}) reads.OnRead(stresses[0].GetHandle(), name);
  EXPECT_THAT(FindUnreadFields(conversion, reads), IsEmpty());
}

TEST(FieldCensus, CountsTheHistoryVariablesAndTheirFlagAsReadWithTheirNumber) {
  // A solid's point gives two history variables that hold the volumetric strain (IVEFLG 1): the
  // pass that reads their number tells them as not converted, and that stands for both.
  Model model("*INITIAL_STRESS_SOLID\n7,1,2,0,1\n1.0,0,0,0,0,0,0\n0.5,0.25\n");
  Conversion& conversion = model.conversion();
  std::vector<Source> stresses;
  for (const Source& each : conversion.Sources("*INITIAL_STRESS_SOLID")) stresses.push_back(each);
  ASSERT_EQ(stresses.size(), 1u);
  const Source& stress = stresses.front();
  conversion.log.MarkUsed(stress.GetHandle());
  FieldReads reads(conversion.source_view());
  for (const char* name : {"nrows", "eid", "NINT", "SIGXX"}) reads.OnRead(stress.GetHandle(), name);
  std::vector<std::string> unread;
  for (const UnreadField& field : FindUnreadFields(conversion, reads)) unread.push_back(field.field);
  EXPECT_THAT(unread, testing::Contains("IVEFLG"));

  reads.OnRead(stress.GetHandle(), "NHISV");
  unread.clear();
  for (const UnreadField& field : FindUnreadFields(conversion, reads)) unread.push_back(field.field);
  EXPECT_THAT(unread, IsEmpty());
}

TEST(FieldCensus, TellsEachFieldOfAKeywordOnceAtTheFirstInstanceThatGivesIt) {
  // Material 1 gives DA; 2 gives DA, DB and K; 3 gives DA and K but leaves DB blank, so that K
  // lies elsewhere among its values; 4 gives none. Nothing reads them. Each field is told once,
  // at its first giver.
  Model model(
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3,0.5\n"
      "*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3,0.5,0.2,9.0\n"
      "*MAT_ELASTIC\n3,7.8e-9,210000.0,0.3,0.5,,9.0\n"
      "*MAT_ELASTIC\n4,7.8e-9,210000.0,0.3\n");
  Conversion& conversion = model.conversion();
  FieldReads reads(conversion.source_view());
  std::vector<Source> materials;
  for (const uint32_t id : {1u, 2u, 3u, 4u}) {
    materials.push_back(conversion.FindSource("*MAT", id));
    conversion.log.MarkUsed(materials.back().GetHandle());
    for (const char* name : {"RO", "E", "PR"}) reads.OnRead(materials.back().GetHandle(), name);
  }
  std::vector<std::pair<std::string, uint32_t>> unread;
  for (const UnreadField& field : FindUnreadFields(conversion, reads))
    unread.emplace_back(field.field, field.first.id());
  EXPECT_THAT(unread, ElementsAre(Pair("DA", 1u), Pair("DB", 2u), Pair("K", 2u)));
}

TEST(FieldCensus, CountsWhatPassesReadAfterTheyFirstMetAnInstance) {
  // An instance is laid out for the census at its first read; the reads of later passes, and
  // those of an instance first met later, count as much. Material 2 gives DB and K, which no pass
  // reads; 3 gives K, read there but told at 2 already; 4 is first met by the second pass, which
  // reads neither its RO (held as Rho) nor its DA.
  Model model(
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3,0.5\n"
      "*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3,0.5,0.2,9.0\n"
      "*MAT_ELASTIC\n3,7.8e-9,210000.0,0.3,,,9.0\n"
      "*MAT_ELASTIC\n4,7.8e-9,210000.0,0.3,0.5\n");
  Conversion& conversion = model.conversion();
  sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(conversion.source_view());
  FieldReads reads(view);
  sdi::ReadObserver* const before = view.SetReadObserver(&reads);
  std::vector<Source> materials;
  for (const uint32_t id : {1u, 2u, 3u, 4u}) {
    materials.push_back(conversion.FindSource("*MAT", id));
    conversion.log.MarkUsed(materials.back().GetHandle());
  }
  for (size_t first = 0; first < 3; ++first) materials[first].Real(Maybe("RO"));
  for (const Source& material : materials) {
    material.Real(Maybe("E"));
    material.Real(Maybe("PR"));
  }
  for (const size_t first : {0, 1}) materials[first].Real(Maybe("DA"));
  materials[2].Real(Maybe("K"));
  view.SetReadObserver(before);

  std::vector<std::pair<std::string, uint32_t>> unread;
  for (const UnreadField& field : FindUnreadFields(conversion, reads))
    unread.emplace_back(field.field, field.first.id());
  EXPECT_THAT(unread, ElementsAre(Pair("DB", 2u), Pair("K", 2u), Pair("Rho", 4u), Pair("DA", 4u)));
}

TEST(FieldReads, KeepEachEntitysNamesOnceInTheOrderFirstRead) {
  // Reads of one entity after another, then back to the first ones and on to many names, as
  // passes read: each entity keeps its own names, whatever was read of the others in between.
  Model model(
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n"
      "*MAT_ELASTIC\n3,7.8e-9,210000.0,0.3\n");
  Conversion& conversion = model.conversion();
  std::vector<sdi::HandleRead> materials;
  for (const uint32_t id : {1u, 2u, 3u}) {
    materials.push_back(conversion.FindSource("*MAT", id).GetHandle());
  }
  FieldReads reads(conversion.source_view());
  const auto names_of = [&](size_t material) {
    std::vector<std::string> names;
    for (const uint32_t number : reads.ReadsOf(materials[material])) {
      names.push_back(reads.NameOf(number));
    }
    return names;
  };
  reads.OnRead(materials[0], "RO");
  reads.OnRead(materials[0], "E");
  reads.OnRead(materials[0], "RO");
  reads.OnRead(materials[1], "PR");
  reads.OnRead(materials[0], "PR");
  std::vector<std::string> many;
  for (int field = 0; field < 40; ++field) {
    many.push_back("F" + std::to_string(field));
    reads.OnRead(materials[1], many.back());
    reads.OnRead(materials[field % 2 == 0 ? 0 : 1], "RO");
  }
  reads.OnRead(materials[0], "F3");

  EXPECT_THAT(names_of(0), ElementsAre("RO", "E", "PR", "F3"));
  std::vector<std::string> second = {"PR"};
  second.insert(second.end(), many.begin(), many.begin() + 2);
  second.push_back("RO");
  second.insert(second.end(), many.begin() + 2, many.end());
  EXPECT_EQ(names_of(1), second);
  EXPECT_THAT(names_of(2), IsEmpty());
}

TEST(FieldReads, TellApartNamesThatBeginAlikeOrComeFromOneBuffer) {
  // Passes read names from literals and from keys that they rewrite in place, and many names
  // begin alike: each is told apart by every byte of it.
  Model model("*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n");
  Conversion& conversion = model.conversion();
  const sdi::HandleRead material = conversion.FindSource("*MAT", 1).GetHandle();
  FieldReads reads(conversion.source_view());
  std::string key = "RO";
  for (const char* name : {"RO", "PR", "E1", "RO", "LSDYNA_A1", "LSDYNA_A2", "LSDYNA_A1", ""}) {
    key.assign(name);
    reads.OnRead(material, key);
  }
  std::vector<std::string> names;
  for (const uint32_t number : reads.ReadsOf(material)) names.push_back(reads.NameOf(number));
  EXPECT_THAT(names, ElementsAre("RO", "PR", "E1", "LSDYNA_A1", "LSDYNA_A2", ""));
}

TEST(CopyCensus, PassesOnWhatAConverterFindsWithoutEffect) {
  // A material is converted copy by copy under a census of its own: a field that the converter
  // finds without effect must still reach the conversion's observer as such, not as a plain read.
  Model model("*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n");
  Conversion& conversion = model.conversion();
  const Source material = conversion.FindSource("*MAT", 1);
  sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(*material.GetModelView());
  FieldReads reads(view);
  sdi::ReadObserver* const before = view.SetReadObserver(&reads);
  CopyCensus census;
  {
    CopyCensus::Copy copy(census, material);
    TakeAsWithoutEffect(material, {"PR"});
    copy.Keep(Target());
  }
  view.SetReadObserver(before);
  EXPECT_EQ(reads.WithoutEffect().size(), 1u);
  EXPECT_TRUE(reads.WithoutEffect().Contains(material.GetHandle(), "PR"));
  EXPECT_FALSE(reads.WithoutEffect().Contains(material.GetHandle(), "E"));
}

TEST(FieldCensus, TakesWhatAnAxisOptionLeavesAsideAsWithoutEffect) {
  // The axes of an orthotropic material come from the element (AOPT 0), a point (1), the vectors
  // a and d (2), v and the normal (3), a point and a cylinder's axis v (4) or a coordinate system
  // (-5). BETA turns the axes of the element and of v and the normal; the others, a and d's
  // among them, stand as given.
  struct Case {
    const char* aopt;
    std::vector<const char*> aside;
    std::vector<const char*> taken;
  };
  const Case cases[] = {
      {"0", {"XP", "A1", "D1", "V1"}, {"BETA"}},
      {"1", {"A1", "D1", "V1", "BETA"}, {"XP"}},
      {"2", {"XP", "V1", "BETA"}, {"A1", "D1"}},
      {"3", {"XP", "A1", "D1"}, {"V1", "BETA"}},
      {"4", {"A1", "D1", "BETA"}, {"XP", "V1"}},
      {"-5", {"XP", "A1", "D1", "V1", "BETA"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aopt);
    Model model(std::string("*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-9,1e5,1e5,1e5,0.3,0.3,0.3\n"
                            "1e4,1e4,1e4,") +
                c.aopt + "\n1,2,3,1,0,0\n0,1,0,0,0,1,30\n");
    Conversion& conversion = model.conversion();
    const Source material = conversion.FindSource("*MAT", 1);
    sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(*material.GetModelView());
    FieldReads reads(view);
    sdi::ReadObserver* const before = view.SetReadObserver(&reads);
    TakeUnusedAxesAsWithoutEffect(material);
    view.SetReadObserver(before);
    for (const char* field : c.aside)
      EXPECT_TRUE(reads.WithoutEffect().Contains(material.GetHandle(), field)) << field;
    for (const char* field : c.taken)
      EXPECT_FALSE(reads.WithoutEffect().Contains(material.GetHandle(), field)) << field;
  }
}

TEST(FieldCensus, TakesTheMaterialAngleAsWithoutEffectWhereTheAxisOptionGivesTheAxesWhole) {
  // MANGLE turns the axes of the element (AOPT 0) and of v and the normal (3); a point, the
  // vectors a and d, a cylinder and a coordinate system give axes that it leaves as they are.
  // BETA weighs the shear of this law and is no angle at all.
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"2", true},
                                                {"3", false}, {"4", true}, {"-5", true}};
  for (const auto& [aopt, aside] : cases) {
    SCOPED_TRACE(aopt);
    Model model(std::string("*MAT_ENHANCED_COMPOSITE_DAMAGE\n"
                            "5,1.5e-9,135000.0,9000.0,9000.0,0.02,0.02,0.45\n"
                            "5000.0,3200.0,5000.0,,") +
                aopt +
                "\n1,2,3,1,0,0,30.0\n0,1,0,0,0,1\n\n1200.0,2200.0,200.0,50.0,90.0,54.0,0.5\n");
    Conversion& conversion = model.conversion();
    const Source material = conversion.FindSource("*MAT", 5);
    sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(*material.GetModelView());
    FieldReads reads(view);
    sdi::ReadObserver* const before = view.SetReadObserver(&reads);
    TakeUnusedAxesAsWithoutEffect(material);
    view.SetReadObserver(before);
    EXPECT_EQ(reads.WithoutEffect().Contains(material.GetHandle(), "MANGLE"), aside);
    EXPECT_FALSE(reads.WithoutEffect().Contains(material.GetHandle(), "BETA"));
  }
}

// A card that carries its id as a field names it as the references of its file do: moved by the
// include's offset, and blank where the field is.
TEST(Source, GivesTheIdOfItsOwnFieldMovedByItsIncludesOffsetOrNone) {
  Model model("*INCLUDE_TRANSFORM\nsub.k\n0,0,0,0,0,0,0\n100\n1.0,1.0,1.0\n0\n",
              {{"sub.k",
                "*KEYWORD\n*SECTION_POINT_SOURCE\n5,1\n*SECTION_POINT_SOURCE\n,1\n*END\n"}});
  std::vector<uint32_t> ids;
  for (const Source& card : model.conversion().Sources("*SECTION_POINT_SOURCE"))
    ids.push_back(card.OwnFieldId("SECID"));
  EXPECT_THAT(ids, ElementsAre(105u, 0u));
}

TEST(Renumbering, HonoursEveryRegistration) {
  Renumbering ids;
  ids.RegisterRenumberedSetId(5, "*SET_PART_LIST", 8);
  EXPECT_EQ(ids.GetRenumberedSetId(5, "*SET_PART"), 8u);
  ids.RegisterRenumberedSetId(5, "*SET_NODE_LIST", 7);
  ids.RegisterRenumberedSetId(5, "*SET_NODE_LIST", 9);
  EXPECT_EQ(ids.GetRenumberedSetId(5, "*SET"), 7u);
  EXPECT_EQ(ids.GetRenumberedSetId(5, "*SET_SHELL"), 5u);
}

TEST(Target, ComputesWithNegativeValues) {
  Model model("*MAT_ELASTIC\n1,2.9,8.0,-0.25\n");
  const Source material = model.conversion().FindSource("*MAT", 1);
  const Target law = model.conversion().Convert(material, "/MAT/LAW2");
  law.Compute(material, "-PR", "a")
      .Compute(material, "PR^2*1.5e-1", "b")
      .Compute(material, "min(max(E,1),6)", "n");
  law.ComputeInt(material, "-RHO", "LAW2_ID");
  EXPECT_THAT(law, HasValues({{"a", 0.25}, {"b", 0.009375}, {"n", 6}, {"LAW2_ID", -2}}));
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

// A formula that gives no number sets nothing, and is told once for the entity and the attribute:
// a 0 in its place would pass for a value of the deck.
TEST(Target, TellsWhatItsValuesCannotGive) {
  Model model("*MAT_ELASTIC\n1,2.9,8.0,-0.25\n");
  const Source material = model.conversion().FindSource("*MAT", 1);
  const Target law = model.conversion().Convert(material, "/MAT/LAW2");
  law.Set({{"c", 7.0}, {"m", 7.0}})
      .Compute(material, "E +", "c")
      .Compute(material, "E/(1+4*PR)", "m")
      .Compute(material, "E/(1+4*PR)", "m")
      .Compute(material, "1e300*E^200", "T_r");
  EXPECT_THAT(law, HasValues({{"c", 7}, {"m", 7}, {"T_r", 0}}));
  // Each gives its formula in the deck's field names, told when the passes end.
  model.conversion().FinishCounted();
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(55, HasSubstr("*MAT_ELASTIC 1: c = E + cannot be")),
                          Pair(55, HasSubstr(": m = E/(1+4*PR) cannot be computed")),
                          Pair(55, HasSubstr(": T_r = 1e300*E^200 cannot be computed"))));

  // A field whose descriptor attribute has another name goes by the deck's.
  Model weld("*MAT_SPOTWELD\n2,7.8e-9,210.0,-1.0\n");
  const Source spotweld = weld.conversion().FindSource("*MAT", 2);
  weld.conversion()
      .Convert(spotweld, "/MAT/LAW2")
      .Compute(spotweld, "E/(2*(LSD_MAT100_PR+1.0))", "m");
  weld.conversion().FinishCounted();
  EXPECT_THAT(weld.Messages(),
              ElementsAre(Pair(55, HasSubstr("*MAT_SPOTWELD 2: m = E/(2*(PR+1.0)) cannot be"))));
}

TEST(Conversion, FollowsIdsAndOriginsThroughEdits) {
  Model model("*DEFINE_CURVE\n7,0,2.0,0,1.0\n1,10\n2,20\n");
  Conversion& conversion = model.conversion();
  const Source source = conversion.FindSource("*DEFINE_CURVE", 7);
  EXPECT_THAT(Curve::Of(source).Mirrored().points, ElementsAre(Point{-6, -20}, Point{-4, -10}));
  EXPECT_EQ(conversion.GetNewId(IdGroup::kMaterial), 0u);
  EXPECT_EQ(conversion.GetNewId(IdGroup::kFunction), 8u);

  const Target table = conversion.Convert(source, "/TABLE/1", 20);
  const Target function =
      CreateFunction(conversion, "f", Curve::Of(source), {.y_scale = 3}).LogFrom(source);
  EXPECT_EQ(function.id(), 21u);
  EXPECT_THAT(function, HasValues({{"numberofpoints", 2}, {"Fscaley", 3}}));
  EXPECT_THAT(conversion.log.TargetsOf(source.GetHandle()),
              ElementsAre(table.GetHandle(), function.GetHandle()));

  function.Renumber(3);
  table.Remove();
  EXPECT_EQ(conversion.GetNewId(IdGroup::kFunction), 8u);
  EXPECT_THAT(conversion.log.TargetsOf(source.GetHandle()), ElementsAre(function.GetHandle()));
  EXPECT_TRUE(conversion.OriginOf(function).IsSameEntity(source));
}

TEST(ConversionLog, KeepsEachRecordWithItsSourcesThroughLaterRecordsAndRemovals) {
  std::string deck;
  for (const int id : {1, 2, 3, 4, 5})
    deck += "*DEFINE_CURVE\n" + std::to_string(id) + "\n0,1\n1,2\n";
  Model model(deck);
  Conversion& conversion = model.conversion();
  ConversionLog& log = conversion.log;
  std::vector<sdi::HandleRead> curve;
  for (const uint32_t id : {1, 2, 3, 4, 5})
    curve.push_back(conversion.FindSource("*DEFINE_CURVE", id).GetHandle());
  const auto sources_of = [&](const Target& target) {
    const auto sources = log.SourcesOf(target);
    return std::vector<sdi::HandleRead>(sources.begin(), sources.end());
  };

  const Target first = conversion.Create("/FUNCT", "first", 11);
  log.Add(first, {curve[0], curve[0], sdi::HandleRead()});
  log.AddSource(first, curve[1]);
  log.AddSource(first, curve[1]);
  const Target second = conversion.Create("/FUNCT", "second", 12);
  log.Add(second, {curve[1]});
  log.Add(second, {curve[3]});
  // The run of the first grows behind the second's; the third takes the first's as they stand.
  log.AddSource(first, curve[2]);
  const Target third = conversion.Create("/FUNCT", "third", 13);
  log.Add(third, log.SourcesOf(first));

  EXPECT_THAT(sources_of(first),
              ElementsAre(curve[0], curve[0], sdi::HandleRead(), curve[1], curve[2]));
  EXPECT_THAT(sources_of(second), ElementsAre(curve[1]));
  EXPECT_THAT(sources_of(third),
              ElementsAre(curve[0], curve[0], sdi::HandleRead(), curve[1], curve[2]));
  EXPECT_THAT(log.TargetsOf(curve[0]), ElementsAre(first.GetHandle(), third.GetHandle()));
  EXPECT_THAT(log.TargetsOf(curve[1]),
              ElementsAre(first.GetHandle(), second.GetHandle(), third.GetHandle()));
  EXPECT_THAT(log.TargetsOf(curve[1], conversion.target_view().types().part), IsEmpty());
  EXPECT_THAT(log.TargetsOf(curve[3]), IsEmpty());

  first.Remove();
  EXPECT_THAT(log.TargetsOf(curve[1]), ElementsAre(second.GetHandle(), third.GetHandle()));
  std::vector<sdi::HandleRead> recorded;
  for (const auto& [target, sources] : log.Records()) recorded.push_back(target);
  EXPECT_THAT(recorded, ElementsAre(second.GetHandle(), third.GetHandle()));
  // A renumbered target is still found by its handle, and a namesake by its keyword and id.
  second.Renumber(22);
  EXPECT_THAT(sources_of(second), ElementsAre(curve[1]));
  EXPECT_THAT(sources_of(conversion.FindTarget("/FUNCT", 13)),
              ElementsAre(curve[0], curve[0], sdi::HandleRead(), curve[1], curve[2]));

  log.MarkTold(curve[3]);
  log.MarkTold(curve[3]);
  log.MarkUsed(curve[4]);
  const auto state = [&](sdi::HandleRead source) {
    return std::tuple(log.IsUsed(source), log.IsTold(source), log.TimesTold(source));
  };
  EXPECT_EQ(state(curve[0]), std::tuple(true, false, 0u));
  EXPECT_EQ(state(curve[3]), std::tuple(true, true, 2u));
  EXPECT_EQ(state(curve[4]), std::tuple(true, false, 0u));
  third.Remove();
  EXPECT_EQ(state(curve[0]), std::tuple(false, false, 0u));
  EXPECT_EQ(state(curve[2]), std::tuple(false, false, 0u));
  EXPECT_EQ(state(curve[1]), std::tuple(true, false, 0u));
}

TEST(ReadOrderTable, AnswersAPlaceForTheObjectThatTookItFirstAndKeepsEachValueWhereItIs) {
  // Places met in an order of their own, as a pass over one keyword of an interleaved deck meets
  // them; a value handed out stays good while the others are taken.
  ReadOrderTable<int> table(100);
  const int objects[100] = {};
  int* first = table.Take(97, &objects[97], 7);
  ASSERT_NE(first, nullptr);
  for (uint32_t place = 1; place < 100; place += 3) {
    if (place != 97) *table.Take(place, &objects[place]) = static_cast<int>(place);
  }
  EXPECT_EQ(first, table.Find(97, &objects[97]));
  EXPECT_EQ(*first, 7);
  for (uint32_t place = 1; place < 100; place += 3) {
    if (place != 97) {
      EXPECT_EQ(*table.Find(place, &objects[place]), static_cast<int>(place));
    }
  }
  // Another object at a taken place, a place never taken, place 0 and places past the table.
  EXPECT_EQ(table.Take(4, &objects[5]), nullptr);
  EXPECT_EQ(table.Find(4, &objects[5]), nullptr);
  EXPECT_EQ(table.Find(5, &objects[5]), nullptr);
  EXPECT_FALSE(table.Holds(0));
  EXPECT_EQ(table.Take(0, &objects[0]), nullptr);
  EXPECT_EQ(table.Take(100, &objects[0]), nullptr);
  EXPECT_EQ(table.size(), 33u);

  // A copy has values of its own. A log moves its tables out of a conversion: the values go
  // along, and the table left behind answers for no place rather than reading an index it no
  // longer has.
  const ReadOrderTable<int> copy = table;
  EXPECT_EQ(*copy.Find(97, &objects[97]), 7);
  EXPECT_NE(copy.Find(97, &objects[97]), first);
  ReadOrderTable<int> moved = std::move(table);
  EXPECT_EQ(moved.Find(97, &objects[97]), first);
  EXPECT_FALSE(table.Holds(1));  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(table.Take(1, &objects[1]), nullptr);
  table = std::move(moved);
  EXPECT_EQ(*table.Find(4, &objects[4]), 4);
  EXPECT_EQ(moved.Find(4, &objects[4]), nullptr);
}

TEST(ConversionLog, KeepsEachSourceApartWhateverItsPlaceInTheOrderOfReading) {
  // Reads and the log keep an instance by its place in the order of reading. Here one instance is
  // given the place of another, one a place past those read; one is made since, and nodes and
  // elements have none: each source keeps what was noted of it alone.
  Model model(
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*MAT_ELASTIC\n2,7.8e-9,210000.0,0.3\n"
      "*MAT_ELASTIC\n3,7.8e-9,210000.0,0.3\n*PART\nplate\n1\n"
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,3\n");
  Conversion& conversion = model.conversion();
  auto& deck = const_cast<sdi::ModelViewRead&>(conversion.source_view());
  const auto instance = [&](uint32_t id) {
    return const_cast<NOXPreObject*>(conversion.FindSource("*MAT", id).GetInstance());
  };
  instance(2)->SetReadOrder(instance(1)->GetReadOrder());
  instance(3)->SetReadOrder(deck.GetReadOrderCount() + 5);
  sdi::HandleEdit made;
  ASSERT_TRUE(deck.CreateEntity(made, "*MAT_ELASTIC", "made", 4));
  std::vector<sdi::HandleRead> sources = {made};
  for (const uint32_t id : {2u, 1u, 3u})
    sources.push_back(conversion.FindSource("*MAT", id).GetHandle());
  sources.push_back(deck.Find(deck.types().node, 1));
  sources.push_back(deck.Find("*ELEMENT_SHELL", 1));
  ASSERT_EQ(deck.GetReadOrder(sources[1]), deck.GetReadOrder(sources[2]));
  ASSERT_NE(deck.GetReadOrder(sources[1]), 0u);
  for (const sdi::HandleRead source : sources) ASSERT_TRUE(source);

  FieldReads reads(deck);
  ConversionLog& log = conversion.log;
  std::vector<Target> targets;
  for (size_t each = 0; each < sources.size(); ++each) {
    reads.OnRead(sources[each], "F" + std::to_string(each));
    targets.push_back(conversion.Create("/FUNCT", "made", 10 + static_cast<uint32_t>(each)));
    if (each % 2 == 0) log.Add(targets.back(), {sources[each]});
    if (each % 3 == 0) log.MarkTold(sources[each]);
    if (each == 1) log.MarkUsed(sources[each]);
  }
  for (size_t each = 0; each < sources.size(); ++each) {
    const auto names = reads.ReadsOf(sources[each]);
    // Nodes and elements are not noted.
    if (each < 4) {
      ASSERT_EQ(names.size(), 1u) << each;
      EXPECT_EQ(reads.NameOf(names[0]), "F" + std::to_string(each));
    } else {
      EXPECT_THAT(names, IsEmpty()) << each;
    }
    const std::vector<sdi::HandleRead> made_of =
        each % 2 == 0 ? std::vector{targets[each].GetHandle()} : std::vector<sdi::HandleRead>();
    EXPECT_EQ(log.TargetsOf(sources[each]), made_of) << each;
    EXPECT_EQ(log.HasTargets(sources[each]), each % 2 == 0) << each;
    EXPECT_EQ(log.TimesTold(sources[each]), each % 3 == 0 ? 1u : 0u) << each;
    EXPECT_EQ(log.IsUsed(sources[each]), each % 2 == 0 || each % 3 == 0 || each == 1) << each;
  }
}

TEST(ConversionLog, KeepsEachTargetApartWhateverItsNumberOfMaking) {
  // The log keeps a made entity's record by the number the conversion gave it. Here a deck
  // instance logged as a target takes a made entity's number first, another is logged with a
  // number that the conversion gives only later, and nodes and elements have none: each target
  // keeps its own record, and is found by its keyword and id only where its object is not logged.
  Model model(
      "*DEFINE_CURVE\n1\n0,1\n1,2\n*DEFINE_CURVE\n2\n0,1\n1,2\n*DEFINE_CURVE\n3\n0,1\n1,2\n"
      "*PART\nplate\n1\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT_SHELL\n1,1,1,2,3,3\n");
  Conversion& conversion = model.conversion();
  ConversionLog& log = conversion.log;
  const auto& deck = conversion.source_view();
  std::vector<Source> curve;
  for (const uint32_t id : {1, 2, 3}) curve.push_back(conversion.FindSource("*DEFINE_CURVE", id));
  const auto number_of = [](const sdi::EntityRead& entity) {
    return const_cast<NOXPreObject*>(entity.GetInstance());
  };
  const auto sources_of = [&](const sdi::EntityRead& target) {
    const auto sources = log.SourcesOf(target);
    return std::vector<sdi::HandleRead>(sources.begin(), sources.end());
  };
  const auto made = [&](uint32_t id) { return conversion.Create("/FUNCT", "made", id); };

  const Target first = made(10);
  const Target second = made(11);
  ASSERT_NE(number_of(first)->GetReadOrder(), 0u);
  ASSERT_NE(number_of(first)->GetReadOrder(), number_of(second)->GetReadOrder());
  // The first curve, as a target, takes the second's number; the second curve one still to come.
  number_of(curve[0])->SetReadOrder(number_of(second)->GetReadOrder());
  number_of(curve[1])->SetReadOrder(number_of(second)->GetReadOrder() + 2);
  const sdi::EntityRead node(&deck, deck.Find(deck.types().node, 1));
  const sdi::EntityRead shell(&deck, deck.Find("*ELEMENT_SHELL", 1));
  ASSERT_TRUE(node && shell);

  log.Add(curve[0], {curve[2].GetHandle()});
  log.Add(first, {curve[0].GetHandle()});
  log.Add(second, {curve[1].GetHandle()});
  log.Add(curve[1], {curve[0].GetHandle(), curve[2].GetHandle()});
  log.Add(node, {node.GetHandle()});
  log.Add(shell, {node.GetHandle(), shell.GetHandle()});
  const Target third = made(12);
  const Target fourth = made(13);
  ASSERT_EQ(number_of(fourth)->GetReadOrder(), number_of(curve[1])->GetReadOrder());
  // The first record of each target wins, whatever way the log keeps it: the second curve was
  // logged before the table had its number.
  for (const sdi::EntityRead& again : std::vector<sdi::EntityRead>{curve[1], curve[0], first, node})
    log.Add(again, {curve[2].GetHandle()});
  log.Add(fourth, {curve[2].GetHandle()});
  log.AddSource(second, curve[2].GetHandle());

  EXPECT_THAT(sources_of(curve[0]), ElementsAre(curve[2].GetHandle()));
  EXPECT_THAT(sources_of(first), ElementsAre(curve[0].GetHandle()));
  EXPECT_THAT(sources_of(second), ElementsAre(curve[1].GetHandle(), curve[2].GetHandle()));
  EXPECT_THAT(sources_of(curve[1]), ElementsAre(curve[0].GetHandle(), curve[2].GetHandle()));
  EXPECT_THAT(sources_of(node), ElementsAre(node.GetHandle()));
  EXPECT_THAT(sources_of(shell), ElementsAre(node.GetHandle(), shell.GetHandle()));
  EXPECT_THAT(sources_of(third), IsEmpty());
  EXPECT_THAT(sources_of(fourth), ElementsAre(curve[2].GetHandle()));
  EXPECT_THAT(log.TargetsOf(curve[0].GetHandle()),
              ElementsAre(first.GetHandle(), curve[1].GetHandle()));
  EXPECT_THAT(log.TargetsOf(node.GetHandle()), ElementsAre(node.GetHandle(), shell.GetHandle()));
  std::vector<sdi::HandleRead> recorded;
  for (const auto& [target, sources] : log.Records()) recorded.push_back(target);
  EXPECT_THAT(recorded, ElementsAre(curve[0].GetHandle(), first.GetHandle(), second.GetHandle(),
                                    curve[1].GetHandle(), node.GetHandle(), shell.GetHandle(),
                                    fourth.GetHandle()));

  // Removed, each is logged anew.
  for (const sdi::EntityRead& removed : std::vector<sdi::EntityRead>{curve[1], second, node}) {
    log.Remove(removed);
    EXPECT_THAT(sources_of(removed), IsEmpty());
    log.Add(removed, {shell.GetHandle()});
    EXPECT_THAT(sources_of(removed), ElementsAre(shell.GetHandle()));
  }
  EXPECT_THAT(log.TargetsOf(curve[1].GetHandle()), IsEmpty());
  // A number that a removed record held goes to the next that is logged with it.
  log.Remove(curve[0]);
  log.Remove(second);
  log.Add(second, {curve[0].GetHandle()});
  log.Add(curve[0], {curve[1].GetHandle()});
  EXPECT_THAT(sources_of(second), ElementsAre(curve[0].GetHandle()));
  EXPECT_THAT(sources_of(curve[0]), ElementsAre(curve[1].GetHandle()));
  EXPECT_THAT(log.TargetsOf(shell.GetHandle()),
              ElementsAre(shell.GetHandle(), curve[1].GetHandle(), node.GetHandle()));
}

TEST(ConversionLog, FindsATargetByTheKeywordAndIdItWasLoggedUnder) {
  // An entity that is not logged itself is found as the first logged with its keyword and id,
  // as they were when logged, while that one is still there. A namesake logged after the first
  // was removed takes its place; one logged while the first was there does not, even once the
  // first is removed.
  Model model("*DEFINE_CURVE\n1\n0,1\n1,2\n*DEFINE_CURVE\n2\n0,1\n1,2\n");
  Conversion& conversion = model.conversion();
  ConversionLog& log = conversion.log;
  const sdi::HandleRead one = conversion.FindSource("*DEFINE_CURVE", 1).GetHandle();
  const sdi::HandleRead two = conversion.FindSource("*DEFINE_CURVE", 2).GetHandle();
  const auto sources_of = [&](const sdi::EntityRead& target) {
    const auto sources = log.SourcesOf(target);
    return std::vector<sdi::HandleRead>(sources.begin(), sources.end());
  };

  const Target first = conversion.Create("/FUNCT", "first", 30);
  log.Add(first, {one});
  const Target second = conversion.Create("/FUNCT", "second", 31);
  second.Renumber(30);
  log.Add(second, {two});
  first.Remove();
  const Target asked = conversion.Create("/FUNCT", "asked", 32);
  asked.Renumber(30);
  EXPECT_THAT(sources_of(asked), IsEmpty());
  EXPECT_THAT(sources_of(second), ElementsAre(two));

  const Target third = conversion.Create("/FUNCT", "third", 40);
  log.Add(third, {one});
  third.Renumber(41);
  const Target fourth = conversion.Create("/FUNCT", "fourth", 40);
  EXPECT_THAT(sources_of(fourth), IsEmpty());
  third.Renumber(40);
  EXPECT_THAT(sources_of(fourth), ElementsAre(one));
  log.Remove(third);
  const Target fifth = conversion.Create("/FUNCT", "fifth", 40);
  log.Add(fifth, {two});
  EXPECT_THAT(sources_of(fourth), ElementsAre(two));
  // A removal through a namesake removes the record it names.
  log.Remove(fourth);
  EXPECT_THAT(sources_of(fifth), IsEmpty());
  EXPECT_THAT(log.TargetsOf(two), ElementsAre(second.GetHandle()));
}

TEST(Target, RefersToASetOfTheDeckOrOfTheBlockDeckAndToNoOther) {
  // Set 3 is the deck's, 4 the block deck's; 1 was made for a card of its own, and 9 is none. By
  // id, for a set that its caller has found, one that is neither is not written.
  Model model("*SET_NODE_LIST\n3\n1\n*NODE\n1,0,0,0\n", {},
              "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
              "                  kg                   m                   s\n"
              "                  kg                   m                   s\n"
              "/SET/GENERAL/4\nblock\n/END\n");
  Conversion& conversion = model.conversion();
  ConvertNodes(conversion);
  ConvertSets(conversion);
  const Target made = SetBuilder(conversion, "made").AddAll().set();
  const Target wall = conversion.Create("/RWALL/PLANE", "wall", 7);
  for (const uint32_t id : {3u, 4u, made.id(), 9u, 0u}) {
    wall.ReferToSet("grnd_ID1", "*SET_NODE", id);
    EXPECT_EQ(wall.Id("grnd_ID1"), id == made.id() || id == 9 || id == 0 ? 4u : id) << id;
  }
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(Target, RefersToACurveOfTheDeckOrOfTheBlockDeckAndTellsOnlyOneThatIsMissing) {
  // Curve 3 is the deck's, 4 the block deck's, 9 is none; 0 names no curve and is no fault. By id,
  // for a curve that its caller has found, one that is neither is not written.
  Model model("*DEFINE_CURVE\n3\n0.0,0.0\n1.0,1.0\n", {},
              "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
              "                  kg                   m                   s\n"
              "                  kg                   m                   s\n"
              "/FUNCT/4\nblock\n                 0.0                 0.0\n"
              "                 1.0                 1.0\n/END\n");
  Conversion& conversion = model.conversion();
  for (const uint32_t id : {3u, 4u, 0u, 9u}) {
    const Target load = conversion.Create("/CLOAD", "load", 10 + id);
    load.ReferToCurve("funct_IDT", id);
    EXPECT_EQ(load.Id("funct_IDT"), id == 9 ? 0u : id) << id;
  }
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());

  // By the field of a card, the missing curves are counted at the first card, and the count names
  // each card's curve by kind and id.
  Model loads(
      "*NODE\n1,0,0,0\n*LOAD_NODE_POINT\n1,1,7\n*LOAD_NODE_POINT\n1,2,8\n"
      "*LOAD_NODE_POINT\n1,3,9\n");
  for (const Source& card : loads.conversion().Sources("*LOAD_NODE_POINT")) {
    loads.conversion().Convert(card, "/CLOAD").ReferToCurve("funct_IDT", card, "LCID");
  }
  loads.conversion().missing_cards.Tell(loads.conversion());
  const char* roll = "at line 5 (curve 7), at line 7 (curve 8) and at line 9 (curve 9)";
  EXPECT_THAT(loads.Messages(),
              ElementsAre(Pair(186, testing::AllOf(HasSubstr("names curve 7,"),
                                                   HasSubstr("3 in all"), HasSubstr(roll),
                                                   HasSubstr("the field is LCID")))))
      << testing::PrintToString(loads.Messages());
}

// The curve of a field that takes one curve: the deck's, or else the block deck's function, which
// is no curve that the deck lacks and is not told; only a curve that neither deck gives is.
TEST(Curves, NamedByAFieldAreToldMissingOnlyWhereNeitherDeckGivesThem) {
  Model model("*DEFINE_CURVE\n3\n0.0,0.0\n1.0,1.0\n*MAT_FABRIC\n5,9e-10,10.0,20.0\n0.0\n,-3\n"
              "*MAT_FABRIC\n6,9e-10,10.0,20.0\n0.0\n,-50\n*MAT_FABRIC\n7,9e-10,10.0,20.0\n0.0\n"
              ",-9\n",
              {}, test::BlockDeckOfMovedFunctions());
  Conversion& conversion = model.conversion();
  std::vector<uint32_t> curves, functions;
  for (const Source& material : conversion.Sources("*MAT_FABRIC")) {
    curves.push_back(CurveNamedOrTold(conversion, material, "LSD_LCID").id());
    functions.push_back(CurveOrBlockFunctionOrTold(conversion, material, "LSD_LCID").id);
  }
  EXPECT_THAT(curves, ElementsAre(3, 0, 0));
  EXPECT_THAT(functions, ElementsAre(3, 50, 0));
  conversion.missing_cards.Tell(conversion);
  // Curve 9 alone, told by each of the two calls.
  ASSERT_THAT(model.MessageNumbers(), testing::Each(185))
      << testing::PrintToString(model.Messages());
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_THAT(text, testing::AllOf(HasSubstr("curve 9"), testing::Not(HasSubstr("curve 50"))));
  }
}

TEST(Messages, NameAnEntityByItsTitleOnlyWhenTheDeckGivesOne) {
  // The reader titles the first set SET_PART_1 itself; the second has the deck's own title.
  Model model("*SET_PART_LIST\n1\n3\n*SET_PART_LIST_TITLE\nfront\n2\n3\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              testing::Contains(Pair(150, testing::StartsWith("*SET_PART_LIST 1 names part 3,"))));
  EXPECT_THAT(model.Messages(),
              testing::Contains(Pair(150, HasSubstr(" 2 (front) names part 3,"))));

  // A card that carries its id as a field is titled by its keyword alone.
  Model eos(
      "*PART\np\n1,1,5,1\n*SECTION_SOLID\n1\n*MAT_NULL\n5,1000.0\n*EOS_TABULATED\n"
      "1,1.0,0.0,1.0\n0.1,0.0\n\n-5000.0,0.0\n\n\n\n");
  eos.Convert();
  EXPECT_THAT(eos.Messages(),
              testing::Contains(Pair(1, testing::StartsWith("*EOS_TABULATED 1 is "))));

  // The made-up title of a keyword with a hyphen in its name is left out too.
  Model hyphen(
      "*PART\np\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_3-PARAMETER_BARLAT\n"
      "1,7.8e-9,210000.,0.3,3\n8.,1.2,1.1,1.3,7\n");
  hyphen.Convert();
  ASSERT_THAT(hyphen.Messages(), testing::Not(testing::IsEmpty()));
  for (const auto& [number, text] : hyphen.Messages()) {
    EXPECT_THAT(text, testing::Not(HasSubstr("MAT_3-PARAMETER_BARLAT_1"))) << number;
  }
}

TEST(Messages, CountedOverCardsNameWhatEachCardNamesAsTheirFormGivesIt) {
  // Each row: cards, the counted message, and what its roll gives of each card.
  const struct {
    const char* cards;
    uint32_t number;
    const char* roll;
  } rows[] = {
      // Supports in two systems of points in a line: by the system's id alone.
      {"*NODE\n1,0.0,0.0,0.0\n2,1.0,0.0,0.0\n3,2.0,0.0,0.0\n4,0.0,1.0,0.0\n"
       "*DEFINE_COORDINATE_NODES\n5,1,2,3\n*DEFINE_COORDINATE_NODES\n6,1,2,3\n"
       "*BOUNDARY_SPC_NODE\n4,5,1,1,1\n*BOUNDARY_SPC_NODE\n3,6,1,1,1\n"
       "*BOUNDARY_SPC_NODE\n2,6,1,1,1\n",
       16, "(5), at line 14 (6) and at line 16 (6)"},
      // Sets of parts that the deck lacks, which hold nothing: by the kind and the id.
      {"*SET_PART_LIST\n1\n3\n*SET_PART_LIST\n2\n4\n*SET_PART_LIST\n5\n6\n", 15,
       "(part 3), 2 at line 7 (part 4) and 5 at line 10 (part 6)"},
  };
  for (const auto& row : rows) {
    Model model(row.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(),
                testing::Contains(Pair(row.number, testing::AllOf(HasSubstr("3 in all"),
                                                                  HasSubstr(row.roll)))))
        << testing::PrintToString(model.Messages());
  }
}

TEST(NewIds, StayClearOfEveryKindOfLsDynaSet) {
  Model model("*SET_NODE_LIST\n50\n1\n*SET_PART_LIST\n70\n10\n*SET_NODE_LIST\n60\n2\n");
  Conversion& conversion = model.conversion();
  EXPECT_EQ(conversion.GetNewId(IdGroup::kSet), 71u);
  EXPECT_EQ(SetBuilder(conversion, "generated").set().id(), 71u);
}

TEST(NewIds, OfEachGroupLieAboveTheDecksOwnOfThatGroup) {
  // A nodal rigid body that repeats an id, and a friction definition made for a contact, take
  // ids above those of their own kind in the deck, which are converted with theirs.
  Model model("*CONSTRAINED_NODAL_RIGID_BODY\n5,,1\n*CONSTRAINED_NODAL_RIGID_BODY\n9,,1\n"
              "*DEFINE_FRICTION\n3,0.1\n*SET_NODE_LIST\n1\n1\n*NODE\n1,0,0,0\n");
  Conversion& conversion = model.conversion();
  EXPECT_EQ(conversion.GetNewId(IdGroup::kRigidBody), 10u);
  EXPECT_EQ(conversion.GetNewId(IdGroup::kFriction), 4u);
}

TEST(NewIds, PassOverANegativeId) {
  // A new id above a negative one would fit no solver's field. The deck's own ids are never
  // negative (a set of -5 is refused as it is read), but a pass may make one.
  Model model("*SET_NODE_LIST\n60\n2\n*NODE\n1,0,0,0\n2,1,0,0\n");
  Conversion& conversion = model.conversion();
  EXPECT_EQ(conversion.GetNewId(IdGroup::kSet), 61u);
  conversion.Create("/SET/GENERAL", "negative", static_cast<uint32_t>(-7));
  EXPECT_EQ(SetBuilder(conversion, "generated").set().id(), 61u);
}

// The block deck's ids of a kind are the solver's too: an equation of state or a nonlocal length
// pairs with the law of its id, and the block groups share their ids with the sets.
TEST(NewIds, StayClearOfTheBlockDecksIdsOfTheirKind) {
  struct Case {
    const char* cards;
    IdGroup group;
    uint32_t id;
  };
  const Case cases[] = {
      {"/EOS/POLYNOMIAL/90\noil\n0,1.5e9,0,0\n0,0,0,0,0\n", IdGroup::kMaterial, 90},
      {"/NONLOCAL/MAT/91\nlength\n1.0\n", IdGroup::kMaterial, 91},
      {"/FUNCT_SMOOTH/92\nsmooth\n\n0,0\n1,1\n", IdGroup::kFunction, 92},
      {"/GRNOD/NODE/93\nnodes\n        50\n", IdGroup::kSet, 93},
      {"/GRPART/PART/94\nparts\n        50\n", IdGroup::kSet, 94},
      {"/SURF/SEG/95\nfaces\n         1        50        51        52\n", IdGroup::kSet, 95},
      {"/FRAME/FIX/96\nframe\n0,0,0\n0,1,0\n-1,0,0\n", IdGroup::kSkew, 96},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.cards);
    Model model("*MAT_ELASTIC\n5,7.8e3,2.1e11,0.3\n*SET_NODE_LIST\n5\n1\n*NODE\n1,0,0,0\n", {},
                test::BlockDeckOfEachKind(one.cards));
    EXPECT_THAT(model.BlockReaderMessages(), IsEmpty());
    Conversion& conversion = model.conversion();
    EXPECT_GT(conversion.GetNewId(one.group), one.id);
  }
  // A deck's material or set keeps its id only where no such entity of the block deck holds it.
  Model model("*MAT_ELASTIC\n90\n", {},
              test::BlockDeckOfEachKind(cases[0].cards + std::string(cases[3].cards) +
                                        cases[6].cards));
  Conversion& conversion = model.conversion();
  EXPECT_NE(conversion.IdIfFree("/MAT", 90, IdGroup::kMaterial), 90u);
  EXPECT_EQ(conversion.IdIfFree("/MAT", 89, IdGroup::kMaterial), 89u);
  EXPECT_NE(conversion.IdIfFree("/SET/GENERAL", 93, IdGroup::kSet), 93u);
  EXPECT_NE(conversion.IdIfFree("/SKEW", 96, IdGroup::kSkew), 96u);
}

TEST(SetExpansion, AppliesEveryFormOfClauseInOrder) {
  Model model(kTwoShells);
  Conversion& conversion = model.Convert().conversion();
  const auto set = [&] { return SetBuilder(conversion, "set"); };
  const auto nodes = [&](const SetBuilder& built) {
    return GetSetNodeIds(conversion, built.set());
  };

  EXPECT_THAT(nodes(set()), IsEmpty());
  EXPECT_THAT(nodes(set().AddAll().Remove("PART", {10}).Add("NODE", {1})), ElementsAre(1, 5, 6));
  EXPECT_THAT(nodes(set().Add("PART", {10}).Intersect("SHELL", {2})), ElementsAre(2, 3));

  SetBuilder inner = set().AddSegment(1, 2, 3, 0);
  SetBuilder outer = set().Add("SET", {inner.set().id()});
  inner.Add("SET", {outer.set().id()});
  EXPECT_THAT(nodes(outer), ElementsAre(1, 2, 3));

  SetBuilder ranges = set().Add("NODE", {}).With("opt_G");
  ranges.set().Set({{At("genemax", 0), 2},
                    {At("start", 0), sdiIntList{1, 4}},
                    {At("end", 0), sdiIntList{1, 2000000000}},
                    {At("by", 0), sdiIntList{0, 2}}});
  EXPECT_THAT(nodes(ranges), ElementsAre(1, 4, 6));

  // The quads and triangles of a block deck give their nodes as its shells do.
  const sdi::HandleRead right = conversion.FindTarget("/PART", 20).GetHandle();
  sdi::HandleEdit quad, triangle;
  const uint32_t four[] = {1, 2, 5, 6}, three[] = {4, 3, 6};
  ASSERT_TRUE(conversion.target_view().CreateElement(quad, "/QUAD", four, right, 30));
  ASSERT_TRUE(conversion.target_view().CreateElement(triangle, "/TRIA", three, right, 31));
  EXPECT_THAT(nodes(set().Add("QUAD", {30})), ElementsAre(1, 2, 5, 6));
  EXPECT_THAT(nodes(set().Add("TRIA", {31})), ElementsAre(3, 4, 6));

  EXPECT_EQ(GetSetCentroid(conversion, set().Add("NODE", {1, 3, 99}).set(), 0), Triple(1, 1, 0));
  // Of no node that the model has, the centre is the origin, not a division by zero.
  EXPECT_EQ(GetSetCentroid(conversion, set().Add("NODE", {99}).set(), 0), Triple(0, 0, 0));
  EXPECT_EQ(GetSetCentroid(conversion, set().set(), 0), Triple(0, 0, 0));
  EXPECT_EQ(GetPartCentroid(conversion, conversion.FindSource("*PART", 20), 0), Triple(3, 1, 0));
  EXPECT_EQ(GetPartElementDimension(conversion.FindSource("*PART", 20)), 2);
}

TEST(SetExpansion, AnswersEachTimeAsTheModelIsAfterEveryChange) {
  // Several passes ask for one set's nodes: every answer is the set as it is then, however it
  // was written to, and whatever the model gained, since the last question.
  Model model(kTwoShells);
  Conversion& conversion = model.Convert().conversion();
  const auto nodes = [&](const Target& set) { return GetSetNodeIds(conversion, set); };

  SetBuilder listed(conversion, "listed");
  listed.Add("NODE", {6, 2, 2, 0, 99});
  EXPECT_THAT(nodes(listed.set()), ElementsAre(2, 6, 99));
  EXPECT_THAT(nodes(listed.set()), ElementsAre(2, 6, 99));
  listed.Add("NODE", {1});
  EXPECT_THAT(nodes(listed.set()), ElementsAre(1, 2, 6, 99));
  listed.Remove("NODE", {6});
  EXPECT_THAT(nodes(listed.set()), ElementsAre(1, 2, 99));
  listed.set().edit().SetValue(
      At("ids", 0),
      sdiValueEntityList(conversion.target_view().GetEntityType("/NODE"), IdList{3, 4}));
  EXPECT_THAT(nodes(listed.set()), ElementsAre(1, 3, 4));

  // A set of sets sees what its member gained; a part clause, the part's new element.
  SetBuilder outer(conversion, "outer");
  outer.Add("SET", {listed.set().id()}).Add("PART", {20});
  EXPECT_THAT(nodes(outer.set()), ElementsAre(1, 2, 3, 4, 5, 6));
  listed.Add("NODE", {7});
  sdi::HandleEdit shell;
  const uint32_t corners[] = {1, 4, 3, 2};
  conversion.target_view().CreateElement(shell, "/SHELL", corners,
                                         conversion.FindTarget("/PART", 20).GetHandle());
  EXPECT_THAT(nodes(outer.set()), ElementsAre(1, 2, 3, 4, 5, 6, 7));

  // Every node and ranges of ids take in a node made after the first answer.
  SetBuilder all(conversion, "all");
  all.AddAll();
  SetBuilder ranges(conversion, "ranges");
  ranges.AddRanges("NODE", {5}, {100}, {1});
  EXPECT_THAT(nodes(all.set()), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_THAT(nodes(ranges.set()), ElementsAre(5, 6));
  const uint32_t made = conversion.CreateNode({9, 9, 9}, 50).id();
  EXPECT_THAT(nodes(all.set()), ElementsAre(1, 2, 3, 4, 5, 6, made));
  EXPECT_THAT(nodes(ranges.set()), ElementsAre(5, 6, made));

  // A set written to again and again while another stays as it was: each gives its own.
  SetBuilder kept(conversion, "kept");
  kept.Add("NODE", {4, 3});
  SetBuilder rewritten(conversion, "rewritten");
  rewritten.Add("NODE", {});
  EXPECT_THAT(nodes(kept.set()), ElementsAre(3, 4));
  for (uint32_t round = 1; round <= 12; ++round) {
    IdList ids(500);
    std::iota(ids.begin(), ids.end(), 1000 * round);
    rewritten.set().edit().SetValue(
        At("ids", 0), sdiValueEntityList(conversion.target_view().GetEntityType("/NODE"), ids));
    ASSERT_EQ(nodes(rewritten.set()), ids);
    ASSERT_THAT(nodes(kept.set()), ElementsAre(3, 4));
  }

  // A set removed, and another made in its place, answers for itself.
  SetBuilder gone(conversion, "gone");
  gone.Add("NODE", {1});
  EXPECT_THAT(nodes(gone.set()), ElementsAre(1));
  gone.set().Remove();
  SetBuilder fresh(conversion, "fresh");
  fresh.Add("NODE", {5});
  EXPECT_THAT(nodes(fresh.set()), ElementsAre(5));
}

TEST(TimeSensors, AreMadeOnlyForAPositiveDelay) {
  Model model("*MAT_ELASTIC_TITLE\nlate\n1,2.9,8.0,0.25\n");
  Conversion& conversion = model.conversion();
  const Source origin = conversion.FindSource("*MAT", 1);
  for (const double delay : {0.0, -1.0}) EXPECT_FALSE(CreateTimeSensor(conversion, origin, delay));
  const Target sensor = CreateTimeSensor(conversion, origin, 0.25);
  EXPECT_EQ(sensor.keyword(), "/SENSOR/TIME");
  EXPECT_EQ(sensor.title(), "late");
  EXPECT_THAT(sensor, HasValues({{"Tdelay", 0.25}}));
  EXPECT_EQ(model.All("/SENSOR").size(), 1u);
}

TEST(SetExpansion, ReadsTheListsOfTheDeck) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*SET_NODE_LIST\n4\n3,1,3,2\n9,8,7,6,5,4,3,2\n1\n"
      "*SET_PART_LIST_TITLE\nwheels\n5\n20,10\n*SET_SHELL\n6\n");
  Conversion& conversion = model.conversion();
  EXPECT_THAT(GetNodeSetIds(conversion, 4), ElementsAre(3, 1, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 1));
  EXPECT_THAT(GetSetIds(conversion, "*SET_PART", 5), ElementsAre(20, 10));
  EXPECT_THAT(GetSetIds(conversion, "*SET_SHELL", 6), IsEmpty());
  EXPECT_THAT(GetNodeSetIds(conversion, 99), IsEmpty());
  EXPECT_THAT(GetSetIds(conversion, "*SET_PART", 4), IsEmpty());
}

TEST(ThicknessPositions, AreTheMiddlesOfPliesOrEvenlySpread) {
  const double plies[] = {1, 1, 2};
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE51", 3, 0, plies),
              ElementsAre(-0.375, -0.125, 0.25));
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE1", 3, 0), ElementsAre(-0.5, 0, 0.5));
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE51", 4, 0, plies), IsEmpty());
  // One point: the middle; of a single ply, half the ply past where the reference code starts
  // the layers (-0.5 for code 0, -1 for code 3, 0 for the others).
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE1", 1, 0), ElementsAre(0.0));
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE51", 1, 3, plies), ElementsAre(-0.5));
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE51", 1, 1, plies), ElementsAre(0.5));
  EXPECT_THAT(GetThicknessPositions("/PROP/TYPE1", 0, 0), IsEmpty());
  // A fabric and a sandwich by the numbers of their types too, as the conversion makes a fabric.
  const double halves[] = {0.5, 0.5};
  for (const char* layered : {"/PROP/TYPE16", "/PROP/SH_FABR", "/PROP/TYPE11", "/PROP/SH_SANDW"})
    EXPECT_THAT(GetThicknessPositions(layered, 2, 0, halves), ElementsAre(-0.25, 0.25)) << layered;
}

TEST(ByRule, RenamesAttributesAndMakesOnlyDescribedKeywords) {
  Model model("*MAT_ELASTIC\n3,2.5,8.0,0.25\n*SET_NODE_LIST\n4\n");
  Conversion& plain = model.conversion();
  Conversion conversion(const_cast<sdi::ModelViewRead&>(plain.source_view()), plain.target_view(),
                        nullptr,
                        {{"*MAT", {"MAT", {{"Rho", "RHO_I"}}}},
                         {"*MAT_001", {"MAT/LAW2", {{"Rho", "a"}, {"PR", "Nu"}}}}});
  const Target law = ConvertMaterialByRule(conversion, conversion.FindSource("*MAT", 3), 1, 30);
  EXPECT_THAT(law, HasValues({{"RHO_I", 2.5}, {"E", 8}, {"Nu", 0.25}, {"a", 0}}));
  EXPECT_EQ(conversion.OriginOf(law).id(), 3u);
  EXPECT_FALSE(ConvertByRule(conversion, conversion.FindSource("*SET_NODE", 4)));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

TEST(FieldCensus, GivenFieldsAreThoseOfTheKeywordThatHoldAValue) {
  // A header comment's colour is kept on the instance beside its fields, under a name that no
  // keyword has: it is no field that the deck gives. K is given, the rest of the card is blank.
  test::Model model("*MAT_SPRING_ELASTIC\n$ZWCOLOR MATERIAL  00000007  5\n7,50.0\n");
  const Source material = model.conversion().FindSource("*MAT", 7);
  ASSERT_TRUE(material);
  EXPECT_THAT(GivenFields(material), ElementsAre("K"));
}

}  // namespace
}  // namespace quarion::sdiD2Q
