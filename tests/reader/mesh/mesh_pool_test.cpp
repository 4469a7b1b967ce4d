#include "reader/mesh/mesh_pool.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <thread>
#include <vector>

namespace quarion {
namespace {

using testing::ElementsAre;

struct Item {
  static constexpr std::size_t kChunkSize = 3;
  std::uint32_t id = 0;
  std::uint32_t include_id = 0;
};

void Add(MeshPool<Item>& pool, std::initializer_list<Item> items) {
  for (const Item& item : items) pool.Add(item);
}

/// In the order of a walk, which the bulk walk must give too.
std::vector<std::uint32_t> Ids(const MeshPool<Item>::Ordered& items) {
  std::vector<std::uint32_t> ids;
  for (const Item& item : items) ids.push_back(item.id);
  std::vector<std::uint32_t> in_bulk;
  items.ForEach([&](const Item& item) { in_bulk.push_back(item.id); });
  EXPECT_EQ(in_bulk, ids);
  return ids;
}

TEST(ChunkedPool, RecordsStayInPlaceAndAreDestroyedWithThePool) {
  constexpr int kCount = 500000;  // Into the second large slab.
  const auto shared = std::make_shared<int>();
  {
    ChunkedPool<std::shared_ptr<int>> pool;
    const auto* first = &pool.Add(shared);
    for (int i = 1; i < kCount; ++i) pool.Add(shared);
    EXPECT_EQ(first, &pool[0]);
    EXPECT_EQ(std::distance(pool.begin(), pool.end()), kCount);
    // A range across blocks, record by record.
    std::vector<const std::shared_ptr<int>*> visited;
    pool.ForEachRun(1000, 5000, [&](std::span<const std::shared_ptr<int>> run) {
      for (const auto& record : run) visited.push_back(&record);
    });
    ASSERT_EQ(visited.size(), 4000u);
    for (std::size_t i = 0; i < visited.size(); ++i) ASSERT_EQ(visited[i], &pool[1000 + i]);
    // Each record is found among the blocks of the first slabs and the large ones after them;
    // storage behind the last record, and any other address, is none of the pool's.
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(pool.IndexOf(&pool[i]), i);
    EXPECT_EQ(pool.IndexOf(&pool.back() + 1), std::nullopt);
    EXPECT_EQ(pool.IndexOf(&shared), std::nullopt);
    pool.Clear();
    EXPECT_EQ(pool.IndexOf(first), std::nullopt);
    EXPECT_EQ(shared.use_count(), 1);
    pool.Add(shared);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(MeshPool, OrdersEachChunkByItself) {
  MeshPool<Item> pool;
  Add(pool, {{7, 0}, {8, 0}, {9, 0}, {0x80000000, 1}, {5, 2}, {6, 1}, {1, 0}});
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(7, 8, 9, 5, 6, 0x80000000, 1));
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kByIncludeThenId)),
              ElementsAre(7, 8, 9, 6, 0x80000000, 5, 1));
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kCreation)), ElementsAre(7, 8, 9, 0x80000000, 5, 6, 1));

  // In order by one key and not by the other.
  MeshPool<Item> by_id;
  Add(by_id, {{1, 2}, {2, 1}});
  EXPECT_THAT(Ids(by_id.InOrder(RecordOrder::kById)), ElementsAre(1, 2));
  EXPECT_THAT(Ids(by_id.InOrder(RecordOrder::kByIncludeThenId)), ElementsAre(2, 1));
  EXPECT_THAT(Ids(by_id.InOrder(RecordOrder::kByIdThenInclude)), ElementsAre(1, 2));
}

TEST(MeshPool, EqualIdsGoByIncludeOnlyWhenAskedTo) {
  MeshPool<Item> pool;
  Add(pool, {{5, 2}, {5, 1}, {4, 9}});
  EXPECT_EQ(pool.InOrder(RecordOrder::kById)[1].include_id, 2u);
  EXPECT_EQ(pool.InOrder(RecordOrder::kByIdThenInclude)[1].include_id, 1u);
}

TEST(MeshPool, AnOpenWalkKeepsItsOrderAndSeesNewRecordsLast) {
  MeshPool<Item> pool;
  Add(pool, {{9}, {8}});
  const auto walk = pool.InOrder(RecordOrder::kById);
  Add(pool, {{1}});
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(1, 8, 9));
  pool.SetId(*pool.Find(8), 20);
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(1, 9, 20));
  EXPECT_THAT(Ids(walk), ElementsAre(20, 9, 1));
}

