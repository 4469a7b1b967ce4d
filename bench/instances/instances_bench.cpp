#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/instance/keyword_table.hpp"
#include "reader/instance/pre_object.hpp"
#include "sdi/views/instance_list.hpp"

namespace quarion {
namespace {

/// The keywords of one unit of a deck of many small entities, as a reader meets them in turn: their
/// scalars, their references (a part's section and material, a condition's node) and their lists
/// (of two references each, as a set's nodes or a body's sets).
struct Kind {
  const char* keyword;
  /// Of the title that the instance gets, as a reader makes it when the card gives none.
  const char* title;
  int ints;
  int reals;
  int texts;
  int references;
  int lists;
};
constexpr std::array<Kind, 8> kUnit{
    {{"/FUNCT", "DEFINE_CURVE_", 2, 4, 0, 0, 0},
     {"/MAT/LAW1", "MAT_PIECEWISE_LINEAR_PLASTICITY_", 3, 6, 1, 1, 0},
     {"/PROP/SHELL", "SECTION_SHELL_", 4, 8, 0, 0, 0},
     {"/PART", "patch ", 5, 0, 1, 2, 0},
     {"/GRNOD/NODE", "SET_NODE_LIST_", 3, 0, 0, 0, 1},
     {"/RBODY", "CONSTRAINED_NODAL_RIGID_BODY_", 9, 2, 1, 2, 1},
     {"/BCS", "BOUNDARY_SPC_NODE_", 4, 0, 0, 1, 0},
     {"/INIVEL", "INITIAL_VELOCITY_NODE_", 3, 3, 0, 1, 0}}};

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int at = 0; at < 9; ++at) all.push_back("F" + std::to_string(at));
    return all;
  }();
  return names;
}

/// Names of references, which no other table holds.
constexpr const char* kReferences[] = {"R0", "R1"};

/// Makes `units` of each kind, interleaved, each taking the table sizes of the last of its kind.
template <bool kInSlab>
void Fill(KeywordTable& table, std::array<InstanceSlab, kUnit.size()>& slabs, int units) {
  std::array<AttributeTables::TableSizes, kUnit.size()> sizes{};
  std::string title;
  for (int unit = 1; unit <= units; ++unit) {
    for (std::size_t at = 0; at < kUnit.size(); ++at) {
      const Kind& kind = kUnit[at];
      title.assign(kind.title).append(std::to_string(unit));
      PreObjectPtr instance =
          kInSlab ? CreatePreObjectIn(slabs[at], sizes[at], kind.keyword, kind.keyword, title,
                                      static_cast<uint32_t>(unit))
                  : CreatePreObjectWithRoom(sizes[at], kind.keyword, kind.keyword, title,
                                            static_cast<uint32_t>(unit));
      for (int field = 0; field < kind.ints; ++field) instance->AddIntValue(Names()[field], unit);
      for (int field = 0; field < kind.reals; ++field) {
        instance->AddFloatValue(Names()[field], 0.5 * unit);
      }
      for (int field = 0; field < kind.texts; ++field) {
        instance->AddStringValue(Names()[field], "a text longer than a short string");
      }
      for (int field = 0; field < kind.references; ++field) {
        instance->AddObjectValueById(kReferences[field], "/NODE", static_cast<uint32_t>(unit));
      }
      for (int field = 0; field < kind.lists; ++field) {
        const uint32_t members[] = {static_cast<uint32_t>(unit), static_cast<uint32_t>(unit) + 1};
        instance->AddObjectArray(Names()[field], 2);
        instance->SetObjectArrayValuesById(Names()[field], 0, "/NODE", members);
      }
      sizes[at] = instance->GetTableSizes();
      table.Add(static_cast<int>(at) + 1, std::move(instance));
    }
  }
}

/// Reads one value of every instance, keyword by keyword, as a conversion pass does.
int64_t Walk(const KeywordTable& table) {
  int64_t sum = 0;
  for (std::size_t at = 0; at < kUnit.size(); ++at) {
    for (const PreObjectPtr& instance : table.Instances(static_cast<int>(at) + 1)) {
      sum += instance->GetIntValue("F1") + instance->GetId();
    }
  }
  return sum;
}

template <bool kInSlab>
void MakeAndFree(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto table = std::make_unique<KeywordTable>();
    {
      std::array<InstanceSlab, kUnit.size()> slabs;
      Fill<kInSlab>(*table, slabs, units);
    }
    benchmark::DoNotOptimize(table->Instances(1).data());
    table.reset();
  }
  state.SetItemsProcessed(state.iterations() * units * static_cast<int64_t>(kUnit.size()));
}

/// The release of a table alone, as a model's end takes it, once its instances are cold.
template <bool kInSlab>
void FreeTable(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<KeywordTable>();
    {
      std::array<InstanceSlab, kUnit.size()> slabs;
      Fill<kInSlab>(*table, slabs, units);
    }
    state.ResumeTiming();
    table.reset();
  }
  state.SetItemsProcessed(state.iterations() * units * static_cast<int64_t>(kUnit.size()));
}

template <bool kInSlab>
void WalkByKeyword(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  KeywordTable table;
  std::array<InstanceSlab, kUnit.size()> slabs;
  Fill<kInSlab>(table, slabs, units);
  for (auto _ : state) benchmark::DoNotOptimize(Walk(table));
  state.SetItemsProcessed(state.iterations() * units * static_cast<int64_t>(kUnit.size()));
}

/// The first look of a view at each list: whether it is filed in order, and its index by id, as a
/// conversion's first walk and first look-up by id take them.
void FirstLookAtLists(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  KeywordTable table;
  std::array<InstanceSlab, kUnit.size()> slabs;
  Fill<true>(table, slabs, units);
  for (auto _ : state) {
    for (std::size_t at = 0; at < kUnit.size(); ++at) {
      sdi::InstanceList list(table, static_cast<uint32_t>(at) + 1, sdi::OrderMode::kByIncludeThenId,
                             {});
      benchmark::DoNotOptimize(list.InOrder().size());
      benchmark::DoNotOptimize(list.Find(static_cast<uint32_t>(units), kUnit[at].keyword));
    }
  }
  state.SetItemsProcessed(state.iterations() * units * static_cast<int64_t>(kUnit.size()));
}

BENCHMARK(MakeAndFree<false>)->Name("MakeAndFree/Heap")->Arg(5000)->Arg(20000);
BENCHMARK(MakeAndFree<true>)->Name("MakeAndFree/Slab")->Arg(5000)->Arg(20000);
BENCHMARK(FreeTable<false>)->Name("FreeTable/Heap")->Arg(5000)->Arg(20000)->Arg(80000);
BENCHMARK(FreeTable<true>)->Name("FreeTable/Slab")->Arg(5000)->Arg(20000)->Arg(80000);
BENCHMARK(WalkByKeyword<false>)->Name("WalkByKeyword/Heap")->Arg(5000)->Arg(20000);
BENCHMARK(WalkByKeyword<true>)->Name("WalkByKeyword/Slab")->Arg(5000)->Arg(20000);
BENCHMARK(FirstLookAtLists)->Arg(5000)->Arg(20000);

}  // namespace
}  // namespace quarion
