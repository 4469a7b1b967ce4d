#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A counted message stands at the first instance that it counts; the roll names the others, so
// that an analyst finds each of them without searching the deck.

namespace quarion {

struct zwReaderMessage;

/// The instances that one counted message counts, in the order they are added (the deck's), or in
/// the order that each is given where a caller adds them otherwise, as a walk by id does. It keeps
/// the first `kNamed` of them and counts the rest, so a keyword repeated a million times costs no
/// more than one repeated twenty times.
class InstanceRoll {
 public:
  /// As many as are named by id; the rest are counted.
  static constexpr size_t kNamed = 20;
  /// As many as are also named by their line.
  static constexpr size_t kPlaced = 5;

  /// An instance: its id (0 for one that has none, which its line then names), the file and line
  /// of its card (line 0 for none), what it names that the message is about, such as the id
  /// of a missing set ("node set 91"), or empty, and the copy of the file that holds the card
  /// (`MessagePlace::copy`), which the roll names where another instance stands at the same line of
  /// another copy.
  void Add(uint32_t id, std::string_view file, uint32_t line, std::string_view detail = {},
           std::string_view copy = {});
  /// The same for an instance that stands at `order` among those added so: the roll names them in
  /// that order, before those added without one.
  void AddAt(uint64_t order, uint32_t id, std::string_view file, uint32_t line,
             std::string_view detail = {}, std::string_view copy = {});
  /// Whether a later instance is only counted: a caller may then spare finding its place.
  bool IsFull() const { return named_.size() >= kNamed; }
  /// Whether an instance added at `order` would be named; else it is only counted.
  bool WouldName(uint64_t order) const {
    return named_.size() < kNamed || order < named_.back().order;
  }
  /// Gives the instance added at `order`, where the roll names it, `detail` in place of its own.
  void SetDetailAt(uint64_t order, std::string_view detail);
  /// An instance that is counted only.
  void Count() { ++count_; }
  size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }

  /// " They are 2 at line 16, 3 at line 18 (node set 92), 4 and 12 more.": a sentence to append to
  /// the message that stands at `file`, whose lines are told without their file; empty for a roll
  /// of fewer than two instances, which the message names already. A message that gives no count
  /// of its own begins it with one: " 3 cards give it: ...". Of at most `room` characters where
  /// naming fewer does it: the roll then counts those it does not name ("and 14 more").
  std::string Sentence(std::string_view file, size_t room = std::string::npos) const;
  /// What the sentence begins with in place of " They are"; "%d" in it stands for the count.
  void SetLead(std::string_view lead) { lead_ = lead; }
  /// Appends the sentence to the text of `message`, at whose file the roll stands, naming as
  /// many as keep the text within `kMessageTextCap`.
  void AppendTo(zwReaderMessage& message) const;

 private:
  /// Instances added without an order follow every order that a caller gives.
  static constexpr uint64_t kAfterOrdered = uint64_t{1} << 32;

  struct Named {
    uint32_t id = 0;
    uint32_t line = 0;
    std::string file;
    std::string detail;
    std::string copy;
    uint64_t order = 0;
  };
  /// The sentence that names the first `shown` of those named and counts the rest.
  std::string SentenceNaming(size_t shown, std::string_view file) const;

  std::vector<Named> named_;
  size_t count_ = 0;
  std::string lead_ = " They are";
};

}  // namespace quarion
