/*
 * Turns asset keys into loaded, shared objects. LoadAsset only queues a request; Update takes out
 * those that are due and passes each to LoadNow, which answers from m_cache or calls Read. Read
 * picks the kind from the extension, has Resolve find the file under the roots, and builds the
 * matching asset; a sprite set calls back into LoadNow for its textures. Queue and cache are used
 * without a lock, so the calls belong on one thread.
 */
#include "engine/resource/AssetDatabase.h"

#include <algorithm>

#include "engine/base/AtomicFile.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/MappedFile.h"
#include "engine/render/ImageDecode.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking the character as unsigned char matters: std::tolower is undefined for negative
    // values, which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The result keeps its dot and is lower case: "UI/Main.PREFAB" gives ".prefab". A dot before the
// last slash belongs to a folder, so "v1.2/readme" gives an empty string.
std::string Extension(std::string_view key) {
    const auto slash = key.rfind('/');
    const auto dot = key.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return Lower(key.substr(dot));
}

// Builds the whole set or nothing: one bad sprite or texture fails it. Textures come through
// db.LoadNow, so they enter the cache and are shared with other users. error is written without a
// check and must not be null.
std::shared_ptr<Asset> ReadSpriteSet(std::string_view key, const nlohmann::json& data, AssetDatabase& db,
                                     std::string* error) {
    std::vector<Sprite> sprites;
    const auto list = data.find("sprites");
    if (list == data.end() || !list->is_array()) {
        *error = "sprite set '" + std::string(key) + "' has no \"sprites\" list";
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<const Texture>> textures;
    for (const auto& s : *list) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            *error = "sprite set '" + std::string(key) + "': every sprite needs a \"name\"";
            return nullptr;
        }
        Sprite sprite;
        sprite.name = s["name"].get<std::string>();
        if (auto t = s.find("texture"); t != s.end()) {
            if (!t->is_string()) {
                *error = "sprite set '" + std::string(key) + "': sprite '" + sprite.name +
                         "' texture must be a key";
                return nullptr;
            }
            const std::string textureKey = t->get<std::string>();
            // Sprites cut from the same sheet find its texture here after the first one, without
            // another load and cast.
            auto& texture = textures[textureKey];
            if (!texture) {
                std::string textureError;
                auto asset = std::dynamic_pointer_cast<TextureAsset>(db.LoadNow(textureKey, &textureError));
                // Two cases end here: the load failed and textureError says why, or it gave an
                // asset of another kind, the cast returned null and textureError is still empty.
                if (!asset) {
                    *error = "sprite set '" + std::string(key) + "': " +
                             (textureError.empty() ? "'" + textureKey + "' is no texture" : textureError);
                    return nullptr;
                }
                texture = asset->GetImage();
            }
            sprite.texture = texture;
            // The whole texture is the default, so 256 x 128 gives {0, 0, 256, 128}; a "rect" in
            // the data replaces it below.
            sprite.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        }
        if (auto r = s.find("rect"); r != s.end()) {
            if (!r->is_array() || r->size() != 4 ||
                !std::all_of(r->begin(), r->end(), [](const auto& v) { return v.is_number(); })) {
                *error = "sprite set '" + std::string(key) + "': sprite '" + sprite.name +
                         "' rect must be [x, y, w, h]";
                return nullptr;
            }
            sprite.rect = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(),
                           (*r)[3].get<float>()};
        }
        sprites.push_back(std::move(sprite));
    }
    return std::make_shared<SpriteSetAsset>(std::string(key), std::move(sprites));
}

}  // namespace

// The registry is kept as a pointer, so one passed in must outlive the database; null selects the
// global one.
AssetDatabase::AssetDatabase(const ComponentRegistry* registry)
    : m_registry(registry ? registry : &ComponentRegistry::Global()) {}

AssetDatabase::~AssetDatabase() {
    // The hook captured this object, so it has to leave the loop first. The loop must therefore
    // still exist when an attached database is destroyed.
    if (m_loop) {
        m_loop->Remove(m_hook);
    }
}

void AssetDatabase::AddRoot(std::filesystem::path root) {
    m_roots.push_back(std::move(root));
}

