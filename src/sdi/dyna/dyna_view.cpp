/*
 * Presents an LS-DYNA model through the general view interface. The tables tell the base class
 * which keywords have types of their own, and the constructor then attaches the objects that serve
 * the nodes, elements, includes, parameters and assemblies. The queries about places and lines go
 * from the handle to its data object, from there to the keyword instance and its descriptor, and
 * ask the line records that the model holds.
 */
#include "sdi/dyna/dyna_view.hpp"

#include <algorithm>
#include <cstdint>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/dyna/read_deck.hpp"
#include "sdi/dyna/record_data.hpp"
#include "sdi/views/type_mapping.hpp"

namespace quarion::sdi {
namespace {

constexpr FormatKeywords::Element kElements[] = {
    {"*ELEMENT_SHELL", dyna_element::kShell},       {"*ELEMENT_DISCRETE", dyna_element::kDiscrete},
    {"*ELEMENT_BEAM", dyna_element::kBeam},         {"*ELEMENT_SOLID", dyna_element::kSolid},
    {"*ELEMENT_SEATBELT", dyna_element::kSeatbelt}, {"*ELEMENT_PLOTEL", dyna_element::kPlotel},
    {"*ELEMENT_TSHELL", dyna_element::kThickShell}, {"*ELEMENT_SPH", dyna_element::kSph},
};
constexpr FormatKeywords::Fixed kUnique[] = {
    {"*NODE", type_code::kNode},
    {"*PARAMETER", type_code::kParameter},
    {"*INCLUDE_QUARION", type_code::kInclude},
    {"TQASSEM", type_code::kAssembly},
    {"", type_code::kSolverSubmodel},
};
constexpr FormatKeywords::Fixed kGrouped[] = {{"*INCLUDE", kIncludeCategory}};
constexpr FormatKeywords kFormat{"*", '_', kElements, kUnique, kGrouped};

/// The curves of a table are its sub-objects.
constexpr std::string_view kNestedKeywords[] = {"*DEFINE_CURVE"};

}  // namespace

// The base is built before the members, so it reads the model before the pointer is moved. The
// move changes the owner and not the address of the model, so references to its tables stay good.
SDIModelViewDynakey::SDIModelViewDynakey(std::unique_ptr<DynaModel> model)
    : ModelViewFI(BuildTypeMapping(kFormat, CollectHierarchyKeywords(model->kernel)),
                  model->keywords, model->kernel, OrderMode::kById, kNestedKeywords),
      model_(std::move(model)) {
  types_ = {.node = GetEntityType("*NODE"),
            .part = GetEntityType("*PART"),
            .include = GetEntityType("*INCLUDE"),
            .parameter = GetEntityType("*PARAMETER")};
  // These come after model_ is set, since the data objects fetch the model from the view when they
  // are made.
  SetEntityData(type_code::kNode, MakeDynaNodeData(*this));
  SetEntityData(type_code::kElement, MakeDynaElementData(*this));
  SetEntityData(kIncludeCategory, MakeDynaIncludeData(*this));
  SetEntityData(type_code::kParameter, MakeDynaParameterData(*this));
  SetEntityData(type_code::kAssembly, MakeDynaAssemblyData(*this));
}

// Defined here because the header only declares DynaModel, and deleting it needs the full type.
SDIModelViewDynakey::~SDIModelViewDynakey() = default;

uint32_t SDIModelViewDynakey::GetReadOrder(HandleRead entity) const {
  const SDIEntityData* data = entity ? GetEntityData(entity.type) : nullptr;
  const NOXPreObject* instance = data ? data->GetInstance(entity) : nullptr;
  // Places start at 1, so 0 is free to say that there is no instance behind the handle.
  return instance ? instance->GetReadOrder() : 0;
}

uint32_t SDIModelViewDynakey::GetReadOrderCount() const {
  // Starts at 1 to leave room for place 0: three instances give 4. The sum is held in a size_t and
  // capped, so that it cannot wrap.
  size_t count = 1;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    count += model_->keywords.Instances(type).size();
  }
  return static_cast<uint32_t>(std::min<size_t>(count, UINT32_MAX));
}

bool SDIModelViewDynakey::HasKeywordAfter(uint32_t place) const {
  // Needs the list to be in ascending order, or places would be missed.
  return std::ranges::binary_search(model_->keywords_between, place);
}

bool SDIModelViewDynakey::HoldsRefusedFields() const { return model_->refused_instances != 0; }

const RefusedRecords* SDIModelViewDynakey::GetRefusedRecords() const {
  // An empty list is given as null, so that callers need only one test.
  return model_->refused_records.empty() ? nullptr : &model_->refused_records;
}

// Tries the sources from the most exact to the least: the two reserved names, a field of a
// sub-object, the field itself, then the field it is filled from. A result of 0 means that no line
// is known.
uint32_t SDIModelViewDynakey::GetFieldLine(HandleRead entity, std::string_view attribute, int row,
                                           int column) const {
  const SDIEntityData* data = entity ? GetEntityData(entity.type) : nullptr;
  const NOXPreObject* instance = data ? data->GetInstance(entity) : nullptr;
  const KdDescriptor_t* descriptor = instance ? data->GetDescriptor(entity) : nullptr;
  // Without a descriptor there are no field numbers to look up, so the data object is asked for
  // the line by the attribute's name.
  if (!descriptor) return data ? data->GetFieldLine(entity, attribute) : 0;
  // The two reserved names are tested before the descriptor is asked, as they stand for places on
  // the cards and not for attributes.
  if (attribute == kIdFieldLine) return model_->card_lines.IdLineOf(*instance);
  if (attribute == kRefusedFieldLine) return model_->card_lines.RefusedLineOf(*instance);
  const int ikeyword = descriptor->getIKeyword(std::string(attribute));
  if (ikeyword <= 0 && row >= 0) {
    // A field of a sub-object, which clients reach through its instance with the sub-object as
    // the row: at its own card, or else at the sub-object's first.
    const auto& rows = instance->GetSubObjects();
    // A row past the end or one without a sub-object has no card, and so no line.
    if (static_cast<size_t>(row) >= rows.size() || !rows[row]) return 0;
    const NOXPreObject& part = *rows[row];
    const KdDescriptor_t* kind = GetDescriptorOfKeyword(part.GetKernelFullType());
    // The field is looked up in the sub-object's own descriptor, since its number in the parent's
    // would mean something else. Where it is unknown, the line stays 0 and the sub-object's own
    // line is given.
    const int field = kind ? kind->getIKeyword(attribute) : 0;
    const uint32_t line = field > 0 ? model_->card_lines.LineAt(part, field, column) : 0;
    return line != 0 ? line : part.GetLine();
  }
  if (const uint32_t line = model_->card_lines.LineOf(*instance, ikeyword, row)) return line;
  // A field that the card fills from another is written in that one's columns.
  const FileFormat* format = descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna);
  // Reached only when the field has no line of its own. Format and field are both needed; without
  // them `from` is 0 and so is the answer.
  const int from = format && ikeyword > 0 ? FieldFilledFrom(format->cards, ikeyword) : 0;
  return from > 0 ? model_->card_lines.LineOf(*instance, from, row) : 0;
}

bool SDIModelViewDynakey::IsFieldLeftOut(HandleRead entity, std::string_view attribute) const {
  const SDIEntityData* data = entity ? GetEntityData(entity.type) : nullptr;
  const NOXPreObject* instance = data ? data->GetInstance(entity) : nullptr;
  const KdDescriptor_t* descriptor = instance ? data->GetDescriptor(entity) : nullptr;
  // A handle without an instance or descriptor has no card to look at, so nothing is reported as
  // left out.
  if (!descriptor) return false;
  return model_->card_lines.IsLeftOut(*instance, descriptor->getIKeyword(std::string(attribute)));
}

int SDIModelViewDynakey::GetFieldPlace(HandleRead entity, std::string_view attribute,
                                       int row) const {
  const SDIEntityData* data = entity ? GetEntityData(entity.type) : nullptr;
  const NOXPreObject* instance = data ? data->GetInstance(entity) : nullptr;
  const KdDescriptor_t* descriptor = instance ? data->GetDescriptor(entity) : nullptr;
  // Places are kept by row, so a call outside arrays gets -1, as does an entity without a
  // descriptor.
  if (!descriptor || row < 0) return -1;
  return model_->card_lines.PlaceOf(*instance, descriptor->getIKeyword(std::string(attribute)),
                                    row);
}

std::unique_ptr<SDIModelViewDynakey> BuildDynaModelView(const std::string& deck_path) {
  return std::make_unique<SDIModelViewDynakey>(ReadDynaDeck(deck_path));
}

}  // namespace quarion::sdi
