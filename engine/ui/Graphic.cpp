#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Graphic*>& DirtyGraphics() {
    static std::vector<Graphic*> dirty;
    return dirty;
}

}  // namespace

Graphic::~Graphic() {
    if (m_rebuildQueued) {
        std::erase(DirtyGraphics(), this);
    }
}

void Graphic::SetColor(const Color& color) {
    if (!(color == m_color)) {
        m_color = color;
        SetVerticesDirty();
    }
}

void Graphic::RegisterForRebuild() {
    if (!m_rebuildQueued) {
        m_rebuildQueued = true;
        DirtyGraphics().push_back(this);
    }
}

void Graphic::RebuildDirtyGraphics() {
    // A rebuild may queue graphics again; those wait for the next step. Nodes are freed at the end
    // of the frame, never during a rebuild, so the taken list stays valid.
    std::vector<Graphic*> queued = std::move(DirtyGraphics());
    DirtyGraphics().clear();
    for (Graphic* g : queued) {
        g->m_rebuildQueued = false;
    }
    for (Graphic* g : queued) {
        if (g->IsActiveAndEnabled()) {
            g->Rebuild();
        }
    }
}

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
