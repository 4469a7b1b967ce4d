/*
 * Compiles an import template, a small text program that tells how to read a data file, into an
 * ImportTemplate holding settings and separate operation lists for header, record and request.
 * ParseImportTemplate loads the file and runs a TemplateParser over it, which cuts the text into
 * lines and moves one cursor through them. Top-level statements fill in settings or open a block;
 * statements in a block append operations to the list under construction. The template's
 * errorState is shared by the whole parse: the first error sets it, and the statement loops then
 * stop. Nothing is executed here.
 */
#include <fstream>
#include <iterator>
#include <sstream>

#include "expr/functions/messages.hpp"
#include "results/import/import_template.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

// The successor is taken out of an operation before the assignment destroys that operation, so its
// destructor finds next_ empty and does not recurse along the list. Nested blocks are still
// destroyed from inside the operation that owns them, so the recursion depth follows the nesting
// of blocks, not the length of a program.
ImportOperation::~ImportOperation() {
  // A long program would otherwise be destroyed one nested call per operation.
  std::unique_ptr<ImportOperation> rest = std::move(next_);
  while (rest) rest = rest->release_next();
}

// Gives the index that operations store in place of the name, or -1 when the name is not declared.
// Those operation fields also hold value_code constants, so the two ranges must stay distinct. The
// search runs from the front, where new declarations are inserted, so of two variables with the
// same name the later declared one is found.
std::int32_t ImportTemplate::FindVariable(std::string_view name) const {
  for (std::size_t k = 0; k < variables.size(); ++k) {
    if (variables[k] == name) return static_cast<std::int32_t>(k);
  }
  return -1;
}

// The reference points into the template and is valid only as long as the template lives.
const std::string& GetImportTemplateName(const ImportTemplate& import_template) {
  return import_template.fileName;
}

// Overwrites errorState without looking at its old value; keeping just the first parse error is
// the job of TemplateParser::Error. A kind that is neither kIoError nor kParseError is reported as
// a runtime error. For example, kParseError with the file name a.tpl gives "Parse Error in
// 'a.tpl':  " and then the message.
void ReportTemplateError(ImportTemplate& import_template, std::int32_t kind,
                         const std::string& message) {
  import_template.errorState = kind;
  const char* prefix = kind == ImportTemplate::kIoError      ? "I/O Error in '"
                       : kind == ImportTemplate::kParseError ? "Parse Error in '"
                                                             : "Runtime Error in '";
  ReportError(prefix + import_template.fileName + "':  " + message);
}

namespace {

/// Token codes of the template language; the words are compared with case.
enum class Token {
  kInt,
  kHeader,
  kRecord,
  kRequest,
  kFind,
  kRead,
  kReadln,
  kDo,
  kOpen,
  kClose,
  kTime,
  kExplicit,
  kLong,
  kNames,
  kSet,
  kEquals,
  kType,
  kAssume,
  kLinear,
  kFileName,
  kFileExt,
  kTypes,
  kRewind,
  kRewind2,
  kMangle,
  kRequests,
  kReqNotes,
  kComponents,
  kIf,
  kThen,
  kElse,
  kIsAlpha,
  kIsDigit,
  kPrint,
  kQFind,
  kDisplay,
  kSort,
  kDemangle,
  kSkipLn,
  kConstant,
  // A word that is not in WordToken's table. It is kept apart from a known word in the wrong
  // place, which is reported as unimplemented instead.
  kUnrecognized,
  kEndOfFile,
};

// Looks for an exact match in the table. Braces, '=' and the end of the input are missing there
// because NextToken returns their tokens itself. A new statement needs an entry here and a case in
// TopStatement or BlockStatement: without the entry it is reported as unrecognized, without the
// case as unimplemented.
Token WordToken(std::string_view word) {
  static constexpr std::pair<std::string_view, Token> kWords[] = {
      {"int", Token::kInt},
      {"header", Token::kHeader},
      {"record", Token::kRecord},
      {"request", Token::kRequest},
      {"find", Token::kFind},
      {"read", Token::kRead},
      {"readln", Token::kReadln},
      {"do", Token::kDo},
      {"time", Token::kTime},
      {"explicit", Token::kExplicit},
      {"long", Token::kLong},
      {"names", Token::kNames},
      {"set", Token::kSet},
      {"type", Token::kType},
      {"assume", Token::kAssume},
      {"linear", Token::kLinear},
      {"filename", Token::kFileName},
      {"fileext", Token::kFileExt},
      {"types", Token::kTypes},
      {"rewind", Token::kRewind},
      {"rewind2", Token::kRewind2},
      {"mangle", Token::kMangle},
      {"requests", Token::kRequests},
      {"reqnotes", Token::kReqNotes},
      {"components", Token::kComponents},
      {"if", Token::kIf},
      {"then", Token::kThen},
      {"else", Token::kElse},
      {"isalpha", Token::kIsAlpha},
      {"isdigit", Token::kIsDigit},
      {"print", Token::kPrint},
      {"qfind", Token::kQFind},
      {"display", Token::kDisplay},
      {"sort", Token::kSort},
      {"demangle", Token::kDemangle},
      {"skipln", Token::kSkipLn},
      {"constant", Token::kConstant},
  };
  for (const auto& [text, token] : kWords) {
    if (text == word) return token;
  }
  return Token::kUnrecognized;
}

// Tells BlockStatement which statements are allowed and Read which set of read targets applies.
// Nested blocks get the context of the block around them.
enum class Context { kTop, kHeader, kRecord, kRequest };

// Longest piece of a line, in characters. A line of 16384 characters becomes two entries of
// lines_, with 16383 characters and 1.
constexpr std::size_t kLinePiece = 16383;
// Longest word or name. The excess of a longer one is not skipped but stays under the cursor, to
// be read as whatever comes next.
constexpr std::size_t kMaxWord = 255;
// Longest quoted text, without its quotes. A closing quote further away counts as missing.
constexpr std::size_t kMaxQuoted = 1023;

// The carriage return has to be included because the file is opened in binary mode, so a line
// ending in CR LF keeps its '\r' at the end.
constexpr bool IsLineSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

/// The integer of `char`, `digits`, `magnitude` and the like: decimal, 0x hexadecimal or 0 octal.
std::int32_t AutoBaseInteger(std::string_view text, std::size_t* length) {
  // Base 0 lets the prefix choose the base: "12" gives 12, "0x10" gives 16 and "010" gives 8.
  const LeadingNumber<std::int64_t> n = ReadLeadingInteger(text, 0);
  // The length lets the caller move the cursor past the digits; a caller that has no use for it
  // may pass null.
  if (length != nullptr) *length = n.length;
  return static_cast<std::int32_t>(n.value);
}

// Recursive-descent parser that writes straight into the template it was given. Methods that read
// part of a statement work at the cursor (line_, pos_) and leave it behind what they took. After
// an error they return without looking for a place to resume, so callers have to check the result
// or Failed() before going on.
class TemplateParser {
 public:
  TemplateParser(ImportTemplate& t, std::string text) : t_(t) {
    // A line longer than the line buffer is taken in pieces, each a line of its own.
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      // The test p == start lets an empty line through once, so it still gets an entry in lines_.
      // The break ends the loop after the last piece, so a line of exactly 16383 characters yields
      // one piece and no empty one after it.
      for (std::size_t p = start; p < end || p == start; p += kLinePiece) {
        lines_.push_back(text.substr(p, std::min(kLinePiece, end - p)));
        if (end - p <= kLinePiece) break;
      }
      // Steps over the newline. A newline at the very end of the text therefore adds no further
      // empty line.
      start = end + 1;
    }
  }

