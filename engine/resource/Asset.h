#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/MappedFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

enum class AssetKind { Prefab, Scene, Texture, SpriteSet, Font, Text, AudioClip, Data };

// A loaded asset. Which kind a key loads as follows from its extension (see AssetDatabase).
class Asset {
public:
    Asset(std::string key, AssetKind kind) : m_key(std::move(key)), m_kind(kind) {}
    virtual ~Asset() = default;
    const std::string& Key() const { return m_key; }
    AssetKind Kind() const { return m_kind; }

private:
    std::string m_key;
    AssetKind m_kind;
};

// A prefab or a scene: the JSON node tree, already checked to build.
class PrefabAsset : public Asset {
public:
    PrefabAsset(std::string key, AssetKind kind, std::shared_ptr<const nlohmann::json> tree)
        : Asset(std::move(key), kind), m_tree(std::move(tree)) {}
    const std::shared_ptr<const nlohmann::json>& Tree() const { return m_tree; }

private:
    std::shared_ptr<const nlohmann::json> m_tree;
};

class SceneAsset : public PrefabAsset {
public:
    SceneAsset(std::string key, std::shared_ptr<const nlohmann::json> tree)
        : PrefabAsset(std::move(key), AssetKind::Scene, std::move(tree)) {}
};

class TextureAsset : public Asset {
public:
    TextureAsset(std::string key, std::shared_ptr<const Texture> image)
        : Asset(std::move(key), AssetKind::Texture), m_image(std::move(image)) {}
    const std::shared_ptr<const Texture>& GetImage() const { return m_image; }

private:
    std::shared_ptr<const Texture> m_image;
};

class SpriteSetAsset : public Asset {
public:
    SpriteSetAsset(std::string key, std::vector<Sprite> sprites)
        : Asset(std::move(key), AssetKind::SpriteSet), m_sprites(std::move(sprites)) {}
    const std::vector<Sprite>& Sprites() const { return m_sprites; }

private:
    std::vector<Sprite> m_sprites;
};

// Raw bytes: audio clips, text files, data files.
class BytesAsset : public Asset {
public:
    BytesAsset(std::string key, AssetKind kind, std::string bytes)
        : Asset(std::move(key), kind), m_bytes(std::move(bytes)) {}
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A font file, mapped (for engine::Font::FromMemory with the asset as the owner of the bytes).
class FontAsset : public Asset {
public:
    FontAsset(std::string key, MappedFile file)
        : Asset(std::move(key), AssetKind::Font), m_file(std::move(file)) {}
    std::span<const uint8_t> View() const { return m_file.Bytes(); }

private:
    MappedFile m_file;
};

class TextAsset : public BytesAsset {
public:
    TextAsset(std::string key, std::string bytes)
        : BytesAsset(std::move(key), AssetKind::Text, std::move(bytes)) {}
};

class AudioClipAsset : public BytesAsset {
public:
    AudioClipAsset(std::string key, std::string bytes)
        : BytesAsset(std::move(key), AssetKind::AudioClip, std::move(bytes)) {}
};

// A serialized data object: any JSON (the placement grid, camera views).
class DataAsset : public Asset {
public:
    DataAsset(std::string key, nlohmann::json data)
        : Asset(std::move(key), AssetKind::Data), m_data(std::move(data)) {}
    const nlohmann::json& Data() const { return m_data; }

private:
    nlohmann::json m_data;
};

}  // namespace engine
