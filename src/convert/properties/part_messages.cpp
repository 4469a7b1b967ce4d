/*
 * Tells what a part loses when its section, material or equation of state is blank or made
 * nothing, and when its section's property meets a block deck law outside a short list of plain
 * ones. Blank fields are told before the property is built; the other two messages come after,
 * since they need the built property and the law. Messages go through TellCounted with a cause and
 * a callback that writes the full text. The predicates at the end excuse pairs whose law lies in
 * the property.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/properties/property_pass_steps.hpp"

namespace quarion::sdiD2Q::property_pass {

// Concerns only a part with a law, a property and a section whose MID names no LS-DYNA material,
// so that the law comes from the block deck. A law that cannot be found, or one of the plain ones,
// is passed over in silence.
void PropertyPass::TellPropertyOfBlockLaw(const Source& part, uint32_t law_id,
                                          const Target& property) {
  // Elastic, Johnson-Cook, tabulated and Cowper-Symonds plasticity.
  constexpr std::string_view kPlainLaws[] = {"/MAT/LAW1", "/MAT/LAW2", "/MAT/LAW36", "/MAT/LAW44"};
  const Source section = part.Ref("SECID");
  if (law_id == 0 || !property || !section || part.Ref("MID")) return;
  const Target law = conversion_.FindTarget("/MAT", law_id);
  if (!law || std::ranges::find(kPlainLaws, law.keyword()) != std::end(kPlainLaws)) return;
  // Noted only after the other tests have passed, so a pair of section and law is told for its
  // first part: two parts of section 5 and law 7 give one entry.
  if (!block_laws_told_.insert({section.id(), law_id}).second) return;
  // Once for the parts of its keyword, each in the roll with its law, section and property.
  Conversion& conversion = conversion_;
  const std::string named_law = Printf("%s %u", law.keyword(), law_id);
  const std::string made = Printf("%s %u", property.keyword(), property.id());
  // The callback holds copies of the part and the strings, and the conversion by reference rather
  // than `this`, so it does not depend on the pass, which is a local of ConvertProperties.
  conversion.TellCounted(kPropertyOfBlockLaw, part,
                         {.cause = named_law + " with " + EntityName(section) + ", the " + made,
                          .whom = {},
                          .field = "MID",
                          .tell =
                              [&conversion, part, named_law, section, made](const std::string&) {
                                conversion.ReportAbout(kPropertyOfBlockLaw, part, named_law,
                                                       DeckFieldName(part, "MID"),
                                                       EntityName(section),
                                                       DeckFieldName(part, "SECID"), made);
                              }},
                         "parts");
}

void PropertyPass::TellBlankReferences(const Source& part) const {
  static constexpr struct {
    std::string_view field, what, lacked;
  } kNeeded[] = {{"SECID", "section", "no property"}, {"MID", "material", "no material"}};
  // Counted at the first blank field and kept for the second, so a part with both fields filled
  // never pays for the count.
  std::optional<uint32_t> elements;
  for (const auto& [field, what, lacked] : kNeeded) {
    // Tests the number and not the card it names: an ID whose card is absent is not blank.
    if (part.Id(Maybe(field)) != 0) continue;
    if (!elements)
      elements = conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
    // Without elements nothing is lost. The count belongs to the part, so the other field need not
    // be looked at either.
    if (*elements == 0) return;
    // Once for the parts of its keyword that leave the field so, each in the roll with what its
    // elements carry where it is not the first's.
    Conversion& conversion = conversion_;
    const std::string carried =
        ItsElements(static_cast<int>(*elements), "carry", "carries", lacked);
    conversion.TellCounted(kPartFieldBlank, part,
                           {.cause = carried,
                            .whom = {},
                            .field = std::string(field),
                            .tell =
                                [&conversion, part, what, field, carried](const std::string&) {
                                  // Taken before the report, so that AppendCardsOfPartId knows the
                                  // message count from which to work.
                                  const size_t before = conversion.MessageCount();
                                  conversion.ReportAbout(kPartFieldBlank, part, std::string(what),
                                                         DeckFieldName(part, field), carried);
                                  conversion.AppendCardsOfPartId(before, part);
                                }},
                           "parts");
  }
}

// Gathers the references that name a card but gave the part nothing, and tells them in one
// message. It must run after the part's mat_ID is written, since a 0 there is read as a lost
// material.
void PropertyPass::TellReferencesThatMadeNothing(const Source& part, const Target& converted,
                                                 const Built& built, uint32_t law) const {
  const Source section = part.Ref("SECID"), material = part.Ref("MID");
  const Source eos = EquationOfStateOf(part);
  // A spot weld section is left out because PropertyFor tells its refusal with a message of its
  // own.
  const bool lacks_property = section && !built.property && !IsSpotWeldSection(section);
  const bool lacks_material = material && converted.Id("mat_ID") == 0 &&
                              !IsLawOfItsProperty(material, section) &&
                              !conversion_.IsIdTold(material, part.id());
  // The equation of state is sought under the law's ID, so without a law there is nothing to look
  // up and no loss is told here.
  const bool lacks_eos = eos && law != 0 && !conversion_.FindTarget("/EOS", law);
  struct Lost {
    std::string card;
    std::string_view field, what;
  };
  std::vector<Lost> lost;
  if (lacks_property) lost.push_back({EntityName(section), "SECID", "property"});
  if (lacks_material) lost.push_back({EntityName(material), "MID", "material"});
  if (lacks_eos) {
    // Named by the number the part gives, as EquationOfStateOf may have matched the card by
    // IdOfLines instead of its id.
    const std::string name = EntityName(eos.keyword(), part.Id(Maybe("EOSID")), eos.title());
    lost.push_back({name, "EOSID", "equation of state"});
  }
  if (lost.empty()) return;
  const uint32_t elements = conversion_.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
  if (elements == 0) return;
  std::string cards, made;
  // Builds both lists in step. A lost section and material give "A (field) and B (field)" and
  // "property and no material", which the cause joins with " made no ".
  for (size_t at = 0; at < lost.size(); ++at) {
    if (at != 0) cards += at + 1 == lost.size() ? " and " : ", ";
    if (at != 0) made += " and no ";
    cards += lost[at].card + " (" + DeckFieldName(part, lost[at].field) + ")";
    made += lost[at].what;
  }
  const std::string lacked =
      lost.size() == 1 ? "no " + std::string(lost[0].what) : std::string("neither");
  // At the card of the fields that the message names, which the analyst is to look at; counted
  // with the other parts of its keyword that lack so.
  Conversion& conversion = conversion_;
  // The first loss decides the field, in the order SECID, MID, EOSID. It is copied to a string
  // that the callback can own.
  const std::string field(lost.front().field);
  conversion.TellCounted(kPartReferenceMadeNothing, part,
                         {.cause = cards + " made no " + made,
                          .whom = {},
                          .field = field,
                          .tell =
                              [&conversion, part, field, cards, made,
                               carried = ItsElements(static_cast<int>(elements), "carry", "carries",
                                                     lacked)](const std::string&) {
                                const size_t before = conversion.MessageCount();
                                conversion.ReportAboutAt(conversion.FieldLine(part, field),
                                                         kPartReferenceMadeNothing, part, cards,
                                                         made, carried);
                                conversion.AppendCardsOfPartId(before, part);
                              }},
                         "parts");
}

// Falls back on a search of the *EOS_ cards where the reference does not resolve, accepting either
// the card's id or its IdOfLines; the first match wins. An EOSID of 0 or no match gives an empty
// source, which callers test as false.
Source PropertyPass::EquationOfStateOf(const Source& part) const {
  if (const Source eos = part.Ref(Maybe("EOSID"))) return eos;
  const uint32_t id = part.Id(Maybe("EOSID"));
  if (id == 0) return {};
  for (const Source& card : conversion_.SourcesOfFamily("*EOS_")) {
    if (card.id() == id || card.IdOfLines() == id) return card;
  }
  return {};
}

bool PropertyPass::IsSpotWeldSection(const Source& section) {
  return section.base_keyword() == "*SECTION_BEAM" && section.Int(Maybe("LSD_ELFORM")) == 9;
}

// True where the material's law lives in the property, so that a part without mat_ID has lost
// nothing. The kind of section matters: *MAT_S15 is excused on *SECTION_DISCRETE but not on
// *SECTION_BEAM. Without a section there is no property to hold the law.
bool PropertyPass::IsLawOfItsProperty(const Source& material, const Source& section) {
  if (!section) return false;
  if (material.HasAny({"*MAT_MUSCLE", "*MAT_156"}))
    return section.base_keyword() == "*SECTION_BEAM";
  if (material.HasAny({"*MAT_SPRING_MUSCLE", "*MAT_S15"}))
    return section.base_keyword() == "*SECTION_DISCRETE";
  return material.HasAny({"*MAT_SPOTWELD", "*MAT_100"}) && IsSpotWeldSection(section);
}

}  // namespace quarion::sdiD2Q::property_pass
