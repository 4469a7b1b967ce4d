// A model is read, edited through its view, written keyword by keyword and read again.

#include <gmock/gmock.h>

#include "descriptor/kit/descriptor_kit.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/instance/pre_object.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/selection.hpp"
#include "writer/captured_file.hpp"
#include "writer/sample_deck.hpp"
#include "writer/write_keyword.hpp"

namespace quarion::test {
namespace {

// The material has id 3 and unit 1, takes one value from parameter E through &E, and has a number
// with a D exponent. The group's -8 stands for an excluded part, and the part's second number
// refers to material 3.
constexpr char kKeywords[] = R"(/MAT/PLAS_JOHNS/3/1
Steel, 0.2% yield
             7.85E-9
                  &E                  .3
              3.5D+2
#  a comment, and two blank cards


/FUNCT/9
Ramp
                   0                   0
               1.E-3          -1.25E+120
/GRNOD/PART/5
Two parts but one
         4         6        -8
/PART/4
Plate
         2         3
)";

// Put in front of the keywords on both reads, since WriteAll does not write parameters or units
// and the material needs both.
constexpr char kParameterAndUnit[] = R"(/PARAMETER/GLOBAL/REAL/1
Young's modulus
E                     210000
/UNIT/1
Units
                  Mg                  mm                   s
)";

std::string WriteAll(const sdi::ModelViewRead& view) {
  return Captured([&](std::FILE* file) {
    for (const char* keyword : {"/MAT", "/FUNCT", "/GRNOD", "/PART"}) {
      for (const sdi::EntityRead& entity : sdi::SelectionRead(&view, keyword)) {
        WriteBlockKeyword(file, *entity.GetHandle().As<NOXPreObject>(), *entity.GetDescriptor());
      }
    }
  });
}

TEST(WrittenDeck, GivesTheModelThatWasReadAndEdited) {
  LoadBundledKernel();
  const ScratchDirectory files;
  const auto read = [&](const std::string& keywords) {
    const zwReaderMessageList& messages = GetQuarionReaderMessages();
    // The message list is shared between reads, so the check below starts at the messages that
    // this read adds.
    const std::size_t first = messages.size();
    auto view =
        sdi::BuildBlockModelView(files.Write("deck.qrn", SampleDeck(kParameterAndUnit + keywords)));
    // Only the warning that a material is kept as text.
    const std::uint32_t kept_as_text =
        kReaderMessageIdBase + static_cast<std::uint32_t>(BlockMessage::kUnsupportedKeyword);
    for (std::size_t i = first; i < messages.size(); ++i)
      EXPECT_THAT(messages[i].id, testing::AnyOf(0u, kept_as_text)) << messages[i].text;
    return view;
  };

  const auto first = read(kKeywords);
  sdi::HandleEdit made;
  ASSERT_TRUE(first->CreateEntity(made, "/MAT/LAW1", "Made", 20));
  // One third has no finite decimal form, so the value read back is compared with a tolerance.
  made.SetValue(first.get(), "E", 1.0 / 3);
  // A law without a descriptor of its own is kept as text, and named by its keyword alone.
  ASSERT_TRUE(first->CreateEntity(made, "/MAT/LAW51", "Made as text", 21));
  const std::string text = WriteAll(*first);
  SCOPED_TRACE(text);
  const auto second = read(text);
  // Equal texts alone would miss a value lost in the first writing, as both would lack it. The
  // checks below therefore compare the second model with the values put in.
  EXPECT_EQ(WriteAll(*second), text);

  const auto find = [&](std::string_view keyword, std::uint32_t id) {
    return sdi::EntityRead(second.get(), second->Find(keyword, id));
  };
  const sdi::EntityRead steel = find("/MAT", 3);
  ASSERT_TRUE(steel);
  EXPECT_EQ(steel.GetName(), "Steel, 0.2% yield");
  EXPECT_EQ(steel.GetInstance()->GetUnitId(), 1u);
  EXPECT_EQ(steel.Get<double>("RHO_I"), 7.85e-9);
  EXPECT_EQ(steel.Get<double>("E"), 210000);
  // The value 210000 alone would not show that the reference survived; the name proves that &E was
  // written instead of the number.
  EXPECT_EQ(steel.GetParameterName("E"), "E");
  EXPECT_EQ(steel.Get<double>("a"), 350);
  EXPECT_NEAR(find("/MAT", 20).Get<double>("E"), 1.0 / 3, 1e-15);
  EXPECT_EQ(find("/MAT", 21).GetKeyword(), "/MAT/LAW51");
  EXPECT_EQ(find("/MAT", 21).GetName(), "Made as text");
  EXPECT_THAT(find("/FUNCT", 9).Get<sdiDoubleList>("points"),
              testing::ElementsAre(0, 0, 1e-3, -1.25e120));
  EXPECT_THAT(find("/GRNOD", 5).Get<sdiValueEntityList>("ids").ids, testing::ElementsAre(4, 6));
  // The sign is expressed by the list, so -8 is kept here as 8.
  EXPECT_THAT(find("/GRNOD", 5).Get<sdiValueEntityList>("negativeIds").ids,
              testing::ElementsAre(8));
  // The material number 3 on the part's card must resolve to the steel entity of the same model.
  EXPECT_EQ(find("/PART", 4).GetEntity("mat_ID"), steel.GetHandle());
}

}  // namespace
}  // namespace quarion::test
