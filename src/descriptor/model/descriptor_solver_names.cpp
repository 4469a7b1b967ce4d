// Solver names: what the comment line over a card calls each of its fields.

#include <algorithm>

#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {
namespace {

// Counted after blanks are dropped; characters beyond it are cut without notice.
constexpr std::size_t kMaxTitleLength = 199;

/// Walks the cards of one format, naming each field after the comment text above its columns.
class SolverNameReader {
 public:
  // Both references are kept, so the reader must not outlive the descriptor or its record list.
  SolverNameReader(KdDescriptor_t& descriptor, std::vector<SubobjectRecord>& subobjects)
      : descriptor_(descriptor), subobjects_(subobjects) {}

  /// `header` is the comment line in force, and is left as the cards leave it.
  void ReadCards(const std::vector<Card>& cards, std::string& header) {
    for (const Card& card : cards) assignCardSolverNames(card, header);
  }

 private:
  void assignCardSolverNames(const Card& card, std::string& header) {
    switch (card.kind) {
      case CardKind::kComment:
        // A comment card with any other number of cells leaves the previous header in force.
        if (card.cells.size() == 1) header = HeaderLine(card.cells.front().text);
        break;
      case CardKind::kCard:
      case CardKind::kList:
      case CardKind::kCellList: {
        std::size_t column = 0;
        // Each cell starts where the one before it ended: after a pair with fields of width 10,
        // the next cell starts at column 20.
        for (const Cell& cell : card.cells) column += assignCellSolverNames(cell, header, column);
        break;
      }
      case CardKind::kCardList:
        // Nested cards share the caller's header, so a comment inside the list still counts after
        // it.
        ReadCards(card.cards, header);
        break;
      case CardKind::kIf:
        for (const CardBranch& branch : card.branches) ReadBranch(branch, header);
        break;
      case CardKind::kSubobjects: {
        const auto& [attribute, keyword, parent_link, child_link] = card.subobjects();
        // The conditions are copied, because the stack shrinks again as the enclosing branches
        // end.
        subobjects_.push_back({attribute, keyword, parent_link, child_link, conditions_});
        break;
      }
      default:
        break;
    }
  }

  void ReadBranch(const CardBranch& branch, std::string& header) {
    std::string branch_header = header;
    // A branch without a condition pushes none, so its names carry just the outer conditions. The
    // pop below must mirror this push, or later cards would inherit the condition.
    if (branch.condition) conditions_.emplace_back(branch.condition);
    ReadCards(branch.cards, branch_header);
    if (branch.condition) conditions_.pop_back();

    // A branch that is only a comment heads the card after the `if`.
    if (branch.cards.size() == 1 && branch.cards.front().kind == CardKind::kComment) {
      header = std::move(branch_header);
    }
  }

  /// Returns the columns that the cell takes.
  int assignCellSolverNames(const Cell& cell, std::string_view header, std::size_t column) {
    int width = cell.field.width;
    // With fields of width 10, the header "$     LCID        SF" gives "LCID" for column 0 and
    // "SF" for column 10, once its "$" is blanked.
    const std::string title = Title(Slice(header, column, width));
    switch (cell.kind) {
      case CellKind::kValue:
      case CellKind::kDirectionRadio:
        descriptor_.setAttributeWidth(cell.attribute, width);
        Name(title, cell.attribute);
        break;
      // The two fields of a pair each have a name over them, as "X" and "Y".
      case CellKind::kPair:
        Name(title, cell.attribute);
        descriptor_.setSecondSolverName(cell.attribute,
                                        Title(Slice(header, column + width, width)));
        // The width is that of one field, so the pair moves the next cell on by two.
        return 2 * width;
      case CellKind::kDirectionFlags:
        for (const int axis : cell.axes) Name(title, axis);
        break;
      case CellKind::kDigits:
        for (const int digit : cell.digits) Name(title, digit);
        break;
      case CellKind::kScalarOrObject:
        descriptor_.setAttributeWidth(cell.scalar_attribute, width);
        NameByFlag(title, cell, cell.object_attribute);
        break;
      case CellKind::kScalarOrString:
        descriptor_.setAttributeWidth(cell.scalar_attribute, width);
        descriptor_.setAttributeWidth(cell.string_attribute, width);
        NameByFlag(title, cell, cell.string_attribute);
        break;
      case CellKind::kFlaggedObject:
        Name(title, cell.object_attribute);
        break;
      case CellKind::kConditional:
        for (const CellBranch& branch : cell.branches) {
          // The branches are alternatives for the same place on the card, so each is read at the
          // same column. The cell then counts as wide as its last branch.
          width = assignCellSolverNames(branch.cell, header, column);
        }
        break;
      case CellKind::kList:
      case CellKind::kNameValue:
        // These cells name nothing and leave the column where it was.
        return 0;
      default:
        break;
    }
    return width;
  }

  void Name(std::string_view title, int ikeyword) {
    // An ikeyword of 0 stands for no attribute. Passing true registers the field under its
    // skeyword when no title stands over it.
    if (ikeyword != 0) descriptor_.addSolverName(title, ikeyword, true, conditions_);
  }

  /// The field holds the cell's scalar while its flag is FALSE, and `other` otherwise.
  void NameByFlag(std::string_view title, const Cell& cell, int other) {
    for (const auto& [ikeyword, comparison] :
         {std::pair(cell.scalar_attribute, "=="), std::pair(other, "!=")}) {
      if (ikeyword == 0) continue;
      // The extra condition is on the stack just while one name is added: the scalar gets flag ==
      // FALSE, the other attribute flag != FALSE, each after the conditions of the enclosing
      // branches.
      conditions_.push_back(
          KdAttributeExpression_t(descriptor_, cell.flag_attribute, comparison, "FALSE"));
      Name(title, ikeyword);
      conditions_.pop_back();
    }
  }

