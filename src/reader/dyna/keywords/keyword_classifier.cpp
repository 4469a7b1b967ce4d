#include "reader/dyna/keywords/keyword_classifier.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "reader/dyna/keywords/keyword_names.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/string_map.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Texts = std::vector<std::string>;

/// Spells out a pattern, up to its end or a closing bracket, and removes that much of it.
Texts Expand(std::string_view& pattern) {
  Texts finished;
  Texts growing{""};
  while (!pattern.empty() && pattern.front() != ')' && pattern.front() != ']') {
    const std::size_t length = std::min(pattern.find_first_of("|([])"), pattern.size());
    const char mark = pattern.front();
    Texts endings{std::string(pattern.substr(0, length))};
    pattern.remove_prefix(std::max<std::size_t>(length, 1));
    if (mark == '|') {
      finished.insert(finished.end(), growing.begin(), growing.end());
      growing = {""};
    } else if (mark == '(' || mark == '[') {
      endings = Expand(pattern);
      pattern.remove_prefix(1);
      if (mark == '[') endings.emplace_back();
    }
    Texts longer;
    for (const std::string& start : growing) {
      for (const std::string& ending : endings) longer.push_back(start + ending);
    }
    growing = std::move(longer);
  }
  finished.insert(finished.end(), growing.begin(), growing.end());
  return finished;
}

/// Hands `start` followed by `end` to `use`, spelt out on the stack when it is as short as keyword
/// names are.
template <class Use>
int WithJoined(std::string_view start, std::string_view end, Use use) {
  std::array<char, 128> room;
  if (start.size() + end.size() > room.size()) return use(std::string(start).append(end));
  std::ranges::copy(end, std::ranges::copy(start, room.begin()).out);
  return use(std::string_view(room.data(), start.size() + end.size()));
}

/// Calls `use` with each piece between the separators, empty ones included, as Split gives them.
template <class Use>
void ForEachPiece(std::string_view text, char separator, Use use) {
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    use(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  use(text);
}

/// Every name of the two tables, spelt out.
class Vocabulary {
 public:
  static const Vocabulary& Get() {
    static const Vocabulary vocabulary;
    return vocabulary;
  }

  /// 0 for a name that the version does not know.
  int Find(std::string_view name, int version) const {
    if (const int code = FindExactly(name, version)) return code;
    if (const std::size_t last = name.rfind('_'); last != name.npos) {
      const std::string_view stem = name.substr(0, last);
      int code = FindJoined(stem, "_?", version);
      if (code == 0 && LeadingInt(name.substr(last + 1)) != 0) {
        code = FindJoined(stem, "_#", version);
      }
      if (code != 0) return code;
    }
    for (std::size_t end = name.size(); end != 0 && end != name.npos;
         end = name.rfind('_', end - 1)) {
      if (const int code = FindJoined(name.substr(0, end), "_*", version)) return code;
    }
    return 0;
  }

  /// The code of the name `start` followed by `end`, found exactly.
  int FindJoined(std::string_view start, std::string_view end, int version) const {
    return WithJoined(start, end, [&](std::string_view name) { return FindExactly(name, version); });
  }

 private:
  Vocabulary() {
    for (const DynaKeywordNames& row : GetDynaKeywordNames()) Add(row, "", {""});
    for (const DynaKeywordNames& row : GetDynaMaterialNames()) Add(row, "MAT_", {"", "_TITLE"});
  }

  void Add(const DynaKeywordNames& row, const std::string& prefix, const Texts& suffixes) {
    std::string_view pattern = row.pattern;
    for (const std::string& name : Expand(pattern)) {
      for (const std::string& suffix : suffixes) rows_.emplace(prefix + name + suffix, &row);
    }
  }

  int FindExactly(std::string_view name, int version) const {
    const auto found = rows_.find(name);
    if (found == rows_.end()) return 0;
    const DynaKeywordNames& row = *found->second;
    return version >= row.from && version < row.below ? row.code : 0;
  }

  StringMap<const DynaKeywordNames*> rows_;
};

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::ranges::find(list, word) != list.end();
}

/// The rules that go beyond fixed names. Each gives 0 for a line that it does not decide.
class Classifier {
 public:
  // A keyword is named by its line up to the first blank, as the solver reads it: "*PART was
  // here" is a *PART. The words behind the name make it no other keyword and give it no option;
  // the rules that look for a text look for it in the name.
  //
  // A keyword name is short: it is kept in the classifier itself, and only a longer one costs an
  // allocation.
  Classifier(std::string_view line, int version) : version_(version) {
    const std::string_view written = DynaKeywordNamePart(line);
    char* const upper = Room(upper_room_, long_upper_, written.size());
    std::ranges::transform(written, upper, [](char c) { return ToUpper(c); });
    line_ = std::string_view(upper, written.size());
    name_ = line_.substr(1);
    name_ = TrimRight(name_.substr(0, name_.find('*')), "+%-_");
    if (const std::size_t count = std::ranges::count(name_, '_') + 1; count <= word_room_.size()) {
      std::size_t index = 0;
      ForEachPiece(name_, '_', [&](std::string_view word) { word_room_[index++] = word; });
      words_ = std::span(word_room_).first(count);
    } else {
      many_words_ = Split(name_, '_');
      words_ = many_words_;
    }
  }
  Classifier(const Classifier&) = delete;
  Classifier& operator=(const Classifier&) = delete;

