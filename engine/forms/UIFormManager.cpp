/*
 * Takes a form from request to screen and back into a pool. An open either reuses a pooled
 * instance or records a pending entry under a new serial id and starts a load, whose callback
 * finds the entry again by that id. Both routes meet in OpenInstance, which puts the form into its
 * group and runs its hooks. A close takes the form out of the group and queues its node; the next
 * Update moves the queue into the pool before it updates the groups.
 */
#include "engine/forms/UIFormManager.h"

#include <algorithm>

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIFormManager::UIFormManager(AssetDatabase& assets, Node& root) : m_assets(assets), m_root(root) {}

// The frame hook captures this, so it has to leave the loop before the manager is gone. Loads
// still in flight are covered by m_alive: their weak pointers expire with it.
UIFormManager::~UIFormManager() {
    *m_alive = false;
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

// The loop is remembered for the destructor and must outlive the manager. There is room for one
// hook, so attach once.
void UIFormManager::Attach(FrameLoop& loop) {
    m_loop = &loop;
    m_hook = loop.Add(FramePhase::Update, [this](const FrameTime& t) { Update(t); });
}

// Names are the lookup key for groups, so an empty or duplicate one is refused before any node is
// created.
bool UIFormManager::AddUIGroup(const std::string& name, int depth) {
    if (name.empty() || HasUIGroup(name)) {
        return false;
    }
    Node& node = m_root.CreateChild("UI Group - " + name);
    node.AddComponent<RectTransform>().StretchToParent();
    IUIGroupHelper* helper = m_helperFactory ? m_helperFactory(node) : nullptr;
    // Forms keep raw pointers to their group. Holding each group by unique_ptr keeps those
    // addresses valid when the vector grows.
    m_groups.push_back(std::make_unique<UIGroup>(name, depth, node, helper));
    return true;
}

UIGroup* UIFormManager::GetUIGroup(std::string_view name) const {
    for (const auto& g : m_groups) {
        if (g->Name() == name) {
            return g.get();
        }
    }
    return nullptr;
}

std::vector<UIGroup*> UIFormManager::AllUIGroups() const {
    std::vector<UIGroup*> groups;
    for (const auto& g : m_groups) {
        groups.push_back(g.get());
    }
    return groups;
}

int UIFormManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                              bool pauseCoveredUIForm, std::any userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        Log::Error("UI group '" + groupName + "' does not exist; form '" + assetName + "' not opened");
        return -1;
    }
    // Ids start at 1, which keeps them apart from the -1 of a failed call and the 0 of a form that
    // was never opened. A load that fails later still uses up its id.
    const int serialId = ++m_serial;
    // A closed instance of the same layout is reused at once.
    auto pool = m_pool.find(assetName);
    // Takes the most recently pooled instance first and discards references whose node no longer
    // exists. With a pool of [live, dead], the dead one is popped, then the live one is opened; if
    // none is left, the layout is loaded. Popping before the open keeps a hook that opens the same
    // layout from getting this instance again.
    while (pool != m_pool.end() && !pool->second.empty()) {
        NodeRef ref = pool->second.back();
        pool->second.pop_back();
        if (Node* instance = ref.Get()) {
            OpenInstance(serialId, *instance, *group, pauseCoveredUIForm, false, userData);
            return serialId;
        }
    }
    // Recorded before the load is requested, so the callback finds its entry even if it runs
    // inside LoadAsset.
    m_loading[serialId] = Loading{assetName, groupName, pauseCoveredUIForm, std::move(userData)};
    std::weak_ptr<bool> alive = m_alive;
    m_assets.LoadAsset(assetName,
                       {[this, alive, serialId](const std::shared_ptr<Asset>& asset) {
                            if (!alive.expired()) {
                                LoadSucceeded(serialId, asset);
                            }
                        },
                        [this, alive, serialId](const std::string&, const std::string& error) {
                            if (!alive.expired()) {
                                LoadFailed(serialId, error);
                            }
                        }},
                       priority);
    return serialId;
}

