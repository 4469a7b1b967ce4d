#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "convert/core/entity_name.hpp"
#include "convert/core/messages.hpp"
#include "convert/includes/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// With as many of six digits as fit a unit's field.
std::string UnitText(double factor) {
  constexpr size_t kWidth = 10;
  std::string text;
  for (int digits = 6; digits > 0; --digits) {
    text = Printf("%.*g", digits, factor);
    if (text.size() <= kWidth) break;
  }
  return text;
}

/// The offsets of ids that the read applied to the file's entities, which the sub-model then does
/// not hold: ", ids offset by IDNOFF 100, IDEOFF 100"; empty for none.
std::string OffsetsApplied(const Source& include) {
  std::string applied;
  for (const char* field :
       {"IDNOFF", "IDEOFF", "IDPOFF", "IDMOFF", "IDSOFF", "IDFOFF", "IDDOFF", "IDROFF"}) {
    if (const int offset = include.Int(Maybe(field)); offset != 0)
      applied += Printf("%s %s %d", applied.empty() ? ", ids offset by" : ",", field, offset);
  }
  return applied;
}

/// Whether the sub-model's offsets give back every id of the file as the include's offsets moved
/// it, so that the model taken without them holds each entity under the id that the file gives
/// it. The block format moves every kind but nodes, elements, parts, materials and properties by
/// one general offset, which takes IDROFF, where LS-DYNA moves sets, curves and definitions by
/// offsets of their own; an offset below 1 of those kinds gives way to the general one, where
/// LS-DYNA's leaves the ids as they are; and it moves an equation of state by the general
/// offset, which LS-DYNA moves by IDMOFF with its material, and so the rigid bodies and links
/// that nodal rigid bodies and constraints of node sets make, which LS-DYNA moves by IDPOFF with
/// the parts.
bool SubmodelHoldsTheOffsets(const Source& include, bool holds_equations_of_state,
                             bool holds_part_numbered) {
  const int general = include.Int(Maybe("IDROFF"));
  for (const char* field : {"IDSOFF", "IDFOFF", "IDDOFF"}) {
    if (include.Int(Maybe(field)) != general) return false;
  }
  for (const char* field : {"IDNOFF", "IDEOFF", "IDPOFF", "IDMOFF"}) {
    const int offset = include.Int(Maybe(field));
    if (offset < 1 && offset != general) return false;
  }
  if (holds_part_numbered && include.Int(Maybe("IDPOFF")) != general) return false;
  return !holds_equations_of_state || include.Int(Maybe("IDMOFF")) == general;
}

/// The includes that hold a card of one of the families, or hold a file that does.
std::set<uint32_t> IncludesHolding(Conversion& conversion,
                                   std::initializer_list<std::string_view> families) {
  std::map<uint32_t, uint32_t> parents;
  for (const Source& file : conversion.Sources("*INCLUDE"))
    parents[file.id()] = file.GetIncludeId();
  std::set<uint32_t> holding;
  for (const std::string_view family : families) {
    for (const Source& card : conversion.SourcesOfFamily(family)) {
      for (uint32_t id = card.GetIncludeId(); id != 0 && holding.insert(id).second;) {
        const auto parent = parents.find(id);
        id = parent != parents.end() && parent->second < id ? parent->second : 0;
      }
    }
  }
  return holding;
}

void WrapInSubmodel(Conversion& conversion, const Source& include, const Target& file,
                    bool apply_offsets) {
  // A file that was not read holds nothing to transform, and its message tells it: like the
  // plain includes, no sub-model stands for it.
  if (!file) return;
  // Named by its own number, as the model's listing numbers the sub-models (the include card's
  // id counts the plain includes as well), for its file, and for the offsets that its ids took
  // already, where the sub-model's own are 0.
  sdi::ModelViewEdit& model = conversion.target_view();
  const uint32_t id = model.GetNextFreeId(model.GetEntityType("//SUBMODEL"));
  const Target submodel =
      conversion.Create("//SUBMODEL",
                        Printf("Submodel %u of %s%s", id, include.title(),
                               apply_offsets ? std::string() : OffsetsApplied(include)),
                        id);
  if (apply_offsets) {
    submodel.Copy(include, {{"IDNOFF", "nodeoffset"},
                            {"IDEOFF", "elementoffset"},
                            {"IDPOFF", "componentoffset"},
                            {"IDMOFF", "materialoffset"},
                            {"IDROFF", "alloptionoffset"},
                            {"IDROFF", "propertyoffset"}});
  }
  file.edit().SetInclude(submodel.GetHandle());
  // A transformation that the deck lacks would leave the file's nodes where they are, unsaid.
  const uint32_t transformation = include.Id("TRANID");
  if (transformation != 0 && !conversion.FindSource("*DEFINE_TRANSFORM", transformation)) {
    conversion.missing_cards.NoteField(conversion, include, "transformation", transformation,
                                       "TRANID");
  } else {
    ConvertTransformation(conversion, transformation, 0, submodel.id(), include);
  }

  const DeckUnits& units = conversion.units;
  conversion.target_view().SetCurrentInclude(submodel.GetHandle());
  conversion.Create("/BEGIN")
      .Set({{"Invers", 2612},
            {"Input_length_unit", UnitText(include.RealOr("FCTLEN", 1) * units.length.factor)},
            {"Input_time_unit", UnitText(include.RealOr("FCTTIM", 1) * units.time.factor)},
            {"Input_mass_unit", UnitText(include.RealOr("FCTMAS", 1) * units.mass.factor)}})
      .LogFrom(include);
  if (!include.Text("FCTTEM").empty()) {
    conversion.TellFieldNotConverted(include, "FCTTEM");
  }
}

}  // namespace

