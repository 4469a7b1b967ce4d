/*
 * Checks that fields added to a DynaLateFields come back unchanged by index after some are
 * truncated and others added in their place. A plain vector goes through the same steps and serves
 * as the expected result.
 */
#include "reader/dyna/parameters/late_fields.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quarion {
namespace {

DynaParameterField Field(std::uint32_t line, std::string label, bool linked, bool makes_record) {
  DynaParameterField field = {.text = line % 2 ? "&a" : "-&b",
                              .type = DynaFieldType::kInteger,
                              .include_id = line % 3,
                              .line_number = line,
                              .path = line % 2 ? "deck.k" : "part.k",
                              .label = std::move(label)};
  if (linked) {
    field.use = ParameterUse{.entity_id = line, .include_id = line % 3, .entity_type = 7,
                             .attribute_name = Symbol("globalx"), .attribute_id = line + 100,
                             .index = 2};
  }
  if (makes_record) field.record = DynaFieldRecord{.position = line};
  return field;
}

void ExpectSame(const DynaParameterField& got, const DynaParameterField& added) {
  EXPECT_EQ(got.text, added.text);
  EXPECT_EQ(got.path, added.path);
  EXPECT_EQ(got.label, added.label);
  EXPECT_EQ(got.line_number, added.line_number);
  EXPECT_EQ(got.include_id, added.include_id);
  // Must be an ASSERT: it leaves the helper before an empty optional is dereferenced below.
  ASSERT_EQ(got.use.has_value(), added.use.has_value());
  if (got.use) {
    EXPECT_EQ(got.use->entity_id, added.use->entity_id);
    EXPECT_EQ(got.use->include_id, added.use->include_id);
    EXPECT_EQ(got.use->attribute_id, added.use->attribute_id);
    EXPECT_EQ(got.use->attribute_name.text(), added.use->attribute_name.text());
    EXPECT_EQ(got.use->index, added.use->index);
  }
  ASSERT_EQ(got.record.has_value(), added.record.has_value());
  if (got.record) {
    EXPECT_EQ(got.record->position, added.record->position);
  }
}

// A card taken back drops its waiting fields; those read after it must find their own label,
// link and record, not the dropped ones'.
TEST(DynaLateFields, GiveBackEachFieldAsAddedAcrossATruncation) {
  DynaLateFields late;
  std::vector<DynaParameterField> kept;
  for (std::uint32_t line = 1; line <= 6; ++line) {
    kept.push_back(Field(line, line == 2 ? "" : "field X of *NODE " + std::to_string(line),
                         line % 2 == 1, line % 3 == 0));
    late.Add(kept.back());
  }
  late.Truncate(3);
  kept.resize(3);
  for (std::uint32_t line = 10; line <= 13; ++line) {
    // Each of the first three new fields has the opposite of the dropped one at its index: 10 has
    // link and record where 4 had neither, 11 only a record where 5 had only a link, 12 only a
    // link where 6 had only a record.
    kept.push_back(Field(line, "field N1 of *ELEMENT_SHELL " + std::to_string(line), line != 11,
                         line != 12));
    late.Add(kept.back());
  }
  // Three kept and four new fields make 7; stopping here on a mismatch keeps Get within range.
  ASSERT_EQ(late.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(late.Get(i), kept[i]);
  }
  late.Clear();
  EXPECT_TRUE(late.empty());
}

}  // namespace
}  // namespace quarion
