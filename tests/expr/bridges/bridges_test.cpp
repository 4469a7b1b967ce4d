/*
 * Checks the ways in which math expressions reach code outside the engine: Tcl, Python, plugin
 * libraries, separate programs and a matrix language server, and the hooks through which a host
 * supplies its environment, processes and named targets. A test registers functions or sets up a
 * host, then hands ExpectResults pairs of expression and expected value or failure. The pairs
 * depend on their order, since earlier ones set variables, load files or break a server that later
 * ones use. Registrations, hooks and the installation are held outside the parser, so tests put
 * back what they replace.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "expr/bridges/external_functions.hpp"
#include "expr/bridges/installed_library.hpp"
#include "expr/bridges/python_bridge.hpp"
#include "expr/bridges/zml_bridge.hpp"
#include "expr/functions/current_output.hpp"
#include "expr/kit/expression_kit.hpp"
#include "quarion/host.hpp"
#include "quarion/math_targets.hpp"
#include "support/environment.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

// The interpreters keep memory until the process ends.
extern "C" QUARION_EXPORT const char* __lsan_default_suppressions() {
  // The leak checker looks this function up by its exact name, so it needs C linkage and must be
  // exported. Each line of the text names a library whose leaks are not reported.
  return "leak:libpython\nleak:libtcl\n";
}

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Bridges : public testing::Test {
 protected:
  // The installation outlives the test, so it is cleared here, which also happens when an ASSERT
  // ends the test early. The next test then starts without one.
  ~Bridges() override { SetInstallationInfo(std::nullopt); }

  void Set(const char* name, const std::string& text) {
    // Text handed over as a variable needs no quoting inside the expression, which matters for
    // scripts and paths.
    parser.SetVariable(MathValue::String(text), name);
  }
  static std::string Peer(const std::string& name) { return kPeers + "/zw/bin/linux64/" + name; }

  static inline const std::string kPeers = BuildPath("test-installation");
  ScratchDirectory files;
  MathParser parser;
};

TEST_F(Bridges, TclExchangesVariablesWithItsHost) {
  // As long as no interpreter is set, tcleval gives its text back unchanged.
  ExpectResults(parser, {{R"(tcleval("no host"))", "no host"}});
  SetInstallationInfo({{BuildPath("")}});
  InstalledLibrary tcl("zwtclbridge");
  ASSERT_TRUE(tcl.Load());
  // The interpreter is made with the functions of the loaded library, so it must also be deleted
  // through that library.
  void* interpreter = tcl.Find<void*()>("_Tcl_CreateInterp")();
  SetScriptHost(interpreter);
  Set("file", files.Write("a.tcl", "expr {6 * 7}"));
  // The template fills in the braces before the script runs: {1 + 1} becomes 2, so Tcl sees "set
  // filled 2". The fill itself yields empty text, which leaves "2" for the sum below.
  Set("script", "{open \"TCL\"}\nset filled {1 + 1}\n");
  ExpectResults(parser,
                {
                    {R"(cat(tclsetvar("m", {{1, 2}, {3, 4}}), tclsetvar("a", "k", {"x y", "z"})))",
                     Texts({"", ""})},
                    {R"(tcleval({"lindex $m 1", "error boom"}))", Texts({"3.0 4.0", "boom"})},
                    {R"(tclgetvar("a", "k"))", "{x y} z"},
                    {R"(tclgetvar("unset"))", "can't read \"unset\": no such variable"},
                    {"tclevalfile(file)", "42"},
                    {R"(fill(script) + tclgetvar("filled"))", "2"},
                });
  // The host is detached before its interpreter is deleted, or the engine would keep a pointer to
  // freed memory.
  SetScriptHost(nullptr);
  tcl.Find<void(void*)>("_Tcl_DeleteInterp")(interpreter);
}

TEST_F(Bridges, PythonExchangesVariablesAndCannotEndTheHost) {
  SetInstallationInfo({{BuildPath("")}});
  ASSERT_NE(GetPythonInterpreter(), nullptr);
  // f.py imports the module host, so the module must exist before that file is first run. The
  // function hands back its first argument, which makes scaled(1:3, 2) multiply 1, 2 and 3 and
  // give 2, 4, 6.
  GetPythonInterpreter()->RegisterFunction("host", "first", [](auto values) { return values[0]; });
  files.Write("f.py",
              "import host\ndef scaled(v, k):\n  return [x * k for x in host.first(v, 0)]\n");
  RegisterPythonFunction("scaled", 2, "f.py", files.path());
  Set("script", "{open \"PYTHON\"}\nfilled = {1 + 1}\n");
  Set("folder", files.path());
  // The file sets ran and then raises, so ran is still 7 afterwards: statements before the error
  // keep their effect. It also has line ends of two characters.
  Set("raises", files.Write("raises.py", "ran = 7\r\nraise ValueError('after ' + str(ran))\r\n"));
  // The length is given because a plain literal would end at the first null. The 18 counts two
  // lines of 8, the null between them and the closing null of the literal. Since ran stays 7
  // below, not even the first line of such a file is run.
  Set("zero", files.Write("zero.py", std::string("ran = 1\n\0ran = 2\n", 18)));
  // Assigning 2j to z[1][0] replaces the whole complex number 3+7i, so the real matrix gets 0
  // there and the imaginary one gets 2. SystemExit comes back as text like other exceptions and
  // does not end the process.
  ExpectResults(parser, {
                            {R"x(pythoneval({"import math", "math.sqrt(16)"}))x", 4},
                            {R"(pythonsetvar("z", {{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}))", ""},
                            {R"(pythoneval("z[1][0] = 2j"))", ""},
                            {R"(pythongetvarreal("z"))", Matrix({{1, 2}, {0, 4}})},
                            {R"(pythongetvarimaginary("z"))", Matrix({{5, 6}, {2, 8}})},
                            {R"x(pythoneval("'a b'.split()"))x", Texts({"a", "b"})},
                            {R"(pythoneval("[[1], [2, 3]]"))",
                             "TypeError: the items of a list must be alike"},
                            {R"x(pythoneval("raise SystemExit(3)"))x", "SystemExit: 3"},
                            {R"(pythonevalfile("missing.py"))",
                             "OSError: missing.py: there is no such file"},
                            {"pythonevalfile(folder)",
                             "OSError: " + files.path() + ": it is a folder"},
                            {"pythonevalfile(raises)", "ValueError: after 7"},
                            {R"(pythongetvarreal("ran"))", 7},
                            {"pythonevalfile(zero)",
                             "SyntaxError: " + files.path() + "/zero.py: source code cannot "
                             "contain null bytes"},
                            {R"(pythongetvarreal("ran"))", 7},
                            {R"(pythonsetvar("d", dictionary()))",
                             Fails("Unsupported data type in PYTHONSETVAR function")},
                            {"scaled(1:3, 2)", Row({2, 4, 6})},
                            {"fill(script)", ""},
                            {R"(pythongetvarreal("filled"))", 2},
                        });
  const CapturedMessages messages;
  // The first argument is a single number here, and the loop in scaled cannot iterate over it.
  // Python's error ends up among the messages and the evaluation gives null.
  EXPECT_EQ(parser.Evaluate("scaled(1, 2)"), nullptr);
  EXPECT_THAT(messages.lines(), testing::Contains(HasSubstr("TypeError")));

  // A parser for text from an input file must not run Python, neither directly nor through a
  // registered function: scaled(1:3, 2) worked above and gives null here.
  MathParser deck(false, TextOrigin::kInputFile);
  EXPECT_EQ(deck.Evaluate(R"(pythoneval("1"))"), nullptr);
  EXPECT_EQ(deck.Evaluate("scaled(1:3, 2)"), nullptr);
}

TEST_F(Bridges, APluginCallsBackIntoTheEngine) {
  Set("script", "{registerexternalfunction(\"apply\", \"" + Peer("function_plugin.so") + "\")}");
  // Registering does not need the file to exist; the failure only comes with the call.
  RegisterExternalFunction("absent", "absent.DLL");
  ExpectResults(parser, {
                            {"fill(script)", ""},
                            {R"(apply("max", 1, 2:4))", 4},
                            {R"(apply("abs", {{-1, 2}, {3, -4}}))", Matrix({{1, 2}, {3, 4}})},
                            {R"(apply("TOUPPER", "a"))", "A"},
                            {R"(apply("sqrt", -1))", Fails("Domain violation")},
                            {"apply(1)", Fails("no such function")},
                            {"absent(1)", Fails("Unable to call external function:  absent")},
                        });
}

TEST_F(Bridges, AProgramAnswersOrFailsWithoutHarm) {
  RegisterExternalFunction("program", Peer("function_program"));
  RegisterExternalFunction("nowhere", "/no/such/program");
  RegisterProgramFunction({"declared", Peer("function_program"), 1, 9});
  // The command true ends without reading its input. The 100000 numbers sent to it below are more
  // than a pipe holds, so the writing side meets a closed pipe and has to report a failure instead
  // of being stopped by it.
  RegisterExternalFunction("deaf", "true");
  struct : FunctionOutput {
    void WriteVerbatim(std::string_view message) override { messages.emplace_back(message); }
    std::vector<std::string> messages;
  } output;
  SetCurrentTemplateOutput(&output);
  const Fails failed("External function failed");
  // Texts that begin with "!" steer what the program replies, so one helper gives both good and
  // broken replies. In "!4 3 2" the two sizes are columns and rows, followed by the values row by
  // row. With 2000000000 for both, the reply claims 4e18 values and must fail before they are
  // stored.
  ExpectResults(parser, {
                            {R"(program({0.1, 2}, "t", 3))", Column({0.1, 2, 3})},
                            {"declared(5, 2)", Column({5, 2, 9, 1})},
                            {R"(extern("program", 1:2))", Column({1, 2})},
                            {R"(program("!1|2 hi|1|2:42|3|a b"))", "a b"},
                            {R"(program("!4 3 2 1 2 3 4 5 6"))", Matrix({{1, 2, 3}, {4, 5, 6}})},
                            {R"(program("!2|4 oops"))", Fails("oops")},
                            {R"(program("!7"))", Fails("IPC bad header")},
                            {R"(program("!"))", failed},
                            {R"(program("!0 -1"))", failed},
                            {R"(program("!0 2000000000 1"))", failed},
                            {R"(program("!4 2000000000 2000000000"))", failed},
                            {"nowhere(1)", failed},
                            {"deaf(1:100000)", failed},
                            {"program({{1, 2}, {3, 4}})", Fails("Argument 0 is an invalid type")},
                            {R"(extern("sin", 1))", Fails("Unknown function")},
                            {R"(declared(5, "x"))", Fails("Invalid output index")},
                            {"declared()", Fails("Invalid number of arguments")},
                            {"program()", Fails("Invalid number of arguments")},
                        });
  // The output is a local object, so the engine must let go of it before the test returns.
  SetCurrentTemplateOutput(nullptr);
  EXPECT_THAT(output.messages, ElementsAre("hi", "42"));
}

TEST_F(Bridges, ABareNameIsFoundInTheCurrentDirectory) {
  RegisterExternalFunction("near", "function_program");
  RegisterExternalFunction("nearby", "function_plugin.so");
  const std::filesystem::path before = std::filesystem::current_path();
  // The names were registered before the directory changed and are still found, so the search
  // takes place at the call. The directory belongs to the whole process and is put back below.
  std::filesystem::current_path(Peer(""));
  ExpectResults(parser, {{"near(1:2)", Column({1, 2})}, {R"(nearby("abs", -1))", 1}});
  std::filesystem::current_path(before);
}

TEST_F(Bridges, TheMatrixLanguageServerIsRestartedAfterGarbage) {
  RegisterFunction("zmleval", ZmlEval, 1);
  RegisterZmlFunction("same", 1);
  SetInstallationInfo({{kPeers}});
  // Read by rows, the result 1 4 2 5 3 6 is the argument read by columns. After "garbage" and
  // "die" the same expression function answers again, which takes a newly started server. The last
  // line shows that starting it left ZW_ROOTDIR unset in this process.
  ExpectResults(parser, {
                            {"same({{1, 2, 3}, {4, 5, 6}})", Matrix({{1, 4, 2}, {5, 3, 6}})},
                            {R"(zmleval("x"))", Fails("undefined")},
                            {R"(zmleval("garbage"))", Fails("ZML Bridge Protocol Error")},
                            {R"(zmleval("die"))", Fails("ZML Bridge Protocol Error")},
                            {R"(zmleval("root"))", kPeers},
                            {R"(getenv("ZW_ROOTDIR"))", ""},
                        });
}

TEST_F(Bridges, AProgramOrServerThatNeverAnswersTimesOut) {
  const ScopedVariable timeout("QRN_BRIDGE_TIMEOUT", "0.2");
  RegisterExternalFunction("sleeper", "sleep");  // Sleeps for the numbers of its two pipes.
  RegisterFunction("zmleval", ZmlEval, 1);
  SetInstallationInfo({{kPeers}});
  // The last pair shows that a server which hung is replaced: the next question is answered within
  // the same 0.2 s.
  ExpectResults(parser, {
                            {"sleeper(1)", Fails("External program did not answer within 0.2 s "
                                                 "(QRN_BRIDGE_TIMEOUT)")},
                            {R"(zmleval("hang"))", Fails("The ZML bridge did not answer within "
                                                         "0.2 s (QRN_BRIDGE_TIMEOUT)")},
                            {R"(zmleval("root"))", kPeers},
                        });
}

TEST_F(Bridges, ATimeOutTooLongToCountWaitsAsLongAsItTakes) {
  RegisterExternalFunction("echo", Peer("function_program"));
  RegisterFunction("zmleval", ZmlEval, 1);
  SetInstallationInfo({{kPeers}});
  // 1e13 seconds are 1e22 nanoseconds, beyond the 9.2e18 that a signed 64-bit count can hold, and
  // 1e300 is beyond any integer clock. Such a value must neither wrap round to a short wait nor
  // fail the call.
  for (const char* seconds : {"5", "1e13", "1e300"}) {
    const ScopedVariable timeout("QRN_BRIDGE_TIMEOUT", seconds);
    ExpectResults(parser, {{"echo(1:2)", Column({1, 2})}, {R"(zmleval("root"))", kPeers}});
  }
}

TEST_F(Bridges, TheInstallationLocatesLibrariesAndProducts) {
  using TableSize = std::uint64_t(const void*);
  EXPECT_EQ(GetDistroSymbol<TableSize>("distro_get_table_size"), nullptr);
  SetInstallationInfo({{kPeers}});
  const double table[] = {7};
  EXPECT_EQ(GetDistroSymbol<TableSize>("distro_get_table_size")(table), 7u);

  // This file is there for the folder around it: a path through root/.. resolves only when root
  // exists.
  files.Write("root/present", "");
  // Of the two versions the later line, 2026.0.2, is used, and its line end is dropped. The folder
  // name keeps no third number and no zero in second place: 2026.0.2 gives A2026, while 14.2.1
  // gives B14.2.
  files.Write("updates/installed-VexlorA_linux64.txt", "2025.1\r\n2026.0.2\r\n");
  files.Write("updates/installed-VexlorB_linux64.txt", "14.2.1");
  SetInstallationInfo(
      {{.root = files.PathOf("root"), .products = {{"a", "A"}, {"b", "B"}, {"c", "C"}}}});
  EXPECT_EQ(GetInstalledProductDirectory("a"), files.PathOf("root/../A2026"));
  EXPECT_EQ(GetInstalledProductDirectory("b"), files.PathOf("root/../B14.2"));
  // A known product without a version file gives empty text, an unknown one gives no value at all.
  EXPECT_EQ(GetInstalledProductDirectory("c"), "");
  EXPECT_EQ(GetInstalledProductDirectory("d"), std::nullopt);
  EXPECT_EQ(GetZwAppAdapter().RunProcess("exit 5", true), 5);
}

TEST(EnvironmentHooks, SevenEntriesBeginAsTheProcessEnvironment) {
  // This is a copy, while the next line binds a reference to the hooks in use. Everything below
  // changes those, and the copy restores them at the end.
  const EnvironmentHooks original = GetEnvironmentHooks();
  EnvironmentHooks& hooks = GetEnvironmentHooks();
  EXPECT_TRUE(hooks.set_primary("QRN_HOOK_TEST", "on"));
  EXPECT_EQ(hooks.secondary("QRN_HOOK_TEST"), "on");
  EXPECT_TRUE(hooks.is_set_primary("QRN_HOOK_TEST"));
  EXPECT_TRUE(hooks.set_secondary("QRN_HOOK_TEST", ""));
  // Set but empty and not set are kept apart: the getter gives empty text here and no value after
  // the removal, though the is-set check is false for both.
  EXPECT_EQ(hooks.primary("QRN_HOOK_TEST"), "");
  EXPECT_FALSE(hooks.is_set_secondary("QRN_HOOK_TEST"));  // set, but empty
  EXPECT_TRUE(hooks.remove("QRN_HOOK_TEST"));
  EXPECT_EQ(hooks.primary("QRN_HOOK_TEST"), std::nullopt);
  // A name that is empty or contains an equals sign cannot be a variable, so the calls report
  // failure.
  EXPECT_FALSE(hooks.set_primary("A=B", "x"));
  EXPECT_FALSE(hooks.remove(""));

  // What the process lacks, getenv asks of the host: the secondary getter first.
  MathParser parser;
  hooks.primary = [](const std::string& name) -> std::optional<std::string> {
    return name == "QRN_HOOK_TEST" ? "primary" : "";
  };
  // The variable was removed above, so the process and the secondary getter, which still reads the
  // process environment, have no value. The question then reaches the primary getter.
  ExpectResults(parser, {{R"(getenv("QRN_HOOK_TEST"))", MathValue::String("primary")}});
  hooks.secondary = [](const std::string&) -> std::optional<std::string> { return "secondary"; };
  ExpectResults(parser, {{R"(getenv("QRN_HOOK_TEST"))", MathValue::String("secondary")}});
  EXPECT_TRUE(IsEnvSetSecondary("QRN_HOOK_TEST"));
  hooks.secondary = nullptr;  // a null entry has no value
  EXPECT_FALSE(IsEnvSetSecondary("QRN_HOOK_TEST"));
  ExpectResults(parser, {{R"(getenv("QRN_HOOK_TEST"))", MathValue::String("primary")}});
  hooks = original;
}

TEST(AppAdapter, TheSystemFunctionRunsThroughTheHostsAdapter) {
  struct Recording : ZwAppAdapter {
    // The line is noted and then run by the base class, so the system function still gets real
    // output.
    std::optional<int> RunProcess(const std::string& line, bool wait) override {
      lines.push_back(line);
      return ZwAppAdapter::RunProcess(line, wait);
    }
    std::vector<std::string> lines;
  } recording;
  EXPECT_EQ(GetZwAppAdapter().RunProcess("exit 5", true), 5);
  EXPECT_EQ(GetZwAppAdapter().RunProcess("sleep 1", false), 0);  // returns at once
  SetZwAppAdapter(&recording);
  MathParser parser;
  // The printed text is the result even though the command exits with 3.
  ExpectResults(parser, {{R"(system("printf 'a b'; exit 3"))", MathValue::String("a b")}});
  SetZwAppAdapter(nullptr);
  ASSERT_EQ(recording.lines.size(), 1u);
  // The line end before the closing parenthesis matters: a shell comment at the end of the command
  // would otherwise swallow it.
  EXPECT_THAT(recording.lines[0], testing::StartsWith("(printf 'a b'; exit 3\n) > '"));
  EXPECT_NE(&GetZwAppAdapter(), &recording);
}

TEST(AppAdapter, ADocumentWithNoOpenerGoesToTheBrowser) {
  // The browser is a script that writes down what it was given.
  const ScratchDirectory files;
  const std::string opened = files.PathOf("opened");
  // The script writes to a second name and renames it when done, so the loop below cannot find the
  // file half written.
  const std::string browser =
      files.Write("browser", "#!/bin/sh\nprintf '%s' \"$*\" > '" + opened + ".part'\nmv '" +
                                 opened + ".part' '" + opened + "'\n");
  std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
  const ScopedVariable chosen("BROWSER", browser);
  const std::string document = files.PathOf("no such document.htm");
  for (const std::string& path : {document, std::string("-not-an-option.htm")}) {
    // The file of the pass before would end the wait at once and be taken for the new answer.
    std::filesystem::remove(opened);
    EXPECT_EQ(GetZwAppAdapter().OpenDocument(path), 0);
    // OpenDocument may return before the browser has run, so the test waits for up to 500 times 10
    // ms, which is five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(opened); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A path that begins with a dash would look like an option to the browser; the "./" in front
    // keeps it a path.
    EXPECT_EQ(ReadFile(opened), path.starts_with('-') ? "./" + path : path);
  }
  const ScopedVariable missing("BROWSER", files.PathOf("no browser"));
  EXPECT_EQ(GetZwAppAdapter().OpenInBrowser(document), 1);
}

TEST(MathTargets, TheLongestValueResolvesAName) {
  Calqora::MathReferenceRegistry registry;
  // This takes the name target_2, so the unnamed targets below become target_1 and target_3.
  Calqora::MathReference taken(registry, "target_2");
  std::vector<std::string> calls;
  std::string objects[] = {"ab", "abc", "abcd"};
  for (std::string& object : objects) {
    // The target for "abcd" is made under another kind than the one in force during the lookups,
    // so it takes no part in them.
    registry.current_kind = object == "abcd" ? "copy1" : "";
    Calqora::MathTarget& target = registry.GetOrCreateContextTarget(&object);
    target.SetValue(object);
    target.callback = [&](const std::string& text, const std::string&, void* context) {
      calls.push_back(*static_cast<std::string*>(context) + ":" + text);
      return context;
    };
  }
  registry.current_kind = "";
  registry.ResolveMathName("abcde", "");
  registry.ResolveMathName("target_3.y", "");
  registry.ResolveMathName("x", "abq");
  // "abcde" begins with both "ab" and "abc"; the longer one wins and gets the rest, "de". A
  // target's name works like its value, with ".y" as the rest. In the third call "abq" selects
  // "ab", and "x" is passed on whole.
  EXPECT_THAT(calls, ElementsAre("abc:de", "abc:.y", "ab:x"));

  std::string expanded;
  // Each call takes a piece off the front of the text, which is what ends the loop.
  for (std::string_view text = "target_1 + x"; !text.empty();)
    expanded += registry.ExpandTargetToken(text);
  EXPECT_EQ(expanded, "ab + x");
}

TEST(MathTargets, TheProcessRegistryIsReachedThroughTheHooksAndShownInErrors) {
  // The hook captures nothing, so the count it raises has to be static.
  static int destroyed = 0;
  TargetHooks& hooks = GetTargetHooks();
  const TargetHooks original = hooks;
  hooks.destroyed = [](Calqora::MathReference&) { return ++destroyed; };
  Calqora::MathReferenceRegistry& registry = GetMathReferenceRegistry();
  ASSERT_TRUE(registry.IsEmpty());
  MathParser parser;
  {
    Calqora::MathReference node(registry, "node7");
    node.SetValue("p1w1c1");
    int a = 0, b = 0;
    // The second link takes its value from the object given as its source, so b needs its target
    // and value before a is linked to it.
    hooks.link(&b, nullptr)->SetValue("p2w1");
    Calqora::MathReference* linked = hooks.link(&a, &b);
    EXPECT_EQ(linked->GetValue(), "p2w1");
    EXPECT_EQ(hooks.transform("p2w1c3"), "p2w1c3");
    // The error shows the expression as the target gives it.
    ExpectResults(parser, {{R"(fill("{node7 + sqrt(-1)}"))",
                            Fails("Error in FILL function:\nUnknown symbol \"node7\" in "
                                  "expression:\np1w1c1 + sqrt(-1)")}});
    hooks.remove(&a);
    hooks.remove(&b);
    EXPECT_EQ(destroyed, 2);
  }
  // The third one is node, destroyed at the end of the block. Its name then no longer stands for a
  // value, and the same error shows node7 as it was typed.
  EXPECT_EQ(destroyed, 3);
  EXPECT_TRUE(registry.IsEmpty());
  ExpectResults(parser, {{R"(fill("{node7 + sqrt(-1)}"))",
                          Fails("Error in FILL function:\nUnknown symbol \"node7\" in "
                                "expression:\nnode7 + sqrt(-1)")}});
  hooks = original;
}

}  // namespace
}  // namespace quarion::test
