#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace engine {

// Something drawn on a canvas: a colour, and whether the pointer can hit it.
class Graphic : public Component {
public:
    ~Graphic() override;
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // Whether a UI world point hits it; by default anywhere inside its rectangle.
    virtual bool Raycast(const glm::vec2& world) const;
    // Marks what it draws as changed (meshes and layouts rebuild later in the frame).
    virtual void SetVerticesDirty() {}

    // Rebuilds every graphic queued since the last call (the layout step, after the layouts).
    static void RebuildDirtyGraphics();
    // Builds what it draws now.
    virtual void Rebuild() {}

protected:
    // Queues Rebuild for the next layout step; once, however often it is asked.
    void RegisterForRebuild();

private:
    Color m_color;
    bool m_raycastTarget = true;
    bool m_rebuildQueued = false;
};

class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v) { m_fillAmount = v; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

private:
    std::shared_ptr<const Sprite> m_sprite;
    bool m_preserveAspect = false;
    float m_fillAmount = 1;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<const engine::Texture>& Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<const engine::Texture> texture) { m_texture = std::move(texture); }
    // x, y, width, height in texture fractions.
    const glm::vec4& UVRect() const { return m_uvRect; }
    void SetUVRect(const glm::vec4& r) { m_uvRect = r; }
    void SetNativeSize();

private:
    std::shared_ptr<const engine::Texture> m_texture;
    glm::vec4 m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
