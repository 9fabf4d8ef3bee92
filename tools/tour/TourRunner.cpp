/*
 * Plays one tour step against the running hall and collects what went wrong. Run performs the
 * step's actions through Do, verifies its checks through Check, and finally asks for a screenshot.
 * Since the hall answers from its own process, most waiting goes through Poll, which repeats a
 * query until a predicate accepts the reply. Failures travel back as optional texts, where nullopt
 * means success, and Run gathers them instead of stopping.
 */
#include "TourRunner.h"

#include <chrono>
#include <thread>

namespace hall::tour {
namespace {

using Json = nlohmann::json;

// Keeps the order of the reply, which gives the index used by PickTablet its meaning. Entities
// without a group or an active field are skipped.
std::vector<Json> Standing(const Json& entities, const std::string& group) {
    std::vector<Json> found;
    for (const auto& e : entities.value("entities", Json::array())) {
        if (e.value("group", "") == group && e.value("active", false)) {
            found.push_back(e);
        }
    }
    return found;
}

// A null id accepts any open form with that asset. Forms in a state other than "open" do not
// count, so one that is still loading is not yet there and one that is closing is already gone.
bool HasForm(const Json& forms, const std::string& asset, const Json* id) {
    for (const auto& form : forms.value("forms", Json::array())) {
        if (form.value("asset", "") == asset && form.value("state", "") == "open" &&
            (!id || form.value("id", Json()) == *id)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Asks every 50 ms until the predicate holds. A false result means either that time ran out or
// that a query got no reply; the latter ends the wait at once. The deadline is tested only between
// rounds, so a slow query or predicate can run past it.
bool TourRunner::Poll(const std::string& what, const Json& extra,
                      const std::function<bool(const Json&)>& holds, double seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        auto reply = m_hall.Query(what, extra);
        if (!reply) {
            return false;  // the program is gone or hangs
        }
        if (holds(*reply)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::optional<std::string> TourRunner::PickTablet(int index) {
    Json altar;
    // The index counts from 0, so index 1 needs at least two standing tablets. The accepted reply
    // is kept in altar, and the id below is read from that same snapshot.
    if (!Poll(
            "entities", Json::object(),
            [&](const Json& e) {
                altar = e;
                return static_cast<int>(Standing(e, "PWBase").size()) > index;
            },
            m_timeout)) {
        return "no altar tablet " + std::to_string(index) + " stands";
    }
    const Json id = Standing(altar, "PWBase")[static_cast<size_t>(index)]["id"];
    auto before = m_hall.Query("state");
    // The pick shows as growth over this count, because earlier steps may have left tablets
    // selected. Without an answer the count starts from 0.
    const size_t picked = before ? (*before)["selection"].size() : 0;
    // A tablet still being set up has no touch box yet: tap again until the pick is taken.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_hall.Send({{"cmd", "tap_entity"}, {"id", id}});
        // Each tap gets 2 seconds to take effect, so five attempts wait about 10 seconds at most.
        if (Poll(
                "state", Json::object(), [&](const Json& s) { return s["selection"].size() > picked; }, 2)) {
            return std::nullopt;
        }
    }
    return "tapping altar tablet " + std::to_string(index) + " did not select it";
}

// Has its own loop in place of Poll, because one round needs several queries: one for the
// containers and one for each grid in them.
std::optional<std::string> TourRunner::TapGrid(const std::string& form) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(m_timeout * 1000));
    // The cabinets fill on later frames (their templates load first): look until a grid is there.
    while (std::chrono::steady_clock::now() < deadline) {
        auto pars = m_hall.Query("find", {{"name", "GoodsPar"}});
        for (const auto& p : pars ? (*pars)["paths"] : Json::array()) {
            const std::string par = p.get<std::string>();
            // The slash keeps forms with a common beginning apart: for "UIBuy", the path
            // "UIBuy/a/GoodsPar" passes and "UIBuyMore/a/GoodsPar" does not.
            if (par.rfind(form + "/", 0) != 0) {
                continue;
            }
            // Grids are addressed by child index: "#0", "#1" and so on. A missing "zp" node ends
            // this container, and the limit of 40 bounds the queries when there are many.
            for (int i = 0; i < 40; ++i) {
                const std::string grid = par + "/#" + std::to_string(i);
                auto gift = m_hall.Query("node", {{"path", grid + "/zp"}});
                if (!gift || !(*gift)["found"].get<bool>()) {
                    break;
                }
                // An active "zp" marks the grid as a gift, which is passed over; the first grid
                // where it is hidden gets the tap.
                if (!(*gift)["activeInHierarchy"].get<bool>()) {
                    m_hall.Send({{"cmd", "tap"}, {"path", grid}});
                    return std::nullopt;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "no grid to choose on " + form;
}

// The predicate sends queries of its own: for every path on the right form it fetches the node and
// compares the whole text. The path that matched is handed out through target, which is filled
// only when Poll returns true.
std::optional<std::string> TourRunner::TapText(const std::string& text, const std::string& form) {
    std::string target;
    const bool found = Poll(
        "find", {{"text", text}},
        [&](const Json& f) {
            // The query finds the texts that contain it: the entry is the one that is exactly it.
            for (const auto& p : f.value("paths", Json::array())) {
                const std::string path = p.get<std::string>();
                auto shown =
                    path.rfind(form + "/", 0) == 0 ? m_hall.Query("node", {{"path", path}}) : std::nullopt;
                if (shown && shown->value("text", "") == text) {
                    target = path;
                    return true;
                }
            }
            return false;
        },
        m_timeout);
    if (!found) {
        return "no text \"" + text + "\" shows on " + form;
    }
    m_hall.Send({{"cmd", "tap"}, {"path", target}});
    return std::nullopt;
}

// A "cmd" or "msg" key takes precedence over the other forms and goes out unchanged; its effect is
// not verified here, only by the step's checks. The type tests before each get keep a wrongly
// typed value from throwing, so it ends as an unknown action.
std::optional<std::string> TourRunner::Do(const Json& action) {
    if (action.contains("cmd") || action.contains("msg")) {
        m_hall.Send(action);
        return std::nullopt;
    }
    if (action.contains("pick_tablet") && action["pick_tablet"].is_number_integer()) {
        return PickTablet(action["pick_tablet"].get<int>());
    }
    if (action.contains("tap_grid") && action["tap_grid"].is_string()) {
        return TapGrid(action["tap_grid"].get<std::string>());
    }
    if (action.contains("tap_text") && action["tap_text"].is_string() && action.contains("form") &&
        action["form"].is_string()) {
        return TapText(action["tap_text"].get<std::string>(), action["form"].get<std::string>());
    }
    return "unknown action " + action.dump();
}

// The first key that matches in this order decides the kind of check, so {"form": "UIBuy", "text":
// "x"} tests only the form. Every kind waits up to m_timeout, and the absence checked by "no_form"
// also needs a reply to count.
std::optional<std::string> TourRunner::Check(const Json& check) {
    bool held = false;
    if (check.contains("form")) {
        const std::string asset = check["form"].get<std::string>();
        const Json* id = check.contains("id") ? &check["id"] : nullptr;
        held = Poll(
            "forms", Json::object(), [&](const Json& f) { return HasForm(f, asset, id); }, m_timeout);
    } else if (check.contains("no_form")) {
        const std::string asset = check["no_form"].get<std::string>();
        held = Poll(
            "forms", Json::object(), [&](const Json& f) { return !HasForm(f, asset, nullptr); }, m_timeout);
    } else if (check.contains("node")) {
        const bool active = check.value("active", true);
        const std::string text = check.value("text", "");
        held = Poll(
            "node", {{"path", check["node"]}},
            [&](const Json& n) {
                // The node must exist even for "active": false, so a missing node is not taken for
                // a hidden one. With no text given, the search for "" succeeds at position 0 and
                // the text does not matter.
                return n.value("found", false) && n.value("activeInHierarchy", false) == active &&
                       n.value("text", "").find(text) != std::string::npos;
            },
            m_timeout);
    } else if (check.contains("text")) {
        held = Poll(
            "find", {{"text", check["text"]}}, [](const Json& f) { return !f["paths"].empty(); }, m_timeout);
    } else if (check.contains("entities")) {
        const std::string group = check["entities"].get<std::string>();
        const size_t atLeast = check.value("at_least", 1u);
        held = Poll(
            "entities", Json::object(), [&](const Json& e) { return Standing(e, group).size() >= atLeast; },
            m_timeout);
    } else if (check.contains("debugger")) {
        const bool visible = check["debugger"].get<bool>();
        held = Poll(
            "debugger", Json::object(),
            [&](const Json& d) { return d.value("visible", !visible) == visible; }, m_timeout);
    } else if (check.contains("selection")) {
        const size_t size = check["selection"].get<size_t>();
        held = Poll(
            "state", Json::object(), [&](const Json& s) { return s["selection"].size() == size; }, m_timeout);
    } else {
        return "unknown check " + check.dump();
    }
    if (held) {
        return std::nullopt;
    }
    return "did not hold: " + check.dump();
}

// A failed action or check does not end the step: the rest still runs and the picture is still
// taken, which shows the state at the failure.
StepResult TourRunner::Run(const TourStep& step, const std::filesystem::path& picture) {
    StepResult result;
    for (const auto& action : step.actions) {
        if (auto failure = Do(action)) {
            result.failures.push_back(*failure);
        }
    }
    for (const auto& check : step.checks) {
        if (auto failure = Check(check)) {
            result.failures.push_back(*failure);
        }
    }
    if (step.settle > 0) {
        m_hall.Send({{"cmd", "wait"}, {"seconds", step.settle}});
    }
    // The time allowed grows by the settle time, since the hall is told to wait first: a timeout
    // of 10 with a settle of 2 gives 12 seconds.
    auto shot = m_hall.Command({{"cmd", "screenshot"}, {"file", picture.string()}}, "screenshot",
                               m_timeout + step.settle);
    if (shot && shot->value("written", false)) {
        result.picture = picture;
    } else {
        result.failures.push_back("no screenshot: " + (shot ? shot->dump() : std::string("no answer")));
    }
    return result;
}

}  // namespace hall::tour
