#pragma once

#include <memory>

#include "sdi/dyna/dyna_view.hpp"

// The entities of an LS-DYNA model that are no keyword instances. Their attributes are read only.

namespace quarion::sdi {

std::unique_ptr<SDIEntityData> MakeDynaNodeData(SDIModelViewDynakey& view);
std::unique_ptr<SDIEntityData> MakeDynaElementData(SDIModelViewDynakey& view);
std::unique_ptr<SDIEntityData> MakeDynaIncludeData(SDIModelViewDynakey& view);
std::unique_ptr<SDIEntityData> MakeDynaParameterData(SDIModelViewDynakey& view);
std::unique_ptr<SDIEntityData> MakeDynaAssemblyData(SDIModelViewDynakey& view);

/// Ends a `GetValue` that has found its value.
inline bool Give(sdiValue& out, sdiValue value) {
  out = std::move(value);
  return true;
}

}  // namespace quarion::sdi
