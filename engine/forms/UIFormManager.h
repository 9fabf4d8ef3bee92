#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/forms/UIGroup.h"
#include "engine/scene/Node.h"

namespace engine {

class AssetDatabase;
class FrameLoop;

// Opens forms (layout prefabs whose root carries a UIFormLogic) into named groups. Opening is
// asynchronous: the layout loads, then the form is initialised (once per instance) and opened.
// Closed instances are kept and reused by the next open of the same layout.
class UIFormManager {
public:
    using OpenFailure =
        std::function<void(int serialId, const std::string& assetName, const std::string& error)>;
    using GroupHelperFactory = std::function<IUIGroupHelper*(Node& groupNode)>;
    struct FormInfo {
        int serialId;
        std::string assetName;
        std::string groupName;
        bool loading;
    };

    // Groups and forms are placed under root (normally a scaled root canvas).
    UIFormManager(AssetDatabase& assets, Node& root);
    ~UIFormManager();
    UIFormManager(const UIFormManager&) = delete;
    UIFormManager& operator=(const UIFormManager&) = delete;

    void SetGroupHelperFactory(GroupHelperFactory factory) { m_helperFactory = std::move(factory); }
    void SetOpenFailureHandler(OpenFailure handler) { m_onFailure = std::move(handler); }

    bool AddUIGroup(const std::string& name, int depth);
    UIGroup* GetUIGroup(std::string_view name) const;
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    std::vector<UIGroup*> AllUIGroups() const;

    // Returns the serial id, or -1 when the group does not exist (logged).
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, std::any userData = {});
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view assetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;

    // Closes an open form, or cancels one that is loading.
    void CloseUIForm(int serialId, std::any userData = {});
    void CloseUIForm(UIFormLogic& form, std::any userData = {});
    void CloseAllLoadingUIForms();
    void CloseAllLoadedUIForms();
    void RefocusUIForm(UIFormLogic& form, std::any userData = {});

    // Every open or loading form, loading ones last.
    std::vector<FormInfo> Forms() const;
    size_t PooledCount() const;

    void Update(const FrameTime& time);
    void Attach(FrameLoop& loop);

private:
    struct Loading {
        std::string assetName;
        std::string groupName;
        bool pauseCovered;
        std::any userData;
    };
    void LoadSucceeded(int serialId, const std::shared_ptr<class Asset>& asset);
    void LoadFailed(int serialId, const std::string& error);
    void OpenInstance(int serialId, Node& instance, UIGroup& group, bool pauseCovered, bool isNew,
                      const std::any& userData);

    AssetDatabase& m_assets;
    Node& m_root;
    GroupHelperFactory m_helperFactory;
    OpenFailure m_onFailure;
    std::vector<std::unique_ptr<UIGroup>> m_groups;
    std::map<int, Loading> m_loading;
    std::set<int> m_releaseOnLoad;
    std::map<std::string, std::vector<NodeRef>, std::less<>> m_pool;
    std::vector<NodeRef> m_recycleQueue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_serial = 0;
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine
