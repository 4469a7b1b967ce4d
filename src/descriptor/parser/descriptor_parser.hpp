#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/features/feature.hpp"
#include "descriptor/features/filter.hpp"
#include "descriptor/kernel/pending_subtype.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/parser/config_parser.hpp"

namespace quarion {

class KdDataSizeFeature_t;

/// Reads one descriptor file. The reader of each kind of block is a function over this class (see
/// blocks.hpp), which holds the descriptor under construction and the readers that blocks share.
class KdDescriptorParser_t : public ConfigParser {
 public:
  /// What GUI blocks leave for the rest of the file. The features belong to the descriptor.
  struct GuiState {
    /// The feature made last for each attribute.
    std::map<int, KdDataFeature_t*> features;
    /// The SIZE and SIZE_RADIO features, by attribute.
    std::map<int, KdDataSizeFeature_t*> size_features;
    /// Switched by "optional:" and "mandatory:".
    bool optional = true;
  };

  /// `source` is a path or a `NamedText`. With `own_numbering` attributes are numbered from 2 in
  /// order of declaration; without, only those that the kernel has a number for can be declared.
  template <typename Source>
  KdDescriptorParser_t(const CFGKernel& kernel, Source source, bool own_numbering = true)
      : ConfigParser(std::move(source)), kernel_(kernel), own_numbering_(own_numbering) {}

  /// Reads the whole file, once. Throws `QE_Error_t`, whose text has the file, the line number and
  /// the line.
  std::unique_ptr<KdDescriptor_t> readBlocks();

  /// The file's references to kinds that the kernel did not know yet. The caller resolves them
  /// while the descriptor lives, or drops them.
  std::vector<PendingSubtypeRef>& pendingSubtypes() { return pending_subtypes_; }

  // For the readers of blocks.

  const CFGKernel& kernel() const { return kernel_; }
  KdDescriptor_t& descriptor() { return *descriptor_; }
  GuiState& gui() { return gui_; }

  /// The feature of an attribute; null when it has none.
  KdDataFeature_t* getFeature(int ikeyword) const;

  /// The number for an attribute that is being declared.
  int newIKeyword(std::string_view skeyword);

  /// The ikeyword of an attribute; for any other name, `error` with that name.
  int requireAttribute(std::string_view skeyword,
                       KernelError error = KernelError::kUnknownName) const;

  /// Reads the name of an attribute and gives its ikeyword.
  int readAttributeIKeyword() { return requireAttribute(readWord()); }

  /// Reads any word into `name`; 0 when it is no attribute.
  int readAttributeIKeyword(std::string& name);

  /// Reads a condition with both its parentheses. Operators have no precedence, and '!' takes all
  /// the rest.
  KdExpression_t readCondition();

  /// Reads a quoted dimension such as "pressure" or "f<a, b>".
  FeatureDimension readDimension();

  /// Completes the filter whose `word`, "/FILTER/...", has just been read. The ';' stays unread.
  KdDataFilter_t readFilter(std::string_view word);

  /// Has the attribute's feature locked in `domain` at the end of the file.
  void requestLock(int domain, int ikeyword) { lock_requests_[domain].insert(ikeyword); }

 private:
  void readBlock();
  void applyLockMasks();
  std::string describeFailure(std::string_view error);
  KdExpression_t readParenthesised();
  /// Leaves the closing ')' unread.
  KdExpression_t readLogicalExpression();
  KdExpression_t readTerm();
  KdExpression_t readComparison();

  const CFGKernel& kernel_;
  const bool own_numbering_;
  int last_ikeyword_ = 1;
  int comparison_count_ = 0;  // Of the condition being read.
  std::unique_ptr<KdDescriptor_t> descriptor_ = std::make_unique<KdDescriptor_t>();
  GuiState gui_;
  std::map<int, std::set<int>> lock_requests_;
  std::vector<PendingSubtypeRef> pending_subtypes_;
};

}  // namespace quarion
