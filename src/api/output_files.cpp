/*
 * Writes entities of the session's walk to two files: the deck that is exported and a debug dump.
 * An open call puts the file into a global, g_output or g_debug, the write calls step the walk and
 * write the entity they reach, and a close call ends the file. For the deck, WriteEntity wraps the
 * entity in an EntityOfSession, through which the DeckWrite asks about includes, sub-models,
 * transformations and ids. The DeckWrite lives as long as its deck, so it must be opened before
 * the first write.
 */
#include "api/frame.hpp"
#include "api/session.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "descriptor/kernel/kernel_queries.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"
#include "writer/deck_write.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

/// The current model's entity that is written, as the session reads it.
class EntityOfSession final : public WrittenEntity {
 public:
  EntityOfSession(const sdi::ModelViewRead& view, const sdi::EntityRead& entity)
      : view_(view), entity_(entity) {}

  std::string Keyword() const override { return entity_.GetKeyword(); }
  std::string MessageName() const override { return MessageNameOf(entity_); }
  ModelCard Card() const override { return CardOf(entity_); }

  /// A sub-model's /BEGIN may give its units as factors.
  BeginUnits InputUnits() const override {
    // The order mass, length, time is the order in which BeginUnitsOf is given them.
    constexpr const char* kUnits[] = {"Input_mass_unit", "Input_length_unit", "Input_time_unit"};
    std::array<std::string, 3> units;
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i] = entity_.Get<std::string>(sdi::AttributeKey(kUnits[i]).Optional());
    }
    return BeginUnitsOf({units[0], units[1], units[2]});
  }

  WrittenInclude Include() const override {
    WrittenInclude written;
    written.id = entity_.GetIncludeId();
    // When no include has this id, the result holds the id alone, with no name, card or outer
    // cards.
    if (const sdi::HandleRead include = view_.Find(view_.types().include, written.id)) {
      written.name = view_.GetName(include);
      written.card = CardOf(sdi::EntityRead(&view_, include));
      // The include card of a converted deck's main file, as its messages name that file.
      if (written.card->line != 0 && written.card->file.empty())
        written.card->file = MappedDeckName();
      // The include cards of the files that hold it, out to the deck's, as the reader names a
      // copy of a nested include.
      std::vector<std::uint32_t> met{written.id};
      for (sdi::EntityRead held(&view_, include); held;) {
        const std::uint32_t outer_id = held.GetIncludeId();
        // The climb ends at the main deck, id 0, or at an include already met, so that a ring of
        // includes cannot loop forever. For include 7 within 4 within the main deck, the card of 4
        // is added, and then the outer id is 0.
        if (outer_id == 0 || std::ranges::find(met, outer_id) != met.end()) break;
        met.push_back(outer_id);
        held = sdi::EntityRead(&view_, view_.Find(view_.types().include, outer_id));
        // A transform's include of no card of its own stands between the file and its card.
        ModelCard outer = CardOf(held);
        // The held include has already moved one level out, so skipping it goes on with the next
        // outer file.
        if (outer.line == 0) continue;
        if (outer.file.empty()) outer.file = MappedDeckName();
        written.outer.push_back(std::move(outer));
      }
    }
    return written;
  }

  // SetModel raises the number each time, so whatever is kept under an earlier one can be told to
  // belong to another model.
  std::uint64_t ModelSerial() const override { return GetSession().model_serial(); }

  SharedParameterNames ParameterNames() const override {
    SharedParameterNames names;
    for (const sdi::EntityRead& parameter : sdi::SelectionRead(&view_, "/PARAMETER")) {
      names.Add(*parameter.GetHandle().As<Parameter>());
    }
    return names;
  }

  const NOXPreObject* FindEntity(std::string_view type_name,
                                 const ObjectRef& reference) const override {
    const auto type = static_cast<sdi::EntityType>(GetEntityTypeFromKeyword(type_name));
    // Null for nodes, elements and the other records that are no keyword instances.
    return type == 0 ? nullptr
                     : sdi::EntityRead(&view_, view_.Find(type, reference.id())).GetInstance();
  }

  // No value means that no include carries this sub-model id; a sub-model that is found gives a
  // vector even if it has no nodes.
  std::optional<std::vector<std::uint32_t>> NodesOfSubmodel(std::uint32_t id) const override {
    for (const sdi::EntityRead& include : sdi::SelectionRead(&view_, "#include")) {
      if (include.Get<std::uint32_t>("shadow_submodelid") == id) {
        return NodeIdsWithin(include.GetId());
      }
    }
    return std::nullopt;
  }

  std::vector<std::string> PlacedByCoordinatesIn(std::uint32_t id) const override {
    std::uint32_t include_id = 0;
    for (const sdi::EntityRead& include : sdi::SelectionRead(&view_, "#include")) {
      if (include.Get<std::uint32_t>("shadow_submodelid") == id) include_id = include.GetId();
    }
    std::vector<std::string> names;
    if (include_id == 0) return names;
    // Climbs from an include through those that hold it, so entities of nested includes count as
    // well: with include 3 sought, 9 within 5 within 3 is found at the third step. The limit on
    // steps ends the climb if the includes form a ring.
    const auto is_within = [&](std::uint32_t at) {
      for (std::size_t steps = 0; at != 0 && steps < 1000; ++steps) {
        if (at == include_id) return true;
        const sdi::EntityRead include(&view_, view_.Find(view_.types().include, at));
        at = include ? include.GetIncludeId() : 0;
      }
      return false;
    };
    // The first text selects the entities and the second narrows them to the kinds wanted, so a
    // moving skew is passed over. Sections are selected twice, for two kinds; no keyword starts
    // with both, so none is named twice.
    for (const auto& [keyword, kind] : {std::pair{"/SKEW", "/SKEW/FIX"},
                                        {"/FRAME", "/FRAME/FIX"},
                                        {"/BOX", "/BOX/"},
                                        {"/RWALL", "/RWALL/"},
                                        {"/SECT", "/SECT/PARAL"},
                                        {"/SECT", "/SECT/CIRCLE"}}) {
      for (const sdi::EntityRead& placed : sdi::SelectionRead(&view_, keyword)) {
        if (placed.GetKeyword().starts_with(kind) && is_within(placed.GetIncludeId())) {
          names.push_back(MessageNameOf(placed));
        }
      }
    }
    return names;
  }

  // Climbs from the entity's own include outwards, so the transformations of the innermost
  // sub-model come first, each sub-model's in the order of the selection. An entity of the main
  // deck, with include id 0, has none.
  std::vector<const NOXPreObject*> TransformsMovingIt() const override {
    std::vector<const NOXPreObject*> transforms;
    std::uint32_t at = entity_.GetIncludeId();
    for (std::size_t steps = 0; at != 0 && steps < 1000; ++steps) {
      const sdi::EntityRead include(&view_, view_.Find(view_.types().include, at));
      if (!include) break;
      if (const std::uint32_t id = include.Get<std::uint32_t>("shadow_submodelid"); id != 0) {
        for (const sdi::EntityRead& transform : sdi::SelectionRead(&view_, "/TRANSFORM")) {
          const NOXPreObject* instance = transform.GetInstance();
          const KdDescriptor_t* descriptor = transform.GetDescriptor();
          if (instance && descriptor && SubmodelMovedAlone(*instance, *descriptor) == id) {
            transforms.push_back(instance);
          }
        }
      }
      at = include.GetIncludeId();
    }
    return transforms;
  }

  // One above the highest id of all the group, surface and line kinds together: with a /GRNOD of 4
  // and a /SURF of 12 it is 13, and with no such entity 1. The id is not reserved, so a second
  // call gives the same one until the model changes.
  std::uint32_t FreeGroupId() const override {
    std::uint32_t free = 1;
    for (const std::string_view keyword :
         {"/SET", "/GRNOD", "/GRPART", "/GRSHEL", "/GRSH3N", "/GRBRIC", "/GRBEAM", "/GRSPRI",
          "/GRTRUS", "/GRQUAD", "/GRTRIA", "/SURF", "/LINE"}) {
      for (const sdi::EntityRead& group : sdi::SelectionRead(&view_, keyword)) {
        free = std::max(free, group.GetId() + 1);
      }
    }
    return free;
  }

  int Category() const override {
    return static_cast<int>(view_.GetTypeCategory(entity_.GetHandle().type));
  }

  std::vector<std::uint32_t> SubmodelsMovedAlone() const override {
    std::vector<std::uint32_t> moved;
    for (const sdi::EntityRead& transform : sdi::SelectionRead(&view_, "/TRANSFORM")) {
      const NOXPreObject* instance = transform.GetInstance();
      const KdDescriptor_t* descriptor = transform.GetDescriptor();
      // Here 0 stands for no sub-model, also where the transformation lacks an instance or
      // descriptor, and is left out of the list. A sub-model moved by several transformations is
      // listed once, at its first.
      const std::uint32_t id =
          instance && descriptor ? SubmodelMovedAlone(*instance, *descriptor) : 0;
      if (id != 0 && std::ranges::find(moved, id) == moved.end()) moved.push_back(id);
    }
    return moved;
  }

 private:
  static ModelCard CardOf(const sdi::EntityRead& entity) {
    CardPlace place = CardPlaceOf(entity);
    return {.file = std::move(place.file), .line = place.line};
  }

  // Both are references, so the view and the entity must outlive this object; WriteEntity makes
  // one for a single write.
  const sdi::ModelViewRead& view_;
  const sdi::EntityRead& entity_;
};

