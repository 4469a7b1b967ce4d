#pragma once

#include <memory>
#include <span>
#include <string>

#include "reader/dyna/dyna_model.hpp"

namespace quarion {

/// Reads an LS-DYNA deck and leaves the profile of its descriptors current. Never null and never
/// throws: a read that fails leaves a model that is not complete. The offsets of transformed
/// includes are applied. The messages go to GetDynaReaderMessages, and so do the host messages
/// that follow the read. `translator_options` are such as {"-fedata", options file}.
std::unique_ptr<DynaModel> ReadDynaDeck(const std::string& path,
                                        std::span<const std::string> translator_options = {});

/// The descriptor profile of a deck version, such as "Keyword971_R15.0"; empty if there is none.
std::string GetDynaProfileName(int deck_version);

}  // namespace quarion
