#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "server/pictures/PictureArt.h"

namespace hall::server {

// Writes lines of text into drawn pictures with a TrueType font (the one the content ships). Without
// a readable font it writes nothing, and the pictures stay wordless.
class PictureText {
public:
    explicit PictureText(const std::filesystem::path& fontFile);
    ~PictureText();
    PictureText(const PictureText&) = delete;
    PictureText& operator=(const PictureText&) = delete;

    bool Ready() const;
    // One line of UTF-8 text, `size` pixels high, centred on (cx, cy); a missing glyph is skipped.
    void Draw(RgbImage& image, std::string_view text, int size, int cx, int cy, Rgb color) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace hall::server
