#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/cards/read_context.hpp"

namespace quarion {

class KdModelFactory_t;

/// Where keywords were met: keyword, then component index, then file index.
using PositionIndex =
    std::map<std::string, std::map<int, std::map<int, std::vector<NOXFilePosition>>>>;

std::string DumpPositionIndex(const PositionIndex& index);

/// A reading context whose line loop knows comments: it hands them to `HandleComment`, and gives
/// them back together with the line that followed them, so that they stay with the next keyword.
class NOXIReadModelBase : public NOXIReadContext {
 public:
  std::optional<std::string_view> ReadLine(bool follow_end, bool interpret) override;
  void RewindLine() override;

  /// Opens `path` and reads from it for as long as no other file is attached. Null on failure.
  NOXInputFile* OpenMainFile(const std::string& path);

  /// Reads a whole deck through `ReadBody` and displays how that went.
  virtual void ReadModel(const std::string& path, KdModelFactory_t* model);

  /// Between these two, every line that is read and not given back is collected.
  void StartCollecting(bool clear_first);
  const std::string& StopCollecting();

  /// Reads on to the next keyword line of that name; false at the end of the file.
  bool FindKeywordAhead(std::string_view name);

  void ReportPositionIndex();

  /// Whether a read that needed a further line met the end of the file, and told it, since the
  /// last call; the next call says no, until it happens again.
  bool TakeEndInKeyword() { return std::exchange(ended_in_keyword_, false); }

  virtual bool IsCommentLine(std::string_view line) const = 0;
  virtual bool IsKeywordLine(std::string_view line) const = 0;
  virtual std::string_view GetKeywordName(std::string_view keyword_line) const = 0;
  virtual bool IsSubmodelBracket(std::string_view line) const = 0;

 protected:
  /// A longer line is read whole, and its card's reader tells what stands past the last field.
  explicit NOXIReadModelBase(std::size_t longest_line) : longest_line_(longest_line) {}

  std::size_t longest_line() const { return longest_line_; }

  virtual void HandleComment(std::string_view line) = 0;
  virtual void ReadBody() {}

  PositionIndex position_index_;

 private:
  void ReportSummary();

  std::size_t longest_line_;  ///< The columns of a line that the format reads.
  std::unique_ptr<NOXInputFile> main_file_;
  bool collecting_ = false;
  std::string collected_;
  std::size_t collected_before_line_ = 0;
  bool ended_in_keyword_ = false;
};

}  // namespace quarion