  int Classify() const {
    const std::string_view first = Word(0);
    const int listed = Vocabulary::Get().Find(name_, version_);
    if (first == "CONTROL") return listed ? listed : UnlistedControl();
    if (first == "CONSTRAINED") return Word(1) == "JOINT" ? Joint() : listed;
    if (first == "MAT") return listed ? listed : static_cast<int>(DynaKeywordCode::kOtherMaterial);
    if (first == "PART") return listed ? listed : UnlistedPart();
    if (first == "RIGIDWALL") return listed ? listed : RigidWall();
    if (first == "ELEMENT" && Word(1) == "BEAM") return listed ? listed : BeamWithOptions();
    if (IsOneOf(first, {"INCLUDE", "DATABASE", "DEFINE", "ELEMENT", "AIRBAG", "ALE", "INITIAL",
                        "BOUNDARY", "LOAD", "EOS", "HOURGLASS", "NODE", "NODES", "SECTION", "SET",
                        "STRESS", "INTERFACE"})) {
      return listed;
    }
    if (listed && first == "DEFORMABLE") return listed;
    if (first == "CONTACT" || Holds("FORMING")) return Contact();
    if (listed && IsOneOf(first, {"DUMMY", "CHILD"})) return listed;
    if (Holds("TAGS_BEGIN")) return 634;
    return listed || IsOneOf(first, {"SENSOR", "PARAMETER"}) ? listed : Belt();
  }

  bool Holds(std::string_view text) const { return Contains(line_, text); }

 private:
  std::string_view Word(std::size_t index) const {
    return index < words_.size() ? words_[index] : std::string_view();
  }

  bool HoldsAny(std::initializer_list<std::string_view> texts) const {
    return std::ranges::any_of(texts, [this](std::string_view text) { return Holds(text); });
  }

  /// Whether the line, from word `first` on, has nothing but at most `most` of the options.
  bool HasOnlyOptions(std::size_t first, std::initializer_list<std::string_view> options,
                      std::size_t most = std::string_view::npos) const {
    std::size_t count = 0;
    bool all_options = true;
    ForEachPiece(TrimRight(line_, "_"), '_', [&](std::string_view part) {
      if (count++ >= first) all_options = all_options && IsOneOf(part, options);
    });
    return count >= first && count - first <= most && all_options;
  }

  static constexpr std::size_t kShortLine = 160;
  static char* Room(std::array<char, kShortLine>& room, std::string& spill, std::size_t size) {
    if (size <= room.size()) return room.data();
    spill.resize(size);
    return spill.data();
  }

  int UnlistedControl() const {
    if (version_ < 131) return 0;
    if (Word(1) == "IMPLICIT") return Holds("IMPLICIT_SSD_DIRECT") ? 41 : 0;
    if (IsOneOf(Word(1),
                {"ADAPTIVE", "CHECK", "HOURGLASS", "MPP", "REMESHING", "STRUCTURED", "SUBCYCLE"})) {
      return 0;
    }
    return Holds("ACOUSTIC_SPECTRAL") ? 39 : Holds("ACOUSTIC_COUPLING") ? 40 : 0;
  }

  int UnlistedPart() const {
    const bool has_option =
        HoldsAny({"CONTACT", "PRINT", "ATTACHMENT_NODES", "AVERAGED", "INERTIA", "REPOSITION"});
    return has_option ? static_cast<int>(DynaKeywordCode::kPart) : 0;
  }

  int RigidWall() const {
    if (Word(1) == "GEOMETRIC") {
      return HasOnlyOptions(2, {"FLAT", "PRISM", "CYLINDER", "SPHERE", "MOTION", "DISPLAY", "ID"})
                 ? 688
                 : 0;
    }
    return Word(1) == "PLANAR" &&
                   HasOnlyOptions(2, {"ORTHO", "FINITE", "MOVING", "DISPLAY", "FORCES", "ID"})
               ? 689
               : 0;
  }

