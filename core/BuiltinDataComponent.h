#pragma once

#include <string>

#include "backend/records/StartupRecords.h"

namespace engine {
class Node;
}

namespace hall {

// The build information shipped with the app and the camera that renders before the hall exists.
class BuiltinDataComponent {
public:
    // Configured at start: the text of the build-information asset, and the start-up camera.
    std::string m_BuildInfoTextAsset;
    engine::Node* TempCamera = nullptr;

    // Decodes the build information; nothing when no text is configured or it is empty.
    void InitBuildInfo();
    // The hall scene's camera takes over: the start-up camera goes.
    void HideCamera();

    const BuildInfo& GetBuildInfo() const { return m_BuildInfo; }

private:
    BuildInfo m_BuildInfo;
};

}  // namespace hall
