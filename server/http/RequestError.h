#pragma once

#include <stdexcept>
#include <string>

namespace hall::server {

// Error codes the envelope carries; the client acts on kCodeShortBalance only.
inline constexpr int kCodeOk = 200;
inline constexpr int kCodeBadRequest = 400;
inline constexpr int kCodeUnauthorized = 401;
inline constexpr int kCodeForbidden = 403;
inline constexpr int kCodeNotFound = 404;
inline constexpr int kCodeShortBalance = 111;
inline constexpr int kCodeInternal = 500;

// A request the server refuses: answered as an unsuccessful envelope with this code and message.
class RequestError : public std::runtime_error {
public:
    RequestError(int code, const std::string& message) : std::runtime_error(message), m_Code(code) {}
    int Code() const { return m_Code; }

private:
    int m_Code;
};

inline RequestError BadRequest(const std::string& message) {
    return {kCodeBadRequest, message};
}
inline RequestError Forbidden(const std::string& message) {
    return {kCodeForbidden, message};
}
inline RequestError NotFound(const std::string& message) {
    return {kCodeNotFound, message};
}

}  // namespace hall::server
