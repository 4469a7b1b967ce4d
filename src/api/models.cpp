#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "api/frame.hpp"
#include "api/session.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/units.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "descriptor/kernel/kernel_holder.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/missing_references.hpp"
#include "reader/block/set_cycles.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/block/imported_units.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "writer/deck_write.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

void Announce(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}
void AnnounceDynaRead() { Announce(" .. READING LS-DYNA INPUT FORMAT MODEL\n"); }

std::vector<std::string> FileNamesOf(const sdi::ModelViewRead* view, std::string_view keyword) {
  std::vector<std::string> names;
  for (const sdi::EntityRead& include : sdi::SelectionRead(view, keyword)) {
    names.push_back(include.Get<std::string>("FileName"));
  }
  return names;
}

/// The statuses never tell of a read that broke off, so an error among its messages must.
void RequireErrorSince(std::size_t first, zwReaderMessageList& list, const std::string& path) {
  const bool has_error = std::any_of(list.begin() + first, list.end(), [](const auto& message) {
    return message.id != 0 && message.level == MessageLevel::kError;
  });
  if (has_error) return;
  AddReaderMessageText(list, MessageLevel::kError, {.fileName = path},
                       "The deck could not be read to its end.", {});
}

std::unique_ptr<sdi::SDIModelViewDynakey> ReadDynaSource(const std::string& path) {
  const std::size_t first = GetDynaReaderMessages().size();
  std::unique_ptr<sdi::SDIModelViewDynakey> source = sdi::BuildDynaModelView(path);
  if (!source->model().is_complete) RequireErrorSince(first, GetDynaReaderMessages(), path);
  return source;
}

/// Tells the keywords of no id of the includes of `name` that `placed` left as given: they can
/// name no unit.
void TellKeywordsLeftAsGiven(const sdi::ImportedUnits& placed, const MessagePlace& place,
                             const std::string& name, const UnitSystem& given,
                             const UnitSystem& model) {
  constexpr std::uint32_t kIncludeKeywordsLeftAsGiven = 200249;
  if (placed.left_as_given.empty()) return;
  std::string keywords;
  for (std::size_t at = 0; at < placed.left_as_given.size(); ++at) {
    if (at > 0) keywords += at + 1 == placed.left_as_given.size() ? " and " : ", ";
    keywords += placed.left_as_given[at];
  }
  AddReaderMessageAt(GetQuarionReaderMessages(), kIncludeKeywordsLeftAsGiven, MessageLevel::kError,
                     place, name, Printf("%s, %s and %s", given.mass, given.length, given.time),
                     Printf("%s, %s and %s", model.mass, model.length, model.time),
                     Printf("/UNIT %u", placed.unit_id), keywords);
}

/// The /BEGIN entities of the model: those of its sub-models.
std::set<const void*> BeginsOf(const sdi::SDIModelViewQuarionblk& view) {
  std::set<const void*> begins;
  for (const sdi::EntityRead& begin : sdi::SelectionRead(&view, "/BEGIN"))
    begins.insert(begin.GetHandle().object);
  return begins;
}

