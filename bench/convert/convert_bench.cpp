#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/keyword_mapping.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"
#include "convert/core/conversion_log.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "convert/driver/final_passes.hpp"
#include "convert/driver/repeated_ids.hpp"
#include "convert/initial/passes.hpp"
#include "convert/mesh/passes.hpp"
#include "convert/rigid/passes.hpp"
#include "convert/sets/passes.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/deck_of_units.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

/// Converts the deck, read once, into a new block model in each round.
void TimeConversion(benchmark::State& state, const std::string& name, const std::string& text) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const auto deck = sdi::BuildDynaModelView(directory.Write(name + ".k", text));
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    sdiD2Q::DynaToQrn(deck.get(), model.get(), name, nullptr).Convert();
  }
}

/// A curve, a plastic material on it and a shell section, all of id `k`: what each patch of the
/// decks below brings beside its part.
void AppendPatch(std::string& deck, int k) {
  AppendPrintf(deck, "*DEFINE_CURVE\n%10d\n%20.1f%20.1f\n%20.1f%20.1f\n", k, 0.0, 0.2, 1.0, 0.4);
  AppendPrintf(deck,
               "*MAT_PIECEWISE_LINEAR_PLASTICITY\n%10d%10s%10.1f%10.1f%10.1f\n%10.1f%10.1f%10d\n%"
               "10.1f\n%10.1f\n",
               k, "7.8e-6", 210.0, 0.3, 0.2, 0.0, 0.0, k, 0.0, 0.0);
  AppendPrintf(deck, "*SECTION_SHELL\n%10d%10d%10.1f%10d\n%10.1f%10.1f%10.1f%10.1f\n", k, 2, 1.0, 3,
               1.5, 1.5, 1.5, 1.5);
}

/// A square of shells with `side` nodes along each edge; `codes` follows the position on each node
/// card.
std::string Plate(int side, const char* codes = "") {
  std::string deck =
      "*KEYWORD\n*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1.0,1.0,0.3\n*NODE\n";
  for (int i = 0; i < side * side; ++i)
    AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f%s\n", i + 1, i % side * 1.0, i / side * 1.0, 0.0,
                 codes);
  deck += "*ELEMENT_SHELL\n";
  for (int n = 1; n < side * (side - 1); ++n) {
    if (n % side != 0)
      AppendPrintf(deck, "%8d%8d%8d%8d%8d%8d\n", n, 1, n, n + 1, n + side + 1, n + side);
  }
  return deck + "*END\n";
}

/// The deck of `units` small units (the one that the growth of a conversion is measured on), read
/// into a view of its own.
std::unique_ptr<sdi::SDIModelViewDynakey> ReadUnits(const test::ScratchDirectory& directory,
                                                    int64_t units) {
  test::UseBundledConfiguration();
  return sdi::BuildDynaModelView(
      directory.Write("entities.k", test::DeckOfUnits(static_cast<int>(units))));
}

/// Both sizes of that deck: the larger model no longer fits the last-level cache.
void AtBothSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgName("entities")->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

void ConvertMillionShells(benchmark::State& state) { TimeConversion(state, "plate", Plate(1000)); }
BENCHMARK(ConvertMillionShells)->Unit(benchmark::kMillisecond);

/// The same plate with every node held by its own card's codes: the nodes' codes stand apart from
/// the node records, and all of them make one support.
void ConvertMillionShellsOnHeldNodes(benchmark::State& state) {
  TimeConversion(state, "held", Plate(1000, "       7       7"));
}
BENCHMARK(ConvertMillionShellsOnHeldNodes)->Unit(benchmark::kMillisecond);

/// Many small materials, each with a part, a section and a curve of its own: the cost per entity
/// of the material pass, its census of copies included.
std::string Materials(int count) {
  std::string deck = "*KEYWORD\n";
  for (int k = 1; k <= count; ++k) {
    AppendPatch(deck, k);
    AppendPrintf(deck, "*PART\npatch %d\n%10d%10d%10d\n", k, k, k, k);
  }
  return deck + "*END\n";
}

/// At both sizes: the material and property passes look up a law and a property for each part,
/// and their tables must not grow slower to search than the model grows.
void ConvertManyMaterials(benchmark::State& state) {
  TimeConversion(state, "materials", Materials(static_cast<int>(state.range(0))));
}
BENCHMARK(ConvertManyMaterials)->Apply(AtBothSizes);

