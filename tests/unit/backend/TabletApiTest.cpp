/*
 * Checks the requests that list, create, edit and delete tablets, their members and their images.
 * Inputs with nested data are prepared first, then one table compares the built requests with
 * literal methods, URLs and JSON bodies. Values travel in two ways: query values are
 * percent-encoded, while text in a JSON body stays plain UTF-8. Most input fields are left at
 * their defaults, which shows what is sent for a field nobody filled in.
 */
#include "ApiTestSupport.h"
#include "backend/TabletApi.h"

namespace hall {
namespace {

class TabletApiTest : public ApiTest {};

TEST_F(TabletApiTest, TabletRequests) {
    using M = HttpMethod;
    // The name contains a space and non-ASCII text, yet the body must carry it unchanged because
    // it is JSON and not part of a URL.
    TabletSonCreateRoot member{"h1", "王 五", "son"};
    // Unset fields are still expected in the body, as empty strings or zeros, and are not left
    // out.
    TabletCreateRoot tablet;
    tablet.ancestralHallId = "h1";
    tablet.images = {"i1", "i2"};
    // Set on the birth date alone, so the body shows 1930 there and 0 in dieData; a mix-up of the
    // two dates would be noticed.
    tablet.birthData.year = 1930;
    // EditTablet takes one record but its expected body is an array holding that record.
    TableCreate edit;
    edit.tabletItemId = "t3";
    // The inner braces build one image from its id and URL, in that order; they become imageId and
    // imageUrl.
    edit.imageList = {{"i1", "http://p/1"}};
    // isShare is written True or False with a capital letter. The page sizes 10 and 5 are not
    // passed in by these calls, so the builders supply them. In GroupTabletAdd a comma follows
    // each id, including the last, and a comma inside an id is encoded: t1 and "t,2" become
    // t1,t%2C2, with the separators left plain. FindSonList is given just the hall id and adds
    // relationKey=son itself.
    ExpectRequests({
        {"MemorialTabletList", api::MemorialTabletList("h1", true, "s1"), M::Post,
         Url("/game/v2/memorial/tablet/list?ancestralHallId=h1&name=&size=10&isShare=True&stId=s1"),
         std::nullopt},
        {"MemorialTabletListNotShared", api::MemorialTabletList("h1", false, "s1"), M::Post,
         Url("/game/v2/memorial/tablet/list?ancestralHallId=h1&name=&size=10&isShare=False&stId=s1"),
         std::nullopt},
        {"SingleTabletList", api::SingleTabletList("h1", "张 三&", 2, "s1"), M::Post,
         Url("/game/v2/memorial/tablet/single/"
             "list?ancestralHallId=h1&name=%E5%BC%A0%20%E4%B8%89%26&pageIndex=2"
             "&pageSize=5&stId=s1"),
         std::nullopt},
        {"GroupTabletList", api::GroupTabletList("h1", 2, 3), M::Get,
         Url("/game/group/tablet/list?ancestralHallId=h1&type=2&pageIndex=3&pageSize=5"), std::nullopt},
        {"GroupTabletAdd", api::GroupTabletAdd("h1", "s1", {"t1", "t,2"}), M::Post,
         Url("/game/group/tablet/add?ancestralHallId=h1&stId=s1&tabletIds=t1,t%2C2,"), std::nullopt},
        {"GroupTabletAddOne", api::GroupTabletAdd("h1", "s1", {"t1"}), M::Post,
         Url("/game/group/tablet/add?ancestralHallId=h1&stId=s1&tabletIds=t1,"), std::nullopt},
        {"GroupTabletDelete", api::GroupTabletDelete("g5"), M::Put,
         Url("/game/group/tablet/delete?groupTabletId=g5"), std::nullopt},
        {"MemorialTabletDelete", api::MemorialTabletDelete("t5"), M::Put,
         Url("/game/memorial/tablet/delete/tablet?memorialTabletId=t5"), std::nullopt},
        {"RelationList", api::RelationList(), M::Get, Url("/game/memorial/tablet/relation/list/v6"),
         std::nullopt},
        {"MemberList", api::MemberList("grandfather"), M::Get,
         Url("/game/memorial/tablet/member/list?relationKey=grandfather"), std::nullopt},
        {"FindSonList", api::FindSonList("h1"), M::Get,
         Url("/game/memorial/tablet/find/member/list?ancestralHallId=h1&relationKey=son"), std::nullopt},
        {"AddMember", api::AddMember(member), M::Post, Url("/game/memorial/tablet/add/member"),
         R"({"ancestralHallId":"h1","name":"王 五","relationKey":"son"})"},
        {"CreateTablet", api::CreateTablet(tablet), M::Post, Url("/game/memorial/tablet/create/v6"),
         R"({"ancestralHallId":"h1","biography":"",)"
         R"("birthData":{"day":0,"month":0,"time":"","type":0,"value":"","value1":"","year":1930},)"
         R"("dieData":{"day":0,"month":0,"time":"","type":0,"value":"","value1":"","year":0},)"
         R"("fatherId":"","images":["i1","i2"],"name":"","relation":"","relationKey":"","sort":0,"stId":"",)"
         R"("createType":0})"},
        {"TabletDetails", api::TabletDetails("t5"), M::Post,
         Url("/game/memorial/tablet/details?memorialTabletId=t5"), std::nullopt},
        {"EditTablet", api::EditTablet(edit), M::Post, Url("/game/memorial/tablet/edit"),
         R"([{"biography":"","birthTime":"","deathTime":"","imageList":[{"imageId":"i1","imageUrl":"http://p/1"}],)"
         R"("name":"","relation":"","relationKey":"","stId":"","tabletItemId":"t3"}])"},
        {"DeleteImage", api::DeleteImage("i1"), M::Put, Url("/game/memorial/tablet/delete/image?imageId=i1"),
         std::nullopt},
        {"DynamicPictureUseInfo", api::DynamicPictureUseInfo(), M::Get, Url("/game/dynamic/picture/use/info"),
         std::nullopt},
        {"GenerateDynamicPicture", api::GenerateDynamicPicture("i1"), M::Post,
         Url("/game/dynamic/picture/generate?imageId=i1"), std::nullopt},
        {"FaceDetect", api::FaceDetect("i1"), M::Post, Url("/game/dynamic/picture/face/detect?imageId=i1"),
         std::nullopt},
    });
}

}  // namespace
}  // namespace hall
