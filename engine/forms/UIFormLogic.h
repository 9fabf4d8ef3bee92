#pragma once

#include <any>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class UIGroup;

// The behaviour on the root of a form's layout. The form manager calls the hooks; the base shows
// the form on open and resume and hides it on pause and close.
class UIFormLogic : public Component {
public:
    virtual void OnInit(const std::any& userData);
    virtual void OnRecycle() {}
    virtual void OnOpen(const std::any& userData);
    virtual void OnClose(bool isShutdown, const std::any& userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any&) {}
    virtual void OnUpdate(const FrameTime&) {}
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

    int SerialId() const { return m_serialId; }
    const std::string& UIFormAssetName() const { return m_assetName; }
    UIGroup* Group() const { return m_group; }
    int DepthInUIGroup() const { return m_depthInGroup; }
    bool PauseCoveredUIForm() const { return m_pauseCovered; }
    bool Available() const { return m_available; }

private:
    friend class UIFormManager;
    friend class UIGroup;
    int m_serialId = 0;
    std::string m_assetName;
    UIGroup* m_group = nullptr;
    int m_depthInGroup = 0;
    bool m_pauseCovered = false;
    bool m_available = false;
    bool m_paused = false;
    bool m_covered = false;
};

// Supplied per group: sets the group's drawing depth.
class IUIGroupHelper {
public:
    virtual ~IUIGroupHelper() = default;
    virtual void SetDepth(int depth) = 0;
};

}  // namespace engine
