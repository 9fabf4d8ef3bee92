// libhall's C interface: a thin shell over one embedded view.
#include <string>
#include <vector>

#include "app/EmbeddedView.h"
#include "app/HostArgs.h"
#include "hall/hall.h"

namespace {

// Host calls to a C function, each with its arguments as one JSON array.
class CallbackHost final : public engine::HostTransport {
public:
    CallbackHost(HallHostCall call, void* context) : m_call(call), m_context(context) {}
    void Call(const std::string& method, const std::vector<engine::HostValue>& args) override {
        // The JSON text is a local, so its pointer is good only until m_call returns; the C
        // function must copy what it keeps.
        const std::string json = hall::app::HostArgsToJson(args).dump();
        m_call(m_context, method.c_str(), json.c_str());
    }

private:
    HallHostCall m_call;
    void* m_context;
};

std::unique_ptr<engine::HostTransport> HostFor(HallHostCall call, void* context) {
    if (call == nullptr) {
        return std::make_unique<engine::NullHostTransport>();
    }
    return std::make_unique<CallbackHost>(call, context);
}

}  // namespace

extern "C" {

// Rewrites the options as command-line words, so both create functions go through CreateView and
// its parsing.
HallView* hall_create(const HallOptions* options, HallHostCall call, void* context) {
    if (options == nullptr) {
        return nullptr;
    }
    std::vector<std::string> words = {"--video", options->video != nullptr ? options->video : "none"};
    auto add = [&](const char* flag, const char* value) {
        // Null and empty both mean unset: the flag is left out.
        if (value != nullptr && *value != '\0') {
            words.insert(words.end(), {flag, value});
        }
    };
    add("--content", options->content_dir);
    add("--data-dir", options->data_dir);
    // Both sides must be positive: 1280 and 720 give "1280x720", while 1280 and 0 drop the option.
    if (options->width > 0 && options->height > 0) {
        words.insert(words.end(),
                     {"--size", std::to_string(options->width) + "x" + std::to_string(options->height)});
    }
    int exitCode = 0;
    // release() hands ownership to the C caller, who gives it back through hall_destroy.
    HallView* view = hall::app::CreateView(words, HostFor(call, context), &exitCode).release();
    if (view != nullptr && options->backend_url != nullptr && *options->backend_url != '\0') {
        hall::app::PostMessage(*view, "USetURLBase", std::string(options->backend_url));
    }
    return view;
}

HallView* hall_create_from_args(int argc, const char* const* argv, HallHostCall call, void* context,
                                int* exit_code) {
    std::vector<std::string> words;
    // Starts at 0, so argv must not include the program name. A null entry becomes an empty word,
    // which keeps the later words in their places.
    for (int i = 0; i < argc; ++i) {
        words.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    // Without a function the host stays null here, whereas hall_create passes a NullHostTransport.
    std::unique_ptr<engine::HostTransport> host = call != nullptr ? HostFor(call, context) : nullptr;
    return hall::app::CreateView(words, std::move(host), exit_code).release();
}

int hall_post_message(HallView* view, const char* name, const char* argument) {
    if (view == nullptr || name == nullptr) {
        return 0;
    }
    // A null argument stays nullopt, distinct from "", which arrives as a value of length zero.
    std::optional<std::string> text;
    if (argument != nullptr) {
        text = argument;
    }
    return hall::app::PostMessage(*view, name, std::move(text)) ? 1 : 0;
}

int hall_step(HallView* view) {
    return view != nullptr && view->application->Step() ? 1 : 0;
}

int hall_run(HallView* view) {
    // A null view gives 2, the same code CreateView sets for wrong words.
    return view != nullptr ? view->application->Run() : 2;
}

void hall_stop(HallView* view) {
    if (view != nullptr) {
        view->application->Stop();
    }
}

void hall_destroy(HallView* view) {
    // Deleting null does nothing, so the result of a failed create may be passed here.
    delete view;
}

}  // extern "C"