/// Many rigid bodies, each on a node set of its own, and a velocity on a node set beside each,
/// every other one on the body's own set: each velocity asks which bodies its group touches, which
/// must not cost a look at every body of the model.
std::string SetVelocitiesBesideBodies(int count) {
  std::string deck = "*KEYWORD\n";
  for (int k = 1; k <= count; ++k) {
    const int node = 4 * k;
    AppendPatch(deck, k);
    AppendPrintf(deck, "*PART\npatch %d\n%10d%10d%10d\n*NODE\n", k, k, k, k);
    for (int corner = 0; corner < 4; ++corner) {
      AppendPrintf(deck, "%8d%16.1f%16.1f%16.1f\n", node + corner,
                   2.0 * k + (corner == 1 || corner == 2), corner >= 2 ? 1.0 : 0.0, 0.0);
    }
    AppendPrintf(deck, "*ELEMENT_SHELL\n%8d%8d%8d%8d%8d%8d\n", k, k, node, node + 1, node + 2,
                 node + 3);
    AppendPrintf(deck, "*SET_NODE_LIST\n%10d\n%10d%10d\n", k, node, node + 1);
    AppendPrintf(deck, "*SET_NODE_LIST\n%10d\n%10d%10d\n", count + k, node + 2, node + 3);
    AppendPrintf(deck, "*CONSTRAINED_NODAL_RIGID_BODY\n%10d%10d%10d\n", 2 * count + k, 0, k);
    AppendPrintf(deck, "*INITIAL_VELOCITY\n%10d\n%10.1f\n", k % 2 ? k : count + k, 1.0);
  }
  return deck + "*END\n";
}

void ConvertSetVelocitiesBesideManyBodies(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  TimeConversion(state, "velocities", SetVelocitiesBesideBodies(count));
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ConvertSetVelocitiesBesideManyBodies)
    ->ArgName("bodies")
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

void ConvertManyEntities(benchmark::State& state) {
  TimeConversion(state, "entities", test::DeckOfUnits(5000));
}
BENCHMARK(ConvertManyEntities)->Unit(benchmark::kMillisecond);

// ---- Cards that name what the deck lacks, as when an include is missing: each keyword is told
// once, with the count of its cards, into a message list of its own each round.

void ConvertCardsOnMissingSets(benchmark::State& state) {
  test::UseBundledConfiguration();
  std::string text = "*KEYWORD\n*NODE\n1,0,0,0\n*CONTROL_UNITS\nmm,sec,mtrc_ton\n";
  for (int k = 1; k <= 20000; ++k) {
    AppendPrintf(text, "*BOUNDARY_SPC_SET\n%d,0,1,1,1\n*CONSTRAINED_NODE_SET\n%d,1\n", 900000 + k,
                 900000 + k);
  }
  const test::ScratchDirectory directory;
  const auto deck = sdi::BuildDynaModelView(directory.Write("missing.k", text + "*END\n"));
  for (auto _ : state) {
    zwReaderMessageList messages;
    LoadReaderMessageFile(messages, ReaderMessageFilePath());
    const auto model = sdi::CreateEmptyBlockModelView();
    sdiD2Q::DynaToQrn(deck.get(), model.get(), "missing", &messages).Convert();
    benchmark::DoNotOptimize(messages.size());
  }
}
BENCHMARK(ConvertCardsOnMissingSets)->Unit(benchmark::kMillisecond);

/// Drops the model of the round before and makes the next one with the nodes of a square grid of
/// `side` by `side`, untimed; gives the shell type of the new model.
template <typename Model>
sdi::EntityType FreshModelOfNodes(benchmark::State& state, Model& model, uint32_t side) {
  state.PauseTiming();
  model = nullptr;
  model = sdi::CreateEmptyBlockModelView();
  const sdi::EntityType node = model->GetEntityType("/NODE");
  for (uint32_t id = 1; id <= side * side; ++id) model->AddNode(node, {}, id);
  const sdi::EntityType shell = model->GetEntityType("/SHELL");
  state.ResumeTiming();
  return shell;
}