// A left-out record is in no view of any order and found by no look-up, whatever its chunk holds;
// a record added afterwards is served and found as any other.
TEST(MeshPool, ServesNoRecordThatItLeftOut) {
  MeshPool<Item> pool;
  Add(pool, {{9}, {3}, {3}, {4}, {5}, {6}, {7}});
  pool.LeaveOut(2);  // the second 3, in an unordered chunk
  pool.LeaveOut(5);  // in a chunk of rising ids
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(3, 9, 4, 5, 7));
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kCreation)), ElementsAre(9, 3, 4, 5, 7));
  EXPECT_EQ(pool.InOrder(RecordOrder::kById).size(), 5u);
  EXPECT_EQ(pool.Find(3), &pool[1]);
  EXPECT_EQ(pool.Find(6), nullptr);
  pool.SetId(pool[1], 30);
  EXPECT_EQ(pool.Find(3), nullptr);

  const auto walk = pool.InOrder(RecordOrder::kById);
  Add(pool, {{2}, {6}});  // into the last chunk, which is ordered again
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(9, 30, 4, 5, 2, 6, 7));
  EXPECT_THAT(Ids(walk), ElementsAre(9, 30, 4, 5, 7, 2, 6));
  EXPECT_EQ(pool.Find(6), &pool[8]);
  EXPECT_EQ(std::distance(pool.begin(), pool.end()), 9);
}

TEST(MeshPool, FindsWhatALinearSearchFindsThroughAnyMixOfEdits) {
  std::mt19937 random(1);
  for (int round = 0; round < 200; ++round) {
    MeshPool<Item> pool;
    for (std::uint32_t id = 3; id < 10; ++id) pool.Add(Item{id});
    for (int step = 0; step < 40; ++step) {
      const std::uint32_t id = random() % 30;
      switch (random() % 8) {
        case 0:
        case 1:
          pool.Add(Item{id});
          break;
        case 2:
        case 3:
          pool.SetId(pool[random() % pool.size()], id);
          break;
        case 4:
          pool.back().id = id;
          pool.KeysChanged();
          break;
        default:
          const auto first = std::ranges::find(pool, id, &Item::id);
          ASSERT_EQ(pool.Find(id), id == 0 || first == pool.end() ? nullptr : &*first);
      }
    }
  }
}

// What the pool notes of its keys as it grows must stay what a look at every record gives, as its
// chunks are then served as created: after reads over many blocks, with edits between.
TEST(MeshPool, KnowsWhetherItsKeysRiseThroughAnyMixOfEdits) {
  const auto rise = [](const MeshPool<Item>& pool) {
    Item last;
    for (const Item& item : pool) {
      if (item.id <= last.id || item.include_id < last.include_id) return false;
      last = item;
    }
    return true;
  };
  const auto chunks_in_order = [](MeshPool<Item>& pool, RecordOrder order) {
    std::vector<Item> items(pool.begin(), pool.end());
    const auto key = [order](const Item& item) {
      return order == RecordOrder::kByIncludeThenId
                 ? std::uint64_t{item.include_id} << 32 | item.id
                 : std::uint64_t{item.id} << 32 |
                       (order == RecordOrder::kById ? 0 : item.include_id);
    };
    for (std::size_t first = 0; first < items.size(); first += Item::kChunkSize) {
      std::stable_sort(items.begin() + first,
                       items.begin() + std::min(first + Item::kChunkSize, items.size()),
                       [&](const Item& a, const Item& b) { return key(a) < key(b); });
    }
    std::vector<std::uint32_t> ids;
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
  };
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    MeshPool<Item> pool;
    std::uint32_t next_id = 1;
    std::uint32_t include_id = 0;
    // A third of the rounds read in order, with only the edits that keep it.
    const bool is_in_order = round % 3 == 0;
    for (int step = 0; step < 4000; ++step) {
      const unsigned choice = is_in_order && random() % 2 ? 0 : random() % 1000;
      if (choice < 960) {
        // As a reader adds: the record first, its keys before the next one.
        Item& item = pool.Add();
        item.id = !is_in_order && random() % 500 == 0
                      ? next_id - 1 - random() % std::min(next_id, 3u)
                      : next_id++;
        if (random() % 700 == 0) include_id += !is_in_order && random() % 3 == 0 ? -1 : 1;
        item.include_id = include_id;
      } else if (is_in_order && (choice < 975 || (choice >= 985 && choice < 993))) {
        continue;
      } else if (choice < 970 && !pool.empty()) {
        pool.SetId(pool[random() % pool.size()], next_id + random() % 5);
      } else if (choice < 975 && !pool.empty()) {
        pool.SetInclude(pool[random() % pool.size()], random() % 3);
      } else if (choice < 985 && !pool.empty()) {
        // The id comes again, as the next card of a reader does.
        next_id = pool.back().id;
        pool.RemoveLast();
      } else if (choice < 990 && !pool.empty()) {
        pool[random() % pool.size()].id = random() % 4000;
        pool.KeysChanged();
      } else if (choice < 993 && !pool.empty()) {
        pool.LeaveOut(random() % pool.size());
      } else {
        ASSERT_EQ(pool.KeysRise(), rise(pool)) << "round " << round << ", step " << step;
      }
    }
    ASSERT_EQ(pool.KeysRise(), rise(pool)) << "round " << round;
    if (pool.left_out_count() == 0) {
      for (const RecordOrder order :
           {RecordOrder::kById, RecordOrder::kByIdThenInclude, RecordOrder::kByIncludeThenId}) {
        EXPECT_EQ(Ids(pool.InOrder(order)), chunks_in_order(pool, order)) << "round " << round;
      }
    }
  }

  // A record whose keys were noted and that is taken back leaves nothing of them.
  MeshPool<Item> pool;
  Add(pool, {{2}, {4}, {6}, {8}, {10}});
  ASSERT_TRUE(pool.KeysRise());
  pool.RemoveLast();
  pool.Add(Item{7});
  EXPECT_FALSE(pool.KeysRise());
  EXPECT_THAT(Ids(pool.InOrder(RecordOrder::kById)), ElementsAre(2, 4, 6, 7, 8));
}

