#pragma once

#include <cstdint>

#include "quarion/math_value.hpp"

namespace quarion::results {

class VectorFileControl;

/// The opening pass over a curve stream (a file, or the stream of the reader program named in
/// `externalReader`): claims the source and fills the table of contents. 0 when claimed (also for
/// a stream that reports an error of its writer), 1 otherwise.
int RunExternalReader(VectorFileControl& control);

/// The data pass: reads the marked channels that have no values yet, evaluates the computed
/// ones and appends the values of further parts of a multi-part set. 0 when done or when nothing
/// is left to read, 1 on failure.
int ReadZbfStream(VectorFileControl& control);

/// Forgets what a reader that then refused the file had put in the control object: its table of
/// contents, vectors, abscissa links, reader data and queries.
void ResetContents(VectorFileControl& control);

/// Unmarks the marked channels that already have a vector, so that a read asks only for the rest.
void UnmarkLoadedChannels(VectorFileControl& control);

/// The variables a computed channel's text may name during a read: "c<k>", component k of the
/// channel being computed, and "t<i>r<j>c<k>". Null for any other name, an index outside the
/// table of contents, a channel that is being computed (a cycle), or a read that fails.
ValuePtr ResolveChannelVariable(std::string_view name);

/// Installs the reader in the reader table; the library does it at start-up.
void InstallZbfReader();

}  // namespace quarion::results
