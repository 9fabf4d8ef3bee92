// respack: builds the resource version list and the downloadable resource files from a content
// folder, in the layout the backend serves.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "UpdatableRule.h"
#include "engine/resource/ResourcePacker.h"

namespace {

constexpr std::string_view Usage =
    "Usage: respack --content DIR --out OUTDIR --platform NAME --game-version X.Y --resource-version N\n"
    "               [--shipped-list FILE]\n"
    "\n"
    "Writes\n"
    "  OUTDIR/version.json                               latestGameVersion, internalResourceVersion and\n"
    "                                                    the version list's lengths and hashes\n"
    "  OUTDIR/<platform>/<X_Y_N>/GameResourceVersion.json  the version list (zlib-compressed)\n"
    "  OUTDIR/<platform>/<X_Y_N>/<resource name>           every updatable resource (zlib-compressed)\n"
    "--shipped-list FILE also writes the uncompressed list of the same resources, as the content\n"
    "folder ships them (put it at the content folder's GameResourceList.json).\n"
    "Hashes are CRC-32 as signed 32-bit integers.\n"
    "\n";

// The result of a successful parse. When help is set the options may be incomplete and must not be
// used for packing.
struct Arguments {
    engine::ResourcePackOptions options;
    bool help = false;
};

// Reads the flags from left to right, each followed by its value. On failure it returns nullopt
// and puts the reason into error; a repeated flag overwrites the earlier value.
std::optional<Arguments> Parse(int argc, char** argv, std::string& error) {
    Arguments args;
    // Tracked apart from the number, because 0 is a valid resource version and so cannot stand for
    // "not given".
    bool haveVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Help ends the parse at once, before the check for required options, so it works without
        // them.
        if (flag == "--help" || flag == "-h") {
            args.help = true;
            return args;
        }
        // This comes before the flag is recognised, so an unknown flag at the very end is reported
        // as missing its value.
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(flag);
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--content") {
            args.options.ContentDir = value;
        } else if (flag == "--out") {
            args.options.OutDir = value;
        } else if (flag == "--platform") {
            args.options.Platform = value;
        } else if (flag == "--game-version") {
            args.options.GameVersion = value;
        } else if (flag == "--shipped-list") {
            args.options.ShippedListPath = value;
        } else if (flag == "--resource-version") {
            auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), args.options.ResourceVersion);
            // from_chars stops at the first character it cannot use, so "12x" yields 12 with end
            // before the x; comparing end with the end of the value refuses it. Empty text and
            // numbers too large for the type come back as an error code.
            if (ec != std::errc() || end != value.data() + value.size() || args.options.ResourceVersion < 0) {
                error = "resource version must be a whole number from 0: '" + value + "'";
                return std::nullopt;
            }
            haveVersion = true;
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    // The shipped list is the one option that may be left out.
    if (args.options.ContentDir.empty() || args.options.OutDir.empty() || args.options.Platform.empty() ||
        args.options.GameVersion.empty() || !haveVersion) {
        error = "--content, --out, --platform, --game-version and --resource-version are all needed";
        return std::nullopt;
    }
    return args;
}

}  // namespace

// Exit codes: 0 for success or help, 1 when packing fails, 2 for wrong arguments. Results go to
// stdout and errors to stderr.
int main(int argc, char** argv) {
    std::string error;
    auto args = Parse(argc, argv, error);
    if (args && args->help) {
        std::cout << Usage << respack::UpdatableRuleText();
        return 0;
    }
    if (!args) {
        std::cerr << "respack: " << error << "\n\n" << Usage;
        return 2;
    }
    // Has to be set before PackResources runs: the command line has no flag for it, and the packer
    // takes the choice of files from here.
    args->options.IsUpdatable = respack::IsUpdatableResource;
    engine::ResourcePackResult result;
    if (auto failure = engine::PackResources(args->options, &result)) {
        std::cerr << "respack: " << *failure << "\n";
        return 1;
    }
    // Summed in 64 bits, so that many resources together can exceed 2 GB without overflow.
    int64_t total = 0;
    for (const auto& r : result.List.Resources) {
        total += r.CompressedLength;
    }
    std::cout << "respack: " << result.List.Resources.size() << " resources (" << total
              << " bytes compressed) in " << args->options.Platform << "/" << result.VersionDir << "\n";
    return 0;
}