void AssetDatabase::Attach(FrameLoop& loop) {
    m_loop = &loop;
    // Early in the update step, so that what loaded is seen by this frame's updates.
    m_hook = loop.Add(
        FramePhase::Update, [this](const FrameTime& t) { Update(t.frameCount); }, -100);
}

std::optional<std::string> AssetDatabase::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "empty asset key";
    }
    const std::string shown = "asset key '" + std::string(key) + "'";
    // Refusing every colon also keeps out drive prefixes such as "C:", which would replace the
    // root when the paths are joined.
    if (key.front() == '/' || key.find(':') != std::string_view::npos) {
        return shown + " must be relative";
    }
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos) {
        return shown + " holds a forbidden character";
    }
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" start becomes 2, equal to the
    // size, and the segment left there is empty.
    while (start <= key.size()) {
        const size_t slash = key.find('/', start);
        const std::string_view segment =
            key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty()) {
            return shown + " has an empty segment";
        }
        if (segment == "." || segment == "..") {
            return shown + " may not contain '" + std::string(segment) + "'";
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return std::nullopt;
}

// SpriteSet is not among the results: such a file counts as Data here, and Read tells the two
// apart by content. No value means the extension is unknown.
std::optional<AssetKind> AssetDatabase::KindOf(std::string_view key) {
    const std::string ext = Extension(key);
    if (ext == ".prefab")
        return AssetKind::Prefab;
    if (ext == ".scene")
        return AssetKind::Scene;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg")
        return AssetKind::Texture;
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc")
        return AssetKind::Font;
    if (ext == ".mp3" || ext == ".ogg" || ext == ".wav")
        return AssetKind::AudioClip;
    if (ext == ".txt" || ext == ".bytes" || ext == ".json")
        return AssetKind::Text;
    if (ext == ".asset")
        return AssetKind::Data;
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetDatabase::Resolve(std::string_view key, std::string* error) const {
    if (auto bad = CheckKey(key)) {
        if (error) {
            *error = *bad;
        }
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& root : m_roots) {
        const std::filesystem::path file = root / std::filesystem::path(std::string(key));
        // A root without the file just passes the search on, while a file that leads outside its
        // root ends it below, even if a later root holds the same key.
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        // A link inside the content must not lead out of it.
        const auto realRoot = std::filesystem::weakly_canonical(root, ec);
        const auto realFile = std::filesystem::weakly_canonical(file, ec);
        // With both paths' links followed, a file inside the root gives something like "ui/a.png",
        // while a link to a sibling folder gives "../other/a.png", whose first part betrays it.
        const auto relative = realFile.lexically_relative(realRoot);
        if (ec || relative.empty() || *relative.begin() == "..") {
            if (error) {
                *error = "asset key '" + std::string(key) + "' leads outside the content";
            }
            return std::nullopt;
        }
        return file;
    }
    if (error) {
        *error = "asset '" + std::string(key) + "' not found";
    }
    return std::nullopt;
}

// Loads from disk without touching the cache for the key itself. error is written without a check,
// so it must not be null; LoadNow passes a string of its own.
std::shared_ptr<Asset> AssetDatabase::Read(std::string_view key, std::string* error) {
    const auto kind = KindOf(key);
    if (!kind) {
        *error = "asset '" + std::string(key) + "' is of no known kind";
        return nullptr;
    }
    const auto file = Resolve(key, error);
    if (!file) {
        return nullptr;
    }
    const std::string k(key);
    if (*kind == AssetKind::Font) {
        // Mapped rather than read: the face is read where glyphs are, a few pages of a large file.
        auto mapped = MappedFile::Open(*file, error);
        return mapped ? std::make_shared<FontAsset>(k, std::move(*mapped)) : nullptr;
    }
    auto bytes = ReadWholeFile(*file);
    if (!bytes) {
        *error = "asset '" + std::string(key) + "' could not be read";
        return nullptr;
    }
    switch (*kind) {
        case AssetKind::Prefab:
        case AssetKind::Scene: {
            // With exceptions turned off, a syntax error comes back as a discarded value, tested
            // next, rather than being thrown.
            auto tree = std::make_shared<nlohmann::json>(nlohmann::json::parse(*bytes, nullptr, false));
            if (tree->is_discarded()) {
                *error = "prefab '" + k + "' is not valid JSON";
                return nullptr;
            }
            // Check that it builds now, so a bad layout fails its load rather than its use.
            PrefabBuild probe = Prefab::Build(tree, k, *m_registry);
            if (!probe) {
                *error = probe.error;
                return nullptr;
            }
            if (*kind == AssetKind::Scene) {
                return std::make_shared<SceneAsset>(k, std::move(tree));
            }
            return std::make_shared<PrefabAsset>(k, AssetKind::Prefab, std::move(tree));
        }
        case AssetKind::Texture: {
            // Installed files were checked when they arrived: the header now, the pixels when drawn.
            auto decoded = DecodeImage(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                ImageCheck::Header);
            if (!decoded.Image) {
                *error = "texture '" + k + "': " + decoded.Error;
                return nullptr;
            }
            return std::make_shared<TextureAsset>(k,
                                                  std::make_shared<const Texture>(std::move(*decoded.Image)));
        }
        case AssetKind::Font:  // mapped above
            break;
        case AssetKind::AudioClip:
            return std::make_shared<AudioClipAsset>(k, std::move(*bytes));
        case AssetKind::Text:
            return std::make_shared<TextAsset>(k, std::move(*bytes));
        case AssetKind::Data:
        case AssetKind::SpriteSet: {
            auto data = nlohmann::json::parse(*bytes, nullptr, false);
            if (data.is_discarded()) {
                *error = "data asset '" + k + "' is not valid JSON";
                return nullptr;
            }
            // The object test has to come first, since value() throws on JSON that is not an
            // object, such as a top-level list.
            if (data.is_object() && data.value("type", "") == "SpriteSet") {
                return ReadSpriteSet(k, data, *this, error);
            }
            return std::make_shared<DataAsset>(k, std::move(data));
        }
    }
    return nullptr;
}

// The cache is looked up by the exact key text, before any check of the key or the disk. Failures
// are not stored, so a later call for the same key tries the file again.
std::shared_ptr<Asset> AssetDatabase::LoadNow(std::string_view key, std::string* error) {
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        return it->second;
    }
    std::string why;
    auto asset = Read(key, &why);
    if (!asset) {
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    m_cache.emplace(std::string(key), asset);
    return asset;
}

uint64_t AssetDatabase::LoadAsset(std::string key, LoadCallbacks callbacks, int priority) {
    const uint64_t id = m_nextId++;
    // The stamp decides when the request is due: made in frame 7, it is passed over by Update(7)
    // and taken by Update(8). Without a loop the last frame given to Update stands in.
    const uint64_t frame = m_loop ? m_loop->Time().frameCount : m_frame;
    m_queue.push_back(Request{id, std::move(key), std::move(callbacks), priority, frame});
    return id;
}

// Due requests leave the queue before their callbacks run, so within a callback its own request no
// longer counts as loading.
bool AssetDatabase::IsLoading(std::string_view key) const {
    return std::any_of(m_queue.begin(), m_queue.end(), [&](const Request& r) { return r.key == key; });
}

void AssetDatabase::Update(uint64_t frame) {
    m_frame = frame;
    // Due requests are moved out before any callback runs, because a callback may call LoadAsset,
    // and growing m_queue would invalidate iterators into it. Such a new request waits for a later
    // frame.
    std::vector<Request> due;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so equal priorities keep the order they were asked in: priorities 0, 5, 0 run as the
    // 5, then the first 0, then the second.
    std::stable_sort(due.begin(), due.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& request : due) {
        std::string error;
        // When several requests name the same key, the first success fills the cache and the
        // others receive the same object.
        auto asset = LoadNow(request.key, &error);
        if (asset) {
            if (request.callbacks.success) {
                request.callbacks.success(asset);
            }
        } else if (request.callbacks.failure) {
            request.callbacks.failure(request.key, error);
        }
    }
}

}  // namespace engine
