#include "writer/deck_write.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "descriptor/kit/descriptor_kit.hpp"
#include "support/project_paths.hpp"
#include "writer/captured_file.hpp"

namespace quarion {
namespace {

using testing::HasSubstr;

Parameter Declared(std::string name, std::uint32_t scope, std::string expression = {}) {
  Parameter parameter;
  parameter.name = std::move(name);
  parameter.scope = scope;
  parameter.value = 2.5;
  if (!expression.empty()) {
    parameter.is_expression = true;
    parameter.type = ParameterType::kRealExpression;
    parameter.expression = std::move(expression);
  }
  return parameter;
}

// The first parameter of a name is the written one; in any other sub-model the name is ambiguous.
TEST(SharedParameterNames, NameIsAmbiguousOutsideTheScopeOfItsFirst) {
  const Parameter first = Declared("THICK", 1);
  const Parameter second = Declared("THICK", 2);
  const Parameter alone = Declared("RHO", 2);
  SharedParameterNames names;
  for (const Parameter* parameter : {&first, &second, &alone}) names.Add(*parameter);

  EXPECT_EQ(names.WrittenInsteadOf(first), nullptr);
  EXPECT_EQ(names.WrittenInsteadOf(second), &first);
  EXPECT_FALSE(names.IsAmbiguous("THICK", 1));
  EXPECT_TRUE(names.IsAmbiguous("THICK", 2));
  EXPECT_FALSE(names.IsAmbiguous("RHO", 1));

  // Whole names only: a longer name that contains it is another one.
  const struct {
    const char* expression;
    bool ambiguous;
  } kCases[] = {{"THICK*2", true},
                {"2*(RHO+THICK)", true},
                {"THICKNESS+1", false},
                {"XTHICK", false},
                {"RHO", false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(names.NamesAmbiguous(c.expression, 2), c.ambiguous) << c.expression;
  }
}

TEST(SharedParameterNames, ExpressionOfAnAmbiguousNameIsWrittenAsItsValue) {
  const Parameter first = Declared("T", 1);
  const Parameter second = Declared("T", 2);
  const Parameter uses = Declared("U", 2, "T*2");
  const Parameter clear = Declared("V", 1, "T*2");
  SharedParameterNames names;
  for (const Parameter* parameter : {&first, &second, &uses, &clear}) names.Add(*parameter);

  const Parameter written = WrittenParameter(uses, names);
  EXPECT_FALSE(written.is_expression);
  EXPECT_EQ(written.type, ParameterType::kReal);
  EXPECT_EQ(written.value, 2.5);
  EXPECT_TRUE(WrittenParameter(clear, names).is_expression);
}

TEST(DeckWrite, TakesTheFirstBeginOnly) {
  DeckWrite write;
  EXPECT_EQ(write.TakeBegin(BeginUnitsOf({"kg", "m", "s"})), nullptr);
  const BeginUnits* written = write.TakeBegin(BeginUnitsOf({"g", "mm", "ms"}));
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->text, "kg m s");
  EXPECT_FALSE(AreSameUnits(BeginUnitsOf({"g", "mm", "ms"}), *written));
  // Factors compare by value where the texts differ.
  EXPECT_TRUE(AreSameUnits(BeginUnitsOf({"1", "1e-3", "1"}), BeginUnitsOf({"1.0", "0.001", "1"})));
  EXPECT_FALSE(AreSameUnits(BeginUnitsOf({"1", "1e-3", "1"}), BeginUnitsOf({"1", "1", "1"})));
}

/// An entity of a made-up model, which holds the parameters it is given.
struct MadeUpEntity final : WrittenEntity {
  std::string Keyword() const override { return keyword; }
  std::string MessageName() const override { return name; }
  ModelCard Card() const override { return card; }
  BeginUnits InputUnits() const override { return units; }
  WrittenInclude Include() const override { return include; }
  std::uint64_t ModelSerial() const override { return serial; }
  SharedParameterNames ParameterNames() const override {
    SharedParameterNames names;
    for (const Parameter* parameter : parameters) names.Add(*parameter);
    return names;
  }
  const NOXPreObject* FindEntity(std::string_view, const ObjectRef&) const override {
    return nullptr;
  }
  std::optional<std::vector<std::uint32_t>> NodesOfSubmodel(std::uint32_t) const override {
    return std::nullopt;
  }
  std::uint32_t FreeGroupId() const override { return 1; }
  int Category() const override { return 0; }
  std::vector<std::uint32_t> SubmodelsMovedAlone() const override { return {}; }

