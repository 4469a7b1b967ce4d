/*
 * Sets up the block reader for a deck version, tells the kinds of its lines apart, checks unit
 * directives in comments and counts keywords. The reader's deck version decides the line length,
 * which TuneDataReader passes to the card reader, so tuning is repeated when the version or the
 * card reader changes. A "#/UNIT/id" comment leads through HandleComment to a nested keyword read,
 * after which the file position is put back.
 */
#include "reader/block/keywords/reading_base.hpp"

#include <algorithm>

#include "descriptor/units/units.hpp"
#include "reader/block/lines/format_versions.hpp"
#include "reader/block/messages/object_messages.hpp"
#include "runtime/files/paths.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr std::size_t kLongestLine = 202;

}  // namespace

NOXIReadD00Base::NOXIReadD00Base(int deck_version)
    : NOXIReadModelBase(kLongestLine), deck_version_(deck_version), input_infos_(deck_version) {
  SetDataReader(std::make_unique<NOXIDataReader>(*this, syntax_, line_length()));
}

void NOXIReadD00Base::Attach(NOXInputFile* file, std::uint32_t include_id) {
  NOXIReadModelBase::Attach(file);
  include_id_ = include_id;
  // Offsets count within one file. Kept from the file before, a high value would make directives
  // near the start of this one look handled.
  comments_handled_up_to_ = -1;
}

void NOXIReadD00Base::SetDataReader(std::unique_ptr<NOXIDataReader> reader) {
  data_reader_ = std::move(reader);
  TuneDataReader(*data_reader_);
}

void NOXIReadD00Base::TuneDataReader(NOXIDataReader& reader) const {
  reader.SetVersion(GetVersionIndex(deck_version_));
  reader.SetLineLength(line_length());
}

void NOXIReadD00Base::SetDeckVersion(int version) {
  if (version == deck_version_) return;
  // The version has to change before the card reader is tuned, since line_length() is worked out
  // from it: 80 columns for version 44, 100 for version 50.
  deck_version_ = version;
  input_infos_ = NOXQuarionInfos(version);
  TuneDataReader(*data_reader_);
}

int NOXIReadD00Base::GetDeckVersion() const {
  const NOXInputFile* file = GetCurrentFile();
  return file && file->deck_version() > 0 ? file->deck_version() : deck_version_;
}

// ---- Kinds of lines

bool NOXIReadD00Base::IsCommentLine(std::string_view line) const {
  // Wider than the card reader's rule in NOXQuarionSyntaxInfos, which leaves out "#include" and
  // "#enddata": here a '#' in front is enough.
  return line.starts_with('#') || line.starts_with('$');
}

std::string_view NOXIReadD00Base::GetKeywordName(std::string_view keyword_line) const {
  const std::string_view words = TrimRight(Slice(keyword_line, 1));
  return words.substr(0, words.find('/'));
}

bool NOXIReadD00Base::IsSubmodelBracket(std::string_view line) const {
  return line.starts_with("//SUBMODEL") || line.starts_with("//ENDSUB");
}

std::optional<std::string> NOXIReadD00Base::HandleIncludeLine(std::string_view line) const {
  constexpr std::string_view kDirective = "#include ";
  if (!StartsWithIgnoringCase(line, kDirective)) return std::nullopt;
  const std::string_view path = Trim(line.substr(kDirective.size()));
  if (!GetCurrentFile() || !IsRelativePath(path)) return std::string(path);
  return ResolveRelativePath(GetCurrentFile()->path(), path);
}

bool NOXIReadD00Base::HasMechanismSection() {
  PushPosition();
  const bool found = FindKeywordAhead("MECHANISM_START");
  PopPosition();
  return found;
}

// ---- Comment directives

void NOXIReadD00Base::HandleComment(std::string_view line) {
  // Reading a directive's keyword can pass further directives. They are left for later: their
  // offset is not noted, so they are acted on when their lines are passed again.
  if (!line.starts_with("#/UNIT") || in_unit_directive_) return;
  const std::int64_t offset = GetCurrentFile()->GetPosition().offset;
  if (offset <= comments_handled_up_to_) return;
  comments_handled_up_to_ = offset;
  HandleUnitDirective(std::string(line));
}