  void Run() {
    while (!Failed()) {
      const Token token = NextToken();
      if (token == Token::kEndOfFile) return;
      TopStatement(token);
    }
  }

 private:
  bool Failed() const { return t_.errorState != ImportTemplate::kNoError; }

  // Reports the first error only. Callers further up may call this again while the parse unwinds,
  // and those later messages are dropped.
  void Error(const std::string& message) {
    if (!Failed()) ReportTemplateError(t_, ImportTemplate::kParseError, message);
  }

  // ---- Lexical level --------------------------------------------------------------------------

  std::string_view Rest() const {
    // Gives an empty view once the lines are used up, so the other lexical methods need no check
    // of their own for the end of the input.
    if (line_ >= lines_.size()) return {};
    // The clamp allows pos_ to lie past the end of the line, where substr would otherwise throw.
    // The view points into lines_, which does not change after construction, so it stays valid
    // when the cursor moves.
    return std::string_view(lines_[line_]).substr(std::min(pos_, lines_[line_].size()));
  }
  // Returns '\0' at the end of the line. That is neither white space nor a letter or digit, so
  // loops that test Peek() stop there by themselves.
  char Peek() const {
    const std::string_view rest = Rest();
    return rest.empty() ? '\0' : rest[0];
  }
  void Advance(std::size_t n = 1) { pos_ += n; }

  /// Skips white space within the current line only.
  void SkipLineSpace() {
    while (IsLineSpace(Peek())) Advance();
  }

  // The one lexical method that moves on to a following line. A keyword, brace or '=' may
  // therefore stand on a later line, while names, numbers and quoted texts must be on the line
  // where the cursor already is: "find" with its text on the next line fails with "Leading quote
  // not found".
  Token NextToken() {
    while (true) {
      while (line_ < lines_.size()) {
        SkipLineSpace();
        if (!Rest().empty()) break;
        ++line_;
        pos_ = 0;
      }
      if (line_ >= lines_.size()) return Token::kEndOfFile;
      const char c = Peek();
      // A single slash is enough, but only where a token may start; inside a quoted text it is an
      // ordinary character because Quoted reads past it.
      if (c == '/') {  // a comment to the end of the line
        ++line_;
        pos_ = 0;
        continue;
      }
      Advance();
      if (c == '{') return Token::kOpen;
      if (c == '}') return Token::kClose;
      if (c == '=') return Token::kEquals;
      // The first character is taken whatever it is, so a stray character such as ')' becomes a
      // word of its own and ends as kUnrecognized rather than stalling the loop.
      std::string word(1, c);
      while (word.size() < kMaxWord && IsLetterOrDigit(Peek())) {
        word += Peek();
        Advance();
      }
      // Kept for error messages, which quote the word. Braces and '=' return earlier and leave the
      // previous word in place.
      t_.token = word;
      return WordToken(word);
    }
  }

  /// One character, then letters and digits (and `extra`); empty at the end of the line.
  std::string ReadName(std::string_view extra = {}) {
    SkipLineSpace();
    // The first character is not checked here; RequireName does that, and Display compares the
    // whole name with its own lists.
    std::string name;
    if (Rest().empty()) return name;
    name += Peek();
    Advance();
    while (name.size() < kMaxWord &&
           (IsLetterOrDigit(Peek()) ||
            (Peek() != '\0' && extra.find(Peek()) != std::string_view::npos))) {
      name += Peek();
      Advance();
    }
    return name;
  }

  /// A name whose first character passes `first_ok`, else "Invalid var name" and nothing.
  template <typename FirstOk>
  std::optional<std::string> RequireName(FirstOk first_ok, std::string_view extra = {}) {
    std::string name = ReadName(extra);
    // The offending character has already been consumed when the test fails. At the end of the
    // line the name is empty and the message shows an empty pair of quotes.
    if (name.empty() || !first_ok(name[0])) {
      Error("Invalid var name '" + name.substr(0, 1) + "'");
      return std::nullopt;
    }
    return name;
  }

  // Reads a text in single or double quotes from the current line. The closing quote must be the
  // same character as the opening one, so "it's" is a valid text, and there is no escape
  // character. An empty text is an error, so a returned value has at least one character.
  std::optional<std::string> Quoted() {
    SkipLineSpace();
    const char quote = Peek();
    if (quote != '"' && quote != '\'') {
      Error("Leading quote not found");
      return std::nullopt;
    }
    Advance();
    const std::string_view rest = Rest();
    const std::size_t end = rest.find(quote);
    if (end == std::string_view::npos || end > kMaxQuoted) {
      Error("Trailing quote not found");
      return std::nullopt;
    }
    if (end == 0) {
      Error("Illegal null string");
      return std::nullopt;
    }
    std::string text(rest.substr(0, end));
    // Moves past the text and its closing quote: for "ab" the quote is found at 2, and the cursor
    // moves on by 3.
    Advance(end + 1);
    return text;
  }

  /// A decimal integer: sign and digits; what follows the digits is left.
  std::int32_t Decimal(std::string_view word) {
    // The length is ignored, so a tail in the same word is dropped: "12abc" gives 12.
    return static_cast<std::int32_t>(ReadLeadingInteger(word, 10).value);
  }

  // ---- Lists ----------------------------------------------------------------------------------

  template <typename T>
  T* Append() {
    // The list owns the new operation; the returned pointer is for filling in its fields. It stays
    // valid while later operations are appended, since each one is a separate allocation.
    auto op = std::make_unique<T>();
    T* raw = op.get();
    // A null tail_ means that the list under construction is empty, so head_ and tail_ must be
    // changed together.
    if (tail_ == nullptr) {
      head_ = std::move(op);
    } else {
      tail_->set_next(std::move(op));
    }
    tail_ = raw;
    return raw;
  }

  /// "{" statements "}" in `context`; the program, or null for an empty block.
  ImportProgram Block(Context context) {
    if (NextToken() != Token::kOpen) {
      Error("Left brace ('{') expected");
      return nullptr;
    }
    // The outer list is set aside so that Append builds the inner one from empty. This is what
    // makes nested blocks work, and it also keeps the outer operations alive while callers hold
    // raw pointers to them.
    ImportProgram saved_head = std::move(head_);
    ImportOperation* saved_tail = tail_;
    tail_ = nullptr;
    while (!Failed()) {
      const Token token = NextToken();
      if (token == Token::kEndOfFile) {
        Error("Unexpected end of file");
        break;
      }
      if (token == Token::kClose) break;
      BlockStatement(context, token);
    }
    ImportProgram program = std::move(head_);
    // Restored after an error too, so the outer list is whole again in either case. After an error
    // the returned program may be incomplete; the top level checks Failed() before storing it.
    head_ = std::move(saved_head);
    tail_ = saved_tail;
    return program;
  }

  void Unimplemented() { Error("Unimplemented token '" + t_.token + "'"); }
  void Unrecognized() { Error("Unrecognized token '" + t_.token + "'"); }

  // ---- Top level ------------------------------------------------------------------------------

  void TopStatement(Token token) {
    switch (token) {
      case Token::kInt: {
        const auto name = RequireName(IsLetter);
        if (!name) return;
        // New names go to the front, which raises the index of each earlier variable by one: after
        // "int a" and "int b", b has index 0 and a has index 1. Blocks store such indices, so
        // declarations belong before the blocks that use them.
        t_.variables.insert(t_.variables.begin(), *name);
        ++t_.variableCount;
        return;
      }
      case Token::kExplicit:
        if (NextToken() != Token::kTime) return Error("Only time may be explicit");
        t_.timeName = "Time";
        return;
      case Token::kLong:
        if (NextToken() != Token::kNames) return Error("Only names may be declared long");
        t_.longNames = true;
        return;
      case Token::kAssume:
        if (NextToken() != Token::kLinear) return Error("Unsupported assumption type");
        t_.layout = 18;
        return;
      case Token::kMangle:
        if (auto text = Quoted()) t_.manglePattern = *text;
        return;
      case Token::kRequests:
        if (auto text = Quoted()) t_.requestLabel = *text;
        return;
      case Token::kComponents:
        if (auto text = Quoted()) t_.componentLabel = *text;
        return;
      case Token::kDemangle:
        if (auto text = Quoted()) {
          t_.demanglePattern = std::make_unique<RegexPattern>(*text);
          t_.demangleText = *text;
        }
        return;
      case Token::kSort:
        return Sort();
      case Token::kHeader: {
        ImportProgram program = Block(Context::kHeader);
        // A program is stored only if its block parsed without error, so a partly built one never
        // reaches the template.
        if (!Failed()) t_.headerProgram = std::move(program);
        return;
      }
      case Token::kRecord: {
        ImportProgram program = Block(Context::kRecord);
        if (!Failed()) t_.recordProgram = std::move(program);
        return;
      }
      case Token::kRequest: {
        ImportProgram program = Block(Context::kRequest);
        if (!Failed()) t_.requestProgram = std::move(program);
        return;
      }
      case Token::kUnrecognized:
        return Unrecognized();
      default:
        return Unimplemented();
    }
  }

  // Serves both the top level and header blocks. It appends no operation: the table is filled
  // while parsing, not when the header program runs. Rows are x and y, columns are types, requests
  // and components, so "sort y requests 2" sets sortTable[1][1] to 2.
  void Sort() {
    SkipLineSpace();
    // Lower-casing makes the axis letter the one part of the statement that is accepted in either
    // case; the category is compared as written.
    const char axis = ToLower(Peek());
    if (axis != 'x' && axis != 'y') return Error("A sort axis must be specified");
    Advance();
    const Token category = NextToken();
    int column = -1;
    if (category == Token::kTypes) column = 0;
    if (category == Token::kRequests) column = 1;
    if (category == Token::kComponents) column = 2;
    if (column < 0) return Error("Unknown sort category:  " + t_.token);
    SkipLineSpace();
    if (!IsDigit(Peek())) return Error("A sort category number must be specified");
    std::size_t length = 0;
    t_.sortTable[axis == 'x' ? 0 : 1][column] = AutoBaseInteger(Rest(), &length);
    Advance(length);
  }

  // ---- Program blocks -------------------------------------------------------------------------

  void BlockStatement(Context context, Token token) {
    const bool header = context == Context::kHeader;
    switch (token) {
      case Token::kFind:
      case Token::kQFind: {
        auto text = Quoted();
        if (!text) return;
        FindOp* op = Append<FindOp>();
        op->pattern = std::make_unique<RegexPattern>(*text);
        op->text = *text;
        op->quick = token == Token::kQFind ? 1 : 0;
        return;
      }
      case Token::kRewind:
      case Token::kRewind2:
        Append<RewindOp>()->mode = token == Token::kRewind2 ? 1 : 0;
        return;
      case Token::kIsAlpha:
      case Token::kIsDigit:
        Append<CTypeOp>()->kind_code = token == Token::kIsAlpha ? 1 : 2;
        return;
      case Token::kIf:
        // C++17 evaluates the right side of an assignment first, so the block is parsed before the
        // IfOp is appended. That does no harm because Block puts the outer list back before it
        // returns.
        Append<IfOp>()->subProgram = Block(context);
        return;
      case Token::kThen: {
        // Then and else are operations of their own, placed in the same list as the if and not
        // inside it; the parser does not pair them up. The pointer stays valid during Block
        // because the outer list is only set aside there.
        ThenOp* op = Append<ThenOp>();
        op->subProgram = Block(context);
        return;
      }
      case Token::kElse: {
        ElseOp* op = Append<ElseOp>();
        op->subProgram = Block(context);
        return;
      }
      case Token::kDo: {
        // The literal stays 0 unless Count finds a number, so countCode decides whether it has a
        // meaning.
        std::int32_t code = 0, literal = 0;
        if (!Count(code, literal)) return;
        DoOp* op = Append<DoOp>();
        op->countCode = code;
        op->literal = literal;
        op->body = Block(context);
        return;
      }
      case Token::kSkipLn: {
        std::int32_t code = 0, literal = 0;
        if (!Count(code, literal)) return;
        SkipLnOp* op = Append<SkipLnOp>();
        op->countCode = code;
        op->literal = literal;
        return;
      }
      case Token::kPrint:
        return Print();
      case Token::kSet:
        return Set();
      case Token::kRead:
      case Token::kReadln:
        return Read(context, token == Token::kReadln);
      case Token::kSort:
        if (header) return Sort();
        return Unimplemented();
      case Token::kType:
      case Token::kTypes:
      case Token::kRequests:
      case Token::kReqNotes:
      case Token::kComponents:
        if (!header) return Unimplemented();
        return TextStatement(token);
      case Token::kFileName:
      case Token::kFileExt: {
        if (!header) return Unimplemented();
        auto text = Quoted();
        if (!text) return;
        // The pattern is lower-cased and tied to the end of the name: a text of ".DAT" becomes
        // ".dat$". The stored text is this changed pattern, not what the template says.
        const std::string pattern = ToLower(*text) + "$";
        if (token == Token::kFileName) {
          FileNameOp* op = Append<FileNameOp>();
          op->pattern = std::make_unique<RegexPattern>(pattern);
          op->text = pattern;
        } else {
          FileExtOp* op = Append<FileExtOp>();
          op->pattern = std::make_unique<RegexPattern>(pattern);
          op->text = pattern;
        }
        return;
      }
      case Token::kDisplay:
        if (!header) return Unimplemented();
        return Display();
      case Token::kUnrecognized:
        return Unrecognized();
      default:
        return Unimplemented();
    }
  }

  // Shared by the header statements that take just one quoted text. The default branch builds a
  // ComponentsOp, so a token newly routed here by BlockStatement needs its own case.
  void TextStatement(Token token) {
    auto text = Quoted();
    if (!text) return;
    switch (token) {
      case Token::kType:
        Append<TypeOp>()->text = *text;
        return;
      case Token::kTypes:
        Append<TypesOp>()->text = *text;
        return;
      case Token::kRequests:
        Append<RequestsOp>()->text = *text;
        return;
      case Token::kReqNotes:
        Append<ReqNotesOp>()->text = *text;
        return;
      default:
        Append<ComponentsOp>()->text = *text;
        return;
    }
  }

  /// The count of `do` and `skipln`: a literal, a built-in count or a variable.
  bool Count(std::int32_t& code, std::int32_t& literal) {
    // A digit may come first here, unlike in a variable name, because the count can be a number.
    // The built-in names are tested before the declared variables and so win over a variable with
    // the same name.
    const auto word = RequireName([](char c) { return IsLetterOrDigit(c); });
    if (!word) return false;
    if (IsDigit((*word)[0])) {
      code = value_code::kLiteral;
      literal = Decimal(*word);
    } else if (*word == "numrequests") {
      code = value_code::kNumRequests;
    } else if (*word == "numcomponents") {
      code = value_code::kNumComponents;
    } else if (*word == "numrecords") {
      code = value_code::kNumRecords;
    } else if ((code = t_.FindVariable(*word)) < 0) {
      Error("Unknown var '" + *word + "' referenced by do");
      return false;
    }
    return true;
  }

  void Print() {
    SkipLineSpace();
    // A quote decides between the two forms: a text is printed as it stands, anything else must be
    // "buff" or a declared variable.
    if (Peek() == '"' || Peek() == '\'') {
      auto text = Quoted();
      if (text) Append<PrintOp>()->text = *text;
      return;
    }
    const auto name = RequireName(IsLetter);
    if (!name) return;
    std::int32_t variable = value_code::kBuffer;
    // "buff" keeps the kBuffer code set above; the lookup, and with it the test for a negative
    // result, applies to other names only.
    if (*name != "buff" && (variable = t_.FindVariable(*name)) < 0) {
      return Error("Unknown var '" + *name + "' referenced by read");
    }
    Append<PrintOp>()->variable = variable;
  }

  void Display() {
    // The position in each list is the code stored in the operation, so the order of the entries
    // must not change. For instance, "display legend overlay_comp" followed by a text gives axis 3
    // and overlay 2.
    static constexpr std::string_view kAxes[] = {"x", "y", "header", "legend"};
    static constexpr std::string_view kOverlays[] = {"overlay_none", "overlay_data",
                                                     "overlay_comp"};
    const std::string axis = ReadName();
    const auto axis_at = std::find(std::begin(kAxes), std::end(kAxes), axis);
    if (axis_at == std::end(kAxes))
      return Error("Unknown display type '" + axis + "' referenced by set");
    // The underscore has to be allowed explicitly; otherwise the name would end after "overlay"
    // and match nothing.
    const std::string overlay = ReadName("_");
    const auto overlay_at = std::find(std::begin(kOverlays), std::end(kOverlays), overlay);
    if (overlay_at == std::end(kOverlays)) {
      return Error("Unknown display type '" + overlay + "' referenced by set");
    }
    auto text = Quoted();
    if (!text) return;
    DisplayOp* op = Append<DisplayOp>();
    op->axis = static_cast<std::uint32_t>(axis_at - std::begin(kAxes));
    op->overlay = static_cast<std::uint32_t>(overlay_at - std::begin(kOverlays));
    op->text = *text;
  }

  // ---- set ------------------------------------------------------------------------------------

  void Set() {
    const auto target = RequireName(IsLetter);
    if (!target) return;
    // These targets take no value. An '=' after one of them is left for BlockStatement, which
    // rejects it as a statement.
    static constexpr std::pair<std::string_view, std::int32_t> kBare[] = {
        {"start", value_code::kStart},
        {"mark", value_code::kMark},
        {"mark2", value_code::kMark2},
        {"spline", value_code::kSpline}};
    for (const auto& [word, code] : kBare) {
      if (*target == word) {
        SetOp* op = Append<SetOp>();
        op->target = code;
        op->source = value_code::kLiteral;
        return;
      }
    }
    static constexpr std::pair<std::string_view, std::int32_t> kTargets[] = {
        {"requestnum", value_code::kRequestNum},   {"componentnum", value_code::kComponentNum},
        {"numrequests", value_code::kNumRequests}, {"numcomponents", value_code::kNumComponents},
        {"precision", value_code::kPrecision},     {"maxfind", value_code::kMaxFind},
        {"numrecords", value_code::kNumRecords},   {"units", value_code::kUnits}};
    // The found flag keeps a built-in target's code away from the sign test below, which is meant
    // for the result of FindVariable.
    std::int32_t code = 0;
    bool found = false;
    for (const auto& [word, value] : kTargets) {
      if (*target == word) {
        code = value;
        found = true;
      }
    }
    if (!found && (code = t_.FindVariable(*target)) < 0) {
      return Error("Unknown var '" + *target + "' referenced by set");
    }
    if (NextToken() != Token::kEquals) return Error("Equals sign ('=') expected");
    const auto value =
        RequireName([](char c) { return IsLetterOrDigit(c) || c == '+' || c == '-'; });
    if (!value) return;
    // Filled on the side, so that an error in the operands returns before anything has been
    // appended.
    SetOp op_fields;
    op_fields.target = code;
    const char first = (*value)[0];
    if (IsDigit(first) || first == '+' || first == '-') {
      op_fields.source = value_code::kLiteral;
      op_fields.literal1 = Decimal(*value);
    } else if (*value == "numrequests") {
      op_fields.source = value_code::kNumRequests;
    } else if (*value == "numcomponents") {
      op_fields.source = value_code::kNumComponents;
    } else if (const std::int32_t arithmetic = ArithmeticCode(*value); arithmetic != 0) {
      op_fields.source = arithmetic;
      if (!Operands(op_fields)) return;
    } else if (const std::int32_t counting = CountingCode(*value); counting != 0) {
      op_fields.source = counting;
      if (!CountTexts(op_fields)) return;
    } else if ((op_fields.source = t_.FindVariable(*value)) < 0) {
      return Error("Unknown var '" + *value + "' referenced by set");
    }
    // The fields are carried over one by one, so a new SetOp field that the parsing above fills in
    // must be added here as well. Patterns and texts are moved, and op_fields is not used
    // afterwards.
    SetOp* op = Append<SetOp>();
    op->target = op_fields.target;
    op->source = op_fields.source;
    op->operand1 = op_fields.operand1;
    op->operand2 = op_fields.operand2;
    op->literal1 = op_fields.literal1;
    op->literal2 = op_fields.literal2;
    op->pattern1 = std::move(op_fields.pattern1);
    op->pattern2 = std::move(op_fields.pattern2);
    op->text1 = std::move(op_fields.text1);
    op->text2 = std::move(op_fields.text2);
  }

  // Zero means that the word is no such function, here and in CountingCode, so the value codes of
  // these functions must not be zero.
  static std::int32_t ArithmeticCode(std::string_view word) {
    if (word == "sum") return value_code::kSum;
    if (word == "diff") return value_code::kDiff;
    if (word == "prod") return value_code::kProd;
    if (word == "quot") return value_code::kQuot;
    return 0;
  }
  static std::int32_t CountingCode(std::string_view word) {
    if (word == "count") return value_code::kCount;
    if (word == "ccount") return value_code::kCCount;
    if (word == "qcount") return value_code::kQCount;
    return 0;
  }

  // Skips no white space: the parenthesis has to follow the function name directly, as in "sum(".
  bool OpenParenthesis() {
    if (Peek() != '(') {
      Error("Open parenthesis ('(') expected");
      return false;
    }
    Advance();
    return true;
  }

  /// One operand of sum, diff, prod and quot.
  bool Operand(std::int32_t& code, std::int32_t& literal) {
    // White space before an operand is skipped, but an operand cannot continue on the next line.
    // Signs are part of the word, since a literal may be negative.
    SkipLineSpace();
    std::string word;
    if (!Rest().empty()) {
      word += Peek();
      Advance();
      while (word.size() < kMaxWord &&
             (IsLetterOrDigit(Peek()) || Peek() == '+' || Peek() == '-')) {
        word += Peek();
        Advance();
      }
    }
    if (!word.empty() && (IsDigit(word[0]) || word[0] == '+' || word[0] == '-')) {
      code = value_code::kLiteral;
      literal = Decimal(word);
    } else if (word == "numrequests") {
      code = value_code::kNumRequests;
    } else if (word == "numcomponents") {
      // What is left must be a declared variable. An empty word or a stray character such as ','
      // finds none and ends in the error below.
      code = value_code::kNumComponents;
    } else if ((code = t_.FindVariable(word)) < 0) {
      Error("Unknown var '" + word + "' referenced by sum");
      return false;
    }
    return true;
  }

  // Reads "(a, b)" for the arithmetic functions. With "diff(numrequests, 2)" operand1 becomes
  // kNumRequests, operand2 becomes kLiteral and literal2 becomes 2. The closing parenthesis must
  // follow the second operand directly.
  bool Operands(SetOp& op) {
    if (!OpenParenthesis() || !Operand(op.operand1, op.literal1)) return false;
    SkipLineSpace();
    if (Peek() != ',') {
      Error("Comma (',') expected");
      return false;
    }
    Advance();
    if (!Operand(op.operand2, op.literal2)) return false;
    if (Peek() != ')') {
      Error("Close parenthesis (')') expected");
      return false;
    }
    Advance();
    return true;
  }

  // Reads two quoted texts in parentheses. The caller must have set op.source already, because it
  // decides how the texts are stored.
  bool CountTexts(SetOp& op) {
    if (!OpenParenthesis()) return false;
    auto first = Quoted();
    if (!first) return false;
    SkipLineSpace();
    if (Peek() != ',') {
      Error("Comma (',') expected");
      return false;
    }
    Advance();
    auto second = Quoted();
    if (!second) return false;
    SkipLineSpace();
    if (Peek() != ')') {
      Error("Close parenthesis (')') expected");
      return false;
    }
    Advance();
    // Only "count" treats its texts as regular expressions and compiles them; "ccount" and
    // "qcount" keep them as plain text.
    if (op.source == value_code::kCount) {
      op.pattern1 = std::make_unique<RegexPattern>(*first);
      op.pattern2 = std::make_unique<RegexPattern>(*second);
    } else {
      op.text1 = *first;
      op.text2 = *second;
    }
    return true;
  }

  // ---- read and readln ------------------------------------------------------------------------

  void Read(Context context, bool readln) {
    if (context == Context::kHeader) return HeaderRead(readln);
    if (context == Context::kRecord) return RecordRead(readln);
    return RequestRead(readln);
  }

  /// A declared variable as the target of an integer read.
  void VariableRead(const std::string& target, bool readln) {
    const std::int32_t index = t_.FindVariable(target);
    if (index < 0) return Error("Unknown var '" + target + "' referenced by read");
    ReadIntOp* op = Append<ReadIntOp>();
    op->target = index;
    op->readln = readln;
  }

  // Uses the same operation as VariableRead, but the target is a value code instead of a variable
  // index.
  void IntRead(std::int32_t target, bool readln) {
    ReadIntOp* op = Append<ReadIntOp>();
    op->target = target;
    op->readln = readln;
  }

  /// The digit-led integer after `char`, `digits` and the like; nothing without one.
  std::optional<std::int32_t> RequiredInteger(const char* message) {
    SkipLineSpace();
    // A sign is refused, so the result comes from unsigned digits; for "magnitude", which allows
    // one, RequestRead has its own test.
    if (!IsDigit(Peek())) {
      Error(message);
      return std::nullopt;
    }
    std::size_t length = 0;
    const std::int32_t value = AutoBaseInteger(Rest(), &length);
    Advance(length);
    return value;
  }

  // Reads any number of modifiers (mangle, until, char) in any order, then the target. A repeated
  // modifier replaces the earlier one. For example, "read until ';' char 5 shortname" gives a
  // ReadStrOp of kind kShortName with text ";" and column 5. Integer, type, strict and variable
  // targets do not use the modifiers.
  void HeaderRead(bool readln) {
    std::optional<std::string> until, mangle;
    std::int32_t column = ReadStrOp::kNoColumn;
    std::optional<std::string> target;
    while (true) {
      target = RequireName(IsLetter);
      if (!target) return;
      if (*target == "mangle") {
        if (!(mangle = Quoted())) return;
      } else if (*target == "until") {
        if (!(until = Quoted())) return;
      } else if (*target == "char") {
        const auto value = RequiredInteger("Integer expected in read char statement");
        if (!value) return;
        column = *value;
      } else {
        break;
      }
    }
    // Builds the common string read from the modifiers gathered above. Targets that pass false for
    // keep_mangle leave extra unset, and "value" then puts its name there.
    const auto str = [&](std::int32_t kind, bool keep_mangle) {
      ReadStrOp* op = Append<ReadStrOp>();
      op->kind_code = kind;
      op->readln = readln;
      op->column = column;
      op->text = until;
      if (keep_mangle) op->extra = mangle;
      return op;
    };
    const std::string& word = *target;
    if (word == "numrequests") return IntRead(value_code::kNumRequests, readln);
    if (word == "numcomponents") return IntRead(value_code::kNumComponents, readln);
    if (word == "numrecords") return IntRead(value_code::kNumRecords, readln);
    if (word == "filenote") return (void)str(value_code::kFileNote, true);
    if (word == "reqnote") return (void)str(value_code::kRequestNote, true);
    if (word == "longname") return (void)str(value_code::kLongName, true);
    if (word == "category") return (void)str(value_code::kCategory, true);
    if (word == "shortname") return (void)str(value_code::kShortName, true);
    if (word == "compname") return (void)str(value_code::kComponentName, false);
    if (word == "null") return (void)str(value_code::kLiteral, false);
    if (word == "buff") return (void)str(value_code::kBuffer, true);
    if (word == "value") {
      // The name is optional and may start with a digit or an underscore, which is why RequireName
      // is not used; without a name, extra is an empty string.
      SkipLineSpace();
      std::string name;
      while (name.size() < kMaxWord && (IsLetterOrDigit(Peek()) || Peek() == '_')) {
        name += Peek();
        Advance();
      }
      str(value_code::kValue, false)->extra = name;
      return;
    }
    if (word == "type") {
      auto text = Quoted();
      if (!text) return;
      ReadStrOp* op = Append<ReadStrOp>();
      op->kind_code = value_code::kType;
      op->readln = readln;
      // Here text holds the quoted type itself, not the "until" text as in the other string reads.
      op->text = *text;
      return;
    }
    if (word == "strict") {
      auto text = Quoted();
      if (!text) return;
      ReadStrictOp* op = Append<ReadStrictOp>();
      op->pattern = std::make_unique<RegexPattern>(*text);
      op->readln = readln;
      return;
    }
    VariableRead(word, readln);
  }

  // Chooses the operation for a read inside a record block. Words such as "constant", "time" and
  // "request" are also statement tokens, but here they are read as plain names and so compared as
  // text.
  void RecordRead(bool readln) {
    const auto target = RequireName(IsLetter);
    if (!target) return;
    const std::string& word = *target;
    if (word == "request") {
      Append<ReadFieldOp>()->readln = readln;
    } else if (word == "constant") {
      SkipLineSpace();
      const LeadingNumber<double> number = ReadLeadingReal(Rest());
      Advance(number.length);
      Append<ReadFieldOp>()->constant = number.value;
    } else if (word == "digits") {
      const auto digits = RequiredInteger("Integer expected in read ascii statement");
      if (!digits) return;
      ReadFieldDigitsOp* op = Append<ReadFieldDigitsOp>();
      op->readln = readln;
      op->digits = *digits;
    } else if (word == "null") {
      ReadStrOp* op = Append<ReadStrOp>();
      op->kind_code = value_code::kLiteral;
      op->readln = readln;
    } else if (word == "time") {
      Append<ReadTimeOp>()->readln = readln;
    } else if (word == "date") {
      Append<ReadDateOp>()->readln = readln;
    } else if (word == "value") {
      ValueRead(readln);
    } else {
      VariableRead(word, readln);
    }
  }

  /// `read value` in a record: an optional column or "label", then the name.
  void ValueRead(bool readln) {
    ReadStrOp op_fields;
    SkipLineSpace();
    // A leading digit always means a column, so a name that starts with digits is split: "2nd"
    // gives column 2 and the name "nd".
    if (IsDigit(Peek())) {
      std::size_t length = 0;
      op_fields.column = AutoBaseInteger(Rest(), &length);
      Advance(length);
    } else if (Peek() == '"') {
      Advance();
      const std::string_view rest = Rest();
      // Without a closing quote find returns npos, and the minimum makes the label run to the end
      // of the line instead of raising an error. An empty label is accepted too, so Quoted cannot
      // be used here.
      const std::size_t end = std::min(rest.find('"'), rest.size());
      op_fields.text = std::string(rest.substr(0, std::min(end, kMaxWord)));
      // Marks that the column is to be found by the label in text. With a label of "Conc" and the
      // name c_1, text is "Conc" and extra is "c_1".
      op_fields.column = ReadStrOp::kLabelColumn;
      // Moves past the full label even when only its first 255 characters were kept, and past the
      // closing quote if there is one.
      Advance(end < rest.size() ? end + 1 : end);
    }
    SkipLineSpace();
    std::string name;
    while (name.size() < kMaxWord && (IsLetterOrDigit(Peek()) || Peek() == '_')) {
      name += Peek();
      Advance();
    }
    // A value without a name keeps its kind, with an empty name.
    ReadStrOp* op = Append<ReadStrOp>();
    op->kind_code = value_code::kValue;
    op->readln = readln;
    op->column = op_fields.column;
    op->text = op_fields.text;
    op->extra = name;
  }

  // Chooses the operation for a read inside a request block. The magnitude, constant, string and
  // time forms take no notice of whether "read" or "readln" was written; the others record it.
  void RequestRead(bool readln) {
    const auto target = RequireName(IsLetter);
    if (!target) return;
    const std::string& word = *target;
    if (word == "magnitude") {
      SkipLineSpace();
      const char c = Peek();
      // Only the first character is tested, and a sign is allowed, so the starting column may be
      // negative.
      if (!IsDigit(c) && c != '+' && c != '-') {
        return Error("magnitude requires a starting column (a number)");
      }
      std::size_t length = 0;
      const std::int32_t column = AutoBaseInteger(Rest(), &length);
      Advance(length);
      Append<ReadDoubleOp>()->startColumn = column;
    } else if (word == "constant") {
      SkipLineSpace();
      const LeadingNumber<double> number = ReadLeadingReal(Rest());
      Advance(number.length);
      Append<ReadDoubleOp>()->constant = number.value;
    } else if (word == "string") {
      SkipLineSpace();
      std::size_t length = 0;
      const std::int32_t number = AutoBaseInteger(Rest(), &length);
      Advance(length);
      Append<ReadStringDoubleOp>()->number = number;
    } else if (word == "component") {
      Append<ReadDoubleOp>()->readln = readln;
    } else if (word == "time") {
      Append<ReadTimeOp>();
    } else if (word == "null") {
      ReadStrOp* op = Append<ReadStrOp>();
      op->kind_code = value_code::kLiteral;
      op->readln = readln;
    } else if (word == "digits") {
      const auto digits = RequiredInteger("Integer expected in read ascii statement");
      if (!digits) return;
      ReadDoubleDigitsOp* op = Append<ReadDoubleDigitsOp>();
      op->readln = readln;
      op->digits = *digits;
    } else {
      VariableRead(word, readln);
    }
  }

  // Held by reference, so the template must outlive the parser.
  ImportTemplate& t_;
  std::vector<std::string> lines_;
  // The cursor: an index into lines_ and an offset in that line. Whoever moves line_ on must set
  // pos_ back to 0, as NextToken does.
  std::size_t line_ = 0;
  std::size_t pos_ = 0;
  // The list being built for the innermost open block. head_ owns the operations, and tail_ points
  // to the last one without owning it.
  ImportProgram head_;
  ImportOperation* tail_ = nullptr;
};

}  // namespace

// Returns a template in every case, never null, so the caller has to look at errorState to learn
// whether parsing worked. After a parse error the settings and blocks read before it are still in
// the template.
std::unique_ptr<ImportTemplate> ParseImportTemplate(const std::string& file_name) {
  auto result = std::make_unique<ImportTemplate>();
  // Set before the file is opened, because the error messages quote it.
  result->fileName = file_name;
  // Binary mode hands over the bytes unchanged; the parser deals with carriage returns itself by
  // treating them as white space.
  std::ifstream file(file_name, std::ios::binary);
  if (!file) {
    ReportTemplateError(*result, ImportTemplate::kIoError, "file not found");
    return result;
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  TemplateParser(*result, std::move(text)).Run();
  return result;
}

}  // namespace quarion::results
