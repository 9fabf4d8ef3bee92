#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HomeFixture.h"
#include "backend/records/Envelope.h"
#include "engine/render/Texture.h"
#include "screens/tablets/DetailsBackend.h"
#include "screens/tablets/TabletsComponents.h"
#include "ui/XUIForm.h"

namespace hall::testing {

// The backend of the details screens as a test sees it: every request and picture download is
// kept until the test answers it.
class FakeDetailsBackend {
public:
    struct Sent {
        ApiRequest request;
        CallBack<bool, std::string> done;
        bool answered = false;
    };
    struct Pic {
        std::string url;
        CallBack<bool, std::shared_ptr<engine::Texture>> done;
    };

    DetailsBackend Backend() {
        DetailsBackend backend;
        backend.send = [this](const ApiRequest& request, CallBack<bool, std::string> done) {
            sent.push_back({request, std::move(done)});
        };
        backend.getPic = [this](const std::string& url,
                                CallBack<bool, std::shared_ptr<engine::Texture>> done) {
            pics.push_back({url, std::move(done)});
        };
        return backend;
    }

    // The requests whose URL holds the fragment, answered or not.
    std::vector<const Sent*> Find(const std::string& fragment) const {
        std::vector<const Sent*> found;
        for (const Sent& s : sent) {
            if (s.request.url.find(fragment) != std::string::npos) {
                found.push_back(&s);
            }
        }
        return found;
    }
    size_t Count(const std::string& fragment) const { return Find(fragment).size(); }
    // Answers the oldest unanswered request whose URL holds the fragment; false if there is none.
    bool Answer(const std::string& fragment, const std::string& text, bool transportOk = true) {
        for (Sent& s : sent) {
            if (!s.answered && s.request.url.find(fragment) != std::string::npos) {
                s.answered = true;
                Invoke(s.done, transportOk, text);
                return true;
            }
        }
        return false;
    }
    template <class T>
    static std::string Ok(const T& result, const std::string& message = "") {
        BaseTArgs<T> envelope;
        envelope.success = true;
        envelope.code = 200;
        envelope.message = message;
        envelope.result = result;
        return ToJson(envelope);
    }
    // As the reference backend refuses: no result at all, so it decodes as any envelope.
    static std::string Refused(const std::string& message, int code = 400) {
        return nlohmann::json{{"success", false}, {"message", message}, {"isEncrypt", ""},
                              {"code", code},     {"result", nullptr},  {"timestamp", 0}}
            .dump();
    }
    // Answers every picture download asked so far with a picture of that size.
    void AnswerPics(int width, int height) {
        auto waiting = std::move(pics);
        pics.clear();
        for (Pic& p : waiting) {
            Invoke(p.done, true,
                   std::make_shared<engine::Texture>(
                       width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4, 255)));
        }
    }

    std::vector<Sent> sent;
    std::vector<Pic> pics;
};

// The home fixture with the details screens, the photo popup and a stand-in bag.
class DetailsFixture : public HomeFixture {
protected:
    DetailsFixture() {
        RegisterTabletsComponents(registry);
        Row(108, "UIXx", "Pop");
        Row(111, "UIDes", "Pop");
        Row(201, "UIGetPhoto", "Pop");
        StandIn(203, "UIBagStandIn", "Pop");
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const auto& call : HostCalls("CallTocast")) {
            texts.push_back(std::get<std::string>(call.args.at(0)));
        }
        return texts;
    }
    bool Toasted(const std::string& text) const {
        const auto texts = Toasts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool FormOpen(const std::string& asset) {
        return ui.GetUIForm("Assets/GameMain/Perfabs/UI/" + asset + ".prefab");
    }

    FakeDetailsBackend backend;
};

}  // namespace hall::testing
