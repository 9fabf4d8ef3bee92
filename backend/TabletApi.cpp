/*
 * Builds the requests for listing, grouping, creating, editing and deleting tablets, and for their
 * members and pictures. Most of them carry their arguments in the query; adding a member, creating
 * a tablet and editing one put a JSON body in the POST instead. The verb does not follow from
 * whether a call reads or writes: some lists are POSTs and the deletions are PUTs, so take it from
 * the function at hand.
 */
#include "backend/TabletApi.h"

#include "backend/records/JsonMapping.h"

namespace hall::api {

ApiRequest MemorialTabletList(std::string_view hallId, bool shareEnter, std::string_view stId) {
    UrlBuilder url("/game/v2/memorial/tablet/list?ancestralHallId=");
    // The name filter is sent empty and the size is fixed at 10; the share flag goes out as "True"
    // or "False".
    url.Value(hallId).Literal("&name=&size=10&isShare=").Flag(shareEnter).Literal("&stId=").Value(stId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest SingleTabletList(std::string_view hallId, std::string_view searchName, int32_t pageIndex,
                            std::string_view stId) {
    UrlBuilder url("/game/v2/memorial/tablet/single/list?ancestralHallId=");
    // The search name may be any text, since it is encoded: "李" becomes "%E6%9D%8E". The page
    // index is sent as given, with a fixed page size of 5.
    url.Value(hallId)
        .Literal("&name=")
        .Value(searchName)
        .Literal("&pageIndex=")
        .Value(pageIndex)
        .Literal("&pageSize=5&stId=")
        .Value(stId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest GroupTabletList(std::string_view hallId, int32_t historyType, int32_t pageIndex) {
    UrlBuilder url("/game/group/tablet/list?ancestralHallId=");
    // Uses the same page size of 5 as SingleTabletList, but goes out as a GET.
    url.Value(hallId)
        .Literal("&type=")
        .Value(historyType)
        .Literal("&pageIndex=")
        .Value(pageIndex)
        .Literal("&pageSize=5");
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest GroupTabletAdd(std::string_view hallId, std::string_view stId,
                          const std::vector<std::string>& tabletIds) {
    UrlBuilder url("/game/group/tablet/add?ancestralHallId=");
    url.Value(hallId).Literal("&stId=").Value(stId).Literal("&tabletIds=");
    // Each id is followed by a literal comma, the last one too: "a" and "b" give "tabletIds=a,b,".
    // A comma inside an id is encoded as "%2C" and so cannot split it. An empty list leaves the
    // key without a value.
    for (const auto& id : tabletIds) {
        url.Value(id).Literal(",");
    }
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest GroupTabletDelete(std::string_view groupTabletId) {
    UrlBuilder url("/game/group/tablet/delete?groupTabletId=");
    url.Value(groupTabletId);
    // The id is in the query, so the PUT has no body; SendApiRequest would not pass one on for
    // this verb.
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest MemorialTabletDelete(std::string_view memorialTabletId) {
    UrlBuilder url("/game/memorial/tablet/delete/tablet?memorialTabletId=");
    url.Value(memorialTabletId);
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest RelationList() {
    return {HttpMethod::Get, UrlBuilder("/game/memorial/tablet/relation/list/v6").Text(), std::nullopt};
}

ApiRequest MemberList(std::string_view relationKey) {
    UrlBuilder url("/game/memorial/tablet/member/list?relationKey=");
    url.Value(relationKey);
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest FindSonList(std::string_view hallId) {
    UrlBuilder url("/game/memorial/tablet/find/member/list?ancestralHallId=");
    // The relation is fixed to "son" here, whereas MemberList takes its key from the caller.
    url.Value(hallId).Literal("&relationKey=son");
    return {HttpMethod::Get, url.Text(), std::nullopt};
}

ApiRequest AddMember(const TabletSonCreateRoot& member) {
    // The whole record goes into the body, so the URL has no query and the values need no
    // percent-encoding.
    return {HttpMethod::Post, UrlBuilder("/game/memorial/tablet/add/member").Text(), ToJson(member)};
}

ApiRequest CreateTablet(const TabletCreateRoot& tablet) {
    return {HttpMethod::Post, UrlBuilder("/game/memorial/tablet/create/v6").Text(), ToJson(tablet)};
}

ApiRequest TabletDetails(std::string_view memorialTabletId) {
    UrlBuilder url("/game/memorial/tablet/details?memorialTabletId=");
    url.Value(memorialTabletId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest EditTablet(const TableCreate& edit) {
    // The body is a JSON array even for a single edit, so the record is wrapped in a one-element
    // vector before it is serialised.
    return {HttpMethod::Post, UrlBuilder("/game/memorial/tablet/edit").Text(),
            ToJson(std::vector<TableCreate>{edit})};
}

ApiRequest DeleteImage(std::string_view imageId) {
    UrlBuilder url("/game/memorial/tablet/delete/image?imageId=");
    url.Value(imageId);
    return {HttpMethod::Put, url.Text(), std::nullopt};
}

ApiRequest DynamicPictureUseInfo() {
    return {HttpMethod::Get, UrlBuilder("/game/dynamic/picture/use/info").Text(), std::nullopt};
}

ApiRequest GenerateDynamicPicture(std::string_view imageId) {
    // The picture is named by its id alone; no image data is sent, here or in FaceDetect.
    UrlBuilder url("/game/dynamic/picture/generate?imageId=");
    url.Value(imageId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

ApiRequest FaceDetect(std::string_view imageId) {
    UrlBuilder url("/game/dynamic/picture/face/detect?imageId=");
    url.Value(imageId);
    return {HttpMethod::Post, url.Text(), std::nullopt};
}

}  // namespace hall::api
