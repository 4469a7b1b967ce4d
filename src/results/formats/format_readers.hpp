#pragma once

namespace quarion::results {

/// Installs the built-in text and plot readers (columns, binary plot, punch) in the reader
/// table. The library does so when it loads; calling it again changes nothing.
void RegisterFormatReaders();

}  // namespace quarion::results
