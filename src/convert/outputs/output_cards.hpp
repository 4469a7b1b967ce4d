#pragma once

#include "convert/core/conversion.hpp"

// The steps of the control and output pass (`ConvertControlAndOutputCards`) that turn LS-DYNA
// output requests into the block model's output keywords. The pass runs them in a fixed order:
// later steps extend what earlier ones made.

namespace quarion::sdiD2Q {

/// One /TFILE at the shortest interval of all ASCII output cards; contact forces for animations.
void ConvertDatabaseAsciiOutputs(Conversion& conversion);
/// Restart files, plot states and contact-force files.
void ConvertDatabaseBinary(Conversion& conversion);
/// The results that the plot states hold, as animation switches.
void ConvertDatabaseExtentBinary(Conversion& conversion);
/// The animation switches that every plot-state card asks for, on the first existing card.
void ConvertDatabaseBinaryD3plot(Conversion& conversion);
/// Reaction forces of the nodes of a set, as a /TH/NODE each.
void ConvertDatabaseNodalForceGroup(Conversion& conversion);
/// Every model gets a /TH/TITLE.
void ConvertTimeHistoryTitle(Conversion& conversion);
/// State and dynain files written at the end time, for a springback run.
void ConvertInterfaceSpringback(Conversion& conversion);
void ConvertHash(Conversion& conversion);

/// The first entity of exactly that keyword; a walk by keyword would also yield its options.
Target FindFirstOfKeyword(Conversion& conversion, std::string_view keyword);

}  // namespace quarion::sdiD2Q