/// An Item whose include its pool keeps.
struct ItemApart {
  static constexpr std::size_t kChunkSize = 3;
  static constexpr bool kIncludeApart = true;
  std::uint32_t id = 0;
};

// A pool that keeps the includes apart must answer as one whose records hold them, through reads
// in runs of one include, single records of others, moves of a record to another include, records
// taken back and pools cleared.
TEST(MeshPool, KeepsIncludesApartAsItsRecordsWouldHoldThem) {
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    MeshPool<Item> held;
    MeshPool<ItemApart> apart;
    const auto check = [&](int step) {
      ASSERT_EQ(apart.size(), held.size());
      auto walk = apart.WalkIncludes();
      for (std::size_t position = 0; position < held.size(); ++position) {
        ASSERT_EQ(walk(position, apart[position]), held[position].include_id)
            << "round " << round << ", step " << step << ", position " << position;
        ASSERT_EQ(apart.IncludeAt(position), held[position].include_id);
      }
      std::vector<std::uint32_t> in_runs;
      std::size_t next = 0;
      apart.ForEachRunIn(0, apart.size(),
                         [&](std::size_t first, std::span<const ItemApart> run, std::uint32_t id) {
                           ASSERT_EQ(first, next);
                           ASSERT_EQ(run.data(), &apart[first]);
                           next += run.size();
                           in_runs.insert(in_runs.end(), run.size(), id);
                         });
      std::vector<std::uint32_t> includes;
      for (const Item& item : held) includes.push_back(item.include_id);
      ASSERT_EQ(in_runs, includes) << "round " << round << ", step " << step;
      if (!held.empty()) {
        const std::size_t position = random() % held.size();
        ASSERT_EQ(apart.IncludeOf(apart[position]), held[position].include_id);
      }
      ASSERT_EQ(apart.KeysRise(), held.KeysRise()) << "round " << round << ", step " << step;
      for (const RecordOrder order :
           {RecordOrder::kByIdThenInclude, RecordOrder::kByIncludeThenId}) {
        std::vector<std::uint32_t> ids;
        for (const ItemApart& item : apart.InOrder(order)) ids.push_back(item.id);
        ASSERT_EQ(ids, Ids(held.InOrder(order))) << "round " << round << ", step " << step;
      }
    };
    std::uint32_t include_id = 0;
    for (int step = 0; step < 1500; ++step) {
      const unsigned choice = random() % 100;
      const auto id = static_cast<std::uint32_t>(step % 7 == 0 ? random() % 50 : step + 1);
      if (choice < 80) {
        if (random() % 40 == 0) include_id = random() % 4;
        held.AddIn(include_id).id = id;
        apart.AddIn(include_id).id = id;
      } else if (choice < 83) {
        // Many at once, across the end of a block, into one pool or the other: each span lies in
        // one block, and makes what as many AddIn make.
        const auto count = static_cast<std::uint32_t>(random() % 1500);
        const auto add_some = [&](auto& pool) {
          for (std::uint32_t k = 0; k < count;) {
            using Record = typename std::remove_reference_t<decltype(pool)>::value_type;
            const auto some = pool.AddSomeIn(include_id, count - k, [&](std::size_t i) {
              Record item;
              item.id = id + k + static_cast<std::uint32_t>(i);
              return item;
            });
            ASSERT_EQ(some.data(), &pool[pool.size() - some.size()]);
            ASSERT_LE(some.size(), count - k);
            k += static_cast<std::uint32_t>(some.size());
          }
        };
        const auto add_each = [&](auto& pool) {
          for (std::uint32_t k = 0; k < count; ++k) pool.AddIn(include_id).id = id + k;
        };
        if (random() % 2 == 0) {
          add_each(held);
          add_some(apart);
        } else {
          add_some(held);
          add_each(apart);
        }
      } else if (choice < 86) {
        held.Add().id = id;
        apart.Add().id = id;
      } else if (choice < 94 && !held.empty()) {
        const std::size_t position = random() % held.size();
        const std::uint32_t moved = random() % 4;
        held.SetInclude(held[position], moved);
        apart.SetInclude(apart[position], moved);
      } else if (choice < 99 && !held.empty()) {
        held.RemoveLast();
        apart.RemoveLast();
      } else if (random() % 4 == 0) {
        held.Clear();
        apart.Clear();
      }
      if (step % 100 == 0) check(step);
    }
    check(-1);
  }
}