/// The conversion makes a sub-model of each *INCLUDE_TRANSFORM, whose /BEGIN gives the units
/// that its FCTMAS, FCTTIM and FCTLEN make of the deck's, and holds its values as the deck gives
/// them. A model and a written deck stand in one system of units: what the includes of such a
/// sub-model hold is put into the deck's units, as an include of a /BEGIN of its own is
/// (`sdi::PlaceInModelUnits`). Of the /BEGIN entities that `before` does not hold, those so
/// placed, and those in the deck's own units, are returned: the caller has them give the units
/// that the model stands in.
std::vector<sdi::HandleRead> PlaceConvertedSubmodelsOfOwnUnits(
    sdi::SDIModelViewQuarionblk& view, const sdiD2Q::DeckUnits& deck, std::string_view deck_name,
    const std::set<const void*>& before) {
  const UnitSystem model{std::string(deck.mass.text), std::string(deck.length.text),
                         std::string(deck.time.text)};
  const BeginUnits model_units = BeginUnitsOf({model.mass, model.length, model.time});
  constexpr const char* kUnits[] = {"Input_mass_unit", "Input_length_unit", "Input_time_unit"};
  struct Own {
    sdi::HandleRead begin;
    UnitSystem given;
    std::vector<std::uint32_t> includes;
  };
  std::map<std::uint32_t, Own> own;
  std::vector<sdi::HandleRead> placed_begins;
  for (const sdi::EntityRead& begin : sdi::SelectionRead(&view, "/BEGIN")) {
    if (begin.GetIncludeId() == 0 || before.contains(begin.GetHandle().object)) continue;
    std::array<std::string, 3> units;
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = begin.Get<std::string>(sdi::AttributeKey(kUnits[i]).Optional());
    // A sub-model in the deck's own units holds its values as the deck's stand: in the model's.
    if (AreSameUnits(BeginUnitsOf({units[0], units[1], units[2]}), model_units)) {
      placed_begins.push_back(begin.GetHandle());
      continue;
    }
    own[begin.GetIncludeId()] = {begin.GetHandle(), {units[0], units[1], units[2]}, {}};
  }
  if (own.empty()) return placed_begins;
  // Each include takes the units of the nearest sub-model around it that gives its own.
  std::map<std::uint32_t, std::uint32_t> parents;
  for (const sdi::EntityRead& include : sdi::SelectionRead(&view, "#include"))
    parents[include.GetId()] = include.GetIncludeId();
  for (const auto& [id, parent] : parents) {
    std::uint32_t at = id;
    for (std::size_t steps = 0; at != 0 && !own.contains(at) && steps < parents.size(); ++steps) {
      const auto up = parents.find(at);
      at = up != parents.end() ? up->second : 0;
    }
    if (const auto found = own.find(at); found != own.end()) found->second.includes.push_back(id);
  }
  for (auto& [id, system] : own) {
    const BeginUnits given =
        BeginUnitsOf({system.given.mass, system.given.length, system.given.time});
    std::array<double, 3> ratios{};
    for (std::size_t i = 0; i < ratios.size(); ++i) {
      ratios[i] = model_units.factors[i] != 0 ? given.factors[i] / model_units.factors[i] : 0;
    }
    // A unit of no factor is told where the deck is written (100305).
    if (std::ranges::find(ratios, 0.0) != ratios.end() || system.includes.empty()) continue;
    std::ranges::sort(system.includes);
    const std::string name = view.GetName(view.Find(view.types().include, id));
    // The unit's title names the include without the offsets that its listing name gives, which
    // would not fit the title's 100 columns.
    const std::string title = "Units of the include " + name.substr(0, name.find(", ids offset"));
    const sdi::ImportedUnits placed =
        sdi::PlaceInModelUnits(view, system.includes, system.given, ratios, title);
    placed_begins.push_back(system.begin);
    TellKeywordsLeftAsGiven(placed, {.context1 = "*INCLUDE_TRANSFORM", .fileName = deck_name},
                            name + ", by the FCTMAS, FCTTIM and FCTLEN of its *INCLUDE_TRANSFORM,",
                            system.given, model);
  }
  return placed_begins;
}

/// Without `makes_begin`, the model keeps the /BEGIN of the block deck that was read into it.
/// `run_name`, where not empty, is that of the model's /BEGIN, which its /RUN takes. `after` makes
/// more of the converted deck, and logs it, before the mapping is built.
void ConvertIntoCurrentModel(sdi::SDIModelViewDynakey& source, std::string_view name,
                             bool makes_begin = true, const std::string& run_name = {},
                             const std::function<void(sdiD2Q::ConversionLog&)>& after = {}) {
  sdi::SDIModelViewQuarionblk& target = *GetSession().model();
  if (target.kernel()) GetCFGKernelHolder().setCurrentIndex(target.kernel()->getProfileIndex());
  GetDynaReaderMessages().idBase = sdiD2Q::kConversionMessageIdBase;
  sdiD2Q::DynaToQrn converter(&source, &target, name, &GetDynaReaderMessages());
  // The deck goes once it is converted and mapped, and the model stays.
  converter.gives_positions_back = false;
  converter.makes_begin = makes_begin;
  converter.model_run_name = run_name;
  const std::set<const void*> begins = BeginsOf(target);
  converter.Convert();
  const sdiD2Q::DeckUnits deck = sdiD2Q::ConvertControlUnits(source);
  const std::vector<sdi::HandleRead> placed =
      PlaceConvertedSubmodelsOfOwnUnits(target, deck, name, begins);
  // What the read left out of the model never reached the conversion: it is counted all the same.
  UnconvertedKeywordCount() += converter.GetUnconvertedCount() + source.model().unread_instances +
                               source.model().left_out_keywords.size();
  // A blank title card gives no title to lose.
  const DynaModel::Title& title = source.model().title;
  if (title.line != 0 && !title.text.empty()) {
    sdiD2Q::ReportConversionMessageAt(&GetDynaReaderMessages(),
                                      {.fileName = title.file, .line = title.line},
                                      sdiD2Q::kTitleNotKept, title.text, converter.RunName());
  }
  if (after) after(converter.GetConversionLog());
  // The sub-models placed give the units that the model stands in: the deck's, or those of the
  // block deck that keeps its /BEGIN, into which `after` put what the conversion made.
  const UnitSystem& block = target.model().begin.input_units;
  const std::string units[] = {makes_begin ? std::string(deck.mass.text) : block.mass,
                               makes_begin ? std::string(deck.length.text) : block.length,
                               makes_begin ? std::string(deck.time.text) : block.time};
  constexpr const char* kUnits[] = {"Input_mass_unit", "Input_length_unit", "Input_time_unit"};
  for (const sdi::HandleRead& begin : placed) {
    for (std::size_t i = 0; i < std::size(units); ++i)
      target.SetValue(begin, sdi::AttributeKey(kUnits[i]), sdiValue(units[i]));
  }
  KeepMappedDeckName(name);
  BuildMapping(converter.GetConversionLog(), &source);
}

