#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

/// How many of a run's first cards must lie one to a line of one length for its cards to be given
/// as EvenCards.
inline constexpr std::size_t kEvenCardsLookedAt = 64;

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

/// Where a reader's runs come from, for ConvertRunsAhead: the file, and the keyword line of the
/// run's block, whose keyword up to its part ("/SHELL/" of "/SHELL/1/2") begins every block of its
/// kind.
struct RunsAheadIn {
  const NOXInputFile* file;
  std::string_view keyword_line;
};

/// The cards of a run that lie one to a line, every line of one length, as the fixed columns of
/// the block format write them: card k at `first + k * stride`, for k below `count`, each of
/// `length` bytes and a line end of `stride - length`. Their records' places follow from their
/// order before any is converted, so that an `add` that takes them may convert and make them at
/// once, piece by piece on the crew.
struct EvenCards {
  const char* first;
  std::size_t length;
  std::size_t stride;
  std::size_t count;
};

/// The bytes in memory at a reader's run, for an `add` that makes the records of the cards of its
/// keyword's blocks behind it as well (ReadPlainCards): the file, the keyword line of the run's
/// block, the run's first card, and the place behind which no card begins.
struct BytesAhead {
  const NOXInputFile* file;
  std::string_view keyword_line;
  const char* at;
  const char* last_begin;
};

namespace plain_run_internal {
template <class Card>
struct RunAhead;
}  // namespace plain_run_internal

template <class Card, class Convert>
[[gnu::noinline]] const plain_run_internal::RunAhead<Card>* ConvertRunsAhead(
    const RunsAheadIn& in, const char* last_begin, std::size_t least_length, std::string_view marks,
    const Convert& convert, const char* at);