/// A position of `size` records drawn near the start of its run as often as not, where
/// `same_run(a, b)` says whether the records at a and b lie in one run.
template <class SameRun>
std::size_t NearARunsStart(std::mt19937& random, std::size_t size, SameRun&& same_run) {
  std::size_t position = random() % size;
  while (random() % 2 == 0 && position > 0 && same_run(position - 1, position)) --position;
  return position;
}

/// Shifts a stretch of `column`, drawn at random, as a sub-model's offset moves it: by less than
/// `most_step`, or now and then by minus 2; `shift_pool(first, last, step)` does it to the pool.
template <class ShiftPool>
void ShiftARandomStretch(std::mt19937& random, std::vector<std::uint32_t>& column,
                         std::uint32_t most_step, ShiftPool&& shift_pool) {
  const std::size_t first = random() % column.size();
  const std::size_t last = first + random() % (column.size() - first + 1);
  const std::uint32_t step = random() % 3 == 0 ? 0u - 2 : random() % most_step;
  shift_pool(first, last, step);
  for (std::size_t position = first; position < last; ++position) column[position] += step;
}

/// An element whose include and part its pool keeps.
struct PartItem {
  static constexpr std::size_t kChunkSize = 3;
  static constexpr bool kIncludeApart = true;
  static constexpr bool kPartApart = true;
  std::uint32_t id = 0;
};

// A pool that keeps the parts by runs must give each record the part that a plain column gives,
// through reads in runs of one part, records of part 0, moves of a record to another part at the
// ends and in the middle of runs, shifts of a stretch as a sub-model's offset makes them, records
// taken back and pools cleared; and it keeps one run where the part changes, no more.
TEST(MeshPool, KeepsPartsByRunsAsAColumnWouldHoldThem) {
  std::mt19937 random(23);
  for (int round = 0; round < 40; ++round) {
    MeshPool<PartItem> pool;
    std::vector<std::uint32_t> parts;
    const auto check = [&](int step) {
      ASSERT_EQ(pool.size(), parts.size());
      auto walk = pool.WalkParts();
      std::size_t changes = 1;
      for (std::size_t position = 0; position < parts.size(); ++position) {
        ASSERT_EQ(walk(position), parts[position])
            << "round " << round << ", step " << step << ", position " << position;
        ASSERT_EQ(pool.PartAt(position), parts[position]);
        changes += position > 0 && parts[position] != parts[position - 1];
      }
      if (!parts.empty()) {
        const std::size_t position = random() % parts.size();
        ASSERT_EQ(pool.PartOf(pool[position]), parts[position]);
        ASSERT_EQ(pool.part_run_count(), changes) << "round " << round << ", step " << step;
      }
    };
    std::uint32_t part_id = 1;
    for (int step = 0; step < 1500; ++step) {
      const unsigned choice = random() % 100;
      if (choice < 70) {
        if (random() % 20 == 0) part_id = random() % 5;
        const std::uint32_t include_id = random() % 3;
        pool.AddInPart(include_id, part_id).id = step + 1;
        parts.push_back(part_id);
      } else if (choice < 73) {
        const auto count = static_cast<std::uint32_t>(random() % 1500);
        for (std::uint32_t k = 0; k < count;) {
          k += static_cast<std::uint32_t>(
              pool.AddSomeIn(0, count - k, [](std::size_t) { return PartItem(); }).size());
        }
        parts.insert(parts.end(), count, 0);
      } else if (choice < 75) {
        pool.Add();
        parts.push_back(0);
      } else if (choice < 88 && !parts.empty()) {
        // Near a run's ends as often as not.
        const std::size_t position =
            NearARunsStart(random, parts.size(),
                           [&](std::size_t a, std::size_t b) { return parts[a] == parts[b]; });
        const std::uint32_t moved = random() % 5;
        pool.SetPartAt(position, moved);
        parts[position] = moved;
      } else if (choice < 93 && !parts.empty()) {
        ShiftARandomStretch(random, parts, 3,
                            [&](std::size_t first, std::size_t last, std::uint32_t step) {
                              pool.ShiftParts(first, last, step);
                            });
      } else if (choice < 99 && !parts.empty()) {
        pool.RemoveLast();
        parts.pop_back();
      } else if (random() % 4 == 0) {
        pool.Clear();
        parts.clear();
      }
      if (step % 50 == 0) check(step);
    }
    check(-1);
  }
}

/// A record whose id its pool keeps by runs, with a payload that tells it from its neighbours.
struct IdItem {
  static constexpr std::size_t kChunkSize = 7;
  static constexpr bool kIncludeApart = true;
  static constexpr bool kIdApart = true;
  std::uint32_t payload = 0;
};