void ConvertIncludes(Conversion& conversion, bool apply_offsets) {
  // The block deck that an *INCLUDE_QUARION names is imported before the conversion, as an
  // include of the model: what it holds is what the instance made. Of several, none is imported:
  // they are told at the first card, with the line of each.
  std::optional<Source> first_block;
  InstanceRoll blocks;
  for (const Source& block : conversion.Sources("*INCLUDE_QUARION")) {
    if (!first_block) first_block = block;
    conversion.AddToRoll(blocks, block);
  }
  if (blocks.count() > 1) {
    conversion.ReportCountedOn(blocks, *first_block, kSeveralBlockIncludes, "*INCLUDE_QUARION");
    for (const Source& block : conversion.Sources("*INCLUDE_QUARION"))
      conversion.log.MarkTold(block.GetHandle());
  }
  for (const Source& block : conversion.Sources("*INCLUDE_QUARION")) {
    if (blocks.count() > 1) break;
    const std::string written = block.Text("FileName");
    const std::string_view name = Trim(written);
    for (const Target& file : conversion.Targets("#include")) {
      if (file.title() == name) conversion.log.MarkUsed(block.GetHandle());
    }
  }
  // A binary include holds a model written by LS-DYNA in its own form, which the conversion does
  // not read: told at the card of its file's name, it holds nothing of the model.
  for (const std::string_view keyword : {"*INCLUDE_BINARY", "*INCLUDE_TRANSFORM_BINARY"}) {
    for (const Source& binary : conversion.Sources(keyword)) {
      const std::string written = binary.Text("FILENAME");
      conversion.ReportAboutAt(conversion.FieldLine(binary, "FILENAME"), kBinaryIncludeNotRead,
                               binary, std::string(Trim(written)));
    }
  }
  // A file comes after the one that includes it, so its parent's counterpart exists and is current.
  std::map<uint32_t, Target> files;
  for (const Source& include : conversion.Sources("*INCLUDE")) {
    // A file that was not found, or was skipped, holds nothing of the model: its message tells it,
    // and the converted model names only the files that were read.
    if (include.Int("is_read") == 0) continue;
    // Named for the deck's file that it holds: the converted model is written as one deck, so no
    // block file of its own ever exists.
    // Logged from its card, by which the written deck's messages name the copy that an entity of
    // a file included twice comes from.
    files[include.id()] = conversion.Create("#include", include.title()).LogFrom(include);
    conversion.MapInclude(include.id(), files[include.id()]);
  }
  const std::set<uint32_t> of_equations_of_state =
      apply_offsets ? IncludesHolding(conversion, {"*EOS"}) : std::set<uint32_t>();
  const std::set<uint32_t> of_part_numbered =
      apply_offsets ? IncludesHolding(conversion, {"*CONSTRAINED_NODAL_RIGID_BODY",
                                                   "*CONSTRAINED_NODE_SET"})
                    : std::set<uint32_t>();
  for (const Source& include : conversion.Sources("*INCLUDE")) {
    // Where the sub-model cannot hold the offsets, it holds none, as when they are not asked:
    // the ids stand as the read moved them, and the sub-model's title says by what.
    if (include.keyword() != "*INCLUDE_TRANSFORM") continue;
    WrapInSubmodel(conversion, include, files[include.id()],
                   apply_offsets && SubmodelHoldsTheOffsets(
                                        include, of_equations_of_state.contains(include.id()),
                                        of_part_numbered.contains(include.id())));
  }
}

}  // namespace quarion::sdiD2Q