// A cancelled load ends silently here: the failure handler hears only of forms that were still
// wanted.
void UIFormManager::LoadFailed(int serialId, const std::string& error) {
    auto it = m_loading.find(serialId);
    if (m_releaseOnLoad.erase(serialId) > 0 || it == m_loading.end()) {
        return;
    }
    // Copied because erasing the entry destroys the original, and erased first so that the handler
    // no longer sees the form as loading.
    const std::string assetName = it->second.assetName;
    m_loading.erase(it);
    Log::Error("open form '" + assetName + "' failed: " + error);
    if (m_onFailure) {
        m_onFailure(serialId, assetName, error);
    }
}

void UIFormManager::LoadSucceeded(int serialId, const std::shared_ptr<Asset>& asset) {
    if (m_releaseOnLoad.erase(serialId) > 0) {
        return;  // closed while it was loading
    }
    auto it = m_loading.find(serialId);
    if (it == m_loading.end()) {
        return;
    }
    // The entry is taken out before any hook runs, so by the time of OnInit and OnOpen the form no
    // longer counts as loading, and closing it from there takes the path for open forms.
    Loading loading = std::move(it->second);
    m_loading.erase(it);
    UIGroup* group = GetUIGroup(loading.groupName);
    auto prefab = std::dynamic_pointer_cast<PrefabAsset>(asset);
    std::string error = prefab ? "" : "'" + loading.assetName + "' is not a layout";
    Node* instance = nullptr;
    if (prefab && group) {
        PrefabBuild build = Prefab::Build(prefab->Tree(), loading.assetName, m_assets.Registry());
        // OpenInstance uses the form component without a check, so a layout lacking one on its
        // root is turned away here, before it joins the scene.
        if (build && !build.root->GetComponent<UIFormLogic>()) {
            error = "layout '" + loading.assetName + "' has no form on its root";
        } else if (build) {
            // Built inactive so that the form's first lifecycle call is its open.
            const bool active = build.root->ActiveSelf();
            build.root->SetActive(false);
            instance = &group->GetNode().AddChild(std::move(build.root));
            instance->SetActive(active);
        } else {
            error = build.error;
        }
    }
    if (!instance) {
        Log::Error("open form '" + loading.assetName + "' failed: " + error);
        if (m_onFailure) {
            m_onFailure(serialId, loading.assetName, error);
        }
        return;
    }
    OpenInstance(serialId, *instance, *group, loading.pauseCovered, true, loading.userData);
}

// Common end of both open routes. The instance must carry a UIFormLogic; isNew is false for pooled
// ones, which have had their OnInit.
void UIFormManager::OpenInstance(int serialId, Node& instance, UIGroup& group, bool pauseCovered, bool isNew,
                                 const std::any& userData) {
    auto* form = instance.GetComponent<UIFormLogic>();
    if (instance.Parent() != &group.GetNode()) {
        instance.SetParent(group.GetNode());
    }
    // Puts the node last among its siblings, matching the front place that AddUIForm gives the
    // form in the group's list.
    instance.SetAsLastSibling();
    form->m_serialId = serialId;
    form->m_group = &group;
    form->m_pauseCovered = pauseCovered;
    form->m_depthInGroup = 0;
    // Set on the first open only and kept across reuse, since Update files the closed instance in
    // the pool under this name.
    form->m_assetName =
        form->m_assetName.empty() ? instance.GetComponent<PrefabSource>()->Key() : form->m_assetName;
    if (isNew) {
        form->OnInit(userData);
    }
    // The form joins the group before OnOpen, so the hook can already find it there. AddUIForm
    // marks it paused and covered, which makes the Refresh after OnOpen call OnResume and, if it
    // is still on top, OnReveal.
    group.AddUIForm(*form);
    form->OnOpen(userData);
    group.Refresh();
}

bool UIFormManager::IsLoadingUIForm(int serialId) const {
    return m_loading.count(serialId) > 0;
}

bool UIFormManager::IsLoadingUIForm(std::string_view assetName) const {
    return std::any_of(m_loading.begin(), m_loading.end(),
                       [&](const auto& entry) { return entry.second.assetName == assetName; });
}

UIFormLogic* UIFormManager::GetUIForm(int serialId) const {
    for (const auto& g : m_groups) {
        if (auto* f = g->GetUIForm(serialId)) {
            return f;
        }
    }
    return nullptr;
}