  /// The comment as it is printed, with its comment mark blanked wherever it occurs.
  static std::string HeaderLine(std::string comment) {
    // The mark is copied first because `replace` takes it by reference: the first write would
    // otherwise turn the character searched for into a blank.
    if (!comment.empty()) std::ranges::replace(comment, char{comment.front()}, ' ');
    // Cards hold "%%" where the printed line has a single "%". Left as a pair, it would shift
    // every later title one column from its field.
    return Replaced(comment, "%%", "%");
  }

  static std::string Title(std::string_view columns) {
    std::string title;
    // Blanks inside a title go too, so "E MOD" becomes "EMOD"; columns that are all blank give an
    // empty title.
    for (const char c : columns) {
      if (c != ' ' && title.size() < kMaxTitleLength) title += c;
    }
    return title;
  }

  KdDescriptor_t& descriptor_;
  std::vector<SubobjectRecord>& subobjects_;
  ConditionList conditions_;  // Of the enclosing branches.
};

}  // namespace

struct KdDescriptor_t::SolverNames {
  struct Meaning {
    // The attribute registered last under the name, while `alternatives` keeps every titled
    // registration in order.
    int ikeyword = 0;
    std::vector<SolverNameAlternative> alternatives;
  };

  static SolverNames& Of(KdDescriptor_t& descriptor) {
    if (!descriptor.solver_names_) descriptor.solver_names_ = std::make_shared<SolverNames>();
    return *descriptor.solver_names_;
  }

  // Unlike Of, this creates nothing, so lookups work on a const descriptor and find no name before
  // the first build.
  static const Meaning* Find(const KdDescriptor_t& descriptor, std::string_view name) {
    if (!descriptor.solver_names_) return nullptr;
    const StringMap<Meaning>& meanings = descriptor.solver_names_->meanings;
    const auto found = meanings.find(name);
    return found == meanings.end() ? nullptr : &found->second;
  }

  StringMap<Meaning> meanings;
  std::set<const FileFormat*> formats_read;
};

void KdDescriptor_t::buildSolverNames(int version) {
  const FileFormat* format = getFileFormatOrPrevious(version);
  if (!format || format->cards.empty()) return;
  // Versions that resolve to the same format are read once; a second pass would add every
  // alternative again.
  if (!SolverNames::Of(*this).formats_read.insert(format).second) return;

  std::string header;
  SolverNameReader(*this, subobject_records_).ReadCards(format->cards, header);
  // The order matters: the sets copy titles that the cards have just given to their "_ID"
  // attributes, and the defaults come last because the first name an attribute gets is the one it
  // keeps.
  addSetSolverNames();
  addDefaultSolverNames();
}

void KdDescriptor_t::addSolverName(std::string_view name, int ikeyword, bool register_skeyword,
                                   const ConditionList& conditions) {
  const std::string& skeyword = getSKeyword(ikeyword);
  Attribute* attribute = record_.Find(ikeyword);
  if (attribute && attribute->solver_name.empty()) {
    // A field read without a title takes its skeyword here, and a title met later does not replace
    // it.
    attribute->solver_name = name.empty() ? skeyword : name;
  }

  if (name.empty() && !register_skeyword) return;
  auto& meaning = SolverNames::Of(*this).meanings[std::string(name.empty() ? skeyword : name)];
  meaning.ikeyword = ikeyword;
  // With the title "PID" over attribute 12 and later over 15, the name resolves to 15 and its
  // alternatives are 12 and 15. A name registered from a skeyword alone adds no alternative.
  if (!name.empty()) meaning.alternatives.push_back({skeyword, ikeyword, conditions});
}

void KdDescriptor_t::addSetSolverNames() {
  IKeywordSet sets;
  for (const char* name :
       {"SET_PART", "SET_SHELL", "SET_PART_SCALAR_OR_OBJECT", "SET_PART_FLAGGED_OBJECT"}) {
    const IKeywordSet& definition = getDefinition(kCommonDomain, name);
    // Collecting into a set handles an attribute once even when several definitions list it.
    sets.insert(definition.begin(), definition.end());
  }
  for (const int ikeyword : sets) {
    if (const Attribute* id = findAttribute(getSKeyword(ikeyword) + "_ID")) {
      addSolverName(id->solver_name, ikeyword);
    }
  }
}

void KdDescriptor_t::addDefaultSolverNames() {
  for (const int ikeyword : getIKeywordsByDomain(kAllDomains)) addSolverName("", ikeyword);
}

void KdDescriptor_t::setAttributeWidth(int ikeyword, int width) {
  if (Attribute* attribute = record_.Find(ikeyword)) attribute->width = width;
}

void KdDescriptor_t::setSecondSolverName(int ikeyword, std::string_view name) {
  Attribute* attribute = record_.Find(ikeyword);
  // The first non-empty name stays, whereas setAttributeWidth lets the last width win.
  if (attribute && attribute->second_solver_name.empty()) attribute->second_solver_name = name;
}

const std::string& KdDescriptor_t::getSKeywordOfSolverName(std::string_view name) const {
  static const std::string kNone;
  const SolverNames::Meaning* meaning = SolverNames::Find(*this, name);
  return meaning ? getSKeyword(meaning->ikeyword) : kNone;
}

const std::vector<SolverNameAlternative>& KdDescriptor_t::getSolverNameAlternatives(
    std::string_view name) const {
  static const std::vector<SolverNameAlternative> kNone;
  const SolverNames::Meaning* meaning = SolverNames::Find(*this, name);
  return meaning ? meaning->alternatives : kNone;
}

}  // namespace quarion
