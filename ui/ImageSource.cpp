/*
 * Loads the picture named in a layout into the Image on the same node. ReadFields supplies the key
 * and border and has to run before Awake, which starts the load; when the load succeeds, the
 * callback wraps the asset with ToSprite and sets it. A failed load logs a warning and leaves the
 * Image as it was.
 */
#include "ui/ImageSource.h"

#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace hall {

void ImageSource::ReadFields(ImageSource& c, engine::FieldReader& f) {
    f.String("sprite", c.m_key);
    f.Vec4("border", c.m_border);
}

std::shared_ptr<const engine::Sprite> ImageSource::ToSprite(const std::shared_ptr<engine::Asset>& asset,
                                                            glm::vec4 border) {
    // The cast gives null both for a null asset and for one of another type, so one test covers
    // them.
    auto texture = std::dynamic_pointer_cast<engine::TextureAsset>(asset);
    if (!texture || !texture->GetImage()) {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = asset->Key();
    sprite->texture = texture->GetImage();
    sprite->rect = glm::vec4(0, 0, texture->GetImage()->Width(), texture->GetImage()->Height());
    sprite->border = border;
    return sprite;
}

void ImageSource::Awake() {
    if (m_key.empty() || !GetNode().GetComponent<engine::Image>()) {
        return;
    }
    // The load may finish after this component is gone. Its m_alive is then destroyed and the weak
    // pointer expired, which the callback must test before it touches this.
    std::weak_ptr<bool> alive = m_alive;
    GameEntry::Resource().LoadAsset(m_key, {[this, alive](const std::shared_ptr<engine::Asset>& asset) {
                                                engine::Image* image =
                                                    alive.expired() ? nullptr
                                                                    : GetNode().GetComponent<engine::Image>();
                                                if (image) {
                                                    image->SetSprite(ToSprite(asset, m_border));
                                                }
                                            },
                                            [](const std::string& key, const std::string& error) {
                                                engine::Log::Warning("layout picture " + key + ": " + error);
                                            }});
}

}  // namespace hall
