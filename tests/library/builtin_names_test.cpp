/*
 * Looks up a fixed list of function names in a newly made parser, through the public header alone.
 * A name that fails to register, for example because the code that registers it was not linked in,
 * shows up as a failed lookup. The second test covers the one name whose presence depends on an
 * environment variable. Both tests ask whether a function can be found and do not call it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "quarion/math_parser.hpp"

// What a host finds in the function table of the shared library, the result built-ins included,
// which register themselves from another layer.
namespace {

// clang-format off
constexpr std::string_view kBuiltinNames[] = {
    "abs", "acosh", "aint", "int", "anint", "asinh", "atan", "atanh", "cint", "nint", "cos",
    "cosh", "csc", "dtor", "exp", "rtod", "sec", "sign", "sin", "sinh", "tan", "tanh", "acos",
    "asin", "atan2", "log", "ln", "log10", "sqrt", "mean", "size", "sum", "nbkleval",
    "nbklgetvarimaginary", "nbklgetvarreal", "nbklsetvar", "nbklexportvars", "nbkldeletevars",
    "abstorelative", "addfilepath", "asc", "atoi", "convert", "itoa", "chr", "cr", "date", "eval",
    "extern", "fileclose", "fileexists", "filefindstring", "fileinfo", "fileopen",
    "filereadstring", "getcwd", "getenv", "mid", "pythoneval", "pythonevalfile",
    "pythongetvarimaginary", "pythongetvarreal", "pythonsetvar", "relativetoabs",
    "removefilepath", "replace", "search", "sort", "strchr", "strlen", "strrchr", "strstr",
    "sysarch", "sysid", "system", "tcleval", "tclevalfile", "tclgetvar", "tclsetvar", "time",
    "timer", "tolower", "toupper", "typeof", "getcomponentlist", "getdatatypelist",
    "getfilteredcomponentlist", "getrequestlist", "getsubcaselist", "getval2", "getvalue",
    "getvalueatindex", "read", "readmac", "readsim", "readsimsubcases", "readsubcase",
    "resvector", "absarea", "akima", "avgdev", "batch", "bins", "centroid", "curvelength",
    "delta", "derivative", "fold", "indexofmax", "indexofmin", "integral", "intercepts",
    "intersect", "kthpercentile", "lininterp", "logint", "mag", "max", "maxindex", "median",
    "min", "numpts", "peaks", "rms", "signedarea", "skewness", "smean", "spline", "subrange",
    "suppress", "variance", "zerocrossings", "blackman", "blockfftimag", "blockfftmag",
    "blockfftphase", "blockfftreal", "blockfrfimag", "blockfrfmag", "blockfrfphase",
    "blockfrfreal", "coherence", "dcorr", "dfreq", "dftimag", "dftmag", "dftphase", "dftreal",
    "fcorr", "fftimag", "fftmag", "fftphase", "fftreal", "freq", "frfimag", "frfmag", "frfphase",
    "frfreal", "hamming", "hanning", "hilbert", "idft", "ifft", "kaiser", "parzen", "psd",
    "stfreq", "stft", "storder", "strsegrevs", "strsegrps", "stsegrps", "stsegtime", "vtdft",
    "vtfreq", "vtorder", "vtsegrps", "vtsegtime", "welch", "array", "batchpolyfit", "cat",
    "catoffset", "cdf", "dba", "dbb", "dbc", "dbu", "determinant", "dictionary", "eigvalimag",
    "eigvalreal", "eigvecimag", "eigvecreal", "expfit", "fill", "freeze", "invcdf", "inverse",
    "irfilter", "nonlinfit", "pdf", "polyfit", "polyrootsimag", "polyrootsreal", "polyval",
    "rand", "resampresp", "resamprevs", "resamptime", "saefilter", "stringarray", "sync2", "thaw"
};
// clang-format on

TEST(BuiltinFunctions, EveryNameIsRegistered) {
  // Nothing is registered by hand here: the functions have to be in place once the library is
  // loaded and a parser exists.
  const quarion::MathParser parser;
  // Missing names are gathered first and compared with an empty list at the end, so that one
  // failure shows all of them at once and not just the first. When a built-in is added or renamed,
  // the list above has to follow, as it is not derived from the function table.
  std::vector<std::string_view> missing;
  for (const std::string_view name : kBuiltinNames)
    if (!parser.FindFunction(name)) missing.push_back(name);
  EXPECT_THAT(missing, testing::IsEmpty());
}

// The matrix-language bridge exists only when the setting was on as the library was loaded.
TEST(BuiltinFunctions, MatrixLanguageFollowsItsSetting) {
  // The variable must be in the environment before the process starts. Setting it inside a test
  // would change what is read here, but not what was registered at load time.
  const char* enabled = std::getenv("WQ_ZML_EVAL_ENABLED");
  const quarion::MathParser parser;
  // Set but empty counts as off, and any other text as on, even "0". The test therefore holds in
  // both environments, and demands that the function is absent when the setting is off.
  EXPECT_EQ(parser.FindFunction("zmleval") != nullptr, enabled && *enabled);
}

}  // namespace
