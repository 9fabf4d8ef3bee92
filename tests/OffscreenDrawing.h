#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"

namespace engine::testing {

// For fixtures that look at drawn pixels: an offscreen GL context, current, and a renderer on it.
class OffscreenDrawing {
protected:
    // A test that gets neither fails here.
    void OpenOffscreen(glm::ivec2 size) {
        std::string error;
        engine::RenderContextOptions options;
        options.size = size;
        context = engine::RenderContext::Create(engine::RenderMode::Offscreen, options, &error);
        ASSERT_TRUE(context) << "no offscreen GL context could be made: " << error;
        context->BeginFrame();
        renderer = engine::GlRenderer::Create(&error);
        ASSERT_TRUE(renderer) << error;
    }
    // The renderer goes before its context, both before the fixture's scene.
    void CloseOffscreen() {
        renderer.reset();
        context.reset();
    }

    std::unique_ptr<engine::RenderContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;
};

}  // namespace engine::testing