  std::string keyword;
  std::string name;
  ModelCard card;
  BeginUnits units;
  WrittenInclude include;
  std::uint64_t serial = 1;
  std::vector<const Parameter*> parameters;
};

/// The descriptor of the keyword in the bundled configuration.
const KdDescriptor_t& DescriptorOf(std::string_view keyword) {
  const KdDescriptor_t* descriptor = test::LoadBundledKernel().getDescriptor(keyword);
  if (!descriptor) throw std::logic_error("no descriptor of " + std::string(keyword));
  return *descriptor;
}

/// A list with the texts of the bundled messages, as the reader's own.
zwReaderMessageList MessageList() {
  test::UseBundledConfiguration();
  zwReaderMessageList messages;
  EXPECT_TRUE(LoadReaderMessageFile(messages, ReaderMessageFilePath()));
  messages.idBase = kReaderMessageIdBase;
  return messages;
}

PreObjectPtr Begin() {
  PreObjectPtr begin = CreatePreObject("/CARD/BEGIN", "/BEGIN");
  begin->AddStringValue("Runname", "run");
  begin->AddIntValue("Invers", 2612);
  return begin;
}

// A deck has one /BEGIN. A later one, as a transformed include has, is not written; where its
// units differ the include's values are not the model's, which is an error told at the /BEGIN's
// card, or at the include's where the /BEGIN was made for it and has none.
TEST(DeckWrite, WritesTheFirstBeginAndTellsALaterOneWhoseUnitsDiffer) {
  zwReaderMessageList messages = MessageList();
  const KdDescriptor_t& descriptor = DescriptorOf("/CARD/BEGIN");
  DeckWrite deck;
  const PreObjectPtr begin = Begin();
  const auto write = [&](const MadeUpEntity& entity) {
    return test::Captured(
        [&](std::FILE* file) { deck.WriteKeyword(file, *begin, descriptor, entity, messages); });
  };
  MadeUpEntity first;
  first.units = BeginUnitsOf({"kg", "m", "s"});
  EXPECT_THAT(write(first), HasSubstr("/BEGIN\nrun"));
  ASSERT_TRUE(messages.empty());

  const WrittenInclude part{.id = 4, .name = "part.k", .card = ModelCard{"main.k", 7}};
  const struct {
    const char* what;
    BeginUnits units;
    ModelCard card;
    std::optional<ModelCard> include_card;
    const char* told_at;  // null: not told
    std::uint32_t line;
  } kCases[] = {
      {"the same units as factors", BeginUnitsOf({"1", "1.0", "1"}), {"part.k", 2}, {}, nullptr, 0},
      {"other units at its own card",
       BeginUnitsOf({"g", "mm", "ms"}),
       {"part.k", 2},
       part.card,
       "part.k",
       2},
      {"other units made for the include",
       BeginUnitsOf({"g", "mm", "ms"}),
       {},
       part.card,
       "main.k",
       7},
      {"other units of no card", BeginUnitsOf({"g", "mm", "ms"}), {}, {}, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    MadeUpEntity later;
    later.units = c.units;
    later.card = c.card;
    later.include = part;
    later.include.card = c.include_card;
    EXPECT_EQ(write(later), "");
    if (!c.told_at) {
      EXPECT_TRUE(messages.empty());
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 100305u);
    EXPECT_EQ(messages[0].level, MessageLevel::kError);
    EXPECT_EQ(messages[0].fileName.view(), c.told_at);
    EXPECT_EQ(messages[0].line, c.line);
    EXPECT_THAT(messages[0].text.str(),
                HasSubstr("The units g mm ms of include 4 (part.k) are not written: its values "
                          "stand in the written deck in the units kg m s of the deck"));
  }
}

// The deck declares a name once: a parameter of another sub-model with the name of one written
// before is not written, and told at its own card. Another model written into the deck has names
// of its own.
TEST(DeckWrite, WritesTheFirstParameterOfANameAndTellsTheOthers) {
  zwReaderMessageList messages = MessageList();
  const Parameter first = Declared("T", 1), second = Declared("T", 2);
  MadeUpEntity entity;
  entity.keyword = entity.name = "/PARAMETER";
  entity.card = {"b.inc", 3};
  entity.parameters = {&first, &second};
  DeckWrite deck;
  const auto write = [&](const Parameter& parameter) {
    return test::Captured(
        [&](std::FILE* file) { deck.WriteParameter(file, parameter, entity, messages); });
  };
  EXPECT_THAT(write(first), HasSubstr("\nT "));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(write(second), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, 100307u);
  EXPECT_EQ(messages[0].level, MessageLevel::kWarning);
  EXPECT_EQ(messages[0].fileName.view(), "b.inc");
  EXPECT_EQ(messages[0].line, 3u);
  EXPECT_THAT(messages[0].text.str(),
              HasSubstr("The parameter T of sub-model 2 is not written, since "
                        "the written deck declares its name once, for "
                        "sub-model 1"));

  entity.serial = 2;
  entity.parameters = {&second};
  EXPECT_THAT(write(second), HasSubstr("\nT "));
  EXPECT_EQ(messages.size(), 1u);
}

// Each value that the deck cannot hold is told at the card of its entity, by the entity's name
// and the field's label, at the level that says whether the written deck gives the model.
TEST(DeckWrite, TellsEachValueThatTheDeckCannotHoldAtItsEntitysCard) {
  zwReaderMessageList messages = MessageList();
  const auto made = [](const char* type, const char* keyword, const char* title, std::uint32_t id) {
    return CreatePreObject(type, keyword, title, id);
  };
  PreObjectPtr ioflag = made("/CARD/IOFLAG", "/IOFLAG", "", 0);
  ioflag->AddIntValue("Ipri", -1234567890);
  PreObjectPtr step = made("/CARD/DT", "/DT", "", 0);
  step->AddFloatValue("Tmin", std::nan(""));
  PreObjectPtr curve = made("/CURVE/FUNCT", "/FUNCT", "#ramp", 9);
  const struct {
    NOXPreObject* instance;
    const char* name;
    std::uint32_t id;
    MessageLevel level;
    const char* text;
  } kCases[] = {
      {ioflag.get(), "/IOFLAG", 100301, MessageLevel::kWarning,
       "The value -1234567890 of Ipri in /IOFLAG is wider than its 10 columns"},
      {step.get(), "/DT", 100302, MessageLevel::kWarning, "nan of Tmin in /DT is not finite"},
      {curve.get(), "/FUNCT 9", 100303, MessageLevel::kInformation,
       "The text #ramp of TITLE in /FUNCT 9 would begin a line as a keyword or a comment"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    MadeUpEntity entity;
    entity.keyword = c.instance->GetInputFullType();
    entity.name = c.name;
    entity.card = {"deck.qrn", 12};
    DeckWrite deck;
    test::Captured([&](std::FILE* file) {
      deck.WriteKeyword(file, *c.instance, DescriptorOf(c.instance->GetKernelFullType()), entity,
                        messages);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, c.id);
    EXPECT_EQ(messages[0].level, c.level);
    EXPECT_EQ(messages[0].fileName.view(), "deck.qrn");
    EXPECT_EQ(messages[0].line, 12u);
    EXPECT_EQ(messages[0].context1.view(), entity.keyword);
    EXPECT_THAT(messages[0].text.str(), HasSubstr(c.text));
  }
}

}  // namespace
}  // namespace quarion
