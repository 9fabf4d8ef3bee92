// Parse rate of the item table in both forms: a 10 000-row table shaped like the real catalogue,
// parsed whole each iteration as the store does at start-up. Reports rows per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/DRItem.h"
#include "core/DataTableExtension.h"
#include "engine/data/DataTable.h"

namespace {

// Sets the generated table's size, the count each parse must reach and the reported rates, so the
// three stay in step.
constexpr int kRows = 10000;

// Built on the first call and kept for the whole run, so both forms start from the same rows.
const std::string& ItemText() {
    static const std::string text = [] {
        std::string t =
            "#\t物品表\n#\tId\tDesignName\tDesignType\tAssetName\tType\tDesc\tCanBuy\tBuyPrice\tCanStack"
            "\tTimeLimit\tCont\tOpen\n";
        const char* types[] = {"鲜花", "花篮", "花圈", "酒水", "水果", "上香", "点烛"};
        // Each row begins with a tab, leaving empty the column where header lines have '#', and
        // then follows the header's column order. Row 10 gets Id 100010, the type at index 3, Type
        // 2, BuyPrice 15 and Open 0.
        for (int i = 0; i < kRows; ++i) {
            const std::string n = std::to_string(i);
            t.append("\t").append(std::to_string(100000 + i));
            t.append("\t\"供品").append(n).append("\"\t\"").append(types[i % 7]).append("\"");
            t.append("\tAsset").append(n).append("\t").append(std::to_string(1 + i % 9));
            t.append("\t寓意吉祥，寄托思念，福泽绵长\t1\t").append(std::to_string(5 + i % 300));
            t.append("\t1\t1\t86400\t").append(i % 10 == 0 ? "0" : "1").append("\n");
        }
        return t;
    }();
    return text;
}

const std::string& ItemBytes() {
    static const std::string bytes = [] {
        std::string b;
        // A result that tests true means failure. There is no benchmark state to report to here,
        // so the run ends.
        if (hall::DataTableExtension::CompileDataTable("Item", ItemText(), b)) {
            std::abort();
        }
        return b;
    }();
    return bytes;
}

void ParseItemTable(benchmark::State& state, bool binary) {
    // Fetched before the loop, so building or compiling the table is not timed.
    const std::string& input = binary ? ItemBytes() : ItemText();
    for (auto _ : state) {
        engine::DataTable<hall::DRItem> table("Item");
        auto error = binary ? table.ParseBinary(input) : table.ParseText(input);
        // A parse that stopped early would look fast, so the row count is checked as well as the
        // error.
        if (error || table.Count() != kRows) {
            state.SkipWithError("the table did not parse");
            break;
        }
        // Looks up a row in the middle, Id 105000, and makes the result count as used so that the
        // work is not optimised away.
        benchmark::DoNotOptimize(table.GetDataRow(100000 + kRows / 2));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate);
}

void BM_ItemTableBinary(benchmark::State& state) {
    ParseItemTable(state, true);
}
void BM_ItemTableText(benchmark::State& state) {
    ParseItemTable(state, false);
}

BENCHMARK(BM_ItemTableBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemTableText)->Unit(benchmark::kMillisecond);

}  // namespace
