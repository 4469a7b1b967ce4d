#pragma once

#include <string_view>
#include <vector>

#include "writer/collected_cards.hpp"
#include "writer/field_table.hpp"
#include "writer/field_writer.hpp"

namespace quarion {

/// Turns keyword instances back into text, as the cards of their descriptors lay it out. Making one
/// costs next to nothing, and writers share no state. The context is borrowed.
///
/// Cards are chosen by index, from `first` to `last`; a `last` of -1 is the format's last. Writing
/// changes an instance where its format has EXPORT assignments, which run only under a scanner.
class NOXDataWriter {
 public:
  explicit NOXDataWriter(NOXIWriteContext& context, WriterOptions options = {})
      : options_(std::move(options)), fields_(context, options_) {}
  NOXDataWriter(const NOXDataWriter&) = delete;
  NOXDataWriter& operator=(const NOXDataWriter&) = delete;

  /// A change holds from the next call on.
  WriterOptions& options() { return options_; }

  /// False when an optional card that the instance lacks ended the keyword.
  bool WriteCards(const FileFormat& format, NOXPreObject& instance,
                  const KdDescriptor_t& descriptor, const NOXIModelScanner* scanner, int first = 0,
                  int last = -1);

  bool WriteCardRange(const FileFormat& format, NOXPreObject& instance,
                      const KdDescriptor_t& descriptor, int first, int last) {
    return WriteCards(format, instance, descriptor, nullptr, first, last);
  }

  /// Passes the COMMENT cards from `first` on, writing them if `write`, and returns the index of
  /// the card behind them. With comments turned off, that is `first`.
  int WriteLeadingComments(const FileFormat& format, NOXPreObject& instance,
                           const KdDescriptor_t& descriptor, int first, int last, bool write);

  /// The cards that `WriteCards` would write, without writing them.
  std::vector<CollectedObject> WriteCardsCollected(const FileFormat& format, NOXPreObject& instance,
                                                   const KdDescriptor_t& descriptor,
                                                   const NOXIModelScanner* scanner, int first = 0,
                                                   int last = -1);

  /// The fields of the object on which the scanner's model stands, as a `keyword`. Empty without a
  /// scanner.
  FieldTable WriteObjectTable(const KdDescriptor_t& descriptor, const FileFormat& format,
                              std::string_view keyword, const NOXIModelScanner* scanner,
                              int first_line = 0);

 private:
  WriterOptions options_;
  FieldWriter fields_;
  ExportAssignments assignments_;
};

}  // namespace quarion
