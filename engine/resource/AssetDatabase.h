#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

class ComponentRegistry;
class FrameLoop;

// Assets by key ("Assets/GameMain/Perfabs/UI/UIMain.prefab") over content roots: the read-write
// resource area first (updated resources win), then the shipped content folder. Loads are
// asynchronous: they complete with the asset or an error text in the update of a later frame.
//
// Kinds by extension: .prefab prefab, .scene scene, .png/.jpg/.jpeg texture, .ttf/.otf font,
// .mp3/.ogg/.wav audio clip, .txt/.bytes/.json text, .asset a data object (JSON; one whose
// "type" is "SpriteSet" is a sprite set).
class AssetDatabase {
public:
    using SuccessCallback = std::function<void(const std::shared_ptr<Asset>& asset)>;
    using FailureCallback = std::function<void(const std::string& key, const std::string& error)>;
    struct LoadCallbacks {
        SuccessCallback success;
        FailureCallback failure;
    };

    explicit AssetDatabase(const ComponentRegistry* registry = nullptr);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Roots are searched in the order they were added.
    void AddRoot(std::filesystem::path root);
    void ClearRoots() { m_roots.clear(); }
    const std::vector<std::filesystem::path>& Roots() const { return m_roots; }

    // Why a key is not acceptable (absolute, "..", ".", empty segments, backslashes), or nothing.
    static std::optional<std::string> CheckKey(std::string_view key);
    static std::optional<AssetKind> KindOf(std::string_view key);
    // The file behind a key, checked to stay inside its root.
    std::optional<std::filesystem::path> Resolve(std::string_view key, std::string* error = nullptr) const;
    bool HasAsset(std::string_view key) const { return Resolve(key).has_value(); }

    // Queues a load; the callbacks run in the update of a later frame. Returns a request id.
    uint64_t LoadAsset(std::string key, LoadCallbacks callbacks, int priority = 0);
    // Loads at once (tools, start-up code that may block, tests).
    std::shared_ptr<Asset> LoadNow(std::string_view key, std::string* error);
    bool IsLoading(std::string_view key) const;
    size_t PendingCount() const { return m_queue.size(); }
    void ClearCache() { m_cache.clear(); }
    // The registry layouts are built with.
    const ComponentRegistry& Registry() const { return *m_registry; }

    // Completes the requests made before this frame, higher priority first.
    void Update(uint64_t frame);
    // Runs Update in the Update step of every frame until this object goes away.
    void Attach(FrameLoop& loop);

private:
    struct Request {
        uint64_t id;
        std::string key;
        LoadCallbacks callbacks;
        int priority;
        uint64_t frame;
    };
    std::shared_ptr<Asset> Read(std::string_view key, std::string* error);

    const ComponentRegistry* m_registry;
    std::vector<std::filesystem::path> m_roots;
    std::vector<Request> m_queue;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_cache;
    uint64_t m_nextId = 1;
    uint64_t m_frame = 0;
    FrameLoop* m_loop = nullptr;
    uint64_t m_hook = 0;
};

}  // namespace engine
