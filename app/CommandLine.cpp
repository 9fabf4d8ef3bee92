/*
 * Turns the program's arguments into a CommandLine, and works out the default content and data
 * directories. ParseCommandLine starts from the defaults of the struct and overwrites a field for
 * each option it meets, so a repeated option takes its last value. The first wrong argument ends
 * the parse with an error text and no options. The directory defaults are separate functions that
 * the parser does not call, so content and dataDir stay empty unless given.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace hall::app {
namespace {

// An unknown word gives an empty optional, which the caller reports as a bad value. The match is
// exact and case-sensitive.
template <class E>
std::optional<E> Choice(const std::map<std::string, E>& choices, const std::string& word) {
    auto it = choices.find(word);
    return it == choices.end() ? std::nullopt : std::optional<E>(it->second);
}

}  // namespace

// Written by hand, apart from the parser: a new option, word or default must be changed in both
// places.
std::string UsageText() {
    return "usage: hall [options]\n"
           "  --host none|stdio|desktop|jni   host transport of the bridge (default desktop)\n"
           "  --video window|offscreen|none   draw in a window, offscreen, or not at all (default window)\n"
           "  --backend URL                   backend base URL; without it the desktop host starts the\n"
           "                                  embedded reference backend\n"
           "  --token TEXT                    the desktop host's token message (five fields)\n"
           "  --content DIR                   the shipped assets (default: the built content)\n"
           "  --data-dir DIR                  settings, downloaded resources, caches\n"
           "  --resource-mode editor|package|updatable   how start-up finds its resources\n"
           "  --mobile-data                   claim a mobile-data connection\n"
           "  --photos DIR                    where the desktop host's album picks pictures\n"
           "  --screenshots DIR               offscreen: write a PNG of each screen passed\n"
           "  --size WIDTHxHEIGHT             the window or offscreen picture (default 1280x720)\n"
           "  --quit-after SECONDS            end the run by itself after that much game time\n"
           "  --help                          this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    // The words accepted by --host. HostKind::Embedded is left out on purpose, so "embedded" is
    // refused as a bad value.
    static const std::map<std::string, HostKind> hosts = {{"none", HostKind::None},
                                                          {"stdio", HostKind::Stdio},
                                                          {"desktop", HostKind::Desktop},
                                                          {"jni", HostKind::Jni}};
    static const std::map<std::string, VideoMode> videos = {
        {"window", VideoMode::Window}, {"offscreen", VideoMode::Offscreen}, {"none", VideoMode::None}};
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i onto it, so the outer loop does not read it as an
        // option. It must be called once per option. Whatever follows is taken, even a word that
        // begins with dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            return args[++i];
        };
        // arg refers to the element where this round began, so the message still names the option
        // after value() has moved i.
        auto missing = [&]() { return ParseResult{std::nullopt, arg + " needs a value"}; };
        auto bad = [&](const std::string& v) {
            return ParseResult{std::nullopt, "bad value for " + arg + ": " + v};
        };
        if (arg == "--help" || arg == "-h") {
            // Help does not stop the parse: a wrong argument after it still gives an error.
            options.help = true;
        } else if (arg == "--mobile-data") {
            options.mobileData = true;
        } else if (arg == "--host" || arg == "--video" || arg == "--resource-mode") {
            auto v = value();
            if (!v) {
                return missing();
            }
            if (arg == "--host") {
                auto c = Choice(hosts, *v);
                if (!c) {
                    return bad(*v);
                }
                options.host = *c;
            } else if (arg == "--video") {
                auto c = Choice(videos, *v);
                if (!c) {
                    return bad(*v);
                }
                options.video = *c;
            } else {
                auto c = engine::ParseResourceMode(*v);
                if (!c) {
                    return bad(*v);
                }
                options.resourceMode = *c;
            }
        } else if (arg == "--backend" || arg == "--token" || arg == "--content" || arg == "--data-dir" ||
                   arg == "--photos" || arg == "--screenshots") {
            auto v = value();
            if (!v) {
                return missing();
            }
            if (arg == "--backend") {
                options.backend = *v;
            } else if (arg == "--token") {
                options.token = *v;
            } else if (arg == "--content") {
                options.content = *v;
            } else if (arg == "--data-dir") {
                options.dataDir = *v;
            } else if (arg == "--photos") {
                options.photos = *v;
            } else {
                options.screenshots = *v;
            }
        } else if (arg == "--size") {
            auto v = value();
            if (!v) {
                return missing();
            }
            int w = 0;
            int h = 0;
            char x = 0;
            char rest = 0;
            // The last %c is there to catch trailing text: "1280x720" fills three fields,
            // "1280x720p" fills four and "1280" only one, so exactly three is right. Both sides
            // must lie from 16 to 8192, limits included.
            if (std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                return bad(*v);
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--quit-after") {
            auto v = value();
            if (!v) {
                return missing();
            }
            char* end = nullptr;
            const double seconds = std::strtod(v->c_str(), &end);
            // The end pointer shows whether the whole text was a number: "abc" leaves it at the
            // start and "10s" leaves it on the "s". Writing !(seconds > 0) also refuses NaN, which
            // would pass a test for seconds <= 0, and the upper limit refuses infinity.
            if (end == v->c_str() || *end != '\0' || !(seconds > 0) || seconds > 1e7) {
                return bad(*v);
            }
            options.quitAfter = seconds;
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
    }
    // An empty argument list also ends here, with the defaults untouched.
    return {options, {}};
}

// Purely a path computation: "build/x/bin/hall" gives "build/x/content", and nothing checks that
// it exists.
std::filesystem::path DefaultContentDir(const std::filesystem::path& executable) {
    // Programs live in build/<name>/bin, the built content in build/<name>/content.
    return executable.parent_path().parent_path() / "content";
}

// Tries XDG_DATA_HOME, then HOME, then the temporary directory. A variable set to an empty text
// counts as unset, since it would otherwise give a relative path. The directory is not created
// here.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "ancestral-hall";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "ancestral-hall";
    }
    return std::filesystem::temp_directory_path() / "ancestral-hall";
}

}  // namespace hall::app
