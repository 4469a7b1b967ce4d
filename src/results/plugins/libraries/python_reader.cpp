// Result readers written in Python: the installation's package "zw.wq.wqreader" answers the
// structure of a file through its file object and delivers values through the call-backs of the
// module "WQReaderIface".

#include "results/plugins/libraries/python_reader.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "expr/bridges/python_bridge.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "runtime/host/startup.hpp"

namespace quarion::results {
namespace {

VectorFileControl* g_current = nullptr;  // the control object being set up or read

/// Clears the current control object on every way out.
struct CurrentScope {
  explicit CurrentScope(VectorFileControl& control) { g_current = &control; }
  ~CurrentScope() { g_current = nullptr; }
};

std::vector<std::string>& Patterns() {
  static std::vector<std::string> patterns;
  return patterns;
}

std::uint32_t& FileCounter() {
  static std::uint32_t counter = 1;
  return counter;
}

[[noreturn]] void WrongCount(std::size_t count, const char* name) {
  throw std::runtime_error("Wrong number of arguments (" + std::to_string(count) + ") passed to " +
                           name + ".");
}

VectorFileControl& Current() {
  if (g_current == nullptr) throw std::runtime_error("_current_vfc == 0");
  return *g_current;
}

std::int64_t Int(const ScriptValue& value) {
  if (value.numbers.empty()) throw std::runtime_error("a number is needed");
  const double number = value.numbers.front();
  if (!std::isfinite(number) || std::fabs(number) > 2147483647.0) {
    throw std::runtime_error("an index is out of range");
  }
  return static_cast<std::int64_t>(number);
}

std::uint32_t Index(const ScriptValue& value) {
  const std::int64_t number = Int(value);
  return number < 0 ? kNoIndex : static_cast<std::uint32_t>(number);
}

ScriptValue Bool(bool value) { return {ScriptValue::Kind::kScalar, {value ? 1.0 : 0.0}, 1, {}}; }

std::string Text(const ScriptValue& value) {
  return value.texts.empty() ? std::string() : value.texts.front();
}

bool IsOpenSubcase(VectorFileControl& control, const ScriptValue& subcase) {
  return Index(subcase) == control.GetSubcaseIndex();
}

/// The call-backs the package calls during get_data(), checked as the package may misuse them.
void RegisterCallbacks(PythonInterpreter& python) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using Args = std::span<const ScriptValue>;
  const auto marked = [](const char* name, std::size_t count) {
    return [name, count](Args args) {
      VectorFileControl& control = Current();
      if (args.size() != count) WrongCount(args.size(), name);
      if (!IsOpenSubcase(control, args[0])) return Bool(false);
      if (count == 1) return Bool(true);
      if (count == 2) return Bool(control.HasMarks(Index(args[1])));
      if (count == 3) return Bool(control.IsRequestMarked(Index(args[1]), Index(args[2])));
      return Bool(control.IsMarked(Index(args[1]), Index(args[2]), Index(args[3])));
    };
  };
  python.RegisterFunction("WQReaderIface", "IsMarkedS", marked("IsMarkedS", 1));
  python.RegisterFunction("WQReaderIface", "IsMarkedST", marked("IsMarkedST", 2));
  python.RegisterFunction("WQReaderIface", "IsMarkedSTR", marked("IsMarkedSTR", 3));
  python.RegisterFunction("WQReaderIface", "IsMarkedSTRC", marked("IsMarkedSTRC", 4));
  python.RegisterFunction("WQReaderIface", "AppendData", [](Args args) {
    VectorFileControl& control = Current();
    if (args.size() != 5) WrongCount(args.size(), "AppendData");
    if (!IsOpenSubcase(control, args[0])) return Bool(false);
    const std::uint32_t dt = Index(args[1]), req = Index(args[2]), comp = Index(args[3]);
    if (!control.IsMarked(dt, req, comp)) return Bool(true);
    DataVector* vector = control.GetDataVector(dt, req, comp);
    if (vector == nullptr) {
      auto made = std::make_shared<DataVector>(control.GetValuePrecision() == 4 ? 4 : 8);
      control.SetDataVector(dt, req, comp, made);
      vector = control.GetDataVector(dt, req, comp);
      if (vector == nullptr) return Bool(false);
    }
    const ScriptValue& data = args[4];
    if (data.kind != ScriptValue::Kind::kScalar && data.kind != ScriptValue::Kind::kMatrix) {
      throw std::runtime_error("Unsupported variant type (text) passed to AppendData().");
    }
    for (const double number : data.numbers) vector->Append(number);
    return Bool(true);
  });
  python.RegisterFunction("WQReaderIface", "SetPrecision", [](Args args) {
    VectorFileControl& control = Current();
    if (args.size() != 1) WrongCount(args.size(), "SetPrecision");
    const std::int64_t width = Int(args[0]);
    if (width != 4 && width != 8) return Bool(false);
    control.SetValuePrecision(static_cast<std::uint32_t>(width));
    return Bool(true);
  });
  python.RegisterFunction("WQReaderIface", "SetUnit", [](Args args) {
    VectorFileControl& control = Current();
    if (args.size() != 3 && args.size() != 5) WrongCount(args.size(), "SetUnit");
    ReaderDataBase* data = control.GetReaderData();
    if (data == nullptr || !IsOpenSubcase(control, args[0])) return Bool(false);
    if (args.size() == 3) {
      data->SetDataTypeUnit(Index(args[1]), Text(args[2]).c_str());
    } else {
      data->SetChannelValue(ChannelKey(Index(args[1]), Index(args[2]), Index(args[3])), kUnitAttributeName.data(),
                            kUnitAttributeName.data(), Text(args[4]).c_str(), 2);
    }
    return Bool(true);
  });
  python.RegisterFunction("WQReaderIface", "SetXMLMetaDataFileName", [](Args args) {
    VectorFileControl& control = Current();
    if (args.size() != 1) WrongCount(args.size(), "SetXMLMetaDataFileName");
    control.xmlMetaDataFileName = Text(args[0]);
    return Bool(true);
  });
  python.RegisterFunction("WQReaderIface", "DebugMessage", [](Args args) {
    if (args.size() != 1) WrongCount(args.size(), "DebugMessage");
    return Bool(true);
  });
}

std::optional<double> Scalar(PythonInterpreter& python, const std::string& expression) {
  const std::optional<ScriptValue> value = python.Evaluate(expression);
  if (!value || value->kind != ScriptValue::Kind::kScalar || value->numbers.empty()) {
    return std::nullopt;
  }
  return std::trunc(value->numbers.front());
}

std::optional<std::string> Name(PythonInterpreter& python, const std::string& expression) {
  const std::optional<ScriptValue> value = python.Evaluate(expression);
  if (!value || value->kind != ScriptValue::Kind::kTexts || value->texts.empty()) {
    return std::nullopt;
  }
  return value->texts.front();
}

/// Steps 11 to 14: the file's structure from the package's file object.
bool DeclareContents(PythonInterpreter& python, VectorFileControl& control,
                     const std::string& file) {
  const std::optional<double> subcases = Scalar(python, file + ".get_number_of_subcases()");
  if (!subcases || *subcases < 1) return false;
  for (std::int64_t s = 0; s < static_cast<std::int64_t>(*subcases); ++s) {
    const auto name = Name(python, file + ".get_subcase_name(" + std::to_string(s) + ")");
    if (!name) return false;
    control.subcaseNames.emplace_back(*name);
  }
  if (control.subcaseNames.size() == 1 && control.subcaseNames[0].empty()) {
    control.subcaseNames.clear();
  }
  const std::string sc = std::to_string(control.GetSubcaseIndex());
  const std::optional<double> types = Scalar(python, file + ".get_number_of_datatypes(" + sc + ")");
  if (!types || *types < 1 || *types > 32767) return false;
  const auto count = static_cast<std::uint32_t>(*types);
  for (std::uint32_t t = 0; t < count; ++t) {
    const std::string at = sc + ", " + std::to_string(t);
    const auto name = Name(python, file + ".get_datatype_name(" + at + ")");
    if (!name) return false;
    if (*name == "Time") control.abscissaDataType = t;
    if (*name == "Frequency") {
      control.abscissaDataType = t;
      control.abscissaLabel.Assign("Frequency");
    }
    if (*name == "Index") control.indexDataType = t;
    control.dataTypeNames.emplace_back(*name);
    for (const bool components : {false, true}) {
      const char* what = components ? "component" : "request";
      const auto n = Scalar(python, file + ".get_number_of_" + what + "s(" + at + ")");
      if (!n || *n < 0 || *n > 2147483647.0) return false;
      NameList names;
      for (std::int64_t i = 0; i < static_cast<std::int64_t>(*n); ++i) {
        const auto entry =
            Name(python, file + ".get_" + what + "_name(" + at + ", " + std::to_string(i) + ")");
        if (!entry) return false;
        names.emplace_back(*entry);
      }
      (components ? control.componentCounts : control.requestCounts)
          .push_back(static_cast<std::uint32_t>(names.size()));
      (components ? control.componentNames : control.requestNames).push_back(std::move(names));
    }
  }
  control.dataTypeCount = static_cast<std::int32_t>(count);
  return true;
}

/// The empty-channel test of a Python reader's file.
class PythonQueries : public ReaderQueries {
 public:
  explicit PythonQueries(VectorFileControl& control) : control_(control) {}
  bool IsChannelEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) override {
    return IsPythonChannelEmpty(control_, dt, req, comp);
  }

