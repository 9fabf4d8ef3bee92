/*
 * Builds backend requests as plain values: each function starts a UrlBuilder with a fixed path and
 * first query key, appends its arguments in turn, and returns the HTTP verb with the finished
 * text. Every argument travels in the query string, so the body slot is std::nullopt throughout,
 * even for the Put and Post requests. Nothing is sent here and no state is kept between calls.
 */
#include "backend/WishApi.h"

namespace hall::api {

ApiRequest WishesList(std::string_view groupTabletId, int32_t pageIndex, int32_t pageSize) {
    UrlBuilder url("/game/group/tablet/wishes/list?groupTabletId=");
    // For groupTabletId 12, pageIndex 2 and pageSize 20 the text ends in
    // ?groupTabletId=12&pageIndex=2&pageSize=20.
    url.Value(groupTabletId).Literal("&pageIndex=").Value(pageIndex).Literal("&pageSize=").Value(pageSize);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest WishesAdd(std::string_view groupTabletId, std::string_view word) {
    UrlBuilder url("/game/group/tablet/wishes/add?groupTabletId=");
    url.Value(groupTabletId).Literal("&word=").Value(word);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest WishesDetails(std::string_view wordId) {
    UrlBuilder url("/game/group/tablet/wishes/details?wordId=");
    url.Value(wordId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest WishesDelete(std::string_view wordId) {
    UrlBuilder url("/game/group/tablet/wishes/delete?wordId=");
    url.Value(wordId);
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest WishesLike(std::string_view wordId) {
    UrlBuilder url("/game/group/tablet/wishes/like?wordId=");
    url.Value(wordId);
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest CommentList(int32_t pageIndex, std::string_view wordId) {
    UrlBuilder url("/game/group/tablet/wishes/comment/list?pageIndex=");
    // The page size is fixed at 5, between the two values: pageIndex 1 and wordId 7 give
    // ?pageIndex=1&pageSize=5&wordId=7.
    url.Value(pageIndex).Literal("&pageSize=5&wordId=").Value(wordId);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest CommentAdd(std::string_view wordId, std::string_view content) {
    UrlBuilder url("/game/group/tablet/wishes/comment/add?wordId=");
    url.Value(wordId).Literal("&content=").Value(content);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest CommentDelete(int32_t commentId) {
    UrlBuilder url("/game/group/tablet/wishes/comment/delete?commentId=");
    url.Value(commentId);
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest WorshipMessageList(std::string_view hallId, int32_t pageIndex) {
    UrlBuilder url("/game/group/tablet/worship/message?ancestralHallId=");
    // Pages are fixed at 10 entries here, and hallId goes out under the key ancestralHallId.
    url.Value(hallId).Literal("&pageIndex=").Value(pageIndex).Literal("&pageSize=10");
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

}  // namespace hall::api
