/*
 * Sets up what a run draws and captures. The constructor opens the video output, gives it a
 * texture lookup and attaches it to the frame loop; with a screenshot folder it also builds a
 * ScreenCapture fed by callbacks and hooks its update into the loop. It returns early when a step
 * fails, so m_video can be set without m_capture but not the reverse. Register adds a command that
 * asks the same video output for a picture.
 */
#include "app/Presentation.h"

#include "app/AutomationChannel.h"
#include "app/ScreenCapture.h"
#include "app/VideoOutput.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/forms/UIFormManager.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/resource/AssetDatabase.h"

namespace hall::app {
namespace {

// None maps to nullopt, which makes the constructor stop before any output exists.
std::optional<engine::RenderMode> RenderModeOf(VideoMode mode) {
    switch (mode) {
        case VideoMode::Window:
            return engine::RenderMode::Window;
        case VideoMode::Offscreen:
            return engine::RenderMode::Offscreen;
        case VideoMode::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

Presentation::Presentation(const CommandLine& options, Wiring wiring) : m_wiring(wiring) {
    auto mode = RenderModeOf(options.video);
    if (!mode) {
        return;
    }
    std::string error;
    m_video = VideoOutput::Create(*mode, {options.width, options.height},
                                  {wiring.scene, wiring.ui, wiring.pointer, wiring.keyboard}, &error);
    // The run goes on without drawing: Video() stays null and the screenshot command answers with
    // an error.
    if (!m_video) {
        engine::Log::Error("no video: " + error);
        return;
    }
    engine::Log::Info("drawing with " + m_video->Description());
    // The database's address is copied into the lambda, which outlives the `wiring` parameter; the
    // database itself must exist for as long as textures are resolved.
    m_video->SetTextureResolver([assets = &wiring.assets](const std::string& key) {
        std::string loadError;
        auto asset = std::dynamic_pointer_cast<engine::TextureAsset>(assets->LoadNow(key, &loadError));
        // An asset of another type fails the cast as well. loadError may be empty then, so the
        // warning adds it only when there is one.
        if (!asset) {
            engine::Log::Warning("no texture " + key + (loadError.empty() ? "" : ": " + loadError));
            return std::shared_ptr<const engine::Texture>();
        }
        return asset->GetImage();
    });
    m_video->Attach(wiring.loop);
    if (options.screenshots.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.screenshots, ec);
    if (ec) {
        engine::Log::Error("cannot make the screenshot folder " + options.screenshots.string() + ": " +
                           ec.message());
        return;
    }
    ScreenCapture::Sources sources;
    sources.forms = [forms = &wiring.forms] {
        std::vector<ScreenCapture::OpenForm> open;
        for (const auto& info : forms->Forms()) {
            // Forms still loading are left out. The rest are named by file stem, so
            // "UI/Login.prefab" gives "Login".
            if (!info.loading) {
                open.push_back({info.serialId, std::filesystem::path(info.assetName).stem().string()});
            }
        }
        return open;
    };
    sources.procedure = [procedures = &wiring.procedures] { return procedures->CurrentName(); };
    sources.capture = [video = m_video.get()](const std::filesystem::path& file) {
        video->RequestScreenshot(file, [file](const std::optional<std::string>& failure) {
            if (failure) {
                engine::Log::Error("screenshot " + file.string() + ": " + *failure);
            } else {
                engine::Log::Info("screenshot " + file.string());
            }
        });
    };
    m_capture = std::make_unique<ScreenCapture>(options.screenshots, std::move(sources));
    // After the frame's updates and before its draw, which the picture is taken of.
    m_captureHook = wiring.loop.Add(
        engine::FramePhase::Tweens,
        [this](const engine::FrameTime& time) { m_capture->Update(time.unscaledTime); }, 1000);
}

Presentation::~Presentation() {
    // The hook was added only if m_capture was made. Its lambda uses `this`, so it has to leave
    // the loop before the members are destroyed.
    if (m_capture) {
        m_wiring.loop.Remove(m_captureHook);
    }
}

void Presentation::Register(AutomationChannel& channel) {
    channel.AddCommand(
        "screenshot", [this, &channel](const AutomationChannel::Json& cmd) -> std::optional<std::string> {
            auto file = cmd.find("file");
            if (file == cmd.end() || !file->is_string() || file->get<std::string>().empty()) {
                return "screenshot needs \"file\" (a path)";
            }
            if (!m_video) {
                return "screenshot needs a video mode";
            }
            std::string path = file->get<std::string>();
            // The reply is written when the request finishes, which may be after this handler has
            // returned: `path` is therefore copied, and `channel` must still exist by then.
            m_video->RequestScreenshot(path, [&channel, path](const std::optional<std::string>& failure) {
                nlohmann::ordered_json reply;
                reply["reply"] = "screenshot";
                reply["file"] = path;
                reply["written"] = !failure.has_value();
                if (failure) {
                    reply["error"] = *failure;
                }
                channel.Writer().Write(reply);
            });
            return std::nullopt;
        });
}

}  // namespace hall::app