/// The record whose /BEGIN gives the units of an include of the import: the include's own, or that
/// of the nearest level above it within the import that has one. Null where none has: the values
/// are then in the units of the deck around it.
const Includefile_Begin* UnitsLevelOf(const IncludeTree& tree, std::uint32_t id,
                                      std::uint32_t first_include_id) {
  for (const Includefile_Begin* level = tree.FindInclude(id);
       level && level->id >= first_include_id;
       level = level->parent_id < level->id ? tree.FindInclude(level->parent_id) : nullptr) {
    if (level->begin.version != 0) return level;
  }
  return nullptr;
}

/// How the messages name the level that gives a system of units: its file, and the sub-model
/// whose /BEGIN it is where the level is a sub-model's body, which the file's own /BEGIN is not.
std::string LevelName(const IncludeTree& tree, const Includefile_Begin& level) {
  const SubmodelRecord* submodel = tree.SubmodelWithBody(level.id);
  if (!submodel) return level.file_name;
  return Printf("%s, in its //SUBMODEL %u (%s),", level.file_name.c_str(), submodel->id,
                submodel->title.c_str());
}

/// The includes of a block deck whose own /BEGIN gives other units than `block`, the deck's, by
/// system, with the ratios of these to the deck's. A unit of no factor is left out: its values
/// are read as the deck's, the reader having told it.
std::vector<sdi::IncludesInUnits> IncludesOfOwnUnits(const IncludeTree& tree,
                                                     const BeginUnits& block) {
  std::vector<sdi::IncludesInUnits> systems;
  for (std::uint32_t id = 1; id <= tree.last_include_id(); ++id) {
    const Includefile_Begin* level = UnitsLevelOf(tree, id, 1);
    if (!level) continue;
    const UnitSystem& given = level->begin.input_units;
    const BeginUnits own = BeginUnitsOf({given.mass, given.length, given.time});
    if (AreSameUnits(own, block)) continue;
    std::array<double, 3> ratios{};
    for (std::size_t i = 0; i < ratios.size(); ++i) {
      ratios[i] = block.factors[i] != 0 ? own.factors[i] / block.factors[i] : 0;
    }
    if (std::ranges::find(ratios, 0.0) != ratios.end()) continue;
    const auto same = std::ranges::find_if(
        systems, [&](const sdi::IncludesInUnits& system) { return system.given == given; });
    if (same != systems.end()) {
      same->includes.push_back(id);
    } else {
      systems.push_back({{id}, given, ratios});
    }
  }
  return systems;
}

