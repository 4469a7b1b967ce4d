#include "expr/bridges/zml_bridge.hpp"

#include <cstring>

#include "expr/bridges/reply_reader.hpp"
#include "expr/builtins/call_frame.hpp"
#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

using ZMLBridgeError = ReplyReader::Failure;

enum RequestTag { kCall = 1, kEvaluate = 2, kShutDown = 5 };
enum ValueTag { kScalar = 0, kMatrix = 1, kText = 2, kTextList = 3, kError = 4 };

class Request {
 public:
  template <typename T>
  Request& Add(T field) {
    bytes_.append(reinterpret_cast<const char*>(&field), sizeof field);
    return *this;
  }

  Request& AddText(const std::string& text) {
    Add<int>(kText).Add<int>(text.size()).bytes_ += text;
    return *this;
  }

  /// A matrix goes column by column, although it comes back row by row.
  void AddValue(const MathValue& value) {
    if (value.IsScalar()) Add<int>(kScalar).Add(value.number());
    if (value.IsMatrix())
      Add<int>(kMatrix).Add<int>(2).Add<int>(value.rows()).Add<int>(value.columns());
    for (std::size_t column = 0; column < value.columns(); ++column) {
      for (std::size_t row = 0; row < value.rows(); ++row) Add(value.at(row, column));
    }
    if (value.IsStrings() && !value.IsSingleString())
      Add<int>(kTextList).Add<int>(value.strings().size());
    for (const std::string& text : value.strings()) AddText(text);
  }

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Connection {
 public:
  explicit Connection(std::unique_ptr<ChildProcess> server)
      : server_(std::move(server)), reader_(*server_) {
    server_->Write(Request().Add(1.0).bytes());
  }
  ~Connection() {
    if (!TimedOut()) server_->Write(Request().Add<int>(kShutDown).bytes());
  }

  bool TimedOut() const { return server_->TimedOut(); }

  MathValue Exchange(const Request& request) {
    server_->SetTimeout(BridgeTimeout());
    if (!server_->Write(request.bytes())) throw ZMLBridgeError();
    switch (Read<int>()) {
      case kScalar:
        return MathValue(Read<double>());
      case kMatrix:
        return ReadMatrix();
      case kText:
        return MathValue::String(ReadText());
      case kTextList:
        return ReadTextList();
      case kError:
        return MathValue::Abort(ReadText());
      default:
        return {};
    }
  }

 private:
  template <typename T>
  T Read() {
    T field;
    std::memcpy(&field, reader_.Take(sizeof field).data(), sizeof field);
    return field;
  }

  std::size_t ReadCount() {
    const int count = Read<int>();
    if (count < 0) throw ZMLBridgeError();
    return count;
  }

  std::string ReadText() { return reader_.Take(ReadCount()).c_str(); }

  MathValue ReadMatrix() {
    const int dimensions = Read<int>();
    if (dimensions != 1 && dimensions != 2) throw ZMLBridgeError();
    const std::size_t rows = ReadCount();
    const std::size_t columns = dimensions == 2 ? ReadCount() : 1;
    if (rows * columns > MathValue::kMaxElements) throw ZMLBridgeError();
    std::vector<double> values;
    while (values.size() < rows * columns) values.push_back(Read<double>());
    return MathValue::Matrix(rows, columns, std::move(values));
  }

  MathValue ReadTextList() {
    std::vector<std::string> texts;
    for (std::size_t count = ReadCount(); count > 0; --count) {
      if (Read<int>() != kText) throw ZMLBridgeError();
      texts.push_back(ReadText());
    }
    return MathValue::Strings(std::move(texts));
  }

  std::unique_ptr<ChildProcess> server_;
  ReplyReader reader_;
};

/// Failures are told only to a host that listens.
std::unique_ptr<Connection> StartZmlBridge() {
  const InstallationInfo* info = GetInstallationInfo();
  if (info == nullptr) {
    NotifyHost(ReportLevel::kError, "Unable to load ZML bridge (can't find ZWX binary directory).");
    return nullptr;
  }
  if (!PathExists(info->root)) {
    NotifyHost(ReportLevel::kWarning,
               "The specified ZML root directory was not found:  " + info->root + ".");
    NotifyHost(ReportLevel::kWarning, "Defaulting to the ZML version bundled with Zenoweave.");
  }
  const std::string program = InstallationBinDirectory() + "/ZMLBridgeServer";
  if (!PathExists(program)) {
    NotifyHost(ReportLevel::kError, "Unable to load ZML bridge (bridge executable not found).");
    NotifyHost(ReportLevel::kMessage, "Path was:  " + program + ".");
    return nullptr;
  }
  const std::string path = Printf("%s:%s/zwx/bin/%s:%s", InstallationBinDirectory(), info->root,
                                  info->platform, GetEnvironment("PATH"));
  auto server = ChildProcess::Start({.words = {program},
                                     .environment = {{"ZW_NEXARA_ROOTDIR", info->root + "/zwx"},
                                                     {"VEXLOR_HOME", info->root},
                                                     {"ZW_ROOTDIR", info->root},
                                                     {"PATH", path}},
                                     .pipe_input = true,
                                     .pipe_output = true,
                                     .pipes_as_arguments = true});
  if (server) return std::make_unique<Connection>(std::move(server));
  NotifyHost(ReportLevel::kError, "Unable to load ZML bridge (can't create pipe).");
  return nullptr;
}

/// Null when the server cannot be started. Its errors fail the call.
ValuePtr Ask(const Request& request) {
  static std::unique_ptr<Connection> connection;
  if (!connection && !(connection = StartZmlBridge())) return nullptr;
  try {
    MathValue reply = connection->Exchange(request);
    builtins::Require(!reply.IsAbort(), reply.abort_message().empty()
                                            ? "Error in ZML script evaluation"
                                            : reply.abort_message());
    return MakeValue(std::move(reply));
  } catch (const ZMLBridgeError&) {
    const bool timed_out = connection->TimedOut();
    connection = nullptr;  // What is left in the pipe would be taken for the next reply.
    builtins::Fail(timed_out ? BridgeTimeoutMessage("The ZML bridge")
                             : "ZML Bridge Protocol Error");
  }
}

class ZmlFunction final : public FunctionBackend {
 public:
  ValuePtr Call(const FunctionRecord& record, FunctionArgs& args) override {
    Request request;
    request.Add<int>(kCall).AddText(record.name).Add<int>(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (!args[i].IsNumeric() && !args[i].IsStrings()) builtins::FailArgumentType(i);
      request.AddValue(args[i]);
    }
    return Ask(request);
  }
};

}  // namespace

ValuePtr ZmlEval(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  builtins::ExpectCount(args, 1);
  const std::string& script =
      builtins::TextArgument(args, 0, "String expected in ZMLEVAL function");
  return Ask(Request().Add<int>(kEvaluate).AddText(script));
}

void RegisterZmlFunction(const std::string& name, int argument_count) {
  RegisterUserFunction(MakeUserFunction(FunctionKind::kMatrixLanguage, name, argument_count,
                                        std::make_unique<ZmlFunction>()));
}

}  // namespace quarion