/// The deck that is written, from its opening to its closing.
struct OutputDeck {
  OutputFile file;
  // Carries the writer's state from one entity to the next within a deck.
  DeckWrite write;
};

OutputDeck g_output;

/// The dump of keyword instances: the first opening of the process starts the file, later ones
/// append to it.
struct DebugDump {
  OutputFile file;
  // Closing the dump leaves this set, as it has to hold for the whole process.
  bool opened_before = false;
};

DebugDump g_debug;

/// A parameter is a record of its own, which a deck declares as a keyword.
void WriteEntity(std::FILE* file, const sdi::EntityRead& entity) {
  const sdi::ModelViewRead* view = GetSession().model();
  if (!view || !entity) return;
  const EntityOfSession written(*view, entity);
  // Parameters are sorted out first because their handles point to a Parameter; the code below
  // reads the handle as a NOXPreObject, which would be the wrong type for them.
  if (entity.GetHandle().type == view->types().parameter) {
    g_output.write.WriteParameter(file, *entity.GetHandle().As<Parameter>(), written,
                                  GetQuarionReaderMessages());
    return;
  }
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  NOXPreObject* instance = entity.GetHandle().As<NOXPreObject>();
  if (!descriptor || !instance) return;
  g_output.write.WriteKeyword(file, *instance, *descriptor, written, GetQuarionReaderMessages());
}

}  // namespace