/// The directives are only checked: "#/UNIT/id" heads a unit keyword, "#/UNIT/MASS/kg" names a
/// unit.
void NOXIReadD00Base::HandleUnitDirective(const std::string& line) {
  // Without the leading "#/", the words of "#/UNIT/7" are UNIT and 7, which head a keyword;
  // "#/UNIT/MASS/kg" gives three, the last two being a dimension and its unit.
  const std::vector<std::string_view> words = Split(std::string_view(line).substr(2), '/');
  if (words.size() == 1) {
    ReportAtPosition(GetObjectMessageText(ObjectText::kBadUnitDirective, line));
  } else if (words.size() == 2) {
    // The comment may stand among the cards of another keyword, which must not lose any.
    in_unit_directive_ = true;
    PushPosition();
    ReadNamedObject(std::string_view(line).substr(1), nullptr);
    PopPosition();
    in_unit_directive_ = false;
  } else if (const std::string_view dimension = Trim(words[1]);
             dimension == "LENGTH" || dimension == "MASS" || dimension == "TIME") {
    CheckUnit(dimension, words[2]);
  } else {
    ReportAtPosition(GetObjectMessageText(ObjectText::kUnknownDimension, dimension));
  }
}

void NOXIReadD00Base::CheckUnit(std::string_view dimension, std::string_view unit) {
  unit = Trim(unit);
  // The name ends at the first blank, so "kg x" is looked up as kg. The test for a number comes
  // first, to give it a message of its own; a blank field counts as an unknown unit.
  const std::string_view name = unit.substr(0, unit.find(' '));
  if (ReadLeadingFortranReal(unit)) {
    ReportAtPosition(GetObjectMessageText(ObjectText::kUnitIsNumber, dimension));
  } else if (name.empty() || !kdIsKnownUnit(kdDimensionIndex(dimension), name)) {
    ReportAtPosition(GetObjectMessageText(ObjectText::kUnknownUnit, unit, dimension));
  }
}

void NOXIReadD00Base::ReportRefusedId(std::string_view /*keyword*/, std::string_view word) {
  DisplayAtPosition(ReadSeverity::kError,
                    GetReadMessageText(ReadText::kBadFreeInteger) + "(" + std::string(word) + ")");
}

void NOXIReadD00Base::ReportUnreadData(std::string_view /*keyword*/, const std::string& text) {
  DisplayAtPosition(ReadSeverity::kWarning, text);
}

void NOXIReadD00Base::ReportUnreadKeywordWords(std::string_view /*keyword*/,
                                               const std::string& text) {
  DisplayAtPosition(ReadSeverity::kWarning, text);
}

void NOXIReadD00Base::ReportAtPosition(const std::string& text) {
  DisplayAtPosition(ReadSeverity::kError, text);
}

// ---- Counting

void NOXIReadD00Base::CountKeyword(std::string_view keyword, int count, int key,
                                   std::string_view keyword_line) {
  int& total = keyword_counts_[std::string(keyword)];
  if (keyword == "NODE") {
    total += count;
    return;
  }
  const std::vector<std::string_view> words = Split(Slice(keyword_line, 1), '/');
  // The table gets the total from before this keyword is added, so the first transformation
  // counted gets 0 and the second 1. Adding to the total earlier would shift them by one.
  if (keyword == "TRANSFORM" && words.size() == 3)
    transform_table_[key][LeadingInt(words[2])] = total;
  // "/UNIT/7" has two words and adds 2, while "/UNIT/MASS/kg" has three and adds 1.
  total += keyword == "UNIT" && words.size() == 2 ? 2 : 1;
}

void NOXIReadD00Base::PrintKeywordCounts() {
  std::size_t width = 0;
  for (const auto& [keyword, count] : keyword_counts_) width = std::max(width, keyword.size());
  // The doubled percent signs survive the first Printf: a width of 9 gives "%-9s : %d", which
  // lines up the counts.
  const std::string format = Printf("%%-%ds : %%d\n", width);
  for (const auto& [keyword, count] : keyword_counts_) {
    Display(ReadSeverity::kInformation, Printf(format, keyword, count));
  }
}

}  // namespace quarion
