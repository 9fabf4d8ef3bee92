/*
 * Builds the requests for start-up, the hall and the user's wallet, plus two URLs that are
 * returned as plain strings. Nothing is sent here: each function only returns a value for the
 * caller to pass on. The requests are GETs without a body, so what the caller supplies travels in
 * the query.
 */
#include "backend/HallApi.h"

#include "core/Const.h"

namespace hall::api {

ApiRequest VersionLatest(std::string_view platform) {
    // The caller names only the platform; both version values come from Const, so the query
    // follows the build's own constants.
    UrlBuilder url("/game/version/latest?platform=");
    url.Value(platform)
        .Literal("&gameVersion=")
        .Value(Const::GameVersion)
        .Literal("&internalVersion=")
        .Value(Const::InternalGameVersion);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest HallInit(std::string_view groupId, std::string_view stId) {
    // The keys are literals and stay even when a value is empty: an empty groupId with stId 7
    // gives "groupId=&stId=7".
    UrlBuilder url("/game/v2/ancestral/hall/init?groupId=");
    url.Value(groupId).Literal("&stId=").Value(stId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest GroupTabletGetById(std::string_view groupTabletId, std::string_view stId) {
    UrlBuilder url("/game/group/tablet/getById?groupTabletId=");
    url.Value(groupTabletId).Literal("&stId=").Value(stId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest ActivityTypeList() {
    return {HttpMethod::Get, UrlBuilder("/game/activity/type/list").Text(), std::nullopt};
}

ApiRequest Wallet() {
    return {HttpMethod::Get, UrlBuilder("/game/wallet").Text(), std::nullopt};
}

ApiRequest WalletExchangeList() {
    return {HttpMethod::Get, UrlBuilder("/game/wallet/exchange/list").Text(), std::nullopt};
}

ApiRequest WorthList() {
    return {HttpMethod::Get, UrlBuilder("/game/worth/list").Text(), std::nullopt};
}

ApiRequest WorthReceive(std::string_view rechargeGridId) {
    UrlBuilder url("/game/worth/receive?id=");
    url.Value(rechargeGridId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest GroupTabletTreeInfo(std::string_view userId) {
    UrlBuilder url("/game/group/tablet/tree/info?userId=");
    url.Value(userId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

std::string ChargeAgreementUrl() {
    return UrlBuilder("/api/common/agreement?agreementEnum=CHARGE_PROTOCOL").Text();
}

std::string ResizedPictureUrl(std::string_view pictureUrl, int32_t height, int32_t width) {
    // The picture URL is taken as it stands, without encoding, since it is already a complete URL.
    std::string url(pictureUrl);
    // The resize parameter joins an existing query; a URL without one starts it.
    url.append(url.find('?') == std::string::npos ? "?" : "&");
    // With height 200 and width 300, "a.png" becomes
    // "a.png?x-oss-process=image/resize,m_lfit,h_200,w_300", while "a.png?v=1" gets the same text
    // after "&". Height comes before width, as in the parameter list.
    url.append("x-oss-process=image/resize,m_lfit,h_");
    url.append(std::to_string(height));
    url.append(",w_");
    url.append(std::to_string(width));
    return url;
}

}  // namespace hall::api
