#include <map>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/mesh/source_runs.hpp"
#include "reader/mesh/id_bits.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Returns the subset of each part. A subset goes under the first assembly that lists it, a part
/// into the last. An assembly keeps its id unless the block model holds a subset of it already.
std::unordered_map<uint32_t, uint32_t> ConvertAssemblies(Conversion& conversion) {
  std::vector<Source> assemblies;
  for (const Source& assembly : conversion.Sources("TQASSEM")) assemblies.push_back(assembly);
  std::vector<Target> subsets(assemblies.size());
  // Those that keep their ids first, so that none of them is taken by one that has to move.
  for (const bool is_free : {true, false}) {
    for (size_t i = 0; i < assemblies.size(); ++i) {
      const uint32_t id = conversion.IdIfFree("/SUBSET", assemblies[i].id());
      if ((id != 0) == is_free && !subsets[i]) {
        subsets[i] = conversion.Convert(assemblies[i], "/SUBSET", id);
      }
    }
  }
  std::unordered_map<uint32_t, uint32_t> subset_of;
  for (size_t i = 0; i < assemblies.size(); ++i) {
    if (subsets[i]) subset_of.try_emplace(assemblies[i].id(), subsets[i].id());
  }

  std::unordered_set<uint32_t> unclaimed;
  for (const auto& entry : subset_of) unclaimed.insert(entry.first);
  std::unordered_map<uint32_t, uint32_t> subset_of_part;
  for (size_t i = 0; i < assemblies.size(); ++i) {
    if (!subsets[i]) continue;
    IdList children;
    for (const uint32_t id : assemblies[i].Ids("assemblies")) {
      if (unclaimed.erase(id)) children.push_back(subset_of.at(id));
    }
    if (!children.empty()) {
      subsets[i]
          .SetCount("numberofassemblies", children.size())
          .ReferAll("assemblies", "/SUBSET", children);
    }
    for (const uint32_t part : assemblies[i].Ids("components"))
      subset_of_part[part] = subsets[i].id();
  }
  return subset_of_part;
}

/// Tells the entity that the part names under `key` and the deck lacks, unless the block deck
/// gives it as what `keyword` names ("*MAT": a law); its id, 0 if none.
uint32_t TellIfMissing(Conversion& conversion, const Source& part, const Key& key, const char* what,
                       std::string_view keyword) {
  const uint32_t id = part.Id(key);
  if (id == 0 || part.Ref(key)) return 0;
  if (!keyword.empty() && IsInBlockDeck(conversion, keyword, id)) return 0;
  conversion.missing_cards.NoteField(conversion, part, what, id, key.name, RowOf(key));
  return id;
}

/// The material, section and hourglass card that a part names and neither deck gives, and for a
/// composite part the material of each ply, once for each: the part is converted without them.
/// The block format has no hourglass card of its own (its properties hold the hourglass values),
/// so an hourglass id names a card of the deck alone.
void TellMissingReferences(Conversion& conversion, const Source& part) {
  if (part.Has("COMPOSITE")) {
    std::set<uint32_t> told;
    for (size_t ply = 0; ply < part.Count("Number_of_Plies"); ++ply) {
      if (told.contains(part.Id(At("MID", ply)))) continue;
      told.insert(TellIfMissing(conversion, part, At("MID", ply), "material", "*MAT"));
    }
    return;
  }
  static constexpr std::tuple<const char*, const char*, std::string_view> kNamed[] = {
      {"MID", "material", "*MAT"}, {"SECID", "section", "*SECTION"}, {"HGID", "hourglass", ""}};
  for (const auto& [key, what, keyword] : kNamed)
    TellIfMissing(conversion, part, Maybe(key), what, keyword);
}

}  // namespace

