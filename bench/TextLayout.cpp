// Layouts per second of a 200-character paragraph of mixed Chinese and Latin text, the size of a long
// worship-feed message or a tablet biography.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

namespace {

// Measures how many times a second a 200-character paragraph can be laid out, plain and with tags,
// and how many times its glyphs can be fetched into a new atlas. The benchmarks share one font,
// loaded on first use, and the same text settings. Font loading and text building happen before
// the timed loops.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr size_t kParagraphLength = 200;

const engine::Font& BenchFont() {
    // The static is initialised on the first call and lives until the program exits, so the
    // returned reference stays valid. A failed load ends the process, so callers need no null
    // check.
    static const std::unique_ptr<engine::Font> font = [] {
        auto loaded = engine::Font::FromFile(kFontPath);
        if (!loaded.font) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            std::exit(1);
        }
        return std::move(loaded.font);
    }();
    return *font;
}

// The first kParagraphLength visible characters of a repeated mixed sentence, optionally with tags.
std::string Paragraph(bool tagged) {
    const std::string plain = "张三 worshipped 李四, 王五 with flowers and fruit 祭拜了先人，献上鲜花一束。 ";
    const std::string rich =
        "<color=#ffdd8b>张三</color> worshipped <b>李四, 王五</b> with <color=#ffffff>flowers</color> and "
        "fruit 祭拜了先人，献上鲜花一束。 ";
    const std::string& unit = tagged ? rich : plain;
    std::string text;
    size_t visible = 0;
    bool inTag = false;
    // Both sentences show the same 58 visible characters, spaces included, so the two layouts
    // differ only in their tags. 200 is three sentences plus 26 characters, which ends at the
    // space after "with", just before the next color tag opens, so no tag is left unclosed.
    // Changing either sentence or the length can move that cut.
    while (visible < kParagraphLength) {
        for (size_t i = 0; i < unit.size() && visible < kParagraphLength;) {
            const engine::Utf8CodePoint point = engine::DecodeUtf8At(unit, i);
            text.append(unit, i, point.length);
            // An opening bracket sets the flag before the count and a closing one clears it after,
            // so neither bracket is counted: "<b>李" appends four characters but adds one to
            // visible.
            inTag = point.code == U'<' ? true : inTag;
            if (!inTag) {
                ++visible;
            }
            inTag = point.code == U'>' ? false : inTag;
            i += point.length;
        }
    }
    return text;
}

engine::TextSettings Settings() {
    engine::TextSettings settings;
    settings.fontSize = 28;
    settings.width = 600;
    settings.horizontalAlign = engine::HorizontalAlign::Center;
    return settings;
}

void LayoutParagraph(benchmark::State& state, bool tagged) {
    const engine::Font& font = BenchFont();
    const std::string text = Paragraph(tagged);
    const engine::TextSettings settings = Settings();
    size_t lines = 0;
    size_t chars = 0;
    for (auto _ : state) {
        const engine::LayoutResult layout = engine::TextLayout::Layout(font, text, settings);
        // The input never changes, so the values kept from the last iteration stand for the whole
        // run.
        lines = layout.lines.size();
        chars = layout.glyphs.size();
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["chars"] = static_cast<double>(chars);
    state.counters["layouts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LayoutMixedParagraph(benchmark::State& state) {
    LayoutParagraph(state, false);
}
void BM_LayoutMixedParagraphWithTags(benchmark::State& state) {
    LayoutParagraph(state, true);
}

// First sight of a paragraph: every glyph rasterised and packed into a fresh atlas.
void BM_RasterizeParagraphIntoAtlas(benchmark::State& state) {
    const engine::Font& font = BenchFont();
    const engine::LayoutResult layout = engine::TextLayout::Layout(font, Paragraph(false), Settings());
    for (auto _ : state) {
        // Built inside the loop so that each iteration starts with an empty atlas; its
        // construction is therefore part of the measured time.
        engine::GlyphAtlas atlas(256);
        for (const engine::LaidOutGlyph& glyph : layout.glyphs) {
            benchmark::DoNotOptimize(atlas.Get(font, glyph.code, glyph.pixelSize, glyph.bold));
        }
    }
    state.counters["paragraphs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LayoutMixedParagraph);
BENCHMARK(BM_LayoutMixedParagraphWithTags);
BENCHMARK(BM_RasterizeParagraphIntoAtlas);

}  // namespace
