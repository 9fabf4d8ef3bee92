#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// FreeType's handles, kept out of every includer.
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// Metrics of one glyph at one pixel size, in pixels. Bearings follow FreeType: bearingX from the
// pen to the bitmap's left edge, bearingY from the baseline up to the bitmap's top edge.
struct GlyphMetrics {
    float advance = 0;
    int bearingX = 0;
    int bearingY = 0;
    int width = 0;   // bitmap width
    int height = 0;  // bitmap height
};

// Vertical metrics of the face at one pixel size, in pixels; descent is positive (below the baseline).
struct LineMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;  // baseline to baseline, gap included
};

// A rasterised glyph: 8-bit coverage, row-major, `width` bytes per row.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    std::vector<uint8_t> alpha;
};

// One TrueType/OpenType face (a face of a .ttc collection too) loaded with FreeType.
// Glyph metrics are cached per size, so laying the same text out again does not touch FreeType.
// Bold is synthesised by emboldening the outline, since the shipped font has a single weight.
// Not thread-safe: like the rest of the UI it is used from the main loop only.
class Font {
public:
    struct LoadResult {
        std::unique_ptr<Font> font;  // null on failure
        std::string error;
    };

    static LoadResult FromFile(const std::string& path, int faceIndex = 0);
    static LoadResult FromBytes(std::vector<uint8_t> bytes, int faceIndex = 0);
    // Reads the face from bytes held elsewhere (a loaded font asset), kept alive by owner, so a
    // font file several users open is in memory once.
    static LoadResult FromMemory(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                                 int faceIndex = 0);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A number unique to this font for the life of the program; glyph caches key on it.
    uint32_t Id() const { return m_id; }
    std::string FamilyName() const;
    bool HasGlyph(char32_t code) const;
    bool HasKerning() const;

    LineMetrics Line(int pixelSize) const;
    GlyphMetrics Glyph(char32_t code, int pixelSize, bool bold = false) const;
    // Horizontal adjustment between two neighbouring characters, 0 when the face has no kerning.
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    GlyphBitmap Rasterize(char32_t code, int pixelSize, bool bold = false) const;

private:
    Font(FT_LibraryRec_* library, FT_FaceRec_* face, std::shared_ptr<const void> bytesOwner);
    static LoadResult Open(std::shared_ptr<const void> bytesOwner, std::span<const uint8_t> bytes,
                           const std::string* path, int faceIndex);
    // Sets the face's size and loads the glyph into its slot; false when FreeType refuses.
    bool LoadGlyph(char32_t code, int pixelSize, bool bold) const;
    void SetSize(int pixelSize) const;

    FT_LibraryRec_* m_library;
    FT_FaceRec_* m_face;
    std::shared_ptr<const void> m_bytesOwner;  // backs a face opened from memory
    uint32_t m_id;
    mutable int m_currentSize = 0;
    mutable std::unordered_map<uint64_t, GlyphMetrics> m_glyphCache;
    mutable std::unordered_map<int, LineMetrics> m_lineCache;
};

}  // namespace engine
