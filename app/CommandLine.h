#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/resource/ResourceModes.h"

namespace hall::app {

// Embedded: the app that embeds the hall brings its own host (never named on the command line).
enum class HostKind { None, Stdio, Desktop, Jni, Embedded };
enum class VideoMode { Window, Offscreen, None };

struct CommandLine {
    HostKind host = HostKind::Desktop;
    VideoMode video = VideoMode::Window;
    std::string backend;  // empty: the desktop host starts the embedded reference backend
    std::string token;    // empty: the demo family's token message
    std::filesystem::path content;
    std::filesystem::path dataDir;
    engine::ResourceMode resourceMode = engine::ResourceMode::Updatable;
    bool mobileData = false;
    std::filesystem::path photos;
    std::filesystem::path screenshots;
    int width = 1280;  // the window, or the offscreen framebuffer
    int height = 720;
    double quitAfter = 0;  // game seconds until the run ends by itself; 0 runs until asked to quit
    bool help = false;
};

// Parses the arguments; an error text when they are wrong.
struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;
};
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The defaults that depend on where the program lies and on the environment.
std::filesystem::path DefaultContentDir(const std::filesystem::path& executable);
std::filesystem::path DefaultDataDir();

}  // namespace hall::app