// With several instances open, the first group added wins, and within it the topmost form.
UIFormLogic* UIFormManager::GetUIForm(std::string_view assetName) const {
    for (const auto& g : m_groups) {
        if (auto* f = g->GetUIForm(assetName)) {
            return f;
        }
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIFormManager::GetUIForms(std::string_view assetName) const {
    std::vector<UIFormLogic*> found;
    for (const auto& g : m_groups) {
        auto forms = g->GetUIForms(assetName);
        found.insert(found.end(), forms.begin(), forms.end());
    }
    return found;
}

// A load cannot be recalled, so cancelling moves the id from m_loading to m_releaseOnLoad and the
// callback drops the result. The user data is then unused. An unknown id does nothing.
void UIFormManager::CloseUIForm(int serialId, std::any userData) {
    if (IsLoadingUIForm(serialId)) {
        m_releaseOnLoad.insert(serialId);
        m_loading.erase(serialId);
        return;
    }
    if (UIFormLogic* form = GetUIForm(serialId)) {
        CloseUIForm(*form, std::move(userData));
    }
}

void UIFormManager::CloseUIForm(UIFormLogic& form, std::any userData) {
    UIGroup* group = form.Group();
    // A closed form keeps its group pointer until the next Update, but the group no longer lists
    // it. This check makes a second close harmless instead of queueing the node twice.
    if (!group || !group->GetUIForm(form.SerialId())) {
        return;
    }
    // Removal sends OnCover and OnPause where due, so they precede OnClose. Refresh follows to
    // resume or reveal what lay below.
    group->RemoveUIForm(form);
    form.OnClose(false, userData);
    group->Refresh();
    // Queued rather than pooled at once, so an open of the same layout before the next Update
    // loads a separate instance.
    m_recycleQueue.push_back(form.GetNode().Ref());
}

void UIFormManager::CloseAllLoadingUIForms() {
    for (const auto& [serial, loading] : m_loading) {
        m_releaseOnLoad.insert(serial);
    }
    m_loading.clear();
}

void UIFormManager::CloseAllLoadedUIForms() {
    for (const auto& g : m_groups) {
        // This has to be a copy: each close erases from the group's own list.
        auto forms = g->AllUIForms();
        for (auto* f : forms) {
            CloseUIForm(*f);
        }
    }
}

void UIFormManager::RefocusUIForm(UIFormLogic& form, std::any userData) {
    if (UIGroup* group = form.Group()) {
        group->RefocusUIForm(form);
        // Refreshed before the hook, so OnRefocus runs on a form that is already resumed and
        // revealed.
        group->Refresh();
        form.OnRefocus(userData);
    }
}

std::vector<UIFormManager::FormInfo> UIFormManager::Forms() const {
    std::vector<FormInfo> forms;
    for (const auto& g : m_groups) {
        for (auto* f : g->AllUIForms()) {
            forms.push_back({f->SerialId(), f->UIFormAssetName(), g->Name(), false});
        }
    }
    for (const auto& [serial, loading] : m_loading) {
        forms.push_back({serial, loading.assetName, loading.groupName, true});
    }
    return forms;
}

size_t UIFormManager::PooledCount() const {
    size_t count = 0;
    for (const auto& [name, refs] : m_pool) {
        // Dead references stay in the pool until an open pops them, so they are left out of the
        // count.
        count += std::count_if(refs.begin(), refs.end(), [](const NodeRef& r) { return r.Get() != nullptr; });
    }
    return count;
}

void UIFormManager::Update(const FrameTime& time) {
    // Working on a moved-out queue lets OnRecycle close further forms; those wait for the next
    // Update.
    auto recycle = std::move(m_recycleQueue);
    m_recycleQueue.clear();
    for (auto& ref : recycle) {
        if (Node* node = ref.Get()) {
            auto* form = node->GetComponent<UIFormLogic>();
            form->OnRecycle();
            // Cleared after OnRecycle, so the hook can still ask for its group.
            form->m_group = nullptr;
            m_pool[form->UIFormAssetName()].push_back(ref);
        }
    }
    for (const auto& g : m_groups) {
        g->Update(time);
    }
}

}  // namespace engine