  /// The beam reader takes the cards of the options in the order of the name, so every set of
  /// them, each once, is a beam keyword.
  int BeamWithOptions() const {
    static constexpr std::string_view kOptions[] = {
        "THICKNESS", "SCALAR", "SCALR", "SECTION", "PID", "OFFSET", "ORIENTATION", "WARPAGE"};
    const auto options = std::span(words_).subspan(2);
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (std::ranges::find(kOptions, options[i]) == std::end(kOptions) ||
          std::ranges::find(options.subspan(i + 1), options[i]) != options.end()) {
        return 0;
      }
    }
    return static_cast<int>(DynaKeywordCode::kBeam);
  }

  int Joint() const {
    struct Kind {
      std::string_view name;
      int code;
    };
    static constexpr Kind kKinds[] = {
        {"SPHERICAL", 209},
        {"REVOLUTE", 210},
        {"CYLINDRICAL", 210},
        {"PLANAR", 210},
        {"UNIVERSAL", 210},
        {"ROTATIONAL_MOTOR", 211},
        {"TRANSLATIONAL_MOTOR", 211},
        {"CONSTANT_VELOCITY", 211},
        {"RACK_AND_PINION", 211},
        {"TRANSLATIONAL", 211},
        {"LOCKING", 211},
        {"GEARS", 211},
        {"PULLEY", 211},
        {"SCREW", 211},
    };
    constexpr std::size_t kLeadingWords = 2;
    for (const Kind& kind : kKinds) {
      const std::vector<std::string_view> words = Split(kind.name, '_');
      const auto written = std::span(words_).subspan(kLeadingWords);
      if (std::ranges::mismatch(words, written).in1 != words.end()) continue;
      return HasOnlyOptions(kLeadingWords + words.size(), {"LOCAL", "ID", "FAILURE"}, 3) ? kind.code
                                                                                         : 0;
    }
    // The stiffnesses, the joints given by coordinates, the harmonic drive and the user force
    // are no kinds of this list, and are read by their names like any keyword.
    static constexpr std::string_view kReadByName[] = {"STIFFNESS", "COOR", "HARMONIC", "USER"};
    if (std::ranges::find(kReadByName, Word(2)) == std::end(kReadByName)) {
      SendHostMessage(MessageLevel::kWarning, "Could not determine joint type from keyword",
                      "*CONSTRAINED_JOINT card doesn't have any option and would be ignored");
    }
    return 0;
  }

  /// The first rule whose text the line holds decides, also against the line.
  struct TextRule {
    std::string_view text;
    int code;
    std::size_t most_words = std::string_view::npos;
    int from = 0;
  };
  std::optional<int> Apply(std::span<const TextRule> rules) const {
    for (const TextRule& rule : rules) {
      if (!Holds(rule.text)) continue;
      return words_.size() <= rule.most_words && version_ >= rule.from ? rule.code : 0;
    }
    return std::nullopt;
  }

  int Contact() const {
    constexpr std::size_t kAny = std::string_view::npos;
    static constexpr TextRule kFirstRules[] = {
        {"SLIDING_ONLY", 485},
        {"DRAWBEAD", 497},
        {"ENTITY", 482, 2},
        {"AUTOMATIC_GENERAL", 490},
        {"INTERIOR", 489, 2},
        {"TIEBREAK_NODES_ONLY", 524},
        {"CONTACT_FORCE_TRANSDUCER_CONSTRAINT", 492},
        {"CONTACT_FORCE_TRANSDUCER_PENALTY", 493},
        {"CONTACT_FORCE_TRANSDUCER", 494},
        {"RIGID_NODES", 496},
        {"RIGID_BODY", 495},
        {"2D_AUTOMATIC_SINGLE_SURFACE", 484},
        {"SINGLE_SURFACE", 487},
        {"RIGID_SURFACE", 488, 3},
        {"NODES_TO_SURFACE", 486},
        {"TIED_SHELL_EDGE", 486},
    };
    static constexpr TextRule kRulesOf3d[] = {
        {"AUTOMATIC_BEAMS_TO_SURFACE", 523},
        {"SURFACE_TO_SURFACE_COMPOSITE", 483, kAny, 93},
        {"SURFACE_TO_SURFACE_TIED_WELD", 483, kAny, 93},
        {"SURFACE_TO_SURFACE", 483},
        {"SURFACE_SURFACE", 483},
        {"SPOTWELD", 498},
        {"SINGLE_EDGE", 499},
        {"AUTO_MOVE", 500, 3},
    };
    if (const std::optional<int> code = Apply(kFirstRules)) return *code;
    const int as_contact =
        WithJoined("CONTACT", name_.substr(Word(0).size()), [this](std::string_view name) {
          return Vocabulary::Get().Find(name, version_);
        });
    if (as_contact != 0) return as_contact;
    if (Word(1) != "2D") return Apply(kRulesOf3d).value_or(0);
    return Word(2) == "AUTOMATIC" && HoldsAny({"ONE_WAY_SURFACE_TO_SURFACE", "TIED_ONE_WAY"}) ? 484
                                                                                              : 0;
  }

  int Belt() const {
    constexpr std::pair<std::string_view, int> kKinds[] = {
        {"START", 728},         {"END", 728},  {"MESH", 729},      {"CONTACTS", 730},
        {"EXTRACONTACTS", 731}, {"PATH", 732}, {"PARAMETER", 733},
    };
    if (words_.size() != 3 || Word(1) != "BELT") return 0;
    const auto kind = std::ranges::find(kKinds, Word(2), [](const auto& row) { return row.first; });
    return kind == std::end(kKinds) ? 0 : kind->second;
  }

  const int version_;
  std::array<char, kShortLine> upper_room_;
  std::string long_upper_;
  std::string_view line_;  ///< The line's keyword name, in upper case.
  std::string_view name_;
  std::array<std::string_view, 16> word_room_;
  std::vector<std::string_view> many_words_;
  std::span<const std::string_view> words_;
};

