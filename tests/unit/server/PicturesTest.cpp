// Uploads, resized serving, tablet pictures, face checks and moving pictures.
#include "ServerHarness.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server::test {
namespace {

// Adds nothing to ServerTest but a suite name. Tests here can all change tablet 8, since each one
// gets its own database. The 64 KiB upload cap and the 5 second delay they count on are set in
// ServerTest::Options().
class PicturesTest : public ServerTest {};

TEST_P(PicturesTest, UploadAcceptsOnlyPicturesWithinTheCap) {
    // At 71,680 bytes this is over the cap of 65,536. It opens with the eight-byte PNG signature,
    // so its first bytes alone give no ground to refuse it.
    std::string big(70 * 1024, 'x');
    big.replace(0, 8, "\x89PNG\r\n\x1a\n");
    // A data chunk before the end that says it holds 2 GB: refused without the decoder taking them.
    std::string claiming = MakePng(40, 40, false);
    // A PNG ends in an IEND chunk of 12 bytes (length, type and checksum, 4 each), so this goes in
    // just ahead of it. The length field reads 0x7ffff000, or 2,147,479,552, with only 4 bytes
    // after the type. The explicit 12 is needed because a plain C string would end at the zero
    // byte.
    claiming.insert(claiming.size() - 12, std::string("\x7f\xff\xf0\x00IDAT\x01\x02\x03\x04", 12));
    const std::pair<const char*, std::string> refused[] = {
        {"chunk claiming gigabytes", claiming},
        // A Huffman table of 428 codes: the decoder would write their sizes past its array.
        {"jpeg with an oversized huffman table",
         std::string("\xff\xd8\xff\xff\xff\xc4\x08\x00\x00\x00\x00\x00\x00\x00\x29\x74\xe1\x2e\x00\x00\x00"
                     "\x00\x00\x00\x00\x29\x74",
                     27)},
        {"text", "just some text"},
        {"truncated png", MakePng(40, 40, false).substr(0, 60)},
        {"oversized", big},
        {"gif", "GIF89a\x01\x00\x01\x00"},
    };
    // Each body is sent as image/png, so the declared type must not be enough to get it in. Decode
    // also expects HTTP 200: a refusal is told in the envelope, not in the status.
    for (const auto& [what, bytes] : refused) {
        auto answer = Decode<std::string>(Post("/dev/upload", kMainToken, bytes, "image/png"));
        EXPECT_FALSE(answer.success) << what;
    }
    auto noToken = Decode<std::string>(Post("/dev/upload", "", MakePng(10, 10, false), "image/png"));
    EXPECT_EQ(noToken.code, 401);

    std::string url = Upload(MakePng(300, 200, false));
    ASSERT_NE(url.find("?v=1"), std::string::npos);
    // The client takes a path, so scheme, host and port are cut off the URL. With an empty token
    // no header is sent: pictures are served without one.
    auto full = Get(url.substr(BaseUrl().size()), "");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->body, MakePng(300, 200, false));
    // The URL already has a query, hence the & here. Fitting 300x200 into 100x100 scales by a
    // third: the width becomes 100 and the height 66.7, rounded to 67.
    auto small = Get(url.substr(BaseUrl().size()) + "&x-oss-process=image/resize,m_lfit,h_100,w_100", "");
    ASSERT_TRUE(small);
    auto decoded = DecodePicture(small->body, 1 << 20);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 100);
    EXPECT_EQ(decoded->height, 67);
}

TEST_P(PicturesTest, UploadTakesTheFirstFileOfAForm) {
    std::string png = MakePng(24, 16, false);
    // The text part comes first and has no file name, so the server has to pass over it and store
    // the part that has one.
    httplib::MultipartFormDataItems form = {{"note", "a photo", "", "text/plain"},
                                            {"file", png, "photo.png", "image/png"}};
    auto result = m_Client->Post("/dev/upload", {{"X-Access-Token", kMainToken}}, form);
    std::string url = Ok<std::string>(result);
    auto served = Get(url.substr(BaseUrl().size()), "");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, png);
}

