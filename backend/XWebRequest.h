#pragma once

#include <memory>
#include <string>

#include "core/CallBack.h"

namespace engine {
class HttpClient;
class Texture;
struct HttpRequest;
}  // namespace engine

namespace hall {

// Every call to the backend and every picture download: one operation per verb, each adding the
// access token and the content type. Each returns at once; the outcome arrives later through the
// callback on the main thread. Answers are not interpreted here: envelope decoding is the caller's.
class XWebRequest {
public:
    // (isSuccess, text): the body as UTF-8 text on success, the transport's error text on failure
    // (network error or HTTP status 400 and above; the body of a failed answer is not passed on).
    using TextCallBack = CallBack<bool, std::string>;
    // (isSuccess, texture); no texture on failure.
    using PicCallBack = CallBack<bool, std::shared_ptr<engine::Texture>>;
    using ProgressCallBack = CallBack<float>;

    static constexpr const char* kTokenHeader = "X-Access-Token";
    static constexpr const char* kJsonUtf8 = "application/json;charset=UTF-8";
    static constexpr const char* kJson = "application/json";

    explicit XWebRequest(engine::HttpClient& client) : m_client(client) {}

    void DoGet(const std::string& url, const std::string& token, TextCallBack callBack);
    // postData is a JSON text, sent as its UTF-8 bytes.
    void DoPost(const std::string& url, const std::string& token, const std::string& postData,
                TextCallBack callBack);
    void DoPost(const std::string& url, const std::string& token, TextCallBack callBack);
    void DoPut(const std::string& url, const std::string& token, TextCallBack callBack);
    // A GET with no headers of ours; the body decoded into a texture. The progress callback gets 1.0
    // after a successful callBack and is never called on failure.
    void DoGetPic(const std::string& picUrl, PicCallBack callBack, ProgressCallBack downProgress = {});

private:
    void SendText(engine::HttpRequest request, TextCallBack callBack);

    engine::HttpClient& m_client;
};

}  // namespace hall