/// A block deck's include or sub-model whose own /BEGIN gives other units than the deck's holds
/// its values in those, as the block format reads them. They are put into the deck's units as an
/// import's are (`sdi::PlaceInModelUnits`): the keywords of an id name a /UNIT of the include's
/// units, its nodes, shells and particles are scaled; so the model that the host receives, and a
/// deck written of it, stand in one system. A keyword of no id can name no unit, and is told.
void PlaceIncludesOfOwnUnits(sdi::SDIModelViewQuarionblk& view) {
  const BlockModel& model = view.model();
  if (model.begin.version == 0) return;
  const UnitSystem& deck = model.begin.input_units;
  const BeginUnits units = BeginUnitsOf({deck.mass, deck.length, deck.time});
  for (const sdi::IncludesInUnits& system : IncludesOfOwnUnits(model.include_tree, units)) {
    const std::uint32_t first = system.includes.front();
    const sdi::ImportedUnits placed =
        sdi::PlaceInModelUnits(view, system.includes, system.given, system.ratios,
                               "Units of the block deck's include " + std::to_string(first));
    const Includefile_Begin* level = UnitsLevelOf(model.include_tree, first, 1);
    const Includefile_Begin& named = level ? *level : *model.include_tree.FindInclude(first);
    std::string name = LevelName(model.include_tree, named);
    name += name.ends_with(',') ? " by its own /BEGIN," : ", by its own /BEGIN,";
    TellKeywordsLeftAsGiven(placed, {.context1 = "/BEGIN", .fileName = named.file_name}, name,
                            system.given, deck);
  }
}

/// With `references` false, the caller checks what the deck names once the LS-DYNA decks that it
/// includes are converted, since they may define it.
void ReadBlockModel(const std::string& path, bool references = true) {
  const std::size_t first = GetQuarionReaderMessages().size();
  GetSession().SetModel(nullptr);
  GetSession().SetModel(sdi::BuildBlockModelView(path));
  if (!GetSession().model()->model().is_complete) {
    RequireErrorSince(first, GetQuarionReaderMessages(), path);
  }
  PlaceIncludesOfOwnUnits(*GetSession().model());
  if (references) {
    TellMissingBlockReferences(GetSession().model()->model());
    TellBlockSetCycles(GetSession().model()->model());
    PutBlockMessagesInDeckOrder(GetSession().model()->model(), first);
  }
  // The summary counts what the deck gives and the model lacks, in either format.
  UnconvertedKeywordCount() += GetSession().model()->model().LeftOutCount();
}

/// Tells at the *INCLUDE_QUARION card of the deck (its first) what became of the imported block
/// deck's units.
template <typename... More>
void TellAtImport(const sdi::SDIModelViewDynakey& source, const std::string& path,
                  std::uint32_t number, const More&... more) {
  for (const sdi::EntityRead& card : sdi::SelectionRead(&source, "*INCLUDE_QUARION")) {
    const sdi::HandleRead file = source.Find(source.types().include, card.GetIncludeId());
    const std::string file_name = file.IsValid() ? source.GetName(file) : path;
    AddReaderMessageAt(
        GetQuarionReaderMessages(), kReaderMessageIdBase + number, MessageLevel::kError,
        {.context1 = "*INCLUDE_QUARION", .fileName = file_name, .line = card.GetLine()}, more...);
    return;
  }
}

/// The includes of the import whose values stand in one system of units, and the first level
/// whose /BEGIN gives it.
struct IncludesOfUnits {
  const Includefile_Begin* level;
  std::vector<std::uint32_t> includes;
};

