// Decoding a page of 1 000 tablets: the JSON parse alone, the record mapping alone on an already
// parsed document, and DealJson doing both. The gap between the first and the last is the
// mapping's own cost.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/records/TabletRecords.h"

namespace {

constexpr int kRecords = 1000;

std::string PageText() {
    hall::SingleListRoot root;
    root.success = true;
    root.message = "操作成功";
    root.code = 200;
    root.timestamp = 1712345678901;
    auto& page = root.result;
    page.total = 5000;
    page.size = kRecords;
    page.current = 1;
    page.pages = 5;
    for (int i = 0; i < kRecords; ++i) {
        hall::UISingleGridData tablet;
        tablet.id = "1790000000000" + std::to_string(i);
        tablet.name = "先祖王公" + std::to_string(i);
        tablet.relation = "祖父";
        tablet.birthTime = "1921-03-0" + std::to_string(i % 9 + 1);
        tablet.deathTime = "1998-11-2" + std::to_string(i % 9);
        tablet.biography = "一生勤劳，乐善好施，教子有方，乡里称颂。";
        tablet.amount = 1 + i % 3;
        for (int k = 0; k < 2; ++k) {
            hall::ImgInfo image;
            image.imageId = "img" + std::to_string(i * 2 + k);
            image.imageUrl = "https://pictures.example.test/tablets/" + image.imageId + ".jpg";
            image.width = 1080;
            image.height = 1440;
            image.isCanDynamicImage = k == 0;
            image.type = 1;
            tablet.images.push_back(image);
        }
        page.records.push_back(tablet);
    }
    return hall::ToJson(root);
}

const std::string& Text() {
    static const std::string text = PageText();
    return text;
}

// The same call DealJson makes, so that only the mapping differs.
nlohmann::json Parse() {
    return nlohmann::json::parse(Text().begin(), Text().end(), nullptr, false);
}

void Count(benchmark::State& state) {
    state.counters["page_kB"] = static_cast<double>(Text().size()) / 1000.0;
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state) {
        auto parsed = Parse();
        benchmark::DoNotOptimize(parsed);
    }
    Count(state);
}
BENCHMARK(BM_NlohmannParse);

void BM_MappingOnly(benchmark::State& state) {
    const auto parsed = Parse();
    for (auto _ : state) {
        hall::SingleListRoot root;
        const bool ok = hall::Decode(parsed, root);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(root);
    }
    Count(state);
}
BENCHMARK(BM_MappingOnly);

void BM_DealJson(benchmark::State& state) {
    for (auto _ : state) {
        auto root = hall::DealJson<hall::SingleListRoot>(Text());
        if (!root || root->result.records.size() != kRecords) {
            state.SkipWithError("the page did not decode");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    Count(state);
}
BENCHMARK(BM_DealJson);

}  // namespace
