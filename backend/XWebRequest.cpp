/*
 * Sends HTTP requests through the engine's client and turns each answer into a callback. The text
 * calls build their request with TokenRequest and meet in SendText, which passes on decoded text
 * or the transport error; DoGetPic goes its own way and ends in a texture. The callbacks are moved
 * into lambdas that do not capture this object, so nothing is stored here per request.
 */
#include "backend/XWebRequest.h"

#include "engine/base/Utf8.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageDecode.h"

namespace hall {
namespace {

// body defaults to empty, which is what the Get, the Put and the Post without data send; they
// still carry a content type.
engine::HttpRequest TokenRequest(engine::HttpMethod method, const std::string& url, const std::string& token,
                                 const char* contentType, std::string body = {}) {
    engine::HttpRequest request;
    request.Method = method;
    request.Url = url;
    request.Headers = {{XWebRequest::kTokenHeader, token}, {"Content-Type", contentType}};
    request.Body = std::move(body);
    // The backend does not redirect; following one could carry the token to another host.
    request.FollowRedirects = false;
    return request;
}

}  // namespace

void XWebRequest::DoGet(const std::string& url, const std::string& token, TextCallBack callBack) {
    SendText(TokenRequest(engine::HttpMethod::Get, url, token, kJsonUtf8), std::move(callBack));
}

void XWebRequest::DoPost(const std::string& url, const std::string& token, const std::string& postData,
                         TextCallBack callBack) {
    SendText(TokenRequest(engine::HttpMethod::Post, url, token, kJson, postData), std::move(callBack));
}

void XWebRequest::DoPost(const std::string& url, const std::string& token, TextCallBack callBack) {
    SendText(TokenRequest(engine::HttpMethod::Post, url, token, kJson), std::move(callBack));
}

void XWebRequest::DoPut(const std::string& url, const std::string& token, TextCallBack callBack) {
    SendText(TokenRequest(engine::HttpMethod::Put, url, token, kJsonUtf8), std::move(callBack));
}

void XWebRequest::SendText(engine::HttpRequest request, TextCallBack callBack) {
    m_client.Send(std::move(request), [callBack = std::move(callBack)](engine::HttpResponse response) {
        if (!response.Succeeded()) {
            Invoke(callBack, false, response.ErrorText());
        } else {
            // Success here means the transport's success only: a refusal written inside the
            // envelope also arrives with true, so the caller has to check it.
            Invoke(callBack, true, engine::DecodeUtf8Lossy(response.Body));
        }
    });
}

void XWebRequest::DoGetPic(const std::string& picUrl, PicCallBack callBack, ProgressCallBack downProgress) {
    engine::HttpRequest request;
    // Only the address is set, so the access token does not go to the picture's host.
    request.Url = picUrl;
    m_client.Send(
        std::move(request), [callBack = std::move(callBack),
                             downProgress = std::move(downProgress)](engine::HttpResponse response) {
            if (response.Succeeded()) {
                // Decoded now so a damaged picture fails here; its pixels go once they are drawn.
                auto decoded = engine::DecodeImage(response.Body);
                // Without an image the code falls through to the same failure call as a transport
                // error; the return above it keeps callBack from running twice.
                if (decoded.Image) {
                    Invoke(callBack, true, std::make_shared<engine::Texture>(std::move(*decoded.Image)));
                    Invoke(downProgress, 1.0f);
                    return;
                }
            }
            Invoke(callBack, false, std::shared_ptr<engine::Texture>());
        });
}

}  // namespace hall