/// An imported block deck gives its values in the units of its own /BEGIN, and each sub-model in
/// it in those of its own /BEGIN or of the level that holds it, while the converted model stands
/// in the units of the LS-DYNA deck. Where these differ, the values are put into the model's units
/// as the block format puts a deck's input units into its working ones (`sdi::PlaceInModelUnits`),
/// before the conversion reads them; the keywords that cannot name a unit are told. A unit that
/// the units system does not know gives no factor: the values then stand as given, told as an
/// error at the *INCLUDE_QUARION card.
void PlaceImportInDeckUnits(const sdi::SDIModelViewDynakey& source, const std::string& path,
                            std::uint32_t first_include_id, std::uint32_t last_include_id) {
  constexpr std::uint32_t kImportedUnits = 380;
  constexpr std::uint32_t kImportedUnitsLeft = 381;
  sdi::SDIModelViewQuarionblk& target = *GetSession().model();
  const IncludeTree& tree = target.model().include_tree;
  std::vector<IncludesOfUnits> systems;
  for (std::uint32_t id = first_include_id; id <= last_include_id; ++id) {
    const Includefile_Begin* level = UnitsLevelOf(tree, id, first_include_id);
    if (!level) continue;
    const auto same = std::ranges::find_if(systems, [&](const IncludesOfUnits& system) {
      return system.level->begin.input_units == level->begin.input_units;
    });
    if (same != systems.end()) {
      same->includes.push_back(id);
    } else {
      systems.push_back({level, {id}});
    }
  }
  if (systems.empty()) return;
  const sdiD2Q::DeckUnits units = sdiD2Q::ConvertControlUnits(source);
  const BeginUnits deck = BeginUnitsOf({units.mass.text, units.length.text, units.time.text});
  const std::string deck_text =
      Printf("%s, %s and %s", std::string(units.mass.text).c_str(),
             std::string(units.length.text).c_str(), std::string(units.time.text).c_str());
  for (const IncludesOfUnits& system : systems) {
    const UnitSystem& given = system.level->begin.input_units;
    const BeginUnits imported = BeginUnitsOf({given.mass, given.length, given.time});
    if (AreSameUnits(imported, deck)) continue;
    const std::string given_text = Printf("%s, %s and %s", given.mass, given.length, given.time);
    std::array<double, 3> ratios{};
    for (std::size_t i = 0; i < ratios.size(); ++i) {
      ratios[i] = deck.factors[i] != 0 ? imported.factors[i] / deck.factors[i] : 0;
    }
    if (std::ranges::find(ratios, 0.0) != ratios.end()) {
      TellAtImport(source, path, kImportedUnits, LevelName(tree, *system.level), given_text,
                   deck_text);
      continue;
    }
    const sdi::ImportedUnits placed =
        sdi::PlaceInModelUnits(target, system.includes, given, ratios);
    if (placed.left_as_given.empty()) continue;
    std::string keywords;
    for (std::size_t at = 0; at < placed.left_as_given.size(); ++at) {
      if (at > 0) keywords += at + 1 == placed.left_as_given.size() ? " and " : ", ";
      keywords += placed.left_as_given[at];
    }
    TellAtImport(source, path, kImportedUnitsLeft, LevelName(tree, *system.level), given_text,
                 deck_text, Printf("/UNIT %u", placed.unit_id), keywords);
  }
}

/// An LS-DYNA deck that a block deck includes is converted in its own units, and the model stands
/// in those of the block deck's /BEGIN. Where these differ, what the conversion made is put into
/// the block deck's units as an imported block deck is put into an LS-DYNA deck's, the other way
/// (`sdi::PlaceInModelUnits`): its keywords of an id name a /UNIT of the LS-DYNA deck's units, and
/// its nodes, shells and particles are scaled. While the conversion runs, what the block deck gives
/// stands in the LS-DYNA deck's units, as an import does, and is given back as read after it. What
/// cannot be put into the block deck's units is told at the /INCLUDE_LS-DYNA card.
class UnitsOfTheBlockDeck {
 public:
  UnitsOfTheBlockDeck(const sdi::SDIModelViewDynakey& source, const BeginCard& block) {
    if (block.version == 0) return;
    given_ = block.input_units;
    const sdiD2Q::DeckUnits units = sdiD2Q::ConvertControlUnits(source);
    deck_ = {std::string(units.mass.text), std::string(units.length.text),
             std::string(units.time.text)};
    const BeginUnits deck = BeginUnitsOf({deck_.mass, deck_.length, deck_.time});
    const BeginUnits block_units = BeginUnitsOf({given_.mass, given_.length, given_.time});
    sdi::SDIModelViewQuarionblk& model = *GetSession().model();
    differ_ = !AreSameUnits(block_units, deck);
    if (!differ_) return;
    for (std::size_t i = 0; i < ratios_.size(); ++i) {
      ratios_[i] = block_units.factors[i] != 0 ? deck.factors[i] / block_units.factors[i] : 0;
    }
    if (std::ranges::find(ratios_, 0.0) != ratios_.end()) return;
    // The conversion reads what the block deck gives in the LS-DYNA deck's units, as it reads an
    // import of other units. An include of a /BEGIN of its own stands in the block deck's units
    // already, but for its keywords of an id, which name a /UNIT of its units.
    mark_ = sdi::MarkModel(model);
    std::array<double, 3> inverse{};
    for (std::size_t i = 0; i < ratios_.size(); ++i) inverse[i] = 1 / ratios_[i];
    block_values_ = sdi::PutMarkedInUnits(model, *mark_, given_, inverse);
  }

