/*
 * Decodes the configured build text into a record and switches the start-up camera off.
 */
#include "core/BuiltinDataComponent.h"

#include "backend/records/JsonMapping.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace hall {

void BuiltinDataComponent::InitBuildInfo() {
    if (m_BuildInfoTextAsset.empty()) {
        return;
    }
    if (auto info = DealJson<BuildInfo>(m_BuildInfoTextAsset)) {
        // Written only after a successful decode, so text that fails leaves the earlier values in
        // place.
        m_BuildInfo = *info;
    } else {
        engine::Log::Warning("the build information is not valid JSON of its record; ignored");
    }
}

void BuiltinDataComponent::HideCamera() {
    if (TempCamera != nullptr) {
        TempCamera->SetActive(false);
    }
}

}  // namespace hall
