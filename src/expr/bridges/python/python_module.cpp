// The Python bridge. Only this module links Python, so a host that does not script never loads it.

#include <Python.h>

#include <memory>

#include "expr/bridges/python_interpreter.hpp"
#include "quarion/export.h"

namespace quarion {
namespace {

using Kind = ScriptValue::Kind;

/// A Python exception is pending.
struct PythonError {};

struct Release {
  void operator()(PyObject* object) const { Py_DECREF(object); }
};
using Object = std::unique_ptr<PyObject, Release>;

/// Takes a new reference.
Object Checked(PyObject* object) {
  if (object == nullptr) throw PythonError();
  return Object(object);
}

void Check(int status) {
  if (status < 0) throw PythonError();
}

[[noreturn]] void Raise(PyObject* type, const std::string& message) {
  PyErr_SetString(type, message.c_str());
  throw PythonError();
}

class GilScope {
 public:
  GilScope() : state_(PyGILState_Ensure()) {}
  ~GilScope() { PyGILState_Release(state_); }

 private:
  PyGILState_STATE state_;
};

// Texts are bytes on our side; those that are not UTF-8 survive the trip.
Object NewText(const std::string& text) {
  return Checked(PyUnicode_DecodeUTF8(text.data(), text.size(), "surrogateescape"));
}

std::string TextOf(PyObject* object) {
  const Object text = Checked(PyObject_Str(object));
  return PyBytes_AsString(
      Checked(PyUnicode_AsEncodedString(text.get(), "utf-8", "surrogateescape")).get());
}

template <typename Make>
Object NewList(std::size_t count, Make make) {
  Object list = Checked(PyList_New(0));
  for (std::size_t i = 0; i < count; ++i) Check(PyList_Append(list.get(), make(i).get()));
  return list;
}

/// A vector is a list, and any other matrix a list of rows.
Object ToPython(const ScriptValue& value, const ScriptValue* imaginary = nullptr) {
  const auto text = [&](std::size_t i) { return NewText(value.texts[i]); };
  const auto number = [&](std::size_t i) {
    return Checked(imaginary ? PyComplex_FromDoubles(value.numbers[i], imaginary->numbers[i])
                             : PyFloat_FromDouble(value.numbers[i]));
  };
  const std::size_t count = value.numbers.size();
  if (value.kind == Kind::kNone) return Checked(Py_NewRef(Py_None));
  if (value.kind == Kind::kScalar) return number(0);
  if (value.kind == Kind::kTexts)
    return value.texts.size() == 1 ? text(0) : NewList(value.texts.size(), text);
  if (value.rows <= 1 || value.rows == count) return NewList(count, number);
  const std::size_t columns = count / value.rows;
  return NewList(value.rows, [&](std::size_t row) {
    return NewList(columns, [&](std::size_t column) { return number(row * columns + column); });
  });
}

ScriptValue FromPython(PyObject* object, bool imaginary = false, int depth = 0) {
  if (object == Py_None) return {};
  if (PyUnicode_Check(object)) return {.kind = Kind::kTexts, .texts = {TextOf(object)}};
  if (!PySequence_Check(object)) {
    const Py_complex number = PyComplex_AsCComplex(object);
    if (PyErr_Occurred()) throw PythonError();
    return {Kind::kScalar, {imaginary ? number.imag : number.real}};
  }
  if (depth == 2) Raise(PyExc_TypeError, "a matrix has at most two dimensions");

  const Object items = Checked(PySequence_Tuple(object));
  ScriptValue whole = {.kind = Kind::kMatrix, .rows = 1};
  ScriptValue first;
  for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(items.get()); ++i) {
    const ScriptValue item = FromPython(PyTuple_GET_ITEM(items.get(), i), imaginary, depth + 1);
    if (i == 0) first = item;
    if (item.kind == Kind::kNone || item.kind != first.kind ||
        item.numbers.size() != first.numbers.size()) {
      Raise(PyExc_TypeError, "the items of a list must be alike");
    }
    whole.numbers.insert(whole.numbers.end(), item.numbers.begin(), item.numbers.end());
    whole.texts.insert(whole.texts.end(), item.texts.begin(), item.texts.end());
    if (item.kind == Kind::kMatrix) whole.rows = i + 1;
  }
  if (first.kind == Kind::kTexts) whole.kind = Kind::kTexts;
  return whole;
}

using NativeFunction = PythonInterpreter::NativeFunction;

NativeFunction* FunctionIn(PyObject* capsule) {
  return static_cast<NativeFunction*>(PyCapsule_GetPointer(capsule, nullptr));
}

PyObject* CallNative(PyObject* capsule, PyObject* arguments) try {
  std::vector<ScriptValue> values;
  for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(arguments); ++i) {
    values.push_back(FromPython(PyTuple_GET_ITEM(arguments, i)));
  }
  return ToPython((*FunctionIn(capsule))(values)).release();
} catch (const PythonError&) {
  return nullptr;
} catch (const std::exception& error) {
  PyErr_SetString(PyExc_RuntimeError, error.what());
  return nullptr;
}