  /// Once the deck is converted. The /UNIT that it makes is of the deck's *CONTROL_UNITS, where it
  /// has one, in `log`.
  void Place(const std::string& name, const MessagePlace& card,
             const sdi::SDIModelViewDynakey& source, sdiD2Q::ConversionLog& log) {
    constexpr std::uint32_t kUnitsOtherThanTheBlockDecks = 382;
    constexpr std::uint32_t kUnitsLeftAsConverted = 375;
    if (!differ_) {
      if (mark_) sdi::GiveBackMarked(*GetSession().model(), *mark_, block_values_);
      return;
    }
    const std::string deck_text =
        Printf("%s, %s and %s", deck_.mass.c_str(), deck_.length.c_str(), deck_.time.c_str());
    const std::string block_text =
        Printf("%s, %s and %s", given_.mass.c_str(), given_.length.c_str(), given_.time.c_str());
    if (!mark_) {
      AddReaderMessageAt(GetQuarionReaderMessages(),
                         kReaderMessageIdBase + kUnitsOtherThanTheBlockDecks, MessageLevel::kError,
                         card, name, deck_text, block_text);
      return;
    }
    sdi::GiveBackMarked(*GetSession().model(), *mark_, block_values_);
    const sdi::ImportedUnits placed =
        sdi::PlaceInModelUnits(*GetSession().model(), *mark_,
                               "Units of the included LS-DYNA deck " + name, deck_, ratios_);
    const sdi::SDIModelViewQuarionblk& model = *GetSession().model();
    const sdi::EntityRead unit(&model, model.Find(model.types().unit, placed.unit_id));
    if (const sdiD2Q::Source units = sdiD2Q::ConvertControlUnits(source).card; units && unit) {
      log.Add(unit, {units.GetHandle()});
    }
    if (placed.left_as_given.empty()) return;
    std::string keywords;
    for (std::size_t at = 0; at < placed.left_as_given.size(); ++at) {
      if (at > 0) keywords += at + 1 == placed.left_as_given.size() ? " and " : ", ";
      keywords += placed.left_as_given[at];
    }
    AddReaderMessageAt(GetQuarionReaderMessages(), kReaderMessageIdBase + kUnitsLeftAsConverted,
                       MessageLevel::kError, card, name, deck_text, block_text,
                       Printf("/UNIT %u", placed.unit_id), keywords);
  }

 private:
  UnitSystem given_;
  UnitSystem deck_;
  bool differ_ = false;
  std::array<double, 3> ratios_{};
  std::optional<sdi::ModelMark> mark_;
  sdi::MarkedValues block_values_;
};

void ReadDynaModel(const std::string& path) {
  Session& session = GetSession();
  session.SetModel(nullptr);
  const std::unique_ptr<sdi::SDIModelViewDynakey> source = ReadDynaSource(path);
  // A deck that could not be opened makes no model, rather than one of the conversion's defaults.
  if (!source->model().is_opened) return;
  session.SetModel(sdi::CreateEmptyBlockModelView());
  if (!session.model()) return;
  constexpr const char* kBlockInclude = "*INCLUDE_QUARION";
  const std::vector<std::string> decks = FileNamesOf(source.get(), kBlockInclude);
  std::optional<ReferenceScope> imported;
  const std::size_t first = GetQuarionReaderMessages().size();
  if (decks.size() == 1) {
    const IncludeTree& includes = session.model()->model().include_tree;
    const std::uint32_t first_include_id = includes.last_include_id() + 1;
    if (session.model()->ImportBlockInclude(decks.front(), path.substr(0, path.rfind('/') + 1))) {
      imported = ReferenceScope{.first_include_id = first_include_id,
                                .last_include_id = includes.last_include_id(),
                                .ids_carry_offsets = true};
      PlaceImportInDeckUnits(*source, path, first_include_id, includes.last_include_id());
    } else {
      RequireErrorSince(first, GetQuarionReaderMessages(), decks.front());
    }
    // The model held nothing before: what it lacks is what the import left out.
    UnconvertedKeywordCount() += session.model()->model().LeftOutCount();
  }
  // Several are none imported: the conversion tells them at their cards.
  ConvertIntoCurrentModel(*source, path);
  // What the imported deck names may come from the LS-DYNA deck: only what neither defines is told.
  if (imported) {
    TellMissingBlockReferences(session.model()->model(), *imported);
    PutBlockMessagesInDeckOrder(session.model()->model(), first);
  }
}

}  // namespace