 private:
  VectorFileControl& control_;
};

}  // namespace

std::string PythonTextLiteral(const std::string& text) {
  // Bytes literal decoded as the system decodes file names: every byte comes back unchanged, and
  // nothing in the name can end the literal.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string literal = "os.fsdecode(b\"";
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      literal += static_cast<char>(c);
    } else {
      literal += "\\x";
      literal += kHex[c >> 4];
      literal += kHex[c & 15];
    }
  }
  return literal + "\")";
}

PythonReaderPrivateDatatype::~PythonReaderPrivateDatatype() {
  if (fileVariable.empty()) return;
  if (PythonInterpreter* python = GetPythonInterpreter()) {
    python->Execute("del " + fileVariable + ".subcase_list\ndel " + fileVariable + ";");
  }
}

std::string PythonReaderPrivateDatatype::GetReaderName() {
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return {};
  if (readerName_.empty()) {
    if (auto name = Name(*python, fileVariable + ".reader.__class__.__name__")) readerName_ = *name;
  }
  return readerName_;
}

void RegisterPythonResultReader(const std::string& pattern) {
  Patterns().push_back(pattern);
  NoteResultReadersChanged();
}

int SetUpPythonReader(VectorFileControl& control) {
  if (Patterns().empty() || control.fileName.empty()) return 1;
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return 1;
  RegisterCallbacks(*python);
  if (!python->Execute("import os") || !python->Execute("import zw.wq.wqreader as wqreader")) {
    return 1;
  }
  std::string name = control.fileName;
  std::replace(name.begin(), name.end(), '\\', '/');
  auto owned = std::make_unique<PythonReaderPrivateDatatype>(&control);
  PythonReaderPrivateDatatype* data = owned.get();
  control.SetReaderData(std::move(owned));
  CurrentScope current(control);
  const auto fail = [&] {
    control.ReleaseReaderData();
    return 1;
  };
  if (!python->Execute("wqreader.VFC_FILENAME = " + PythonTextLiteral(name) +
                       "\nwqreader.VFC_FILENAME = os.path.normpath(wqreader.VFC_FILENAME)\n")) {
    return fail();
  }
  data->fileVariable = "wqreader.VFC_FILE_" + std::to_string(FileCounter()++);
  const std::string& file = data->fileVariable;
  if (!python->Execute(file + " = wqreader.Manager.add_file(wqreader.VFC_FILENAME)") ||
      !python->Execute("if not isinstance(" + file + ", wqreader.File):\n    raise RuntimeError\n")) {
    data->fileVariable.clear();  // nothing of the file's to delete
    return fail();
  }
  if (!DeclareContents(*python, control, file)) {
    ResetContents(control);  // releases the reader data too
    return 1;
  }
  control.SetReaderQueries(std::make_unique<PythonQueries>(control));
  return 0;
}

