/*
 * Drives and inspects the interface for an automation channel: it presses at nodes or raw window
 * points, lists the forms, and describes or searches for nodes. Nodes are addressed by a text path
 * that starts with a form's layout name or "scene"; ResolvePath reads such paths and the "find"
 * query produces them, so a path that was found can go straight to "tap" or "node". Each handler
 * checks its arguments before it acts, and returns an error text on failure or std::nullopt on
 * success. The registered lambdas capture this, so the AutomationUi must outlive their use.
 */
#include "app/AutomationUi.h"

#include <cmath>
#include <filesystem>

#include "app/AutomationChannel.h"
#include "core/UIExtension.h"
#include "engine/forms/UIFormLogic.h"
#include "engine/forms/UIFormManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoPlayer.h"

namespace hall::app {
namespace {

using Json = AutomationChannel::Json;
using Reply = nlohmann::ordered_json;

// Reduces an asset key to the bare name that paths begin with: "a/b/UIMain.x" gives "UIMain".
// ResolvePath and the "find" and "forms" queries must share it, or their names would no longer
// match.
std::string LayoutName(const std::string& assetKey) {
    return std::filesystem::path(assetKey).stem().string();
}

// These words are part of the "node" reply, so changing one changes what clients read. The return
// after the switch covers a value outside the listed states.
const char* VideoStateName(engine::VideoState state) {
    switch (state) {
        case engine::VideoState::Idle:
            return "idle";
        case engine::VideoState::Loading:
            return "loading";
        case engine::VideoState::Playing:
            return "playing";
        case engine::VideoState::Ended:
            return "ended";
        case engine::VideoState::Failed:
            return "failed";
    }
    return "idle";
}

// Returns the error, not the text: an empty result means that out was filled. The message lacks
// its subject, which callers put in front, as in "tap needs "path" (a text)". An empty string
// passes as a text.
std::optional<std::string> NeedText(const Json& cmd, const char* key, std::string& out) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_string()) {
        return std::string("needs \"") + key + "\" (a text)";
    }
    out = it->get<std::string>();
    return std::nullopt;
}

// A number of a line, checked before any conversion (an out-of-range value would be undefined):
// finite and within limit either way.
std::optional<double> NumberWithin(const Json& cmd, const char* key, double limit) {
    auto it = cmd.find(key);
    if (it == cmd.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

// Window pixels and touch ids of any real screen lie well inside these.
constexpr double kMaxCoordinate = 1e6;
// The limit itself is allowed, since NumberWithin refuses only what lies beyond it; the error text
// of "pointer" repeats this number and has to change with it.
constexpr double kMaxPointerId = 1024;

}  // namespace

// Splits at the first slash only: "UIMain/a/b" gives the head "UIMain" and the rest "a/b". Without
// a slash the head is the whole path and the result is the form's or scene's root node. Null means
// that the start or the node below it was not found.
engine::Node* AutomationUi::ResolvePath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    engine::Node* start = nullptr;
    if (head == "scene") {
        start = scenes.LoadedRoot();
    } else {
        for (const auto& info : forms.Forms()) {
            // A form still loading is passed over. The loop runs on after a match, so of several
            // open forms with the same layout the last one listed is used.
            if (!info.loading && LayoutName(info.assetName) == head) {
                if (auto* form = forms.GetUIForm(info.serialId)) {
                    start = &form->GetNode();
                }
            }
        }
    }
    if (start == nullptr) {
        return nullptr;
    }
    return rest.empty() ? start : engine::NodePath::Resolve(*start, rest);
}

