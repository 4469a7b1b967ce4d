#include "expr/functions/trust.hpp"

#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

thread_local int untrusted_scopes = 0;

}  // namespace

UntrustedInputScope::UntrustedInputScope() { ++untrusted_scopes; }

UntrustedInputScope::~UntrustedInputScope() { --untrusted_scopes; }

bool IsInputUntrusted() { return untrusted_scopes > 0 && GetEnvironment("QRN_TRUST_INPUT") != "1"; }

}  // namespace quarion