TEST_P(PicturesTest, EditAddsUploadsAndDeleteRemovesThem) {
    std::string url = Upload(MakePng(120, 160, true));
    TableCreate edit;
    edit.tabletItemId = "8";  // no photos in the demo
    edit.biography = "新的生平";
    edit.imageList.push_back({"", url});
    std::string body = "[" + ToJson(edit) + "]";
    EXPECT_FALSE(Decode<std::string>(Post("/game/memorial/tablet/edit", kMemberToken, body)).success)
        << "the member did not create this tablet";
    ASSERT_TRUE(Decode<std::string>(Post("/game/memorial/tablet/edit", kMainToken, body)).success);
    auto details = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"));
    // A picture stored by the refused edit could show up here as a second one, so the count checks
    // that refusal too.
    ASSERT_EQ(details.tablets.at(0).images.size(), 1u);
    EXPECT_EQ(details.tablets[0].biography, "新的生平");
    const ImgInfo image = details.tablets[0].images[0];
    EXPECT_EQ(image.imageUrl, url);
    EXPECT_EQ(image.width, 120);
    EXPECT_TRUE(
        Decode<std::string>(Put("/game/memorial/tablet/delete/image?imageId=" + image.imageId)).success);
    details = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"));
    EXPECT_TRUE(details.tablets.at(0).images.empty());
}

TEST_P(PicturesTest, MovingPictureChargesAndAppearsAfterTheDelay) {
    std::string face = Upload(MakePng(128, 128, true));
    std::string plain = Upload(MakePng(128, 128, false));
    TableCreate edit;
    edit.tabletItemId = "8";
    // The face goes first and the plain picture second; the indexes 0 and 1 below rely on the
    // details keeping that order.
    edit.imageList = {{"", face}, {"", plain}};
    ASSERT_TRUE(Decode<std::string>(Post("/game/memorial/tablet/edit", kMainToken, "[" + ToJson(edit) + "]"))
                    .success);
    auto images = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"))
                      .tablets.at(0)
                      .images;
    ASSERT_EQ(images.size(), 2u);
    auto faceInfo = Ok<ImgInfo>(Post("/game/dynamic/picture/face/detect?imageId=" + images[0].imageId));
    auto plainInfo = Ok<ImgInfo>(Post("/game/dynamic/picture/face/detect?imageId=" + images[1].imageId));
    EXPECT_TRUE(faceInfo.isFaceDetect && faceInfo.isCanDynamicImage);
    // isFaceDetect is true for both pictures, so it tells that detection has run; whether a moving
    // picture can be made is in isCanDynamicImage.
    EXPECT_TRUE(plainInfo.isFaceDetect);
    EXPECT_FALSE(plainInfo.isCanDynamicImage);
    // This refused order must not count as the first one: isFist is still true just below and is
    // false after the order that goes through.
    EXPECT_FALSE(
        Decode<std::string>(Post("/game/dynamic/picture/generate?imageId=" + images[1].imageId)).success);

    auto price = Ok<PictureUseInfo>(Get("/game/dynamic/picture/use/info"));
    EXPECT_TRUE(price.isFist);
    int before = Balance();
    EXPECT_EQ(price.balance, before);
    ASSERT_TRUE(
        Decode<std::string>(Post("/game/dynamic/picture/generate?imageId=" + images[0].imageId)).success);
    EXPECT_EQ(Balance(), before - price.cost);
    images = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"))
                 .tablets.at(0)
                 .images;
    EXPECT_EQ(images.at(0).status, 1);
    EXPECT_EQ(images.size(), 2u);
    // The delay is 5000 ms, so moving the server's clock by 6000 passes it without waiting. Until
    // then the source picture has status 1 and the list stays at two.
    AdvanceClock(6000);
    images = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"))
                 .tablets.at(0)
                 .images;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].status, 0);
    EXPECT_EQ(images[2].type, 2);
    EXPECT_EQ(images[2].imageUrl, images[0].imageUrl);
    EXPECT_FALSE(Ok<PictureUseInfo>(Get("/game/dynamic/picture/use/info")).isFist);

    // The moving picture is a clip of its own, served like pictures are.
    ASSERT_EQ(images[2].videoUrl.rfind(BaseUrl(), 0), 0u) << images[2].videoUrl;
    auto clip = Get(images[2].videoUrl.substr(BaseUrl().size()), "");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->status, 200);
    EXPECT_EQ(clip->get_header_value("Content-Type"), "video/mp4");
    ASSERT_GT(clip->body.size(), 1000u);
    // An MP4 file opens with a box whose 4-byte size comes before its type, so ftyp is at offset
    // 4.
    EXPECT_EQ(clip->body.substr(4, 4), "ftyp");
    auto resized =
        Get(images[2].videoUrl.substr(BaseUrl().size()) + "&x-oss-process=image/resize,m_lfit,h_50,w_50", "");
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->status, 400);
}