template <class Card, class Convert>
[[gnu::noinline]] std::optional<const plain_run_internal::RunAhead<Card>*> KeptRunAhead(
    const RunsAheadIn& in, const char* last_begin, const char* at);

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
/// the cards of each piece taken, or, where it takes a `std::span<const std::span<const Card>>`,
/// once with those of all the pieces taken, in order, so that it may make their records on the
/// crew as well. Where it takes EvenCards, a run whose first card is of `least_length` bytes is
/// given to it as such, in place of the pieces: it gives how many of the first cards were each
/// one that `convert` takes with the first card's length and line end, which are the cards that
/// the pieces would have taken, and has undone the records of those behind them.
///
/// A run too short for the crew by itself goes to ConvertRunsAhead where the reader gives `ahead`.
///
/// At most `most_cards` are given as EvenCards, and none side by side where that many of the
/// shortest cards are too few for the crew: for a reader whose last run was short, as one that a
/// comment ended, whose next is most likely as short.
template <class Card, class Convert, class Add>
void ConvertSideBySide(const char* last_begin, std::size_t least_length, std::string_view marks,
                       Convert& convert, Add& add, PlainRun& run,
                       const RunsAheadIn* ahead = nullptr,
                       std::size_t most_cards = static_cast<std::size_t>(-1)) {
  using namespace plain_run_internal;
  CardCrew& crew = CardCrew::Get();
  if (crew.thread_count() < 2 || last_begin <= run.at ||
      static_cast<std::size_t>(last_begin - run.at) < kLeastBytesSideBySide ||
      most_cards < kLeastBytesSideBySide / (least_length + 1)) {
    return;
  }
  // Only the cards come back, and `add` stays here: handed to a call out of line, what it refers
  // to could no longer stay in registers in the reader's loop.
  const RunAhead<Card>* taken = nullptr;
  // A run converted ahead at this place is taken without a look at its bytes: it was converted up
  // to its first mark. A keyword within the first bytes ends a run too short for the crew, as
  // nearly every short run ends; a comment there only ends the piece that holds it.
  const std::optional<const RunAhead<Card>*> kept =
      ahead ? KeptRunAhead<Card, Convert>(*ahead, last_begin, run.at) : std::nullopt;
  if (kept) {
    if (!(taken = *kept)) return;
  } else if (std::memchr(run.at, marks.front(), kLeastBytesSideBySide) != nullptr) {
    if (ahead) {
      taken = ConvertRunsAhead<Card>(*ahead, last_begin, least_length, marks, convert, run.at);
    }
    if (taken == nullptr) return;
  }
  if (taken != nullptr) {
    if constexpr (std::is_invocable_v<Add&, std::span<const Card>>) {
      add(std::span<const Card>(taken->cards.data(), taken->count));
    } else {
      for (std::uint32_t k = 0; k < taken->count; ++k) add(taken->cards[k]);
    }
    run.last = run.at + taken->last_begin;
    run.last_length = taken->last_length;
    run.count = taken->count;
    run.at += taken->length;
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(last_begin - run.at);
  if constexpr (std::is_invocable_r_v<std::size_t, Add&, const EvenCards&>) {
    const std::size_t stride = least_length + NOXInputFile::TerminatorLength(run.at + least_length);
    // The line ends of the first cards where their length puts them: cards broken up within them,
    // as by a comment between each two, would have the records of the whole run made and undone
    // for each few taken.
    const auto is_even = [&] {
      if (!NOXInputFile::IsLineEnd(run.at[least_length])) return false;
      const std::size_t looked_at = std::min(bytes / stride, kEvenCardsLookedAt);
      for (std::size_t k = 1; k < looked_at; ++k) {
        if (!NOXInputFile::IsLineEnd(run.at[k * stride + least_length])) return false;
      }
      return true;
    };
    if (is_even()) {
      // The cards that begin before `last_begin`, as the pieces would take them, at most
      // `most_cards` at a time, twice as many each time that all were taken, while they are
      // enough for the crew.
      for (std::size_t most = most_cards;; most = most > ~most ? most : 2 * most) {
        const std::size_t left = static_cast<std::size_t>(last_begin - run.at);
        const std::size_t count = std::min((left + stride - 1) / stride, most);
        const std::size_t taken_count = add(EvenCards{run.at, least_length, stride, count});
        if (taken_count != 0) {
          run.last = run.at + (taken_count - 1) * stride;
          run.last_length = least_length;
          run.count += static_cast<std::uint32_t>(taken_count);
          run.at += taken_count * stride;
        }
        if (taken_count < count || run.at >= last_begin ||
            static_cast<std::size_t>(last_begin - run.at) < kLeastBytesSideBySide) {
          return;
        }
      }
    }
  }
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
  if constexpr (std::is_invocable_v<Add&, std::span<const std::span<const Card>>>) {
    // The pieces taken, each of whose cards go on from where the one before ended, at once.
    std::vector<std::span<const Card>> taken;
    taken.reserve(piece_count);
    for (std::size_t i = 0; i < piece_count; ++i) {
      const Piece& piece = pieces[i];
      if (piece.begin != run.at) break;
      taken.emplace_back(cards[i].data(), piece.run.count);
      if (piece.run.count != 0) {
        run.last = piece.run.last;
        run.last_length = piece.run.last_length;
        run.count += piece.run.count;
        run.at = piece.run.at;
      }
      if (run.at != piece.end) break;
    }
    add(std::span<const std::span<const Card>>(taken));
    return;
  }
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

/// Where a run's first card lies: the file's serial (NOXInputFile::serial) and the offset. The
/// bytes there stay the same, so that cards converted from them once stay what they hold.
struct RunPlace {
  std::uint64_t file;
  std::int64_t offset;
};

namespace plain_run_internal {

/// The cards of a run converted before its keyword was reached.
template <class Card>
struct RunAhead {
  /// Of the run's first card in its file.
  std::int64_t offset = 0;
  /// Up to a mark, or the bytes that the cards may begin in.
  const char* begin = nullptr;
  const char* end = nullptr;
  std::uint32_t count = 0;
  /// Behind the last card taken, and where that card begins, from the first.
  std::size_t length = 0;
  std::size_t last_begin = 0;
  std::size_t last_length = 0;
  std::vector<Card> cards;
};

/// The runs converted ahead in one file, in the order of their keywords, from `next` on. Each
/// conversion (`Convert`, which is the reader's own) has its own.
template <class Card, class Convert>
struct RunsAhead {
  std::uint64_t file = 0;
  std::size_t next = 0;
  std::size_t count = 0;
  /// Kept from look to look, so that the cards' pages are touched once.
  std::vector<RunAhead<Card>> runs;

  static RunsAhead& OfThisThread() {
    thread_local RunsAhead ahead;
    return ahead;
  }
};

/// At most this many runs are converted in one look ahead.
inline constexpr std::size_t kMostRunsAhead = 64;

}  // namespace plain_run_internal

/// For the short runs of a keyword that the deck gives again and again, as the nodes of one
/// block after another, each of whose blocks is far shorter than a run worth the crew: converts
/// the cards of the run at `at` and of the runs of the same keyword that follow it in the bytes
/// up to `last_begin`, on the crew's threads (CardCrew), and gives the current run's cards, for
/// ConvertSideBySide to have their records made in turn. The cards of the later runs are kept,
/// and given when the reader of their keyword asks at their place: this thread still reads each
/// keyword line, and makes every record, in turn. A run whose place is not the next one kept
/// drops those kept.
///
/// The runs ahead are found by the lines that begin with the keyword of `in`, whose first byte is
/// the first of `marks`, each followed by one line, the card that the reader reads first in the
/// general way. The conversion being the reader's own, cards taken at a place are those that its
/// `read` would take there, whatever the lines between hold; a wrong guess only costs the work.
/// `run` lies in the bytes of the file ahead of its cursor.
///
/// Null where no cards are to be taken: none were converted, or their bytes no longer lie ahead
/// of `at` with a line end and a byte behind the last card. Out of line, as it is called once for
/// a run: the card loops of the readers that call it stay as tight as without it.
template <class Card, class Convert>
const plain_run_internal::RunAhead<Card>* ConvertRunsAhead(const RunsAheadIn& in,
                                                           const char* last_begin,
                                                           std::size_t least_length,
                                                           std::string_view marks,
                                                           const Convert& convert, const char* at) {
  using namespace plain_run_internal;
  const RunPlace place{in.file->serial(), in.file->GetPosition().offset};
  const std::size_t name_end = in.keyword_line.find('/', 1);
  const std::string_view keyword =
      in.keyword_line.substr(0, name_end == std::string_view::npos ? name_end : name_end + 1);
  using Ahead = RunsAhead<Card, std::remove_cvref_t<Convert>>;
  Ahead& ahead = Ahead::OfThisThread();
  ahead.count = ahead.next = 0;

  CardCrew& crew = CardCrew::Get();
  if (crew.thread_count() < 2 || last_begin <= at ||
      static_cast<std::size_t>(last_begin - at) < kLeastBytesSideBySide) {
    return nullptr;
  }

  // The runs, each up to the keyword's next line, the next run behind that line and the card after
  // it. Each run's piece finds the other marks in its own bytes and ends at the first.
  const std::string_view keyword_mark = marks.substr(0, 1);
  const std::string_view other_marks = marks.substr(1);
  const auto line_end = [last_begin](const char* at) -> const char* {
    const void* const feed = std::memchr(at, '\n', static_cast<std::size_t>(last_begin - at));
    return feed ? static_cast<const char*>(feed) + 1 : nullptr;
  };
  std::size_t count = 0;
  const char* begin = at;
  while (begin != nullptr && begin < last_begin && count < kMostRunsAhead) {
    const char* const end = FirstMark(begin, last_begin, keyword_mark);
    if (ahead.runs.size() <= count) ahead.runs.resize(count + 1);
    RunAhead<Card>& next = ahead.runs[count++];
    next.offset = place.offset + (begin - at);
    next.begin = begin;
    next.end = end;
    next.count = 0;
    // Room for the shortest cards, but only the pages of the cards converted are touched.
    next.cards.clear();
    next.cards.reserve(static_cast<std::size_t>(end - begin) / (least_length + 1) + 1);
    begin = nullptr;
    if (end == last_begin || *end != marks.front() || (end != at && end[-1] != '\n') ||
        static_cast<std::size_t>(last_begin - end) <= keyword.size() ||
        std::memcmp(end, keyword.data(), keyword.size()) != 0) {
      break;
    }
    const char* const card = line_end(end);
    if (card == nullptr || card >= last_begin || marks.find(*card) != std::string_view::npos) {
      break;
    }
    begin = line_end(card);
  }
  // Too little to be worth the hand-over, as a run of another keyword behind the first.
  if (count < 2 ||
      static_cast<std::size_t>(ahead.runs[count - 1].end - at) < kLeastBytesSideBySide) {
    return nullptr;
  }
  crew.Run(count, [&](std::size_t i) {
    RunAhead<Card>& piece = ahead.runs[i];
    piece.end = FirstMark(piece.begin, piece.end, other_marks);
    PlainRun piece_run{piece.begin, nullptr, 0, 0};
    std::vector<Card>& out = piece.cards;
    while (piece_run.at < piece.end && out.size() < out.capacity()) {
      const std::size_t length = convert(piece_run.at, out.emplace_back());
      if (length == 0) {
        out.pop_back();
        break;
      }
      piece_run.Take(length);
    }
    piece.count = piece_run.count;
    piece.length = static_cast<std::size_t>(piece_run.at - piece.begin);
    piece.last_begin = piece_run.count ? static_cast<std::size_t>(piece_run.last - piece.begin) : 0;
    piece.last_length = piece_run.last_length;
  });
  ahead.file = place.file;
  ahead.count = count;
  return KeptRunAhead<Card, Convert>(in, last_begin, at).value_or(nullptr);
}

/// Where ConvertRunsAhead kept a run for the reader's place `at` in the file of `in`: that run,
/// counted as taken, or null where its cards are not to be taken (none were converted, or their
/// bytes no longer lie ahead of `at` with a line end and a byte behind the last card). None where
/// no run was kept for that place. Keeps the runs behind it as they are.
template <class Card, class Convert>
std::optional<const plain_run_internal::RunAhead<Card>*> KeptRunAhead(const RunsAheadIn& in,
                                                                      const char* last_begin,
                                                                      const char* at) {
  using namespace plain_run_internal;
  using Ahead = RunsAhead<Card, std::remove_cvref_t<Convert>>;
  Ahead& ahead = Ahead::OfThisThread();
  if (ahead.next >= ahead.count || ahead.file != in.file->serial() ||
      ahead.runs[ahead.next].offset != in.file->GetPosition().offset) {
    return std::nullopt;
  }
  const RunAhead<Card>& taken = ahead.runs[ahead.next++];
  if (taken.count == 0 || last_begin <= at ||
      taken.last_begin >= static_cast<std::size_t>(last_begin - at)) {
    return nullptr;
  }
  return &taken;
}

}  // namespace quarion