// Adds records of `ids`, whose payloads count from `payload`, as many at once, the parts of whole
// blocks on threads of their own.
void AddManyOnThreads(MeshPool<IdItem>& pool, std::uint32_t include_id,
                      const std::vector<std::uint32_t>& ids, std::uint32_t payload,
                      std::size_t jobs) {
  pool.AddManyIn(
      include_id, ids.size(), jobs,
      [](std::size_t count, const std::function<void(std::size_t)>& job) {
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < count; ++k) threads.emplace_back(job, k);
        for (std::thread& thread : threads) thread.join();
      },
      [&](std::size_t from, std::size_t to, IdItem* records, std::uint32_t* record_ids) {
        for (std::size_t i = from; i < to; ++i) {
          std::construct_at(records++, IdItem{payload + static_cast<std::uint32_t>(i)});
          *record_ids++ = ids[i];
        }
      });
}

// Records added many at once, their blocks filled side by side, are those that one add after
// another makes: the same ids, kept as the same runs and arrays, whether a block's ids break into
// as many runs as it keeps or one more; the same look-ups, and keys that rise or not alike.
TEST(MeshPool, ManyAddedAtOnceAreWhatOneAddAfterAnotherMakes) {
  constexpr std::size_t kBlock = MeshPool<IdItem>::kBlockSize;
  constexpr std::size_t kRuns = RecordIds<kBlock>::kMostRuns;
  std::mt19937 random(11);
  const auto numbered = [&](int kind, std::size_t count) {
    std::vector<std::uint32_t> ids(count);
    for (std::size_t i = 0; i < count; ++i) {
      const auto k = static_cast<std::uint32_t>(i);
      // Running with gaps; a block's worth of runs, and one more, in every block; at random.
      ids[i] = kind == 0   ? 7 + k + k / 3000 * 1000
               : kind == 1 ? 1 + k + (k % kBlock) / (kBlock / kRuns) * 5 + k / kBlock * 99
               : kind == 2 ? 1 + k + (k % kBlock) / ((kBlock + kRuns) / (kRuns + 1)) * 5 + k / kBlock * 99
                           : static_cast<std::uint32_t>(random());
    }
    return ids;
  };
  for (int kind = 0; kind < 4; ++kind) {
    for (const std::size_t head : {std::size_t{0}, std::size_t{1}, kBlock - 3}) {
      const std::vector<std::uint32_t> ids = numbered(kind, head + 5 * kBlock + 17);
      MeshPool<IdItem> one_by_one;
      MeshPool<IdItem> at_once;
      for (std::size_t i = 0; i < ids.size(); ++i) {
        one_by_one.AddIdIn(0, ids[i], IdItem{static_cast<std::uint32_t>(i)});
        if (i < head) at_once.AddIdIn(0, ids[i], IdItem{static_cast<std::uint32_t>(i)});
      }
      AddManyOnThreads(at_once, 0, {ids.begin() + head, ids.end()},
                       static_cast<std::uint32_t>(head), 3);
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", head " << head);
      ASSERT_EQ(at_once.size(), ids.size());
      EXPECT_EQ(at_once.id_run_count(), one_by_one.id_run_count());
      EXPECT_EQ(at_once.id_array_count(), one_by_one.id_array_count());
      EXPECT_EQ(at_once.KeysRise(), one_by_one.KeysRise());
      for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(at_once.IdAt(i), ids[i]) << i;
        ASSERT_EQ(at_once[i].payload, i) << i;
      }
      for (const std::size_t i : {std::size_t{0}, head + kBlock + 5, ids.size() - 1}) {
        EXPECT_EQ(at_once.Find(ids[i]),
                  &at_once[one_by_one.IndexOf(one_by_one.Find(ids[i])).value()]);
      }
      // The adds that follow go on with the last run.
      one_by_one.AddIdIn(0, ids.back() + 1);
      at_once.AddIdIn(0, ids.back() + 1);
      EXPECT_EQ(at_once.id_run_count(), one_by_one.id_run_count());
    }
  }
}