/// Clears the pending exception. It is never printed, since printing a SystemExit ends the host.
std::string TakeException() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  const Object held[] = {Object(type), Object(value), Object(traceback)};
  try {
    return value == nullptr ? "unknown error" : Py_TYPE(value)->tp_name + (": " + TextOf(value));
  } catch (const PythonError&) {
    PyErr_Clear();
    return Py_TYPE(value)->tp_name;
  }
}

class Interpreter final : public PythonInterpreter {
 public:
  std::optional<ScriptValue> Evaluate(const std::string& text) override {
    return Try([&] {
      Object code(Py_CompileString(text.c_str(), "<expression>", Py_eval_input));
      if (!code) PyErr_Clear();
      return FromPython(Run(code ? std::move(code) : Compile(text)).get());
    });
  }

  bool Execute(const std::string& statements) override {
    return Succeeds([&] { Run(Compile(statements)); });
  }

  bool RunFile(const std::string& path, const std::string& text) override {
    return Succeeds([&] {
      // The compiler reads up to the first zero byte: what follows one would be dropped unseen.
      if (text.find('\0') != std::string::npos) {
        Raise(PyExc_SyntaxError, path + ": source code cannot contain null bytes");
      }
      Run(Checked(Py_CompileString(text.c_str(), path.c_str(), Py_file_input)));
    });
  }

  bool HasFunction(const std::string& name) override {
    const GilScope gil;
    return PyCallable_Check(PyDict_GetItemString(Globals(), name.c_str())) != 0;
  }

  std::optional<ScriptValue> CallFunction(const std::string& name,
                                          std::span<const ScriptValue> arguments) override {
    return Try([&] {
      const Object list =
          NewList(arguments.size(), [&](std::size_t i) { return ToPython(arguments[i]); });
      const Object tuple = Checked(PyList_AsTuple(list.get()));
      return FromPython(Checked(PyObject_CallObject(Variable(name).get(), tuple.get())).get());
    });
  }

  std::optional<ScriptValue> GetRealPart(const std::string& variable) override {
    return Try([&] { return FromPython(Variable(variable).get()); });
  }

  std::optional<ScriptValue> GetImaginaryPart(const std::string& variable) override {
    return Try([&] { return FromPython(Variable(variable).get(), true); });
  }

  bool SetVariable(const std::string& name, const ScriptValue& real,
                   const ScriptValue* imaginary) override {
    return Succeeds([&] {
      const bool fits =
          imaginary == nullptr || (real.kind != Kind::kTexts && imaginary->kind == real.kind &&
                                   imaginary->numbers.size() == real.numbers.size());
      if (real.kind == Kind::kNone || !fits) Raise(PyExc_TypeError, "unsupported value");
      Check(PyDict_SetItemString(Globals(), name.c_str(), ToPython(real, imaginary).get()));
    });
  }

