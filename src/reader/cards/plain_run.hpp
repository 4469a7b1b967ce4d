#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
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
  void Take(std::size_t length) {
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
/// No card holds any of `marks`, the bytes that begin a keyword or a comment: the pieces end at the
/// first, so that none converts the cards of the next keyword.
template <class Card, class Convert, class Add>
void ConvertSideBySide(const char* last_begin, std::size_t least_length, std::string_view marks,
                       Convert& convert, Add& add, PlainRun& run) {
  using namespace plain_run_internal;
  CardCrew& crew = CardCrew::Get();
  if (crew.thread_count() < 2 || last_begin <= run.at ||
      static_cast<std::size_t>(last_begin - run.at) < kLeastBytesSideBySide) {
    return;
  }
  for (const char mark : marks) {
    const void* const found =
        std::memchr(run.at, mark, static_cast<std::size_t>(last_begin - run.at));
    if (found) last_begin = static_cast<const char*>(found);
  }
  const std::size_t bytes = static_cast<std::size_t>(last_begin - run.at);
  if (bytes < kLeastBytesSideBySide) return;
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
  crew.Run(piece_count, [&](std::size_t i) {
    // The run in a local, as the pieces lie side by side in memory.
    PlainRun piece_run = pieces[i].run;
    const char* const end = pieces[i].end;
    Card* const out = cards[i].data();
    const std::size_t room = cards[i].size();
    while (piece_run.at < end && piece_run.count < room) {
      const std::size_t length = convert(piece_run.at, out[piece_run.count]);
      if (length == 0) break;
      piece_run.Take(length);
    }
    pieces[i].run = piece_run;
  });
  for (std::size_t i = 0; i < piece_count; ++i) {
    const Piece& piece = pieces[i];
    if (piece.begin != run.at) break;
    for (std::uint32_t k = 0; k < piece.run.count; ++k) add(cards[i][k]);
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