// Records taken over from another pool stay where they lie, and are what adding them one after
// another in the same includes makes: the same ids, kept as the same runs and arrays, the same
// includes and look-ups; the pool they came from is left empty, and the adds that follow go on.
TEST(MeshPool, RecordsTakenOverStayWhereTheyLieAndAreWhatAddsMake) {
  constexpr std::size_t kBlock = MeshPool<IdItem>::kBlockSize;
  ChunkedPool<IdItem> records;
  MeshPool<IdItem> one_by_one;
  std::vector<std::uint32_t> ids;
  std::vector<std::uint32_t> includes;
  for (std::size_t i = 0; i < 3 * kBlock + 5; ++i) {
    // Running, with a break and a block of ids out of order, in three includes.
    const auto k = static_cast<std::uint32_t>(i);
    ids.push_back(i / kBlock == 1 ? 5000000 - k : 1 + k + (i > 100) * 7);
    includes.push_back(i < 40 ? 0 : i < 2 * kBlock + 3 ? 4 : 2);
    records.Add(IdItem{k});
    one_by_one.AddIdIn(includes.back(), ids.back(), IdItem{k});
  }
  const IdItem* const first = &records[0];
  const IdItem* const last = &records[records.size() - 1];
  MeshPool<IdItem> taken;
  taken.TakeOver(records, [&](const auto& add) {
    // Stretches of one include within a block, as a pool's ForEachRunIn gives them.
    for (std::size_t from = 0; from < ids.size();) {
      std::size_t to = from + 1;
      while (to < ids.size() && to % kBlock != 0 && includes[to] == includes[from]) ++to;
      add(from, std::span<const std::uint32_t>(&ids[from], to - from), includes[from]);
      from = to;
    }
  });
  EXPECT_TRUE(records.empty());
  ASSERT_EQ(taken.size(), ids.size());
  EXPECT_EQ(&taken[0], first);
  EXPECT_EQ(&taken[taken.size() - 1], last);
  EXPECT_EQ(taken.id_run_count(), one_by_one.id_run_count());
  EXPECT_EQ(taken.id_array_count(), one_by_one.id_array_count());
  EXPECT_EQ(taken.KeysRise(), one_by_one.KeysRise());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ASSERT_EQ(taken.IdAt(i), ids[i]) << i;
    ASSERT_EQ(taken.IncludeAt(i), includes[i]) << i;
    ASSERT_EQ(taken[i].payload, i) << i;
  }
  for (const std::size_t i : {std::size_t{0}, kBlock + 5, ids.size() - 1}) {
    EXPECT_EQ(taken.Find(ids[i]), &taken[i]);
  }
  taken.AddIdIn(2, ids.back() + 1);
  one_by_one.AddIdIn(2, ids.back() + 1);
  EXPECT_EQ(taken.id_run_count(), one_by_one.id_run_count());
  EXPECT_EQ(taken.IncludeAt(ids.size()), 2u);
}

// A pool that keeps the ids by runs must give each record the id that a plain column gives, and
// find and order them so, through runs of consecutive ids broken now and then or at every record,
// records of id 0, renames at a run's ends and in its middle, shifts of a stretch as a sub-model's
// offset makes them, removals and clears; an id read wrong is a wrong model.
TEST(MeshPool, KeepsIdsByRunsAsAColumnWouldHoldThem) {
  std::mt19937 random(69);
  for (int round = 0; round < 20; ++round) {
    MeshPool<IdItem> pool;
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> payloads;
    // Some rounds number at random, as a deck whose ids do not run.
    const bool at_random = round % 5 == 4;
    const auto check = [&](int step) {
      ASSERT_EQ(pool.size(), ids.size());
      auto walk = pool.WalkIds();
      for (std::size_t position = 0; position < ids.size(); ++position) {
        ASSERT_EQ(pool.IdAt(position), ids[position])
            << "round " << round << ", step " << step << ", position " << position;
        ASSERT_EQ(walk(position), ids[position]);
        ASSERT_EQ(pool[position].payload, payloads[position]);
      }
      if (ids.empty()) return;
      const std::size_t position = random() % ids.size();
      ASSERT_EQ(pool.IdOf(pool[position]), ids[position]);
      // The index finds the first record of an id.
      const std::uint32_t id = ids[position];
      const auto first = std::ranges::find(ids, id);
      const IdItem* found = pool.Find(id);
      if (id == 0) {
        ASSERT_EQ(found, nullptr);
      } else {
        ASSERT_EQ(found, &pool[static_cast<std::size_t>(first - ids.begin())])
            << "round " << round << ", step " << step << ", id " << id;
      }
      // Each chunk of the order by id is the chunk's records sorted by id, ties in creation order.
      const MeshPool<IdItem>::Ordered ordered = pool.InOrder(RecordOrder::kById);
      ASSERT_EQ(ordered.size(), ids.size());
      for (std::size_t chunk = 0; chunk < ids.size(); chunk += IdItem::kChunkSize) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::size_t k = chunk; k < std::min(ids.size(), chunk + IdItem::kChunkSize); ++k) {
          expected.emplace_back(ids[k], payloads[k]);
        }
        std::ranges::stable_sort(expected, {}, &std::pair<std::uint32_t, std::uint32_t>::first);
        for (std::size_t k = 0; k < expected.size(); ++k) {
          ASSERT_EQ(ordered[chunk + k].payload, expected[k].second)
              << "round " << round << ", step " << step << ", rank " << chunk + k;
        }
      }
    };
    std::uint32_t next_id = 1 + random() % 100;
    std::uint32_t payload = 0;
    const auto new_id = [&] {
      if (at_random) return static_cast<std::uint32_t>(random() % 100000);
      if (random() % 40 == 0) next_id += random() % 1000;
      return next_id++;
    };
    for (int step = 0; step < 3000; ++step) {
      const unsigned choice = random() % 100;
      if (choice < 70) {
        const std::uint32_t id = new_id();
        pool.AddIdIn(random() % 2, id, IdItem{++payload});
        ids.push_back(id);
        payloads.push_back(payload);
      } else if (choice < 72) {
        const auto count = static_cast<std::size_t>(random() % 5000);
        std::vector<std::uint32_t> made(count);
        for (std::uint32_t& id : made) id = new_id();
        AddManyOnThreads(pool, random() % 2, made, payload + 1, 1 + random() % 5);
        for (std::size_t i = 0; i < count; ++i) {
          ids.push_back(made[i]);
          payloads.push_back(payload + 1 + static_cast<std::uint32_t>(i));
        }
        payload += static_cast<std::uint32_t>(count);
      } else if (choice < 74) {
        const auto count = static_cast<std::size_t>(random() % 1500);
        std::vector<std::uint32_t> made(count);
        for (std::uint32_t& id : made) id = new_id();
        for (std::size_t k = 0; k < count;) {
          const std::span<IdItem> added = pool.AddSomeIn(
              0, count - k,
              [&](std::size_t i) { return IdItem{payload + 1 + static_cast<std::uint32_t>(i)}; },
              [&](std::size_t i) { return made[k + i]; });
          for (std::size_t i = 0; i < added.size(); ++i) {
            ids.push_back(made[k + i]);
            payloads.push_back(payload + 1 + static_cast<std::uint32_t>(i));
          }
          payload += static_cast<std::uint32_t>(added.size());
          k += added.size();
        }
      } else if (choice < 76) {
        pool.Add(IdItem{++payload});
        ids.push_back(0);
        payloads.push_back(payload);
      } else if (choice < 88 && !ids.empty()) {
        // Near a run's ends as often as not, and now and then to the id it has, or to 0.
        const std::size_t position = NearARunsStart(
            random, ids.size(), [&](std::size_t a, std::size_t b) { return ids[a] + 1 == ids[b]; });
        const unsigned kind = random() % 4;
        const std::uint32_t id = kind == 0   ? ids[position]
                                 : kind == 1 ? 0
                                 : kind == 2 && position > 0
                                     ? ids[position - 1] + 1
                                     : static_cast<std::uint32_t>(random() % 100000);
        if (random() % 2 == 0) {
          pool.SetIdAt(position, id);
        } else {
          pool.SetId(pool[position], id);
        }
        ids[position] = id;
      } else if (choice < 93 && !ids.empty()) {
        ShiftARandomStretch(random, ids, 3000,
                            [&](std::size_t first, std::size_t last, std::uint32_t step) {
                              pool.ShiftIds(first, last, step);
                            });
      } else if (choice < 99 && !ids.empty()) {
        const auto count = std::min<std::size_t>(ids.size(), 1 + random() % 3);
        for (std::size_t k = 0; k < count; ++k) {
          pool.RemoveLast();
          ids.pop_back();
          payloads.pop_back();
        }
      } else if (random() % 4 == 0) {
        pool.Clear();
        ids.clear();
        payloads.clear();
      }
      if (step % 150 == 0) check(step);
    }
    check(-1);
  }
}