  bool RegisterFunction(const std::string& module, const std::string& name,
                        NativeFunction function) override {
    return Succeeds([&] {
      static PyMethodDef method = {"native", CallNative, METH_VARARGS, nullptr};
      const Object capsule =
          Checked(PyCapsule_New(new NativeFunction(std::move(function)), nullptr,
                                [](PyObject* self) { delete FunctionIn(self); }));
      const Object callable = Checked(PyCFunction_New(&method, capsule.get()));
      const Object owner = Checked(Py_XNewRef(PyImport_AddModule(module.c_str())));
      Check(PyObject_SetAttrString(owner.get(), name.c_str(), callable.get()));
    });
  }

  std::string GetLastError() const override { return last_error_; }

 private:
  static PyObject* Globals() { return PyModule_GetDict(PyImport_AddModule("__main__")); }

  static Object Compile(const std::string& statements) {
    return Checked(Py_CompileString(statements.c_str(), "<script>", Py_file_input));
  }

  static Object Run(Object code) {
    return Checked(PyEval_EvalCode(code.get(), Globals(), Globals()));
  }

  static Object Variable(const std::string& name) {
    PyObject* value = PyDict_GetItemString(Globals(), name.c_str());
    if (value == nullptr) Raise(PyExc_NameError, "name '" + name + "' is not defined");
    return Object(Py_NewRef(value));
  }

  template <typename Work>
  bool Succeeds(Work work) {
    const GilScope gil;
    try {
      work();
      last_error_.clear();
    } catch (const PythonError&) {
      last_error_ = TakeException();
    }
    return last_error_.empty();
  }

  template <typename Work>
  std::optional<ScriptValue> Try(Work work) {
    std::optional<ScriptValue> value;
    Succeeds([&] { value = work(); });
    return value;
  }

  std::string last_error_;
};

/// Joins the host's Python if it has one. Otherwise the host keeps its signals and its locale.
bool StartPython() {
  if (Py_IsInitialized()) return true;
  PyPreConfig before;
  PyPreConfig_InitPythonConfig(&before);
  before.configure_locale = 0;
  before.utf8_mode = 1;
#ifdef __SANITIZE_ADDRESS__
  before.allocator = PYMEM_ALLOCATOR_MALLOC;  // The sanitizer cannot see into Python's own pools.
#endif
  if (PyStatus_Exception(Py_PreInitialize(&before))) return false;

  PyConfig config;
  PyConfig_InitPythonConfig(&config);
  config.install_signal_handlers = config.configure_c_stdio = config.buffered_stdio = 0;
  // The standard library must be the linked Python's, not that of the first one in PATH.
  PyConfig_SetBytesString(&config, &config.program_name, PYTHON_PREFIX "/bin/python3");
  const PyStatus status = Py_InitializeFromConfig(&config);
  PyConfig_Clear(&config);
  if (PyStatus_Exception(status)) return false;
  PyEval_SaveThread();
  return true;
}

}  // namespace
}  // namespace quarion

extern "C" {

QUARION_EXPORT quarion::PythonInterpreter* GetPythonInterpImpl(int /*mode*/, void* /*host*/) {
  static quarion::Interpreter interpreter;
  return quarion::StartPython() ? &interpreter : nullptr;
}

/// For a host that is done with Python.
QUARION_EXPORT void FinalizePythonInterpImpl() {
  if (!Py_IsInitialized()) return;
  PyGILState_Ensure();
  Py_FinalizeEx();
}

/// For a host that calls Python itself: it holds the interpreter's lock between these two.
QUARION_EXPORT void* CreateGILStateScopeImpl() { return new quarion::GilScope; }
QUARION_EXPORT void DestroyGILStateScopeImpl(void* scope) {
  delete static_cast<quarion::GilScope*>(scope);
}

}  // extern "C"
