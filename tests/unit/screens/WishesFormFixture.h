/*
 * Builds JSON replies in the wish backend's shape and drives the wishes screen with them, without
 * a network. Open replaces the screen's send function by one that keeps each request in sent and
 * its callback in replies. Answer takes the newest callback, hands it a reply and runs frames
 * until the screen's routines have finished. So a test opens the screen first, then gives one
 * answer for each request it wants served.
 */
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HomeFixture.h"
#include "engine/ui/Selectable.h"
#include "screens/worship/UILantern.h"
#include "screens/worship/UIWishes.h"
#include "screens/worship/WorshipComponents.h"
#include "support/Deadline.h"

namespace hall::testing {

using Json = nlohmann::json;

inline Json Wish(int id, bool isDelete = false, bool isLike = false, int likes = 0) {
    return {{"wordId", std::to_string(id)},
            {"word", "寄语" + std::to_string(id)},
            {"userName", "陈" + std::to_string(id)},
            {"isDelete", isDelete},
            {"isLike", isLike},
            {"likeCount", likes},
            {"time", "2026-04-05 10:00"},
            {"userIcon", ""}};
}

inline Json Envelope(Json result, bool success = true, const std::string& message = "") {
    return {{"success", success},
            {"message", message},
            {"code", success ? 200 : 500},
            {"result", std::move(result)}};
}

// total counts the records of this page, not of all pages: WishPage(1, 3, 2) holds wishes 1, 2 and
// 3 with pages 2 and total 3.
inline Json WishPage(int first, int count, int pages) {
    Json records = Json::array();
    for (int i = 0; i < count; ++i) {
        records.push_back(Wish(first + i));
    }
    return Envelope({{"records", records}, {"pages", pages}, {"total", count}});
}

// The wishes screen from the shipped layouts, its requests recorded and answered by the test, its
// lantern places drawn from a fixed seed.
class WishesFormFixture : public HomeFixture {
protected:
    WishesFormFixture() {
        RegisterWorshipComponents(registry);
        Row(107, "UIWishes", "Pop");
        state.groupResult.groupTabletId = "9";
    }

    UIWishes* Open() {
        UIWishes* form = OpenForm<UIWishes>(UIFormId::WishesUI, "UIWishes");
        if (!form) {
            return nullptr;
        }
        // Both replacements must be in place before the reload below, or its request would miss
        // the recorder and its lanterns the fixed seed.
        form->UseRandom(random);
        form->UseSend([this](const ApiRequest& request, CallBack<bool, std::string> done) {
            sent.push_back(request);
            replies.push_back(std::move(done));
        });
        // What the opening asked for went to the real client, which nobody polls: ask again.
        form->ReloadWishes();
        return form;
    }
    // Answers the request sent last and lets the screen build what it shows.
    void Answer(const Json& reply, bool transport = true) {
        // A failed ASSERT leaves only this function; the calling test runs on.
        ASSERT_FALSE(replies.empty());
        // The callback leaves the list before it runs, because the screen may send its next
        // request from inside it. That request's callback would otherwise be the one popped, and
        // growing the vector would move the callback being run.
        auto done = std::move(replies.back());
        replies.pop_back();
        done(transport, transport ? reply.dump() : "connection refused");
        Settle();
    }
    // Frames until the screen's routines (template loads, lantern building) are done.
    void Settle() {
        Frames(4);
        const auto end = hall::testing::DeadlineIn(std::chrono::seconds(5));
        while (routines.Count() > 0 && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Needs at least one request. Answer leaves sent alone, so this keeps naming the answered
    // request until the screen sends another.
    const ApiRequest& Last() const { return sent.back(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& call : HostCalls("CallTocast")) {
            texts.push_back(std::get<std::string>(call.args.at(0)));
        }
        return texts;
    }
    static std::vector<UILantern*> Lanterns(const engine::Node& box) {
        std::vector<UILantern*> found;
        for (size_t i = 0; i < box.ChildCount(); ++i) {
            if (auto* lantern = box.Child(i)->GetComponent<UILantern>();
                lantern && !box.Child(i)->IsDestroyed()) {
                found.push_back(lantern);
            }
        }
        return found;
    }
    static std::vector<engine::Node*> Live(const engine::Node* parent) {
        std::vector<engine::Node*> found;
        // A null parent gives an empty list.
        for (size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            if (!parent->Child(i)->IsDestroyed()) {
                found.push_back(parent->Child(i));
            }
        }
        return found;
    }
    // Hangs the sky again, opens its first lantern and answers its details and its comments.
    void OpenFirstLantern(UIWishes& form, const Json& details, const Json& comments) {
        form.ReloadWishes();
        Answer(WishPage(1, 3, 1));
        // The first live child of imgLanernPar is a box of lanterns, hence the two lookups. at
        // throws when either list is empty, so a missing lantern fails the test at once.
        Lanterns(*Live(form.imgLanernPar).at(0)).at(0)->GetNode().GetComponent<engine::Button>()->Press();
        ASSERT_NE(Last().url.find("wishes/details?wordId=1"), std::string::npos);
        Answer(Envelope(details));
        ASSERT_NE(Last().url.find("comment/list?pageIndex=1&pageSize=5&wordId=1"), std::string::npos);
        Answer(Envelope(comments));
    }

    UIWishes::Random random{7};
    std::vector<ApiRequest> sent;
    std::vector<CallBack<bool, std::string>> replies;
};

}  // namespace hall::testing