// Ids that run cost a few runs; ids at random cost an array for each block of records, what ids
// held by the records would cost, and no more.
TEST(MeshPool, KeepsIdsThatRunAsFewRunsAndOthersAsArrays) {
  MeshPool<IdItem> running;
  MeshPool<IdItem> random_ids;
  std::mt19937 random(7);
  constexpr std::uint32_t kCount = 10 * MeshPool<IdItem>::kBlockSize;
  for (std::uint32_t k = 0; k < kCount; ++k) {
    // A gap every 3000 records, as parts numbered from round numbers leave.
    running.AddIdIn(0, k + 1 + k / 3000 * 1000);
    random_ids.AddIdIn(0, static_cast<std::uint32_t>(random()));
  }
  EXPECT_EQ(running.id_array_count(), 0u);
  EXPECT_EQ(running.id_run_count(), 10u + 3);
  EXPECT_EQ(random_ids.id_array_count(), 10u);
  // A rename splits a run in three, and joins them again when it is undone.
  running.SetIdAt(500, 7);
  EXPECT_EQ(running.id_run_count(), 10u + 3 + 2);
  running.SetIdAt(500, 501);
  EXPECT_EQ(running.id_run_count(), 10u + 3);
  // A shift of a stretch moves its runs only.
  running.ShiftIds(100, 200, 50);
  EXPECT_EQ(running.IdAt(99), 100u);
  EXPECT_EQ(running.IdAt(100), 151u);
  EXPECT_EQ(running.IdAt(199), 250u);
  EXPECT_EQ(running.IdAt(200), 201u);
  EXPECT_EQ(running.id_array_count(), 0u);
}

