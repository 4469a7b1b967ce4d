// Materials, sections and curves of which some cards or all are enciphered. Nothing is deciphered:
// the instance keeps the text, and takes what the plain cards and the comments beside it tell.

#include <span>

#include "descriptor/features/function_features.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/keywords/key_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

int CountDataCards(std::span<const Card> cards) {
  return static_cast<int>(std::ranges::count_if(cards, [](const Card& card) {
    // The range test relies on the order of the CardKind values. A list counts as one card,
    // however many lines it fills.
    return (card.kind >= CardKind::kCard && card.kind <= CardKind::kCardList) ||
           card.kind == CardKind::kObjectList;
  }));
}

/// Sets the first single reference that the descriptor shows as a function of that kind.
void SetCurve(NOXPreObject& instance, const KdDescriptor_t& descriptor, FunctionFieldKind kind,
              std::uint32_t id) {
  // The descriptor's order decides which reference is the first. Where none shows this kind, the
  // instance stays as it is.
  for (const int ikeyword : descriptor) {
    const Attribute& attribute = *descriptor.findAttribute(ikeyword);
    if (attribute.is_array() || attribute.object_type != type_code::kCurve) continue;
    const auto* feature =
        dynamic_cast<const KdDataFunctionFeature_t*>(descriptor.getFeature(kAllDomains, ikeyword));
    if (feature && feature->function_kind == kind) {
      instance.Add<ObjectRef>(attribute.skeyword, ObjectRef::ById("FUNCT", id));
      return;
    }
  }
}

void ReadPlainTextComment(std::string_view line, NOXPreObject& instance,
                          const KdDescriptor_t& descriptor) {
  // The label is all that stands before the first colon and must match to the character: "$
  // DENSITY: 2.5" sets Rho, while a blank before the colon would match nothing.
  const std::size_t colon = line.find(':');
  if (colon == line.npos) return;
  const std::string_view label = line.substr(0, colon);
  const std::string_view value = line.substr(colon + 1);
  const auto id = static_cast<std::uint32_t>(ReadLeadingInteger(value).value);
  if (label == "$ MAT-ID" || label == "$ PROP-ID") instance.SetId(id);
  if (label == "$ DENSITY") instance.Add<double>("Rho", LeadingReal(value));
  if (label == "$ YOUNGS-MODULUS") instance.Add<double>("E", LeadingReal(value));
  if (label == "$ LOAD CURVE ID") SetCurve(instance, descriptor, FunctionFieldKind::kFunction, id);
  if (label == "$ TABLE ID") SetCurve(instance, descriptor, FunctionFieldKind::kTable, id);
}

}  // namespace

// Tally of one attempt to read the plain cards, which decides at its end whether the attempt
// stands.
struct DynaKeyReader::PlainCards {
  void Note(const Card& card) {
    count += card.kind == CardKind::kCard;
    has_subobjects = has_subobjects || card.kind == CardKind::kSubobjects;
  }

  /// The cards that were read, and those that the block stands for.
  int count = 0;
  bool has_subobjects = false;
};

/// False, with nothing consumed, when the cards are to be read in the usual way.
bool DynaKeyReader::ReadCryptedKeywordData(NOXPreObject& instance, std::size_t first_card) {
  // Tries the plain cards first and falls back to keeping the text. With four plain-kind cards in
  // the format and two plain lines before the block, the second card is followed by the block, so
  // the count becomes 2 + 2 = 4. That covers the two lines, and cards are left over, so the whole
  // text is collected from the start.
  const int type = keyword_.entry->type;
  if (type != type_code::kProperty && type != type_code::kCurve && type != type_code::kMaterial) {
    return false;
  }
  const std::optional<int> plain_lines = CountLinesBeforeCipher();
  if (!plain_lines) return false;
  // No plain line stands before the block, so there is no card to try.
  if (*plain_lines == 0) {
    CollectCryptedText(instance);
    return true;
  }

  const std::span<const Card> cards = keyword_.entry->format->cards;
  const NOXFilePosition start = GetCurrentFile()->GetPosition();
  PlainCards read;
  std::size_t index = first_card;
  for (; index < cards.size(); ++index) {
    const Card& card = cards[index];
    if (card.kind == CardKind::kIf) {
      ReadPlainBranch(card, instance, read);
      continue;
    }
    // Where only optional cards are left, the block is none of this instance's.
    if ((read.count >= *plain_lines || index + 1 == cards.size()) && card.free_attribute != 0 &&
        Peek() == LineKind::kCipherStart) {
      return true;
    }
    if (cards_->ReadCard(card) != CardStatus::kRead) break;
    read.Note(card);
    // The data ends here, so the cards still to come are counted as if the block held them.
    if (Peek() != LineKind::kData) {
      read.count += CountDataCards(cards.subspan(index + 1));
      break;
    }
  }
  // Each card was met in plain text, so the instance is complete. Subobjects rule this out, and
  // the text is kept as well.
  if (index == cards.size() && !read.has_subobjects) return true;
  // The collected text must begin with the plain lines, so the position goes back before them.
  // Values that the plain cards gave stay in the instance.
  GetCurrentFile()->SetPosition(start);
  // Fewer cards than plain lines, or a stop at the last card, means that the format does not
  // explain the text as partly enciphered.
  if (read.count < *plain_lines || index + 1 == cards.size()) return false;
  CollectCryptedText(instance);
  return true;
}

/// Nothing when no block begins before the next keyword.
std::optional<int> DynaKeyReader::CountLinesBeforeCipher() {
  // An earlier scan from here on met no block before the next keyword. Remembering how far it got
  // spares each further instance under the same keyword a scan of the same lines.
  if (offset() < no_cipher_before_) return std::nullopt;
  PushPosition();
  int count = 0;
  std::optional<std::string_view> line;
  while ((line = ReadLine(false, false)) && !syntax_.IsKeywordLine(*line) &&
         !IsCryptedBlockStart(*line)) {
    count += !syntax_.IsCommentLine(*line);
    // The blank line itself is counted above; this adds those passed over behind it.
    if (line->empty()) count += static_cast<int>(PassBlankLines());
  }
  const bool found = line && !syntax_.IsKeywordLine(*line);
  if (!found) {
    // The mark is to lie at the start of the keyword line, not behind it, so that it says nothing
    // of that keyword's own data.
    RewindLine();
    no_cipher_before_ = offset();
  }
  PopPosition();
  return found ? std::optional(count) : std::nullopt;
}

void DynaKeyReader::ReadPlainBranch(const Card& choice, NOXPreObject& instance, PlainCards& read) {
  // The branch is chosen by values already in the instance, so the cards before the choice must
  // have been read.
  const CardBranch* branch = CardTarget(instance, *keyword_.entry->descriptor, &factory_)
                                 .TakenBranch(choice.branches, kNoRow);
  if (!branch) return;
  for (std::span<const Card> rest = branch->cards; !rest.empty(); rest = rest.subspan(1)) {
    if (const LineKind next = Peek(); next != LineKind::kData) {
      // The current card is counted too, as it is the first that the block hides.
      if (next == LineKind::kCipherStart) read.count += CountDataCards(rest);
      return;
    }
    const Card& card = rest.front();
    const CardStatus status = cards_->ReadCard(card);
    read.Note(card);
    // Nothing of the branch is read or counted behind a list.
    if (status != CardStatus::kRead || card.kind == CardKind::kCellList ||
        card.kind == CardKind::kCardList || card.kind == CardKind::kObjectList) {
      return;
    }
  }
}

void DynaKeyReader::CollectCryptedText(NOXPreObject& instance) {
  std::string text;
  // Takes plain cards, comments and cipher lines alike, up to the next keyword or the end of the
  // file. An id in a comment replaces the one that the instance had.
  for (std::optional<std::string_view> line;
       (line = ReadLine(false, false)) && !syntax_.IsKeywordLine(*line);) {
    ReadPlainTextComment(*line, instance, *keyword_.entry->descriptor);
    text.append(*line).push_back('\n');
  }
  // Gives the keyword line back for the next read.
  RewindLine();
  instance.SetCryptedContent(text);
}

}  // namespace quarion