/// The block model's bulk path alone, as the element pass takes it: a million shells of one
/// type, one part and rising ids, added to a model that has their nodes.
void AddMillionShells(benchmark::State& state) {
  test::UseBundledConfiguration();
  constexpr uint32_t kSide = 1001;
  decltype(sdi::CreateEmptyBlockModelView()) model;
  for (auto _ : state) {
    // The model of the round before is dropped, and the next one's nodes made, untimed.
    const sdi::EntityType shell = FreshModelOfNodes(state, model, kSide);
    for (uint32_t row = 0; row + 1 < kSide; ++row) {
      for (uint32_t column = 1; column < kSide; ++column) {
        const uint32_t first = row * kSide + column;
        const uint32_t nodes[] = {first, first + 1, first + kSide + 1, first + kSide};
        if (!model->AddElement(shell, nodes, 1, row * (kSide - 1) + column)) [[unlikely]]
          state.SkipWithError("a shell was not made");
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * (kSide - 1) * (kSide - 1));
}
BENCHMARK(AddMillionShells)->Unit(benchmark::kMillisecond);

/// The same shells made in bulk, a row of a thousand at a time, as the element pass makes a run of
/// plain shells.
void AddMillionShellsInRuns(benchmark::State& state) {
  test::UseBundledConfiguration();
  constexpr uint32_t kSide = 1001;
  decltype(sdi::CreateEmptyBlockModelView()) model;
  std::vector<std::array<uint32_t, 4>> nodes(kSide - 1);
  std::vector<sdi::NewElement> row_of_shells(kSide - 1);
  for (auto _ : state) {
    const sdi::EntityType shell = FreshModelOfNodes(state, model, kSide);
    for (uint32_t row = 0; row + 1 < kSide; ++row) {
      for (uint32_t column = 1; column < kSide; ++column) {
        const uint32_t first = row * kSide + column;
        nodes[column - 1] = {first, first + 1, first + kSide + 1, first + kSide};
        row_of_shells[column - 1] = {row * (kSide - 1) + column, 1, nodes[column - 1]};
      }
      model->AddElements(shell, row_of_shells);
    }
  }
  const uint32_t shell_count = (kSide - 1) * (kSide - 1);
  if (model && model->GetNextFreeId(model->GetEntityType("/SHELL")) != shell_count + 1)
    state.SkipWithError("the shells were not made");
  state.SetItemsProcessed(state.iterations() * (kSide - 1) * (kSide - 1));
}
BENCHMARK(AddMillionShellsInRuns)->Unit(benchmark::kMillisecond);

/// Making the entities of a model one by one, as a conversion does, and dropping them with it: the
/// cost per entity of its instance and attribute tables, and of the writes by name.
void CreateManyEntities(benchmark::State& state) {
  test::UseBundledConfiguration();
  const std::pair<const char*, double> fields[] = {
      {"RHO_I", 7.8e-6}, {"E", 210.0}, {"Nu", 0.3}, {"a", 0.2}, {"b", 0.5}};
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    for (uint32_t id = 1; id <= 20000; ++id) {
      sdi::HandleEdit law;
      bool stored = model->CreateEntity(law, "/MAT/LAW2", "steel", id);
      for (const auto& [name, value] : fields) stored = stored && model->SetValue(law, name, value);
      if (!stored) state.SkipWithError("a material was not made");
    }
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(CreateManyEntities)->Unit(benchmark::kMillisecond);

/// Making sets one by one as a conversion does, each with a clause of two nodes, which the view
/// makes as a sub-object that takes the set's title, and dropping them with the model: the cost per
/// sub-object of its making, its tables and its freeing, at both sizes of the deck of many units.
void CreateManySets(benchmark::State& state) {
  test::UseBundledConfiguration();
  const auto count = static_cast<uint32_t>(state.range(0));
  const sdi::AttributeKey key_type = sdi::AttributeKey("KEY_type").At(0, kNoIndex);
  const sdi::AttributeKey ids_max = sdi::AttributeKey("idsmax").At(0, kNoIndex);
  const sdi::AttributeKey ids = sdi::AttributeKey("ids").At(0, kNoIndex);
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    const sdi::EntityType node = model->GetEntityType("/NODE");
    for (uint32_t id = 1; id <= count; ++id) {
      sdi::HandleEdit set;
      bool stored = model->CreateEntity(set, "/SET/GENERAL", Printf("SET_NODE_LIST_%u", id), id) &&
                    model->SetValue(set, "iset_Type", 0) && model->SetValue(set, "clausesmax", 1) &&
                    model->SetValue(set, key_type, std::string("NODE")) &&
                    model->SetValue(set, ids_max, 2) &&
                    model->SetValue(set, ids, sdiValueEntityList(node, {4 * id, 4 * id + 1}));
      if (!stored) state.SkipWithError("a set was not made");
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CreateManySets)->Apply(AtBothSizes);

/// The passes' questions for the nodes of the sets that the deck of many units gives, a list of
/// two nodes each, as a rigid body, its merges and the initial velocities ask them: four rounds
/// over every set. Evaluated, each question finds the set as one written to since the last (its
/// clauses are walked again); kept, every answer is the list kept of it.
void AskForSetNodes(benchmark::State& state, bool forget) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const auto deck = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  const auto model = sdi::CreateEmptyBlockModelView();
  sdiD2Q::Conversion conversion(*deck, *model, nullptr);
  const auto count = static_cast<uint32_t>(state.range(0));
  std::vector<sdiD2Q::Target> sets;
  for (uint32_t id = 1; id <= count; ++id) {
    conversion.CreateNode({}, 4 * id);
    conversion.CreateNode({}, 4 * id + 1);
    sets.push_back(conversion.Create("/SET/GENERAL", "set", id));
    sdiD2Q::SetBuilder(sets.back()).Add("NODE", {4 * id + 1, 4 * id});
  }
  int64_t answers = 0;
  for (auto _ : state) {
    for (int round = 0; round < 4; ++round) {
      for (const sdiD2Q::Target& set : sets) {
        if (forget) conversion.set_node_lists.Forget(set.GetHandle());
        if (sdiD2Q::GetSetNodeIds(conversion, set).size() != 2)
          state.SkipWithError("a set lost a node");
        ++answers;
      }
    }
  }
  state.SetItemsProcessed(answers);
}
void AskForSetNodesEvaluated(benchmark::State& state) { AskForSetNodes(state, true); }
BENCHMARK(AskForSetNodesEvaluated)->Apply(AtBothSizes);
void AskForSetNodesKept(benchmark::State& state) { AskForSetNodes(state, false); }
BENCHMARK(AskForSetNodesKept)->Apply(AtBothSizes);

// ---- Passes alone

/// One pass alone over the deck of many units, after the passes it needs. Each round converts
/// into a model of its own, untimed until the pass.
void TimePass(benchmark::State& state, void (*pass)(sdiD2Q::Conversion&),
              std::initializer_list<void (*)(sdiD2Q::Conversion&)> before) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  decltype(sdi::CreateEmptyBlockModelView()) model;
  std::unique_ptr<sdiD2Q::Conversion> conversion;
  for (auto _ : state) {
    state.PauseTiming();
    conversion.reset();
    model = sdi::CreateEmptyBlockModelView();
    conversion = std::make_unique<sdiD2Q::Conversion>(*deck, *model, nullptr);
    for (const auto earlier : before) earlier(*conversion);
    state.ResumeTiming();
    pass(*conversion);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The part pass, whose maps of materials and sections these passes do without.
void ConvertPartsAlone(sdiD2Q::Conversion& conversion) { sdiD2Q::ConvertParts(conversion); }

/// A nodal rigid body on each set, and parts of no rigid material, which the pass need not read.
void ConvertRigidBodiesOfManyUnits(benchmark::State& state) {
  TimePass(state, sdiD2Q::ConvertRigidBodies,
           {sdiD2Q::ConvertNodes, ConvertPartsAlone, sdiD2Q::ConvertElements, sdiD2Q::ConvertSets});
}
BENCHMARK(ConvertRigidBodiesOfManyUnits)->Apply(AtBothSizes);

/// A velocity on a node of each body, and none on a set: what the bodies would tell set
/// velocities is never asked for.
void ConvertInitialVelocitiesOfManyUnits(benchmark::State& state) {
  TimePass(state, sdiD2Q::ConvertInitialVelocities,
           {sdiD2Q::ConvertNodes, ConvertPartsAlone, sdiD2Q::ConvertElements, sdiD2Q::ConvertSets,
            sdiD2Q::ConvertRigidBodies});
}
BENCHMARK(ConvertInitialVelocitiesOfManyUnits)->Apply(AtBothSizes);

/// Deformation, discrete-beam and spot-weld outputs asked of that deck, which has none of the
/// materials they record: the pass learns it from the keyword walks and reads no part.
void ConvertOutputRequestsOfManyUnits(benchmark::State& state) {
  std::string deck = test::DeckOfUnits(static_cast<int>(state.range(0)));
  deck.insert(deck.rfind("*END"), "*DATABASE_DEFORC\n0.1\n*DATABASE_DISBOUT\n0.1\n"
                                  "*DATABASE_SWFORC\n0.1\n");
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const auto source = sdi::BuildDynaModelView(directory.Write("requests.k", deck));
  const auto model = sdi::CreateEmptyBlockModelView();
  sdiD2Q::Conversion conversion(*source, *model, nullptr);
  for (const auto earlier : {sdiD2Q::ConvertNodes, ConvertPartsAlone, sdiD2Q::ConvertElements})
    earlier(conversion);
  // Lists of no element make no output, so each round finds the model as the first did.
  for (auto _ : state) sdiD2Q::ConvertDiscreteSprings(conversion);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ConvertOutputRequestsOfManyUnits)->Apply(AtBothSizes);

/// Reading the same deck into keyword instances: the cost per instance of its attribute tables and
/// of naming their fields.
void ReadManyEntities(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("entities.k", test::DeckOfUnits(5000));
  for (auto _ : state) benchmark::DoNotOptimize(sdi::BuildDynaModelView(path));
}
BENCHMARK(ReadManyEntities)->Unit(benchmark::kMillisecond);

/// The generic read by name that the passes make of every field of every entity: a value the card
/// gave, one left blank (the descriptor's default), a solver name, and a name the keyword lacks (a
/// miss, which also asks the sub-objects). Each round reads them on all the materials and parts,
/// of a deck that fits the last-level cache and of one that does not.
void ReadFieldsByName(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const std::pair<const char*, std::vector<sdi::AttributeKey>> kinds[] = {
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY", {"E", "SIGY", "FAIL", "TDEL", "LCSS", "VP", "NOSUCH"}},
      {"*PART", {"SECID", "MID", "EOSID", "HGID", "TMID", "NOSUCH"}},
  };
  int64_t reads = 0;
  for (auto _ : state) {
    for (const auto& [keyword, keys] : kinds) {
      const auto walk = deck->CreateSelection(keyword);
      while (const sdi::HandleRead entity = walk->Next()) {
        for (const sdi::AttributeKey& key : keys) {
          sdiValue value;
          benchmark::DoNotOptimize(deck->GetValue(entity, key, value));
          ++reads;
        }
      }
    }
  }
  state.SetItemsProcessed(reads);
}
BENCHMARK(ReadFieldsByName)->Apply(AtBothSizes);

/// Writing again the values that a pass has written, as later passes and edits do: each round sets
/// five fields of each of 20,000 materials that hold them already, and reads each back.
void RewriteFieldsByName(benchmark::State& state) {
  test::UseBundledConfiguration();
  const char* const names[] = {"RHO_I", "E", "Nu", "a", "b"};
  const auto model = sdi::CreateEmptyBlockModelView();
  std::vector<sdi::HandleEdit> laws(20000);
  for (uint32_t id = 1; id <= laws.size(); ++id) {
    model->CreateEntity(laws[id - 1], "/MAT/LAW2", "steel", id);
    for (const char* name : names) model->SetValue(laws[id - 1], name, 1.0);
  }
  double given = 0;
  for (auto _ : state) {
    given += 1;
    for (const sdi::HandleEdit& law : laws) {
      for (const char* name : names) {
        sdiValue value;
        if (!model->SetValue(law, name, given) || !model->GetValue(law, name, value) ||
            value != sdiValue(given)) {
          state.SkipWithError("a value was not kept");
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * laws.size() * std::size(names));
}
BENCHMARK(RewriteFieldsByName)->Unit(benchmark::kMillisecond);

/// Every keyword instance of a deck of `Entities`, keyword by keyword.
std::vector<sdi::HandleRead> InstancesOfEntities(const sdi::ModelViewRead& deck) {
  std::vector<sdi::HandleRead> instances;
  for (const char* keyword : {"*DEFINE_CURVE", "*MAT_PIECEWISE_LINEAR_PLASTICITY", "*SECTION_SHELL",
                              "*PART", "*SET_NODE_LIST", "*CONSTRAINED_NODAL_RIGID_BODY",
                              "*BOUNDARY_SPC_NODE", "*INITIAL_VELOCITY_NODE", "*LOAD_NODE_POINT"}) {
    const auto walk = deck.CreateSelection(keyword);
    while (const sdi::HandleRead entity = walk ? walk->Next() : sdi::HandleRead())
      instances.push_back(entity);
  }
  return instances;
}

/// What the passes ask of a deck's keyword instances: a walk of each keyword in lists that hold
/// many others, and a look-up of each instance by its type and id. The larger deck no longer fits
/// the last-level cache, so a walk or a look-up that reads the instances it passes over costs a
/// miss for each of them.
void WalkAndFindEachKeyword(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  // The supports, velocities and loads have no id.
  std::vector<std::pair<sdi::EntityType, uint32_t>> keys;
  for (const sdi::HandleRead instance : instances) {
    if (const uint32_t id = deck->GetId(instance); id != 0) keys.emplace_back(instance.type, id);
  }
  for (auto _ : state) {
    size_t seen = InstancesOfEntities(*deck).size();
    for (const auto& [type, id] : keys) seen += deck->Find(type, id) ? 1 : 0;
    if (seen != instances.size() + keys.size()) state.SkipWithError("an instance was not found");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(WalkAndFindEachKeyword)->Apply(AtBothSizes);

/// The look-ups by id of a keyword whose entities may also be sub-objects of others (curves, which
/// a material may hold), alone: the table of ids is made by the first look-up, before the timing,
/// and each round finds every curve once in the deck's order and once in an order that jumps
/// about, as the passes that follow references do.
void FindSubobjectsById(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const sdi::EntityType curve = deck->GetEntityType("*DEFINE_CURVE");
  std::vector<uint32_t> ids;
  const auto walk = deck->CreateSelection("*DEFINE_CURVE");
  while (const sdi::HandleRead entity = walk->Next()) ids.push_back(deck->GetId(entity));
  std::vector<uint32_t> scattered = ids;
  if (ids.empty()) return state.SkipWithError("the deck has no curves");
  // A stride through the ids that is prime to their count visits each once.
  size_t stride = 7919;
  while (std::gcd(stride, ids.size()) != 1) ++stride;
  for (size_t i = 0; i < ids.size(); ++i) scattered[i] = ids[i * stride % ids.size()];
  benchmark::DoNotOptimize(deck->Find(curve, ids.front()));
  for (auto _ : state) {
    size_t found = 0;
    for (const uint32_t id : ids) found += deck->Find(curve, id) ? 1 : 0;
    for (const uint32_t id : scattered) found += deck->Find(curve, id) ? 1 : 0;
    if (found != 2 * ids.size()) state.SkipWithError("a curve was not found");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * ids.size()));
}
BENCHMARK(FindSubobjectsById)->Apply(AtBothSizes);

/// The conversion log of a conversion that makes an entity or two of each instance: a record each,
/// then the questions the census and the passes ask of every source. The deck's instances stand in
/// for the targets too.
void LogManyRecords(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  for (auto _ : state) {
    sdiD2Q::ConversionLog log(*deck);
    for (size_t i = 0; i < instances.size(); ++i) {
      log.Add(sdi::EntityRead(deck.get(), instances[i]), {instances[(i + 1) % instances.size()]});
      if (i % 4 == 0) log.MarkUsed(instances[i]);
    }
    size_t used = 0;
    for (const sdi::HandleRead instance : instances) {
      used += log.IsUsed(instance) + log.IsTold(instance) + log.TargetsOf(instance).size() +
              log.SourcesOf(sdi::EntityRead(deck.get(), instance)).size();
    }
    benchmark::DoNotOptimize(used);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(LogManyRecords)->Apply(AtBothSizes);

/// The same log as a conversion fills it: each pass makes an entity of each instance of its
/// keyword, which the conversion numbers as it makes it, and logs it from the instance; then the
/// questions that the passes and the mapping ask of each target and source. The targets are made
/// outside the timing.
void LogManyMadeRecords(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  // What the passes make of each keyword's instances, in the order of `InstancesOfEntities`.
  constexpr const char* kMade[] = {"/FUNCT", "/MAT/LAW36", "/PROP/TYPE1", "/PART", "/GRNOD/NODE",
                                   "/RBODY", "/BCS",       "/INIVEL",     "/CLOAD"};
  std::unique_ptr<sdi::SDIModelViewQuarionblk> model;
  std::vector<sdi::EntityRead> targets;
  for (auto _ : state) {
    state.PauseTiming();
    model = sdi::CreateEmptyBlockModelView();
    targets.clear();
    std::optional<sdiD2Q::ConversionLog> log(std::in_place, *deck);
    size_t made = 0;
    for (size_t i = 0; i < instances.size(); ++i) {
      if (i > 0 && instances[i].type != instances[i - 1].type) ++made;
      sdi::HandleEdit target;
      model->CreateEntity(target, kMade[std::min(made, std::size(kMade) - 1)], {},
                          static_cast<uint32_t>(i + 1));
      if (NOXPreObject* instance = model->GetEntityData(target.type)->GetInstance(target))
        log->NumberMade(*instance);
      targets.emplace_back(model.get(), target);
    }
    state.ResumeTiming();

    for (size_t i = 0; i < instances.size(); ++i) {
      log->Add(targets[i], {instances[i]});
      if (i % 4 == 0) log->MarkUsed(instances[i]);
    }
    size_t answers = log->Records().size();
    for (size_t i = 0; i < instances.size(); ++i) {
      answers += log->SourcesOf(targets[i]).size() + log->TargetsOf(instances[i]).size() +
                 log->IsUsed(instances[i]);
    }
    if (answers != 4 * instances.size()) state.SkipWithError("a record was lost");
    log.reset();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(LogManyMadeRecords)->Apply(AtBothSizes);

/// Walks of keywords that a deck lacks, or holds few of, in lists of many instances of others: what
/// each pass that looks for its keyword costs.
void WalkKeywordsAmongOthers(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, 5000);
  for (auto _ : state) {
    for (const char* keyword : {"*LOAD_SHELL", "*LOAD_SEGMENT", "*BOUNDARY_PRESCRIBED_MOTION",
                                "*INITIAL_VELOCITY_GENERATION", "*MAT_ELASTIC", "*SET_PART"}) {
      const auto walk = deck->CreateSelection(keyword);
      while (walk && walk->Next()) {
      }
    }
  }
}
BENCHMARK(WalkKeywordsAmongOthers)->Unit(benchmark::kMillisecond);

/// A conversion makes its entities one by one and walks their keyword between them: each walk takes
/// the order of all that were made, which must not cost a sort of them each time.
void WalkBetweenCreations(benchmark::State& state) {
  test::UseBundledConfiguration();
  for (auto _ : state) {
    const auto model = sdi::CreateEmptyBlockModelView();
    for (uint32_t id = 1; id <= 20000; ++id) {
      sdi::HandleEdit law;
      if (!model->CreateEntity(law, "/MAT/LAW2", "steel", id)) state.SkipWithError("not made");
      if (id % 100 != 0) continue;
      const auto walk = model->CreateSelection("/MAT");
      benchmark::DoNotOptimize(walk->Next());
    }
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(WalkBetweenCreations)->Unit(benchmark::kMillisecond);

/// The notes of what the passes read: a few fields of each instance in turn, a second look at some
/// of them later, then the census's question of every instance.
void NoteManyReads(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  const char* const names[] = {"TITLE", "E", "PR", "SIGY", "ETAN", "LCSS", "SECID", "MID", "NSID"};
  for (auto _ : state) {
    sdiD2Q::FieldReads reads(*deck);
    for (const sdi::HandleRead instance : instances) {
      for (const char* name : names) reads.OnRead(instance, name);
    }
    for (size_t i = 0; i < instances.size(); i += 3) reads.OnRead(instances[i], "NOSUCH");
    size_t noted = 0;
    for (const sdi::HandleRead instance : instances) noted += reads.ReadsOf(instance).size();
    benchmark::DoNotOptimize(noted);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(NoteManyReads)->Apply(AtBothSizes);

/// The end of a conversion of many small entities: one walk of every instance for the fields that
/// no pass read and for the instances that made nothing. Two instances of three are used, with a
/// few fields read of each; what they name is used with them.
void ReportWhatIsLeftOfManyEntities(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const auto model = sdi::CreateEmptyBlockModelView();
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  sdiD2Q::Conversion conversion(*deck, *model, nullptr);
  sdiD2Q::FieldReads reads(*deck);
  const char* const names[] = {"TITLE", "E", "PR", "SIGY", "LCSS", "SECID", "MID", "NSID"};
  for (size_t i = 0; i < instances.size(); ++i) {
    if (i % 3 == 2) continue;
    conversion.log.MarkUsed(instances[i]);
    for (const char* name : names) reads.OnRead(instances[i], name);
  }
  for (auto _ : state) {
    const sdiD2Q::ConversionEnd end = sdiD2Q::ReportWhatIsLeft(conversion, reads);
    benchmark::DoNotOptimize(end.unread.size() + end.unconverted);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(ReportWhatIsLeftOfManyEntities)->Apply(AtBothSizes);

/// The census alone at the end of a conversion of many small entities, with the model out of the
/// cache as it is after the passes: each used instance's fields against what the passes read of
/// it. Every instance is used, with a few fields read of each, as a pass reads them.
void FindUnreadFieldsOfManyEntities(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const auto model = sdi::CreateEmptyBlockModelView();
  const std::vector<sdi::HandleRead> instances = InstancesOfEntities(*deck);
  sdiD2Q::Conversion conversion(*deck, *model, nullptr);
  sdiD2Q::FieldReads reads(*deck);
  const char* const names[] = {"TITLE", "E", "PR", "SIGY", "LCSS", "SECID", "MID", "NSID"};
  for (const sdi::HandleRead instance : instances) {
    conversion.log.MarkUsed(instance);
    for (const char* name : names) reads.OnRead(instance, name);
  }
  // More than the last-level cache holds.
  std::vector<char> sweep(size_t{64} << 20, 1);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t at = 0; at < sweep.size(); at += 64) ++sweep[at];
    benchmark::DoNotOptimize(sweep.data());
    state.ResumeTiming();
    const std::vector<sdiD2Q::UnreadField> unread = sdiD2Q::FindUnreadFields(conversion, reads);
    benchmark::DoNotOptimize(unread.size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instances.size()));
}
BENCHMARK(FindUnreadFieldsOfManyEntities)->Apply(AtBothSizes);

/// Leaves more than the last-level cache holds between a pass and the model it reads, as the
/// passes before it do to a model that outgrows the cache.
class CacheSweep {
 public:
  void Run() {
    for (size_t at = 0; at < sweep_.size(); at += 64) ++sweep_[at];
    benchmark::DoNotOptimize(sweep_.data());
  }

 private:
  std::vector<char> sweep_ = std::vector<char>(size_t{64} << 20, 1);
};

/// The part pass over the deck of many small units, each part with a material and a section of
/// its own, into a new block model in each round: the parts made, and the materials and sections
/// that they combine, filed for the passes of their properties.
void ConvertManyParts(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  CacheSweep sweep;
  for (auto _ : state) {
    state.PauseTiming();
    const auto model = sdi::CreateEmptyBlockModelView();
    std::optional<sdiD2Q::Conversion> conversion(std::in_place, *deck, *model, nullptr);
    sweep.Run();
    state.ResumeTiming();
    const sdiD2Q::PartReferenceMaps references = sdiD2Q::ConvertParts(*conversion);
    if (references.sections_by_material.size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("a part's material was not filed");
    state.PauseTiming();
    conversion.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ConvertManyParts)->Apply(AtBothSizes);

/// The look for ids that the deck gives twice, over the ten kinds named by id, with the model out
/// of the cache as it is at the end of a conversion. None repeats: only the walks are timed.
void ReportRepeatedIdsOfManyEntities(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(0));
  const auto model = sdi::CreateEmptyBlockModelView();
  sdiD2Q::Conversion conversion(*deck, *model, nullptr);
  CacheSweep sweep;
  for (auto _ : state) {
    state.PauseTiming();
    sweep.Run();
    state.ResumeTiming();
    sdiD2Q::ReportRepeatedIds(conversion);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(ReportRepeatedIdsOfManyEntities)->Apply(AtBothSizes);

/// The keyword mapping that the exports keep of a conversion of many small entities: a record for
/// each source of each entity made, read over both models and held once; then the same log again,
/// as when a deck is converted twice, which adds nothing.
void MapManyEntities(benchmark::State& state) {
  const test::ScratchDirectory directory;
  const auto deck = ReadUnits(directory, state.range(1));
  const auto model = sdi::CreateEmptyBlockModelView();
  sdiD2Q::DynaToQrn converter(deck.get(), model.get(), "entities", nullptr);
  converter.Convert();
  const bool again = state.range(0) != 0;
  for (auto _ : state) {
    api::KeywordMapping mapping;
    mapping.Add(converter.GetConversionLog(), model.get(), deck.get());
    if (again) mapping.Add(converter.GetConversionLog(), model.get(), deck.get());
    benchmark::DoNotOptimize(mapping.size());
  }
}
// The larger model no longer fits the last-level cache, as a crash model does not.
BENCHMARK(MapManyEntities)
    ->ArgNames({"again", "entities"})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Args({0, 20000})
    ->Args({1, 20000})
    ->Unit(benchmark::kMillisecond);

/// What a view costs before it holds anything: its type mapping, made from the keywords of the
/// format's hierarchy; and the same for a deck of one element read into a view of its own. Each
/// conversion makes both, and the start of a run is little else.
void MakeEmptyViews(benchmark::State& state) {
  test::UseBundledConfiguration();
  const test::ScratchDirectory directory;
  const std::string path = directory.Write("tiny.k", Plate(2));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sdi::CreateEmptyBlockModelView());
    benchmark::DoNotOptimize(sdi::BuildDynaModelView(path));
  }
}
BENCHMARK(MakeEmptyViews)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarion
