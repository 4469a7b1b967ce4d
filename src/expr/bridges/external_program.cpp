#include "expr/bridges/external_program.hpp"

#include <algorithm>

#include "expr/bridges/reply_reader.hpp"
#include "expr/functions/current_output.hpp"
#include "expr/functions/messages.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

enum Code { kVector = 0, kMessage = 1, kError = 2, kText = 3, kMatrix = 4 };

constexpr int kLongestNumber = 1024;

std::string Request(std::span<const MathValue> arguments) {
  static const bool test_mode = IsTestMode() || FindEnvironment("QA_MODE");
  const auto texts = std::ranges::count_if(arguments, &MathValue::IsStrings);
  std::string request = Printf("%d\n%d\n", std::ssize(arguments) - texts, texts);
  for (const MathValue& argument : arguments) {
    if (argument.IsStrings()) {
      AppendPrintf(request, "%d\n%s\n", kText, argument.strings()[0]);
      continue;
    }
    AppendPrintf(request, "%d\n%d\n", kVector, argument.elements().size());
    for (double value : argument.elements())
      AppendPrintf(request, test_mode ? "%.9e\n" : "%.16e\n", value);
  }
  return request;
}

void KeepDebugCopy(const std::string& request) {
  if (!FindEnvironment("ZW_IPCLIB_DEBUG")) return;
  const std::string path = SystemTemporaryDirectory() + "/outpipe.txt";
  DeleteFileByName(path);  // Never written through a link that someone left there.
  if (const FileStream copy = OpenFile(path, "wx")) std::fputs(request.c_str(), copy.get());
}

void ShowMessage(const std::string& text) {
  if (FunctionOutput* output = GetCurrentTemplateOutput()) return output->WriteVerbatim(text);
  std::puts(text.c_str());
  std::fflush(stdout);
}

class Replies {
 public:
  explicit Replies(ChildProcess& child) : reader_(child) {}

  IpcResult ReadToFinal() {
    int code;
    while ((code = ReadInteger()) == kMessage) ShowMessage(ReadCountedText());
    switch (code) {
      case kVector:
        return {.value = ReadMatrix(1)};
      case kMatrix:
        return {.value = ReadMatrix(ReadCount())};
      case kText:
        reader_.TakeWhile(IsSpace);
        return {.value = MathValue::String(
                    reader_.TakeWhile([](char c) { return c != '\r' && c != '\n'; }))};
      case kError:
        return {.status = IpcStatus::kReadFailed, .child_error = ReadCountedText()};
      default:
        return {IpcStatus::kBadHeader};
    }
  }

 private:
  std::string ReadWord() {
    reader_.TakeWhile(IsSpace);
    return reader_.TakeWhile(
        [length = 0](char c) mutable { return !IsSpace(c) && ++length < kLongestNumber; });
  }

  int ReadInteger() {
    // Any one character may stand between a length and its text.
    reader_.TakeWhile(IsSpace);
    const std::optional<std::int64_t> number =
        ParseInteger(reader_.TakeWhile([length = 0](char c) mutable {
          return ++length < kLongestNumber &&
                 (IsDigit(c) || (length == 1 && (c == '-' || c == '+')));
        }));
    if (!number || *number != ClampToInt(*number)) throw ReplyReader::Failure();
    return static_cast<int>(*number);
  }

  std::size_t ReadCount() {
    const int count = ReadInteger();
    if (count < 0) throw ReplyReader::Failure();
    return count;
  }

  std::string ReadCountedText() { return reader_.Take(1 + ReadCount()).substr(1); }

  /// Existing programs send the number of columns first.
  MathValue ReadMatrix(std::size_t columns) {
    const std::size_t rows = ReadCount();
    if (rows * columns > MathValue::kMaxElements) throw ReplyReader::Failure();
    std::vector<double> values;
    while (values.size() < rows * columns) {
      const std::optional<double> value = ParseReal(ReadWord());
      if (!value) throw ReplyReader::Failure();
      values.push_back(*value);
    }
    return MathValue::Matrix(rows, columns, std::move(values));
  }

  ReplyReader reader_;
};

}  // namespace

bool IsSendable(const MathValue& value) {
  if (value.IsSingleString()) return !Contains(value.strings()[0], "\n");
  return value.IsScalar() || value.IsVector();
}

IpcResult IpcStartChild(const std::string& program, std::span<const MathValue> arguments) {
  const auto child = ChildProcess::Start(
      {.words = {program}, .pipe_input = true, .pipe_output = true, .pipes_as_arguments = true});
  if (!child) return {IpcStatus::kNotStarted};
  const std::string request = Request(arguments);
  KeepDebugCopy(request);
  child->SetTimeout(BridgeTimeout());
  Replies replies(*child);
  // A program that stopped reading may still have left a reply.
  if (!child->Write(request) && child->TimedOut()) return {IpcStatus::kTimedOut};
  try {
    IpcResult result = replies.ReadToFinal();
    if (result.status == IpcStatus::kSuccess) child->Detach();
    return result;
  } catch (const ReplyReader::Failure&) {
    return {child->TimedOut() ? IpcStatus::kTimedOut : IpcStatus::kReadFailed};
  }
}

}  // namespace quarion
