// datatable: compiles the text form of a data table into the binary form the system loads.
//   datatable --table Item --in Item.txt --out Item.bytes
// The rows are parsed by the very row types the system reads them with, so a table that compiles
// also loads. The output is written whole under a temporary name and renamed: a failed run leaves
// the previous output untouched.

#include <cstdio>
#include <string>
#include <string_view>

#include "core/DataTableExtension.h"
#include "engine/base/AtomicFile.h"

namespace {

constexpr const char* kUsage =
    "usage: datatable --table NAME --in TEXT_FILE --out BYTES_FILE\n"
    "Compiles the text form of data table NAME (row type DR<NAME>) into its binary form.\n";

struct Options {
    std::string table;
    std::string in;
    std::string out;
};

// 0 when the options are complete, 1 for --help, 2 for a usage error.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return 1;
        }
        std::string* target = arg == "--table" ? &options.table
                              : arg == "--in"  ? &options.in
                              : arg == "--out" ? &options.out
                                               : nullptr;
        if (target == nullptr) {
            std::fprintf(stderr, "datatable: unknown option '%s'\n", argv[i]);
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "datatable: %s needs a value\n", argv[i]);
            return 2;
        }
        *target = argv[++i];
    }
    if (options.table.empty() || options.in.empty() || options.out.empty()) {
        std::fprintf(stderr, "datatable: --table, --in and --out are all required\n");
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (ParseOptions(argc, argv, options)) {
        case 0:
            break;
        case 1:
            std::fputs(kUsage, stdout);
            return 0;
        default:
            std::fputs(kUsage, stderr);
            return 2;
    }
    auto text = engine::ReadWholeFile(options.in);
    if (!text) {
        std::fprintf(stderr, "datatable: cannot read %s\n", options.in.c_str());
        return 1;
    }
    std::string bytes;
    if (auto error = hall::DataTableExtension::CompileDataTable(options.table, *text, bytes)) {
        std::fprintf(stderr, "datatable: %s: %s\n", options.in.c_str(), error->c_str());
        return 1;
    }
    if (auto error = engine::WriteFileAtomically(options.out, bytes)) {
        std::fprintf(stderr, "datatable: cannot write %s: %s\n", options.out.c_str(), error->c_str());
        return 1;
    }
    return 0;
}
