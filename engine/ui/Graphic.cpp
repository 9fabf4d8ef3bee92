#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::Raycast(const glm::vec2& world) const {
    RectTransform* rect = GetNode().Rect();
    return rect && rect->Rect().Contains(rect->WorldToLocal(world));
}

void Image::SetNativeSize() {
    if (m_sprite && GetNode().Rect()) {
        RectTransform& rect = *GetNode().Rect();
        rect.SetSizeWithCurrentAnchors(0, m_sprite->width());
        rect.SetSizeWithCurrentAnchors(1, m_sprite->height());
    }
}

void RawImage::SetNativeSize() {
    if (m_texture && GetNode().Rect()) {
        RectTransform& rect = *GetNode().Rect();
        rect.SetSizeWithCurrentAnchors(0, m_texture->Width() * m_uvRect.z);
        rect.SetSizeWithCurrentAnchors(1, m_texture->Height() * m_uvRect.w);
    }
}

}  // namespace engine
