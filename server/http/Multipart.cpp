/*
 * Turns the raw body of a multipart/form-data request into named parts in req.files.
 * ReadMultipartForm takes the boundary from the Content-Type header, then walks the body from
 * delimiter to delimiter, cutting each part into header lines and content. ParameterOf serves both
 * levels: the boundary of the request and the names inside a part's header. Parts gather in a
 * local map that reaches req.files only at the closing delimiter, so a form cut off halfway yields
 * no parts at all.
 */
#include "server/http/Multipart.h"

#include <cctype>
#include <string_view>

namespace hall::server {

namespace {

// The value of `key="value"` (or key=value) inside a header's parameters.
std::string ParameterOf(std::string_view header, std::string_view key) {
    // A hit counts only at the start of a parameter and right before '='. Looking for name in
    // `form-data; filename="a.png"; name="pic"` first lands inside filename, where the preceding
    // character is 'e', so the search goes on and returns pic.
    std::size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';';
        at += key.size();
        if (!starts || at >= header.size() || header[at] != '=') {
            continue;
        }
        ++at;
        if (at < header.size() && header[at] == '"') {
            std::size_t end = header.find('"', at + 1);
            // Without a closing quote the value runs to the end of the header.
            return std::string(header.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
        }
        std::size_t end = header.find(';', at);
        std::string_view value = header.substr(at, end == std::string_view::npos ? end : end - at);
        while (!value.empty() && value.back() == ' ') {
            value.remove_suffix(1);
        }
        return std::string(value);
    }
    return {};
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ReadMultipartForm(httplib::Request& req) {
    if (!req.is_multipart_form_data()) {
        return;
    }
    std::string boundary = ParameterOf(req.get_header_value("Content-Type"), "boundary");
    if (boundary.empty()) {
        return;
    }
    const std::string delimiter = "--" + boundary;
    std::string_view body = req.body;
    std::size_t at = body.find(delimiter);
    httplib::MultipartFormDataMap files;
    while (at != std::string_view::npos) {
        at += delimiter.size();
        // Two dashes right after the delimiter end the form; CRLF there opens another part.
        // Anything else gives the form up.
        if (body.substr(at, 2) == "--") {
            req.files = std::move(files);
            return;
        }
        if (body.substr(at, 2) != "\r\n") {
            return;
        }
        at += 2;
        std::size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string_view::npos) {
            return;
        }
        httplib::MultipartFormData part;
        std::string_view head = body.substr(at, headEnd - at);
        while (!head.empty()) {
            std::size_t lineEnd = head.find("\r\n");
            std::string_view line = head.substr(0, lineEnd);
            if (StartsWithNoCase(line, "content-disposition:")) {
                part.name = ParameterOf(line, "name");
                part.filename = ParameterOf(line, "filename");
            } else if (StartsWithNoCase(line, "content-type:")) {
                std::string_view type = line.substr(13);
                while (!type.empty() && type.front() == ' ') {
                    type.remove_prefix(1);
                }
                part.content_type = std::string(type);
            }
            head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        }
        std::size_t contentStart = headEnd + 4;
        // The CRLF before a delimiter belongs to the delimiter, not to the content, so a file's
        // bytes come out without an added line break. Moving on by 2 skips that CRLF and puts `at`
        // on the dashes, where the loop expects it.
        std::size_t next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string_view::npos) {
            return;
        }
        part.content = std::string(body.substr(contentStart, next - contentStart));
        files.emplace(part.name, std::move(part));
        at = next + 2;
    }
}

}  // namespace hall::server
