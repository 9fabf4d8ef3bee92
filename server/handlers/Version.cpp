// The version check, the downloadable resource files and the recharge agreement page: no token.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "backend/records/Records.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// The application version answered when no resource pack has been built.
constexpr const char* kDefaultGameVersion = "0.4";

namespace fs = std::filesystem;

// Loads the whole file into memory, in binary mode so that no line endings are changed. A file
// that cannot be opened gives nullopt, while an empty file gives an empty string, and callers
// treat the two differently.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Checks the characters and the length, not the form: "1.0.3" passes, "1.0-beta" and an empty text
// fail, and "1..3" passes too.
bool IsPlainVersion(const std::string& text) {
    return !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789.") == std::string::npos;
}

void LatestVersion(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    std::string platform = RequireText(req, "platform");
    // The value is sent back in the reply, so it is held to 1 to 32 letters, digits and
    // underscores.
    if (platform.empty() || platform.size() > 32 ||
        platform.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos) {
        throw BadRequest("参数platform无效");
    }
    VersionInfo info;
    // Read anew on each request, so a newly built version.json takes effect without a restart.
    auto text = ReadFile(ctx.contentDir / "resources" / "version.json");
    if (text) {
        auto packed = DealJson<VersionInfo>(*text);
        // A file that exists but does not parse is reported as a server error. Falling through to
        // the defaults would tell clients there is nothing to update and hide the broken pack.
        if (!packed) {
            throw RequestError(kCodeInternal, "资源版本信息损坏");
        }
        info = std::move(*packed);
    } else {
        // Nothing built to update to: the client's own version, resource version 0.
        std::string asked = OptionalText(req, "gameVersion");
        // A client that says "0.3" is told "0.3" and sees no update; a text such as "abc" gives
        // "0.4".
        info.latestGameVersion = IsPlainVersion(asked) ? asked : kDefaultGameVersion;
        info.internalGameVersion = static_cast<int32_t>(OptionalInt(req, "internalVersion", 0, 0, INT32_MAX));
    }
    if (info.id.empty()) {
        info.id = "1";
    }
    // These two are set after both branches, so they replace whatever version.json held for them.
    // The {1} and {0} are sent unfilled, and the path before them is the one ResourceFile serves.
    info.platform = platform;
    info.updatePrefixUri = ctx.publicUrl + "/game/resources/{1}/{0}";
    SendOk(res, ctx, std::move(info));
}

// Only plain relative paths inside the resource folder: no "..", no absolute or empty parts.
std::optional<fs::path> ResourcePath(const fs::path& root, const std::string& relative) {
    // These are checked on the raw text because a backslash separates folders on some platforms
    // and is an ordinary character on others, and a NUL would cut the name short in a system call.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    fs::path rel(relative);
    // "android/7/data.bin" counts 3 and may go on; "version.json" counts 1 and is refused, so the
    // version file itself cannot be fetched through this route.
    int parts = 0;
    for (const fs::path& part : rel) {
        if (part.empty() || part == ".." || part == ".") {
            return std::nullopt;
        }
        ++parts;
    }
    // <platform>/<version dir>/<file>: nothing above a version folder is served.
    if (parts < 3) {
        return std::nullopt;
    }
    std::error_code ec;
    // The root is resolved first, so that both paths are free of links when they are compared; a
    // root that does not exist ends here.
    fs::path base = fs::canonical(root, ec);
    if (ec) {
        return std::nullopt;
    }
    // The weak form accepts a path whose tail does not exist, leaving a missing file to the
    // regular-file test below.
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) {
        return std::nullopt;
    }
    // A symbolic link may not lead out of the folder either.
    auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes part by part, so reaching the end of base means full lies under it. A
    // folder named "resources2" does not count as being inside "resources", as it would with a
    // text prefix. Directories are refused as well.
    if (baseEnd != base.end() || !fs::is_regular_file(full, ec)) {
        return std::nullopt;
    }
    return full;
}

// A refused path, a missing file and an unreadable one all give the same plain 404.
void ResourceFile(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    auto path = ResourcePath(ctx.contentDir / "resources", req.matches[1]);
    std::optional<std::string> bytes = path ? ReadFile(*path) : std::nullopt;
    if (!bytes) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    res.set_content(std::move(*bytes), "application/octet-stream");
}

void Agreement(ServerContext&, const httplib::Request& req, httplib::Response& res) {
    // A missing parameter reads as an empty string and so gets the 404 too.
    if (req.get_param_value("agreementEnum") != "CHARGE_PROTOCOL") {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    res.set_content(
        "<!DOCTYPE html><html lang=\"zh\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, "
        "initial-scale=1\"><title>充值协议</title></head>"
        "<body><h1>思念币充值协议</h1>"
        "<p>思念币是在家族祠堂中使用的虚拟币，可用于点灯、供奉祭品和生成动态照片。</p>"
        "<p>充值成功后思念币即时到账，不可兑换为现金，也不可转让给其他用户。</p>"
        "<p>如遇充值未到账，请联系客服并提供充值时间和金额。</p>"
        "</body></html>",
        "text/html; charset=utf-8");
}

}  // namespace

// The pattern (.+) also matches slashes, so ResourceFile receives everything after
// "/game/resources/" as one text and must split and check it itself.
void RegisterVersionRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/version/latest", Guarded(ctx, LatestVersion));
    http.Get(R"(/game/resources/(.+))", Guarded(ctx, ResourceFile));
    http.Get("/api/common/agreement", Guarded(ctx, Agreement));
}

}  // namespace hall::server