void CPP_MODEL_OPEN_FILE(const char* path, const int* length) {
  Guarded([&] {
    // A deck still open is closed first, so that its remaining output and any failure are dealt
    // with before the file is replaced. The new DeckWrite keeps state of the earlier deck out of
    // this one.
    CloseOutput(g_output.file);
    g_output.write = DeckWrite();
    g_output.file = OpenOutput(TextIn(path, length), "w");
  });
}
QUARION_ALIASES(CPP_MODEL_OPEN_FILE, cpp_model_open_file);

void CPP_MODEL_CLOSE_FILE() {
  Guarded([] { CloseOutput(g_output.file); });
}
QUARION_ALIASES(CPP_MODEL_CLOSE_FILE, cpp_model_close_file);

void CPP_GLOBAL_ENTITY_SDI_WRITE(const void*) {
  Guarded([] {
    GetSession().NextOption();
    if (!g_output.file) return;
    WriteEntity(g_output.file.get(), GetSession().entity());
    // After a failed write this reports it once and empties the file, so later calls stop at the
    // test above instead of repeating the message.
    CheckOutput(g_output.file);
  });
}
QUARION_ALIASES(CPP_GLOBAL_ENTITY_SDI_WRITE, cpp_global_entity_sdi_write);

void CPP_OPTION_WRITE(const void* unused) {
  CPP_OPTION_NEXT();
  CPP_GLOBAL_ENTITY_SDI_WRITE(unused);
}
QUARION_ALIASES(CPP_OPTION_WRITE, cpp_option_write);

void CPP_DEBUG_MODEL_OPEN_FILE(const char* path, const int* length) {
  Guarded([&] {
    CloseOutput(g_debug.file);
    // The exchange returns the old flag while setting it: false gives "w" for the first opening,
    // true gives "a" from then on.
    const char* mode = std::exchange(g_debug.opened_before, true) ? "a" : "w";
    g_debug.file = OpenOutput(TextIn(path, length), mode);
  });
}
QUARION_ALIASES(CPP_DEBUG_MODEL_OPEN_FILE, cpp_debug_model_open_file);

void CPP_DEBUG_MODEL_CLOSE_FILE() {
  Guarded([] { CloseOutput(g_debug.file); });
}
QUARION_ALIASES(CPP_DEBUG_MODEL_CLOSE_FILE, cpp_debug_model_close_file);

void CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE() {
  constexpr std::string_view kTitle =
      "////////////////////////////  PRE-OBJECT IN MEMORY  "
      "////////////////////////////////////////////////\n";
  Guarded([&] {
    GetSession().NextOption();
    if (!g_debug.file) return;
    const std::string banner = std::string(100, '/') + "\n";
    std::string text = banner + std::string(kTitle) + banner;
    const sdi::EntityRead& entity = GetSession().entity();
    // An entity without an instance leaves only the banners in the dump.
    if (const NOXPreObject* instance = entity.GetInstance()) {
      text += instance->Print(entity.GetDescriptor(), GetDescriptorOfKeyword) + " \n";
    }
    Write(g_debug.file, text + banner + banner + banner + "\n\n\n");
    CheckOutput(g_debug.file);
  });
}
QUARION_ALIASES(CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE, cpp_debug_global_entity_sdi_write);