void AutomationUi::Register(AutomationChannel& channel) {
    channel.AddCommand("tap", [this](const Json& cmd) -> std::optional<std::string> {
        std::string path;
        if (auto error = NeedText(cmd, "path", path)) {
            return "tap " + *error;
        }
        engine::Node* node = ResolvePath(path);
        // An inactive node is refused here, because the press goes to a point and not to the node:
        // it would land on whatever else is there.
        if (node == nullptr || !node->ActiveInHierarchy()) {
            return "tap: no active node at " + path;
        }
        auto rect = engine::ScreenRectOf(*node, input);
        if (!rect) {
            return "tap: " + path + " is not on screen";
        }
        // As a finger would: whatever lies on top at that point gets the press.
        glm::vec2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
        // Down and Up share pointer id 0 and the same point, which makes them one press without a
        // drag. A rect at x 100 with width 40 is pressed at x 120.
        pointer(PointerPhase::Down, 0, centre);
        pointer(PointerPhase::Up, 0, centre);
        return std::nullopt;
    });
    channel.AddCommand("pointer", [this](const Json& cmd) -> std::optional<std::string> {
        std::string phase;
        if (auto error = NeedText(cmd, "phase", phase)) {
            return "pointer " + *error;
        }
        auto x = NumberWithin(cmd, "x", kMaxCoordinate);
        auto y = NumberWithin(cmd, "y", kMaxCoordinate);
        if (!x || !y) {
            return "pointer needs \"x\" and \"y\" (numbers of window pixels)";
        }
        // A missing id means pointer 0, but an id that is present and wrong gives an empty
        // optional and so an error, not a silent 0. The truncation test refuses fractions: 2.5
        // becomes 2 and no longer equals itself.
        auto id = cmd.contains("id") ? NumberWithin(cmd, "id", kMaxPointerId) : std::optional<double>(0);
        if (!id || *id < 0 || std::trunc(*id) != *id) {
            return "pointer \"id\" must be a whole number from 0 to 1024";
        }
        glm::vec2 at{static_cast<float>(*x), static_cast<float>(*y)};
        const int pointerId = static_cast<int>(*id);
        // Each command sends a single phase, so a drag takes several: down, any moves, then up,
        // all with the same id.
        if (phase == "down") {
            pointer(PointerPhase::Down, pointerId, at);
        } else if (phase == "move") {
            pointer(PointerPhase::Move, pointerId, at);
        } else if (phase == "up") {
            pointer(PointerPhase::Up, pointerId, at);
        } else {
            return "pointer \"phase\" is down, move or up";
        }
        return std::nullopt;
    });
    channel.AddQuery("forms", [this](const Json&, Reply& reply) -> std::optional<std::string> {
        reply["forms"] = Reply::array();
        for (const auto& info : forms.Forms()) {
            Reply form;
            const auto formId = UIExtension::FormIdOf(info.assetName);
            // A form whose asset has no known id is still listed, with a JSON null as its id.
            form["id"] = formId ? Reply(*formId) : Reply(nullptr);
            form["asset"] = LayoutName(info.assetName);
            form["group"] = info.groupName;
            form["serial"] = info.serialId;
            form["state"] = info.loading ? "loading" : "open";
            reply["forms"].push_back(form);
        }
        return std::nullopt;
    });
    channel.AddQuery("node", [this](const Json& cmd, Reply& reply) -> std::optional<std::string> {
        std::string path;
        if (auto error = NeedText(cmd, "path", path)) {
            return "query node " + *error;
        }
        engine::Node* node = ResolvePath(path);
        // The path is echoed and "found" set before the early return, so a missing node is a
        // normal reply, not an error. Later keys such as "text", "rect" and "video" appear only
        // when the node has them.
        reply["path"] = path;
        reply["found"] = node != nullptr;
        if (node == nullptr) {
            return std::nullopt;
        }
        reply["active"] = node->ActiveSelf();
        reply["activeInHierarchy"] = node->ActiveInHierarchy();
        if (auto text = engine::NodePath::TextOf(*node)) {
            reply["text"] = *text;
        }
        if (auto rect = engine::ScreenRectOf(*node, input)) {
            reply["rect"] = {
                {"x", rect->x}, {"y", rect->y}, {"width", rect->width}, {"height", rect->height}};
        }
        auto local = node->LocalPosition();
        reply["localPosition"] = {local.x, local.y, local.z};
        if (auto* r = node->Rect()) {
            auto anchored = r->AnchoredPosition();
            reply["anchoredPosition"] = {anchored.x, anchored.y};
        }
        if (auto* selectable = node->GetComponent<engine::Selectable>()) {
            reply["interactable"] = selectable->IsInteractable();
        }
        if (auto* player = node->GetComponent<engine::VideoPlayer>()) {
            // Decoded with or without a video mode, so tests see a clip play headless.
            Reply video;
            video["state"] = VideoStateName(player->State());
            video["url"] = player->Url();
            video["position"] = player->PositionSeconds();
            video["duration"] = player->DurationSeconds();
            video["frames"] = player->FramesPresented();
            // The size comes from the frame's texture, so width and height are absent while the
            // player has none.
            if (auto texture = player->FrameTexture()) {
                video["width"] = texture->Width();
                video["height"] = texture->Height();
            }
            reply["video"] = video;
        }
        return std::nullopt;
    });
    channel.AddQuery("find", [this](const Json& cmd, Reply& reply) -> std::optional<std::string> {
        auto text = cmd.find("text");
        auto name = cmd.find("name");
        bool byText = text != cmd.end() && text->is_string();
        bool byName = name != cmd.end() && name->is_string();
        if (!byText && !byName) {
            return "query find needs \"text\" or \"name\" (a text)";
        }
        // When both keys hold a text, "text" decides and "name" is ignored.
        reply["paths"] = Reply::array();
        auto collect = [&](engine::Node& start, const std::string& prefix) {
            auto paths = byText ? engine::NodePath::FindByText(start, text->get<std::string>())
                                : engine::NodePath::FindByName(start, name->get<std::string>());
            for (const auto& p : paths) {
                // Found paths are relative to the start node, and an empty one is the start node
                // itself. Putting the prefix in front gives the form ResolvePath reads: "btn"
                // below UIMain becomes "UIMain/btn".
                reply["paths"].push_back(p.empty() ? prefix : prefix + "/" + p);
            }
        };
        for (const auto& info : forms.Forms()) {
            // Loading forms are skipped here as in ResolvePath, so no path is given out for a form
            // that could not yet be resolved.
            if (auto* form = info.loading ? nullptr : forms.GetUIForm(info.serialId)) {
                collect(form->GetNode(), LayoutName(info.assetName));
            }
        }
        if (engine::Node* scene = scenes.LoadedRoot()) {
            collect(*scene, "scene");
        }
        return std::nullopt;
    });
}

}  // namespace hall::app
