#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/host/HostTransport.h"

// What libhall's C interface and its Java bridge hand out as a view (declared in hall/hall.h): one
// hall run.
struct HallView {
    std::unique_ptr<hall::app::Application> application;
};

namespace hall::app {

// The view for command-line words (without the program name); with host set, that host serves it.
// Null when the words ask for help or are wrong; exitCode then says which (0 or 2) and the text has
// been written to standard output or error.
std::unique_ptr<HallView> CreateView(const std::vector<std::string>& words,
                                     std::unique_ptr<engine::HostTransport> host, int* exitCode);

// Queues a host message; false for a name the hall does not take.
bool PostMessage(HallView& view, const std::string& name, std::optional<std::string> argument);

}  // namespace hall::app