// A second order while one runs is refused and charges nothing.
TEST_P(PicturesTest, MovingPictureOrderedTwiceChargesOnce) {
    std::string face = Upload(MakePng(128, 128, true));
    TableCreate edit;
    edit.tabletItemId = "8";
    edit.imageList = {{"", face}};
    ASSERT_TRUE(Decode<std::string>(Post("/game/memorial/tablet/edit", kMainToken, "[" + ToJson(edit) + "]"))
                    .success);
    auto images = Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=8"))
                      .tablets.at(0)
                      .images;
    ASSERT_EQ(images.size(), 1u);
    Ok<ImgInfo>(Post("/game/dynamic/picture/face/detect?imageId=" + images[0].imageId));
    const int before = Balance();
    const std::string order = "/game/dynamic/picture/generate?imageId=" + images[0].imageId;
    ASSERT_TRUE(Decode<std::string>(Post(order)).success);
    const int charged = before - Balance();
    // Without this check a free order would let the final comparison pass and prove nothing about
    // double charging.
    EXPECT_GT(charged, 0);
    // The clock has not been moved, so the first order is still waiting out its delay.
    EXPECT_FALSE(Decode<std::string>(Post(order)).success);
    EXPECT_EQ(Balance(), before - charged);
}

TEST_P(PicturesTest, MovingPictureWithTooFewCoinsIsRefused) {
    std::string face = Upload(MakePng(128, 128, true), kMemberToken);
    // The member may not edit tablet 8, so they create a tablet of their own with the picture in
    // it.
    TabletCreateRoot create;
    create.ancestralHallId = "1";
    create.name = "陈新";
    create.relation = "儿子";
    create.relationKey = "son";
    create.images = {face};
    std::string id = Ok<std::string>(Post("/game/memorial/tablet/create/v6", kMemberToken, ToJson(create)));
    auto images =
        Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=" + id, kMemberToken))
            .tablets.at(0)
            .images;
    ASSERT_EQ(images.size(), 1u);
    Ok<ImgInfo>(Post("/game/dynamic/picture/face/detect?imageId=" + images[0].imageId, kMemberToken));
    // Spend the member's coins down below the price first.
    int balance = Balance(kMemberToken);
    // The count reckons with 10 coins apiece and keeps at least 10 back: from 1,234 coins, (1234 -
    // 10) / 10 gives 122 pieces for 1,220, leaving 14.
    ASSERT_TRUE(
        Decode<std::string>(Post("/game/group/tablet/buy?byCount=" + std::to_string((balance - 10) / 10) +
                                     "&type=BUY&days=1&itemId=2001&groupTabletId=3",
                                 kMemberToken))
            .success);
    // Read after the purchase, so the last check shows that the refused order took nothing.
    int left = Balance(kMemberToken);
    auto answer = Decode<std::string>(
        Post("/game/dynamic/picture/generate?imageId=" + images[0].imageId, kMemberToken));
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.code, 111);
    EXPECT_EQ(Balance(kMemberToken), left);
}

INSTANTIATE_TEST_SUITE_P(Stores, PicturesTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