int cfgreader(const char* path) {
  Guarded([&] { ReadBlockModel(path); });
  return 0;
}

int cfgreader_inc(const char* path, int* include_count, const char* directory, const int*) {
  *include_count = 0;
  Guarded([&] {
    const std::size_t first = GetQuarionReaderMessages().size();
    ReadBlockModel(path, false);
    const BlockModel& model = GetSession().model()->model();
    // What the deck read: the conversions add to the model, and check what they add themselves.
    ReferenceScope read = {.ids_carry_offsets = true};
    GetSession().model()->ApplySubmodelOffsets(OffsetMode::kApply);
    const std::vector<std::string> decks = FileNamesOf(GetSession().model(), "/INCLUDE_LS-DYNA");
    if (!decks.empty()) read.last_include_id = model.include_tree.last_include_id();
    *include_count = static_cast<int>(decks.size());
    if (!decks.empty()) AnnounceDynaRead();
    // The model stands in the units of the block deck's /BEGIN, which the conversions keep.
    const BeginCard block_begin = model.begin;
    std::vector<MessagePlace> cards;
    std::vector<sdi::HandleRead> include_cards;
    for (const sdi::EntityRead& card :
         sdi::SelectionRead(GetSession().model(), "/INCLUDE_LS-DYNA")) {
      include_cards.push_back(card.GetHandle());
      const Includefile_Begin* file = model.include_tree.FindInclude(card.GetIncludeId());
      const std::string_view file_name = file ? std::string_view(file->file_name) : path;
      cards.push_back(
          {.context1 = "/INCLUDE_LS-DYNA", .fileName = file_name, .line = card.GetLine()});
    }
    for (std::size_t at = 0; at < decks.size(); ++at) {
      const std::string deck = directory + decks[at];
      const std::unique_ptr<sdi::SDIModelViewDynakey> source = ReadDynaSource(deck);
      if (!source->model().is_opened) continue;
      UnitsOfTheBlockDeck units(*source, block_begin);
      // The run is the block deck's: the solver's /RUN names the run of its /BEGIN.
      ConvertIntoCurrentModel(
          *source, deck, block_begin.version == 0, block_begin.run_name,
          [&](sdiD2Q::ConversionLog& log) {
            units.Place(decks[at], at < cards.size() ? cards[at] : MessagePlace{.fileName = path},
                        *source, log);
          });
      // The written deck holds what the conversion made, and not the card that made it again.
      if (at < include_cards.size()) GetSession().KeepFromWrittenDeck(include_cards[at]);
    }
    TellMissingBlockReferences(GetSession().model()->model(), read);
    // A conversion walks the block deck's sets with its own, and rewrites their cycles.
    if (decks.empty()) TellBlockSetCycles(GetSession().model()->model(), true);
    PutBlockMessagesInDeckOrder(GetSession().model()->model(), first);
  });
  return 0;
}

void CPP_BUILD_MODEL(const char* path, const int* length, int* status) {
  Guarded([&] { *status = cfgreader(std::string(TextIn(path, length)).c_str()); });
}
QUARION_ALIASES(CPP_BUILD_MODEL, cpp_build_model);

void CPP_BUILD_MODEL_INC(const char* path, const int* length, int* status, int* include_count,
                         const char* directory, const int* directory_length) {
  Guarded([&] {
    *status =
        cfgreader_inc(std::string(TextIn(path, length)).c_str(), include_count,
                      std::string(TextIn(directory, directory_length)).c_str(), directory_length);
  });
}
QUARION_ALIASES(CPP_BUILD_MODEL_INC, cpp_build_model_inc);

bool CPP_READ_DYNA_AND_CONVERT(const char* path, const int* length, const void*, const char*,
                               const int*) {
  AnnounceDynaRead();
  if (!Guarded([&] { ReadDynaModel(std::string(TextIn(path, length))); },
               &GetDynaReaderMessages())) {
    GetSession().SetModel(nullptr);
    Announce("Unknown problem when reading the LS-DYNA deck.\n");
  }
  return GetSession().model() != nullptr;
}
QUARION_ALIASES(CPP_READ_DYNA_AND_CONVERT, cpp_read_dyna_and_convert);

// The messages stay: a starter may print them after it has let the model go, or after it has read
// several decks.
void CPP_DELETE_MODEL() { GetSession().SetModel(nullptr); }
QUARION_ALIASES(CPP_DELETE_MODEL, cpp_delete_model);