int ReadPythonResultData(VectorFileControl& control) {
  auto* data = dynamic_cast<PythonReaderPrivateDatatype*>(control.GetReaderData());
  if (data == nullptr) return 0;
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return 1;
  UnmarkLoadedChannels(control);
  CurrentScope current(control);
  const std::string& file = data->fileVariable;
  return python->Execute("if isinstance(" + file + ", wqreader.File):\n    " + file +
                         ".get_data()\nelse:\n    raise RuntimeError\n")
             ? 0
             : 1;
}

bool IsPythonChannelEmpty(VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                          std::uint32_t comp) {
  auto* data = dynamic_cast<PythonReaderPrivateDatatype*>(control.GetReaderData());
  if (data == nullptr) return false;
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return true;
  const std::string& file = data->fileVariable;
  if (!python->Execute("if isinstance(" + file + ", wqreader.File):\n    wqreader.RESULT = " +
                       file + ".is_empty_channel(" + std::to_string(control.GetSubcaseIndex()) +
                       ", " + std::to_string(dt) + ", " + std::to_string(req) + ", " +
                       std::to_string(comp) + ")\nelse:\n    raise RuntimeError\n")) {
    return false;
  }
  const auto value = Scalar(*python, "wqreader.RESULT");
  return value && *value != 0.0;
}

void InstallPythonReader() {
  ResultReaders& readers = GetResultReaders();
  readers.set_up_python = [](VectorFileControl& control) { return SetUpPythonReader(control); };
  readers.read[static_cast<std::size_t>(ReaderKind::kPython)] = ReadPythonResultData;
  readers.python_extensions = [] { return Patterns(); };
}

namespace {

// The library's start-up.
[[maybe_unused]] const bool kPythonReaderInstalled = (InstallPythonReader(), true);

}  // namespace

}  // namespace quarion::results
