#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

// Everything one request sends. Only the headers listed here are added to the transport's own
// (Host, Accept, Accept-Encoding, Content-Length); a missing Content-Type stays missing.
struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    // Sent for POST and PUT (possibly empty, then with Content-Length 0); ignored for GET.
    std::string Body;
    // Requests that carry a credential turn this off: a redirect must not hand the header to
    // whatever host it names.
    bool FollowRedirects = true;
};

}  // namespace engine
