#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "reader/cards/input_file.hpp"
#include "reader/mesh/card_crew.hpp"

namespace quarion {

/// The cards of a run that a mesh reader reads where they lie in the input buffer: the next line,
/// and the last card taken.
struct PlainRun {
  const char* at;
  const char* last;
  std::size_t last_length;
  std::uint32_t count;

  /// Takes the card at `at`, of `length` bytes and its line end, which has a byte behind it.
  /// Inlined by force: a node loop calls it for each card, and the compiler left it a call there.
  [[gnu::always_inline]] void Take(std::size_t length) {
    last = at;
    last_length = length;
    at += length + NOXInputFile::TerminatorLength(at + length);
    ++count;
  }
};

namespace plain_run_internal {

/// Below this many bytes of cards, a run costs the crew more than it gives.
inline constexpr std::size_t kLeastBytesSideBySide = 128 << 10;

// The pieces and their cards, kept from run to run so that their pages are touched once. Only the
// reading thread resizes them; a piece writes its own cards alone.
template <class Piece>
std::vector<Piece>& ScratchPieces() {
  static std::vector<Piece> pieces;
  return pieces;
}
template <class Card>
std::vector<std::vector<Card>>& ScratchCards() {
  static std::vector<std::vector<Card>> cards;
  return cards;
}

/// How many cards a piece converts between two looks at whether a piece before it ended at a mark.
inline constexpr std::uint32_t kCardsBetweenLooks = 1024;

/// The first of `marks` from `begin` up to `end`; `end` if there is none.
inline const char* FirstMark(const char* begin, const char* end, std::string_view marks) {
  for (const char mark : marks) {
    const void* const found = std::memchr(begin, mark, static_cast<std::size_t>(end - begin));
    if (found) end = static_cast<const char*>(found);
  }
  return end;
}

}  // namespace plain_run_internal

/// Converts the cards of `run`, which begin before `last_begin`, in pieces on the crew's threads
/// (CardCrew), and then has `add` make their records in the order of the cards, as the pieces hold
/// them, up to the first card that a piece could not convert, or the first piece that does not
/// begin where the one before ended: the run goes on from there, in turn. Each piece begins behind
/// a line feed, where a card begins when the cards before it are plain; each converts from its
/// first line on, as if the pieces before it had led there, and is taken only if they did.
///
/// `convert(line, card)` gives the length of the card at `line`, whose line end has a byte behind
/// it, with its values in `card`, or 0 for a card that it does not take; it runs on any thread and
/// touches nothing but the card. Each card takes at least `least_length` bytes and its line end.
/// No card holds any of `marks`, the bytes that begin a keyword or a comment, the first of them the
/// keyword's: a piece ends at the first it holds, and the pieces behind it convert nothing, so that
/// none converts the cards of the next keyword. Each piece looks for them in its own bytes, so
/// that the reading thread looks at no more than the first bytes of the run.
///
/// `add` is called with each card in turn, or, where it takes a `std::span<const Card>`, once with
/// the cards of each piece taken.
template <class Card, class Convert, class Add>
void ConvertSideBySide(const char* last_begin, std::size_t least_length, std::string_view marks,
                       Convert& convert, Add& add, PlainRun& run) {
  using namespace plain_run_internal;
  CardCrew& crew = CardCrew::Get();
  if (crew.thread_count() < 2 || last_begin <= run.at ||
      static_cast<std::size_t>(last_begin - run.at) < kLeastBytesSideBySide) {
    return;
  }
  // A keyword within the first bytes ends a run too short for the crew, as nearly every short run
  // ends. A comment there only ends the piece that holds it.
  if (std::memchr(run.at, marks.front(), kLeastBytesSideBySide) != nullptr) return;
  const std::size_t bytes = static_cast<std::size_t>(last_begin - run.at);
  // Twice as many pieces as threads, so that a thread that the system keeps waiting holds up little
  // of the run, but none too short to be worth its hand-over.
  const std::size_t piece_count =
      std::min(2 * crew.thread_count(), bytes / (kLeastBytesSideBySide / 4));
  struct Piece {
    const char* begin;
    const char* end;
    PlainRun run;
  };
  std::vector<Piece>& pieces = ScratchPieces<Piece>();
  pieces.assign(piece_count, {});
  std::vector<std::vector<Card>>& cards = ScratchCards<Card>();
  if (cards.size() < piece_count) cards.resize(piece_count);
  const char* begin = run.at;
  for (std::size_t i = 0; i < piece_count; ++i) {
    const char* end = last_begin;
    if (i + 1 < piece_count) {
      const char* const cut = std::max(begin, run.at + bytes * (i + 1) / piece_count);
      const void* const feed = std::memchr(cut, '\n', static_cast<std::size_t>(last_begin - cut));
      if (feed) end = std::min(last_begin, static_cast<const char*>(feed) + 1);
    }
    pieces[i] = {begin, end, {begin, nullptr, 0, 0}};
    const std::size_t most_cards = static_cast<std::size_t>(end - begin) / (least_length + 1) + 1;
    if (cards[i].size() < most_cards) cards[i].resize(most_cards);
    begin = end;
  }
  // The first piece known to hold a mark. A piece behind it is not taken, whatever it converts,
  // so it stops as soon as it learns of it.
  std::atomic<std::size_t> first_marked = piece_count;
  crew.Run(piece_count, [&](std::size_t i) {
    // The run in a local, as the pieces lie side by side in memory.
    PlainRun piece_run = pieces[i].run;
    const char* const end = FirstMark(piece_run.at, pieces[i].end, marks);
    if (end != pieces[i].end) {
      std::size_t marked = first_marked.load(std::memory_order_relaxed);
      while (i < marked && !first_marked.compare_exchange_weak(marked, i)) continue;
    }
    Card* const out = cards[i].data();
    const std::size_t room = cards[i].size();
    while (piece_run.at < end && piece_run.count < room) {
      if (piece_run.count % kCardsBetweenLooks == 0 &&
          first_marked.load(std::memory_order_relaxed) < i) {
        break;
      }
      const std::size_t length = convert(piece_run.at, out[piece_run.count]);
      if (length == 0) break;
      piece_run.Take(length);
    }
    pieces[i].run = piece_run;
  });
  for (std::size_t i = 0; i < piece_count; ++i) {
    const Piece& piece = pieces[i];
    if (piece.begin != run.at) break;
    if constexpr (std::is_invocable_v<Add&, std::span<const Card>>) {
      add(std::span<const Card>(cards[i].data(), piece.run.count));
    } else {
      for (std::uint32_t k = 0; k < piece.run.count; ++k) add(cards[i][k]);
    }
    if (piece.run.count != 0) {
      run.last = piece.run.last;
      run.last_length = piece.run.last_length;
      run.count += piece.run.count;
      run.at = piece.run.at;
    }
    if (run.at != piece.end) break;
  }
}

}  // namespace quarion
