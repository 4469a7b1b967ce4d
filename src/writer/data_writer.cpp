/*
 * Writes a keyword instance as text, or collects the cards it would write, over a range of its
 * format's cards. The writing and collecting paths cut their range with one helper and share the
 * writer's options and EXPORT assignments. Text goes through a field writer that outlives the
 * call, so a line can stay open from one range to the next.
 */
#include "writer/data_writer.hpp"

#include <algorithm>

#include "writer/card_writer.hpp"
#include "writer/subobjects.hpp"

namespace quarion {
namespace {

// Both ends are inclusive and are cut to the format. With 5 cards, 3 to 9 gives cards 3 and 4,
// while 3 to 1 gives none.
std::span<const Card> CardsOf(const FileFormat& format, int first, int last) {
  const int count = static_cast<int>(format.cards.size());
  const int end = last < 0 || last >= count ? count : last + 1;
  first = std::clamp(first, 0, end);
  return std::span(format.cards).subspan(first, end - first);
}

}  // namespace

bool NOXDataWriter::WriteCards(const FileFormat& format, NOXPreObject& instance,
                               const KdDescriptor_t& descriptor, const NOXIModelScanner* scanner,
                               int first, int last) {
  const WrittenKeyword keyword(instance, descriptor, scanner);
  // Set on each call, since `options()` lets the caller change it in between.
  fields_.set_free(options_.free_format);
  const bool is_whole =
      CardWriter(fields_, assignments_, keyword).WriteCards(CardsOf(format, first, last));
  // A NO_END card may have been the last of the keyword.
  const bool is_at_end = !is_whole || last < 0 || last + 1 >= std::ssize(format.cards);
  // A range that stops short leaves its line open: of 5 cards, a `last` of 3 does, a `last` of 4
  // ends it.
  if (is_at_end && fields_.is_line_open()) fields_.EndLine();
  return is_whole;
}

int NOXDataWriter::WriteLeadingComments(const FileFormat& format, NOXPreObject& instance,
                                        const KdDescriptor_t& descriptor, int first, int last,
                                        bool write) {
  if (!options_.write_comments) return first;
  int end = first;
  for (const Card& card : CardsOf(format, first, last)) {
    if (card.kind != CardKind::kComment) break;
    ++end;
  }
  // Without the test for an empty run, a `first` of 0 would pass -1 as `last`, which means the
  // whole format.
  if (write && end > first) WriteCardRange(format, instance, descriptor, first, end - 1);
  return end;
}

std::vector<CollectedObject> NOXDataWriter::WriteCardsCollected(const FileFormat& format,
                                                                NOXPreObject& instance,
                                                                const KdDescriptor_t& descriptor,
                                                                const NOXIModelScanner* scanner,
                                                                int first, int last) {
  return CollectCards(CardsOf(format, first, last), {instance, descriptor, scanner},
                      options_.format_version, assignments_);
}

FieldTable NOXDataWriter::WriteObjectTable(const KdDescriptor_t& descriptor,
                                           const FileFormat& format, std::string_view keyword,
                                           const NOXIModelScanner* scanner, int first_line) {
  if (!scanner) return {};
  const PreObjectPtr instance = CreatePreObject(keyword, keyword);
  InstanceFiller().PrepareScanner(scanner->GetModel(), &descriptor, instance.get(),
                                  WriterModel::kFillOnce);
  // The collected runs only borrow the instance, so the table is built while it still lives.
  return BuildFieldTable(WriteCardsCollected(format, *instance, descriptor, scanner), options_,
                         first_line);
}

}  // namespace quarion
