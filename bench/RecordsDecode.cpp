// Decoding a page of 1 000 tablets with each reader side by side: the JSON parse alone, the
// record mapping alone on an already parsed document, and DealJson doing both. DealJson reads
// with simdjson; DealJsonByReference with nlohmann, the reader it is checked against.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "backend/records/TabletRecords.h"

namespace {

// Used both to build the page and to check what was decoded, and it scales the reported rates.
constexpr int kRecords = 1000;

// Fills real records and serialises them with ToJson, so the keys are those the record types
// declare. Record 10 is born on 1921-03-02, died on 1998-11-21, has amount 2 and carries the
// images img20 and img21.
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
            // Two images per tablet, numbered i * 2 + k, so no image id repeats within the page.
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

// One copy serves all the benchmarks, so every reader gets the same bytes.
const std::string& Text() {
    static const std::string text = PageText();
    return text;
}

nlohmann::json ParseByReference() {
    // The final false turns exceptions off: bad input would give a discarded value instead of a
    // throw.
    return nlohmann::json::parse(Text().begin(), Text().end(), nullptr, false);
}

// Called after the timed loop, when the iteration count is final. The size is in units of 1 000
// bytes, not 1 024.
void Count(benchmark::State& state) {
    state.counters["page_kB"] = static_cast<double>(Text().size()) / 1000.0;
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

void BM_ParseOnly_nlohmann(benchmark::State& state) {
    for (auto _ : state) {
        auto parsed = ParseByReference();
        benchmark::DoNotOptimize(parsed);
    }
    Count(state);
}
BENCHMARK(BM_ParseOnly_nlohmann);

void BM_ParseOnly_simdjson(benchmark::State& state) {
    // Kept outside the loop so that its buffers are reused between parses. The parsed element
    // points into them and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(Text()).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("the page did not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    Count(state);
}
BENCHMARK(BM_ParseOnly_simdjson);

void BM_MappingOnly_nlohmann(benchmark::State& state) {
    // Parsed once before the loop, which leaves only the mapping to be timed.
    const auto parsed = ParseByReference();
    for (auto _ : state) {
        // A fresh root each time, so no iteration profits from strings or lists filled by the one
        // before; creating and freeing it is part of the time.
        hall::SingleListRoot root;
        const bool ok = hall::Decode(parsed, root);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(root);
    }
    Count(state);
}
BENCHMARK(BM_MappingOnly_nlohmann);

// The reader is a template argument, so both run through the same loop and checks and differ only
// in the call itself.
template <std::optional<hall::SingleListRoot> (*Deal)(std::string_view)>
void DealPage(benchmark::State& state) {
    for (auto _ : state) {
        auto root = Deal(Text());
        // Checks the record count too, so a page decoded only in part is reported as an error and
        // not as a fast result.
        if (!root || root->result.records.size() != kRecords) {
            state.SkipWithError("the page did not decode");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    Count(state);
}

void BM_DealJson_nlohmann(benchmark::State& state) {
    DealPage<&hall::DealJsonByReference<hall::SingleListRoot>>(state);
}
BENCHMARK(BM_DealJson_nlohmann)->Unit(benchmark::kMillisecond);

void BM_DealJson_simdjson(benchmark::State& state) {
    DealPage<&hall::DealJson<hall::SingleListRoot>>(state);
}
BENCHMARK(BM_DealJson_simdjson)->Unit(benchmark::kMillisecond);

}  // namespace
