#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

namespace texttest {

// The face every text test measures with: the font the app ships as its main font.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Loaded once per test program; the tests only read it.
inline const engine::Font& TestFont() {
    static const std::unique_ptr<engine::Font> font = [] {
        auto loaded = engine::Font::FromFile(kFontPath);
        if (!loaded.font) {
            ADD_FAILURE() << loaded.error;
            std::abort();
        }
        return std::move(loaded.font);
    }();
    return *font;
}

// The text of each laid-out line, as UTF-8.
inline std::vector<std::string> LineTexts(const engine::LayoutResult& layout) {
    std::vector<std::string> lines;
    for (const engine::LayoutLine& line : layout.lines) {
        std::string text;
        for (uint32_t i = 0; i < line.glyphCount; ++i) {
            engine::AppendUtf8(text, layout.glyphs[line.firstGlyph + i].code);
        }
        lines.push_back(text);
    }
    return lines;
}

}  // namespace texttest