/// Reads keywords of records into a pool as a reader would, keeping each record's place apart.
struct ReadPlaces {
  /// Each record is `step(random)` lines behind the one before; a keyword starts every so often.
  template <class Step>
  ReadPlaces(std::mt19937& random, int count, Step step) {
    for (int record = 0; record < count; ++record) {
      if (record == 0 || random() % 50 == 0) {
        if (random() % 3 == 0) include = random() % 3;
        keyword_line = (line += 1 + random() % 3);
        line += 1;
      } else {
        line += step(random);
      }
      if (random() % 100 == 0) pool.Add(Item{});  // made by an edit, not read
      places.push_back({.include_id = include, .line = line});
      keyword_lines.push_back(keyword_line);
      pool.Add(Item{.include_id = include});
      indexes.push_back(pool.size() - 1);
      pool.places().Note(pool.size() - 1, places.back(), keyword_line);
    }
  }

  MeshPool<Item> pool;
  std::vector<RecordPlaces::Place> places;
  std::vector<std::uint32_t> keyword_lines;
  std::vector<std::size_t> indexes;
  std::uint32_t include = 0, line = 0, keyword_line = 0;
};

TEST(MeshPool, PlacesEachRecordThatWasReadAtItsOwnLine) {
  std::mt19937 random(2);
  // Mostly cards of one or two lines, now and then a comment or a blank line between.
  ReadPlaces read(random, 3000,
                  [](std::mt19937& random) { return random() % 10 == 0 ? 1 + random() % 4 : 2; });
  for (std::size_t record = 0; record < read.places.size(); ++record) {
    const Item& item = read.pool[read.indexes[record]];
    ASSERT_EQ(read.pool.LineOf(item), read.places[record].line) << record;
  }
  // Records that no reader noted, and one moved to another include, have no place.
  for (std::size_t index = 0; index < read.pool.size(); ++index) {
    if (std::ranges::count(read.indexes, index) == 0) {
      EXPECT_EQ(read.pool.LineOf(read.pool[index]), 0u) << index;
    }
  }
  const Item& made = read.pool.Add(Item{});
  EXPECT_EQ(read.pool.LineOf(made), 0u);
  read.pool.SetInclude(read.pool[read.indexes[5]], 7);
  EXPECT_EQ(read.pool.LineOf(read.pool[read.indexes[5]]), 0u);
  EXPECT_EQ(read.pool.LineOf(Item{}), 0u);
}

TEST(MeshPool, PlacesRecordsOfUnevenCardsAtTheirKeywordRatherThanKeepMoreThanAFewPlaces) {
  std::mt19937 random(3);
  ReadPlaces read(random, 40000, [](std::mt19937& random) { return 1 + random() % 3; });
  std::size_t at_keyword = 0;
  for (std::size_t record = 0; record < read.places.size(); ++record) {
    const std::uint32_t line = read.pool.LineOf(read.pool[read.indexes[record]]);
    if (line != read.places[record].line) {
      ASSERT_EQ(line, read.keyword_lines[record]) << record;
      ++at_keyword;
    }
  }
  EXPECT_GT(at_keyword, 0u);
  EXPECT_EQ(read.pool.LineOf(read.pool[read.indexes[0]]), read.places[0].line);
}

// A reader that walks cards where they lie notes each run of cards on consecutive lines at once:
// the places must be those of the records noted one by one, whatever ran before the run, and also
// once the table places records at their keyword.
TEST(RecordPlaces, ARunOfConsecutiveLinesIsPlacedAsItsRecordsOneByOne) {
  std::mt19937 random(4);
  RecordPlaces each;
  RecordPlaces runs;
  std::size_t index = 0;
  std::uint32_t include = 0, line = 1, keyword_line = 1;
  std::vector<std::uint32_t> own_lines;
  for (int run = 0; run < 30000; ++run) {
    if (random() % 50 == 0) keyword_line = line++;
    if (random() % 200 == 0) include = random() % 3;
    if (random() % 100 == 0) ++index;  // a record made by an edit, not read
    // Mostly cards of one line, now and then with a comment or a card of two lines between.
    line += random() % 4 != 0 ? 1 + random() % 3 : 0;
    const std::size_t count = random() % 1000 == 0 ? 1 + random() % 500 : 1 + random() % 3;
    own_lines.resize(index + count);
    for (std::size_t i = 0; i < count; ++i) {
      own_lines[index + i] = line + static_cast<std::uint32_t>(i);
      each.Note(index + i, {include, own_lines[index + i]}, keyword_line);
    }
    runs.NoteConsecutive(index, count, {include, line}, keyword_line);
    index += count;
    line += static_cast<std::uint32_t>(count);
  }
  std::size_t at_own_line = 0;
  for (std::size_t record = 0; record <= index; ++record) {
    const RecordPlaces::Place want = each.Find(record);
    const RecordPlaces::Place got = runs.Find(record);
    ASSERT_EQ(std::pair(got.include_id, got.line), std::pair(want.include_id, want.line)) << record;
    at_own_line += record < own_lines.size() && want.line == own_lines[record];
  }
  // Both ways of placing were met.
  EXPECT_GT(at_own_line, 1000u);
  EXPECT_LT(at_own_line, index - 1000);
}

}  // namespace
}  // namespace quarion