struct CategoryRange {
  int first;
  int last;
  int type;
};
constexpr CategoryRange kCategories[] = {
    {2, 184, 22},     // CARD
    {186, 186, 7},    // SYSTEM
    {188, 191, 9},    // SYSTCOL
    {193, 193, 1},    // NODE
    {195, 219, 2},    // ELEMENT
    {223, 233, 10},   // SETS
    {236, 240, 3},    // COMPONENT
    {243, 259, 11},   // PROP
    {262, 479, 16},   // MATERIAL
    {482, 524, 12},   // GROUP
    {527, 530, 14},   // CURVE
    {533, 534, 23},   // OUTPUTBLOCK
    {537, 569, 8},    // LOADCOL
    {572, 602, 6},    // LOAD
    {605, 606, 20},   // VECTOR
    {609, 609, 15},   // BLOCK
    {612, 623, 40},   // CONTROLVOL
    {626, 629, 17},   // ASSEMBLY
    {632, 632, 49},   // CONTACTSURF
    {641, 654, 29},   // SENSOR
    {657, 657, 64},   // PARAMETER
    {660, 660, 80},   // CROSSSECTION
    {678, 679, 111},  // CONSTRAINEDEXTRANODE
    {682, 682, 122},  // CONSTRAINEDRIGIDBODY
    {685, 685, 123},  // ACCELEROMETER
    {688, 690, 73},   // RIGIDWALL
    {693, 693, 82},   // HOURGLASS
    {696, 696, 89},   // PRETENSIONER
    {699, 699, 88},   // RETRACTOR
    {702, 702, 87},   // SLIPRING
    {705, 705, 140},  // ALESMOOTHING
    {708, 708, 142},  // INTERFACECOMPONENT
    {711, 711, 135},  // ALEFSIPROJECTION
    {714, 714, 141},  // ALETANKTEST
    {717, 717, 138},  // ALEREFERENCESYSTEMNODE
    {720, 720, 136},  // ALEREFERENCESYSTEMCURVE
    {723, 723, 139},  // ALEREFERENCESYSTEMSWITCH
    {726, 726, 137},  // ALEREFERENCESYSTEMGROUP
    {736, 736, 150},  // SOLVERSUBMODEL
    {739, 739, 105},  // POSITION
    {742, 745, 161},  // INITIALGEOMETRY
    {748, 764, 79},   // STATEEQUATION
    {769, 786, 345},  // MATERIALBEHAVIOR
};

}  // namespace

DynaKeywordCode ClassifyDynaKeyword(std::string_view line, int deck_version) {
  if (!line.starts_with('*')) return DynaKeywordCode::kUnclassified;
  const Classifier classifier(line, deck_version);
  return static_cast<DynaKeywordCode>(classifier.Classify());
}

std::optional<DynaFieldFormat> FindDynaFormatMark(std::string_view line) {
  // A mark ends the name or stands behind it alone: the words behind a name are not read, and
  // their signs mark nothing.
  const std::size_t blank = std::min(line.find_first_of(kWhiteSpace), line.size());
  const std::string_view behind = Trim(line.substr(blank));
  const bool is_mark = behind.size() == 1 && Contains("+%-", behind);
  line = is_mark ? behind : line.substr(0, blank);
  if (Contains(line, "+")) return DynaFieldFormat::kLong;
  if (Contains(line, "%")) return DynaFieldFormat::kWideIntegers;
  const std::size_t minus = line.rfind('-');
  if (minus == line.npos || (minus + 1 < line.size() && IsLetterOrDigit(line[minus + 1]))) {
    return std::nullopt;
  }
  return DynaFieldFormat::kStandard;
}

int GetDynaKeywordCategory(DynaKeywordCode code) {
  const int number = static_cast<int>(code);
  const auto range = std::ranges::lower_bound(kCategories, number, {}, &CategoryRange::last);
  return range != std::end(kCategories) && range->first <= number ? range->type : 0;
}

}  // namespace quarion
