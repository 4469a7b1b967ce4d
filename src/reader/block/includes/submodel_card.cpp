/*
 * Reads the head of a sub-model, enters its body and leaves it again at the end keyword. The
 * keyword line, title and offset card go into a local record while the enclosing file is still the
 * current level. The record then joins the include tree, where its unique id, body, resolved
 * offsets and parameter scope are set in that order. Sub-models nested in the body rely on these
 * when their own heads are read.
 */
#include "reader/block/includes/submodel_card.hpp"

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kKeyword = "//SUBMODEL/";
constexpr std::size_t kVersionLength = 5;

FieldLink LinkTo(const SubmodelRecord& submodel, std::string_view attribute, std::uint32_t key = 0) {
  return {.entity_type = type_code::kSolverSubmodel,
          .entity_id = submodel.id,
          .attribute_name = attribute,
          .attribute_key = key};
}

/// "//SUBMODEL/id[/unit][/Vversion]".
void ReadKeywordLine(FieldReader& fields, SubmodelRecord& submodel) {
  DeckReader& deck = fields.deck();
  const KeywordInteger id = fields.ReadIntegerFieldWithParameter();
  if (id.value == 0) {
    // A word that is no id was told as such; a blank or 0 one is told here.
    const std::string_view rest = Slice(deck.keyword_text(), kKeyword.size());
    // For "//SUBMODEL/0/2" the part tested is "0", which is reported here; "abc" contains other
    // characters and is not reported a second time.
    if (rest.substr(0, rest.find('/')).find_first_not_of("0123456789") == std::string_view::npos) {
      deck.ReportError(BlockMessage::kBadInteger, rest);
    }
    throw BlockReadStopped();
  }
  // Set before any link is made, because LinkTo copies the id.
  submodel.id = id.value;
  fields.RecordParameterUse(id, LinkTo(submodel, "id"));

  // Looks ahead on a copy of the line, so the word can still be read as unit or version.
  // "//SUBMODEL/7/V2019" has no unit, which stays 0; "//SUBMODEL/7/3/V2019" has unit 3. A word
  // with "&" is a parameter for the unit, even if its name contains a V.
  const std::string word = DeckLine(deck.line()).ReadKeywordToken(kVersionLength);
  if (!Contains(word, "V") || Contains(word, "&")) {
    const KeywordInteger unit = fields.ReadIntegerFieldWithParameter();
    submodel.unit_id = unit.value;
    fields.RecordParameterUse(unit, LinkTo(submodel, {}, attribute_key::kUnit));
  }
  submodel.version = deck.line().ReadKeywordToken(kVersionLength);
}

void ReadOffsets(FieldReader& fields, SubmodelRecord& submodel) {
  for (const IdOffsetField& field : kIdOffsetFields) {
    const FieldLink link = LinkTo(submodel, field.name);
    submodel.offsets.*field.member = fields.ReadIntField(fields.deck().format().narrow_width, &link);
  }
}

/// The id that the sub-model has once the offsets of those around it are applied.
std::uint32_t UniqueIdOf(const SubmodelRecord& submodel, const IncludeTree& tree) {
  const SubmodelRecord* enclosing = tree.OwningSubmodel(submodel.parent_include_id);
  if (enclosing == nullptr) return submodel.id;
  const IdOffsets& offsets = enclosing->resolved_offsets;
  // An id of 5 becomes 1005 if the enclosing sub-model has a general offset of 1000 and no
  // sub-model offset.
  return submodel.id + static_cast<std::uint32_t>(offsets.OrGeneral(offsets.submodel));
}

}  // namespace

void ReadSubmodelBlock(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  BlockModel& model = fields.model();
  IncludeTree& tree = model.include_tree;

  SubmodelRecord read;
  read.line = deck.level().file->line_number();
  read.comments = deck.comments().TakeKept();
  ReadKeywordLine(fields, read);
  deck.ReadNextDeckLine();
  read.title = deck.line().TakeRestOfLine(deck.format().version);
  deck.ReadNextDeckLine();
  // If the card is missing, the current line is something else and must stay current for the
  // caller, so the last step of this function does not read past it.
  const bool has_offsets = deck.AtCard();
  if (has_offsets) {
    ReadOffsets(fields, read);
  } else {
    deck.ReportErrorText(Printf("The offset card of sub-model %u is missing", read.id));
  }

  // From here on the pooled record is used, since the tree keeps a pointer to it.
  SubmodelRecord& submodel = tree.submodels.Add(std::move(read));
  // Taken before EnterSubmodel makes the body the current level.
  submodel.parent_include_id = deck.level().include_id;
  submodel.unique_id = UniqueIdOf(submodel, tree);
  tree.SetBody(submodel, deck.EnterSubmodel());
  tree.ResolveOffsetsOf(submodel);
  model.parameters.SetParentScope(submodel.unique_id, tree.ScopeOf(submodel.parent_include_id));
  // "V2019" gives 2019. It has to follow EnterSubmodel, so that it applies to the body and not to
  // the enclosing file.
  if (!submodel.version.empty()) deck.SetLevelVersion(LeadingInt(Slice(submodel.version, 1)));

  deck.comments().Release();
  if (has_offsets) deck.ReadNextDeckLine();
}

void EndSubmodel(DeckReader& deck) {
  // Only the level of a body can be left here; at any other level the keyword is skipped with a
  // warning.
  if (deck.level().is_submodel) {
    deck.ReturnToEnclosingFile();
  } else {
    deck.Warn("//ENDSUB found without a //SUBMODEL in the same file", "Ignoring keyword");
  }
  deck.ReadNextDeckLine();
}

}  // namespace quarion
