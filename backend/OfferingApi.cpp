/*
 * Builds the requests for listing gifts, buying or giving items and pushing a worship message. The
 * three purchase functions share one endpoint and differ in the keys they send, so a change to
 * that path has to be made in each. Their arguments travel in the query, and the POSTs carry no
 * body.
 */
#include "backend/OfferingApi.h"

namespace hall::api {
namespace {

std::string_view BuyTypeText(BuyType type) {
    // Any value other than Gift is sent as "BUY", so a new BuyType needs its own case here.
    return type == BuyType::Gift ? "GIFT" : "BUY";
}

void AppendPlace(UrlBuilder& url, const BuyPlace& place) {
    // Starts with "&", so it must follow at least one key already in the URL. Target 1 at (1.5, 0,
    // -2) appends "&target=1&x=1.5&y=0&z=-2".
    url.Literal("&target=")
        .Value(place.target)
        .Literal("&x=")
        .Value(place.x)
        .Literal("&y=")
        .Value(place.y)
        .Literal("&z=")
        .Value(place.z);
}

}  // namespace

ApiRequest GiftList() {
    return {HttpMethod::Get, UrlBuilder("/game/gift/list").Text(), std::nullopt};
}

ApiRequest BuyGoods(int32_t byCount, BuyType type, int32_t days, int32_t itemId,
                    std::string_view groupTabletId, const BuyPlace& place) {
    UrlBuilder url("/game/group/tablet/buy?byCount=");
    url.Value(byCount)
        .Literal("&type=")
        .Value(BuyTypeText(type))
        .Literal("&days=")
        .Value(days)
        .Literal("&itemId=")
        .Value(itemId)
        .Literal("&groupTabletId=")
        .Value(groupTabletId);
    AppendPlace(url, place);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest BuyBurning(int32_t byCount, BuyType type, int32_t itemId, std::string_view groupTabletId,
                      const BuyPlace& place) {
    // Same path as BuyGoods, but the days key is left out altogether rather than sent as 0.
    UrlBuilder url("/game/group/tablet/buy?byCount=");
    url.Value(byCount)
        .Literal("&type=")
        .Value(BuyTypeText(type))
        .Literal("&itemId=")
        .Value(itemId)
        .Literal("&groupTabletId=")
        .Value(groupTabletId);
    AppendPlace(url, place);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest LightLamp(int32_t byCount, int32_t days, int32_t itemId, std::string_view groupTabletId) {
    UrlBuilder url("/game/group/tablet/buy?byCount=");
    url.Value(byCount)
        .Literal("&days=")
        .Value(days)
        .Literal("&itemId=")
        .Value(itemId)
        .Literal("&groupTabletId=")
        .Value(groupTabletId)
        .Literal("&target=2&x=0&y=0&z=0");
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest PushWorshipMessage(std::string_view groupTabletId) {
    UrlBuilder url("/game/group/tablet/push/worship/message?groupTabletId=");
    url.Value(groupTabletId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

}  // namespace hall::api
