#pragma once

namespace quarion {

/// Marks whatever this thread parses and evaluates during its life, nested evaluations included,
/// as text from an input file. Reading a file must not run programs or overwrite other files.
class UntrustedInputScope {
 public:
  UntrustedInputScope();
  ~UntrustedInputScope();
  UntrustedInputScope(const UntrustedInputScope&) = delete;
  UntrustedInputScope& operator=(const UntrustedInputScope&) = delete;
};

/// True inside an UntrustedInputScope, unless QRN_TRUST_INPUT=1 is in the environment.
bool IsInputUntrusted();

}  // namespace quarion
