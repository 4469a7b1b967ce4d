#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "reader/cards/input_file.hpp"
#include "reader/cards/plain_run.hpp"
#include "reader/mesh/card_crew.hpp"
#include "reader/mesh/mesh_pool.hpp"

namespace quarion::mesh_cards_internal {

/// The cards of one block that follow its first card, whose records were made ahead: from the
/// card at `offset` of the file on, `count` cards, whose records are the pool's from `position`
/// on, the ids of the first among all the run's at `first_card`.
struct ElementStretch {
  std::int64_t offset;
  std::size_t position;
  std::size_t first_card;
  std::size_t count;
};

/// The stretches made ahead for the pool of one element class, in the order of their blocks, from
/// `next` on, with their ids.
struct ElementsAhead {
  std::uint64_t file = 0;
  const void* pool = nullptr;
  std::size_t next = 0;
  std::size_t stride = 0;
  std::vector<ElementStretch> stretches;
  /// Where the cards of the last look ahead end, in the file, if they were too few for the crew:
  /// the runs before are not looked at again.
  std::int64_t too_few_until = 0;
  /// Kept from run to run, so that their pages are touched once.
  std::unique_ptr<std::uint32_t[]> ids;
  std::size_t id_room = 0;

  template <class Element>
  static ElementsAhead& Of() {
    thread_local ElementsAhead ahead;
    return ahead;
  }
};

/// At most this many blocks' stretches are made in one run of the crew.
inline constexpr std::size_t kMostStretchesAhead = 256;

/// The planning and the crew's run of TakeElementsAhead, below: false where no records were made,
/// as for cards too few for the crew.
template <class Element, class Numbers, class Convert, class Make>
[[gnu::noinline]] bool MakeElementsAhead(ElementsAhead& ahead, MeshPool<Element>& pool,
                                         const BytesAhead& in, std::size_t length,
                                         const Convert& convert, const Make& make) {
  using namespace plain_run_internal;
  CardCrew& crew = CardCrew::Get();
  if (crew.thread_count_where_idle() < 2 || in.last_begin <= in.at ||
      static_cast<std::size_t>(in.last_begin - in.at) < kLeastBytesSideBySide ||
      !NOXInputFile::IsLineEnd(in.at[length])) {
    return false;
  }
  const std::size_t stride = length + NOXInputFile::TerminatorLength(in.at + length);
  const std::size_t line_end = stride - length;
  // The keyword up to its part, "/SHELL/" of "/SHELL/1", which begins every block of its kind.
  const std::size_t name_end = in.keyword_line.find('/', 1);
  if (name_end == std::string_view::npos) return false;
  const std::string_view keyword = in.keyword_line.substr(0, name_end + 1);
  const auto next_line = [&](const char* at) -> const char* {
    const void* const feed = std::memchr(at, '\n', static_cast<std::size_t>(in.last_begin - at));
    return feed ? static_cast<const char*>(feed) + 1 : nullptr;
  };

  // Each block's cards up to the next keyword line, for as long as that line is of the same
  // keyword and a card follows it that the reader makes the first record of its block.
  const std::int64_t offset = in.file->GetPosition().offset;
  const char* begin = in.at;
  std::size_t position = pool.size();
  std::size_t cards = 0;
  while (ahead.stretches.size() < kMostStretchesAhead) {
    const void* const mark =
        std::memchr(begin, '/', static_cast<std::size_t>(in.last_begin - begin));
    const char* const end = mark ? static_cast<const char*>(mark) : in.last_begin;
    const std::size_t count = (static_cast<std::size_t>(end - begin) + stride - 1) / stride;
    ahead.stretches.push_back({offset + (begin - in.at), position, cards, count});
    cards += count;
    position += count;
    if (end == in.last_begin || static_cast<std::size_t>(end - begin) % stride != 0 ||
        static_cast<std::size_t>(in.last_begin - end) <= keyword.size() ||
        std::memcmp(end, keyword.data(), keyword.size()) != 0) {
      break;
    }
    const char* const card = next_line(end);
    if (card == nullptr || card >= in.last_begin || *card == '/' || *card == '#' || *card == '$') {
      break;
    }
    begin = next_line(card);
    if (begin == nullptr || begin >= in.last_begin) break;
    ++position;
  }
  if (cards * stride < kLeastBytesSideBySide) {
    ahead.file = in.file->serial();
    ahead.too_few_until = ahead.stretches.back().offset +
                          static_cast<std::int64_t>(ahead.stretches.back().count * stride);
    ahead.stretches.clear();
    return false;
  }
  if (ahead.id_room < cards) {
    ahead.ids = std::make_unique_for_overwrite<std::uint32_t[]>(cards);
    ahead.id_room = cards;
  }
  ahead.file = in.file->serial();
  ahead.pool = &pool;
  ahead.stride = stride;

  pool.Reserve(position - pool.size());
  std::atomic<std::size_t> refused{cards};
  const std::vector<ElementStretch>& stretches = ahead.stretches;
  std::uint32_t* const ids = ahead.ids.get();
  const std::size_t jobs =
      std::clamp<std::size_t>(cards / MeshPool<Element>::kBlockSize, 1, 2 * crew.thread_count());
  constexpr std::size_t kBlockSize = MeshPool<Element>::kBlockSize;
  crew.Run(jobs, [&](std::size_t job) {
    const std::size_t from = cards * job / jobs;
    const std::size_t to = cards * (job + 1) / jobs;
    if (refused.load(std::memory_order_relaxed) <= from) return;
    // The stretch of the `from`th card.
    std::size_t s = 0;
    while (from >= stretches[s].first_card + stretches[s].count) ++s;
    for (std::size_t g = from; g < to;) {
      const ElementStretch& stretch = stretches[s];
      // Up to the end of the stretch, or of the pool's block: blocks need not lie side by side.
      const std::size_t at = stretch.position + (g - stretch.first_card);
      const std::size_t block_end = kBlockSize - at % kBlockSize;
      const std::size_t end = std::min({to, stretch.first_card + stretch.count, g + block_end});
      const char* line = in.at + (stretch.offset - offset) + (g - stretch.first_card) * stride;
      Element* record = &pool[at];
      for (; g < end; ++g, line += stride, ++record) {
        Numbers numbers;
        if (convert(line, numbers) != length ||
            NOXInputFile::TerminatorLength(line + length) != line_end) [[unlikely]] {
          std::size_t seen = refused.load(std::memory_order_relaxed);
          while (g < seen && !refused.compare_exchange_weak(seen, g)) continue;
          return;
        }
        std::construct_at(record, make(numbers));
        ids[g] = numbers[0];
      }
      if (g == stretch.first_card + stretch.count) ++s;
    }
  });

  // The stretch of the first card refused ends with the card before it; those behind are dropped.
  const std::size_t taken = refused.load(std::memory_order_relaxed);
  if (taken < cards) {
    std::size_t s = 0;
    while (taken >= ahead.stretches[s].first_card + ahead.stretches[s].count) ++s;
    ahead.stretches[s].count = taken - ahead.stretches[s].first_card;
    ahead.stretches.resize(s + 1);
  }
  return true;
}

/// For the element cards of a mesh of a block for each part, as a plate of a part for each row of
/// shells writes them, each of whose blocks is far shorter than a run worth the crew: makes the
/// records of the cards that follow the first card of the current block, and of the cards that
/// follow the first card of each block of its keyword behind it in the bytes in memory, in one run
/// of the crew (CardCrew), each where the pool will hold it, in the storage that it reserves
/// behind its records (MeshPool::Reserve). The reader still reads each keyword line and each
/// block's first card in turn, and makes its record; at each block's run it then counts in the
/// records made for it (MeshPool::AddMadeInLastPart), where they were made for that place in the
/// file and that position in the pool. A run at any other place drops those made.
///
/// Every card is of `length` bytes and the line end of the first, each one that `convert(line,
/// numbers)` takes with that length, as the cards that the reader's `read` would take there; the
/// first card that is not ends the records made, and the reader reads it, and the cards behind,
/// in turn. `make(numbers)` gives the record of a card, with nothing kept apart but its id.
///
/// Gives the current run's cards whose records are now the pool's; none where there were none.
template <class Element, class Numbers, class Convert, class Make>
EvenCards TakeElementsAhead(MeshPool<Element>& pool, std::uint32_t include_id, const BytesAhead& in,
                            std::size_t length, const Convert& convert, const Make& make) {
  ElementsAhead& ahead = ElementsAhead::Of<Element>();
  const std::int64_t offset = in.file->GetPosition().offset;
  const bool is_kept = ahead.next < ahead.stretches.size() && ahead.file == in.file->serial() &&
                       ahead.pool == &pool && ahead.stretches[ahead.next].offset == offset &&
                       ahead.stretches[ahead.next].position == pool.size();
  if (!is_kept) {
    ahead.stretches.clear();
    ahead.next = 0;
    if (ahead.file == in.file->serial() && offset < ahead.too_few_until) return {};
    if (!MakeElementsAhead<Element, Numbers>(ahead, pool, in, length, convert, make)) return {};
  }
  const ElementStretch stretch = ahead.stretches[ahead.next++];
  if (stretch.count == 0) return {};
  // Its cards must still begin in the bytes in memory, as when they were converted.
  if ((stretch.count - 1) * ahead.stride >= static_cast<std::size_t>(in.last_begin - in.at)) {
    ahead.stretches.clear();
    return {};
  }
  const std::uint32_t* const ids = ahead.ids.get() + stretch.first_card;
  for (std::size_t done = 0; done < stretch.count;) {
    done += pool.AddMadeInLastPart(include_id, stretch.count - done,
                                   [&](std::size_t i) { return ids[done + i]; })
                .size();
  }
  return EvenCards{in.at, length, ahead.stride, stretch.count};
}

}  // namespace quarion::mesh_cards_internal
