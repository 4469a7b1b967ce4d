#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "reader/instance/pre_object.hpp"

namespace quarion {

/// The keyword instances of one model, of either format: a list per entity type, in order of
/// filing. It owns them and, through them, their sub-objects.
///
/// Look-ups are hashed, and the first instance in list order wins. A list is indexed as far as it
/// reaches when it is searched, so filing and finding in turn costs constant time.
class KeywordTable {
 public:
  static constexpr int kTypeCount = 381;
  using List = std::vector<PreObjectPtr>;

  KeywordTable();
  KeywordTable(KeywordTable&&) noexcept;
  KeywordTable& operator=(KeywordTable&&) noexcept;
  ~KeywordTable();

  /// Files the instance at the end of its list and returns it. Like `Edit`, throws
  /// `std::out_of_range` for a type that is not below `kTypeCount`.
  NOXPreObject& Add(int type, PreObjectPtr instance);
  /// Empty for a type out of range.
  const List& Instances(int type) const;
  /// The list for sorting or removing; call it anew after any look-up.
  List& Edit(int type);
  /// Moves the instances that have one of the input keywords to the end of another type's list.
  void MoveKeywordsToType(int from, std::initializer_list<std::string_view> input_keywords, int to);

  NOXPreObject* FindById(int type, uint32_t id) const;
  NOXPreObject* FindByKernelFullType(int type, std::string_view keyword) const;
  /// To be called after changing the id or kernel keyword of instances that are already filed.
  void ForgetIndexes();

 private:
  struct Index;

  const Index& IndexOf(int type) const;

  std::array<List, kTypeCount> lists_;
  mutable std::array<std::unique_ptr<Index>, kTypeCount> indexes_;
};

}  // namespace quarion