// Two nodes of one id would be one to all that names them, and the look-up by id finds the first:
// that one is kept, and the others are told once for each keyword, with the first of them.
//
// Each node made keeps the id and the position of its LS-DYNA node bit for bit, so the LS-DYNA
// view then lets its own positions go and reads them from the model by id (HandOverPositions):
// they are most of the memory that the conversion of a large mesh takes beside the model. The
// nodes that the model holds otherwise keep theirs with the view: those of id 0, which get an id
// of the model's, and those whose id the model held already.
void ConvertNodes(Conversion& conversion) {
  sdi::ModelViewEdit& model = conversion.target_view();
  const sdi::EntityType type = model.types().node;
  struct Repeat {
    sdi::NodeRead first;
    uint32_t first_id = 0;
    int count = 0;
    InstanceRoll roll = {};
  };
  std::map<std::string, Repeat> repeats;
  // The ids that the model's nodes hold, those of a block deck's first: a look-up in the model
  // for each node would cost more than making it.
  IdBits taken;
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&model, "/NODE")) {
    taken.Take(node.GetId());
  }
  const sdi::ModelViewRead& source = conversion.source_view();
  const sdi::EntityType source_type = source.GetEntityType("*NODE");
  // Into a model of no node, the records of the deck's positions become its nodes as they lie
  // where the deck gives no id twice and none 0: a copy would touch as many fresh pages.
  bool taken_over = false;
  if (taken.empty()) {
    const IncludesFollowed includes(conversion);
    taken_over = conversion.TakeOverSourceNodes([&](std::span<const uint32_t> ids) {
      for (const uint32_t id : ids) taken.Take(id);
    });
  }
  std::vector<sdi::HandleRead> kept;
  if (!taken_over) {
    // In runs rather than by a walk, which costs several calls a node, and made in bulk.
    const IncludesFollowed includes(conversion);
    std::vector<sdi::NewNode> made;
    sdi::ForEachRun<sdi::NodeFields>(
        source, source_type, [&](const sdi::NodeRun& run) {
          includes.Follow(run);
          made.clear();
          for (const auto& [handle, fields] : run.entities) {
            if (fields.id == 0) [[unlikely]] {
              // Id 0 is no id: the model gives the node one of its own, after those before it,
              // and the nodes after it may repeat that one.
              model.AddNodes(type, made);
              made.clear();
              taken.Take(model.GetId(model.AddNode(type, fields.position)));
              kept.push_back(handle);
              continue;
            }
            if (!taken.Take(fields.id)) [[unlikely]] {
              kept.push_back(handle);
              const sdi::NodeRead node(&source, handle);
              Repeat& repeat = repeats[node.GetKeyword()];
              if (repeat.count++ == 0 || Conversion::IsEarlierInDeck(node, repeat.first))
                repeat.first = node, repeat.first_id = fields.id;
              conversion.AddToRoll(repeat.roll, node);
              ++conversion.records_left_out;
              continue;
            }
            made.push_back({fields.id, fields.position});
          }
          model.AddNodes(type, made);
        });
  }
  for (const auto& [keyword, repeat] : repeats) {
    conversion.ReportCountedOn(
        repeat.roll, repeat.first, kNodeIdRepeated, keyword, repeat.first_id,
        CountedSubject("nodes of the keyword that repeat an id", repeat.count));
  }
  if (!taken_over) conversion.HandOverSourcePositions(kept);
  // The element pass asks for every node id that the model then holds: these, unless a pass
  // between changes them.
  const auto* const nodes = dynamic_cast<const sdi::SDINodeData*>(model.GetEntityData(type));
  if (const auto mark = nodes ? nodes->GetIdsMark() : std::nullopt) {
    conversion.node_ids_made.emplace(std::move(taken), *mark);
  }
}

PartReferenceMaps ConvertParts(Conversion& conversion) {
  const auto subset_of_part = ConvertAssemblies(conversion);
  PartReferenceMaps references;
  // A part id that the deck gives twice names the first: the other is told, and nothing refers
  // to what it becomes.
  std::unordered_set<uint32_t> converted;
  for (const Source& source : conversion.Sources("*PART")) {
    if (!forms::kPart.Takes(source.keyword())) continue;
    // A block deck's part of the same id keeps it: the LS-DYNA part takes a new one.
    const uint32_t id = conversion.IdIfFree("/PART", source.id(), IdGroup::kPart);
    const Target part = conversion.Convert(source, "/PART", id);
    // Filed whether or not the part was made, as its properties ask of every part.
    const Source material = MaterialOfPart(source);
    FilePartReferences(conversion, references, source, material);
    if (!part) continue;
    if (converted.insert(source.id()).second && part.id() != source.id())
      conversion.renumbering.RegisterConvertedPartId(source.id(), part.id());
    TellMissingReferences(conversion, source);
    if (material) {
      part.Refer("mat_ID", "/MAT", material.id());
    } else if (const Key mid = source.Has("COMPOSITE") ? At("MID", 0) : Key("MID");
               IsInBlockDeck(conversion, "*MAT", source.Id(mid))) {
      // The block deck's own law, as it stands.
      part.Refer("mat_ID", "/MAT", source.Id(mid));
    }
    if (source.Has("CONTACT")) part.Set("THICK", source.Real("OPTT"));
    if (const auto subset = subset_of_part.find(source.id()); subset != subset_of_part.end()) {
      part.Refer("subset_ID", "/SUBSET", subset->second);
    }
  }
  return references;
}

}  // namespace quarion::sdiD2Q
