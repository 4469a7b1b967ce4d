// Names that old templates still use. They say why they fail instead of being unknown.

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"

namespace quarion::builtins {
namespace {

ValuePtr NoLongerSupported(FunctionArgs&) { Fail("Numbrakel no longer supported."); }

constexpr BuiltinSpec kFunctions[] = {
    {"nbkldeletevars", NoLongerSupported, 0},
    {"nbkleval", NoLongerSupported, 1},
    {"nbklexportvars", NoLongerSupported, 1},
    {"nbklgetvarimaginary", NoLongerSupported, 1},
    {"nbklgetvarreal", NoLongerSupported, 1},
    {"nbklsetvar", NoLongerSupported, 1},
};

}  // namespace

void RegisterRetired() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
