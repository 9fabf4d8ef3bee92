/*
 * Checks that PNG and JPEG bytes decode to RGBA textures and that bad input is refused with a
 * reason, before large memory is taken where the input claims it. Most tests encode a small
 * picture, sometimes damage its bytes, and pass it to DecodeImage. A whole check decodes at once,
 * while a header check keeps the encoded bytes and decodes when pixels are first asked for, so
 * damage may surface only then. The allocation cap and the texture's size rule are also tested
 * directly.
 */
#include "engine/render/ImageDecode.h"

#include "engine/render/DecoderAllocation.h"
#include "engine/render/JpegTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageFixtures.h"

namespace engine {
namespace {

// Writes a big-endian 32-bit value, as PNG stores its header fields.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // The shift runs 24, 16, 8, 0, so 0x00000102 is stored as 0, 0, 1, 2. The four bytes must
    // already exist, as nothing is appended.
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// Returns a valid 3 x 2 PNG whose header claims another size. The 8-byte signature plus 4 bytes of
// length and 4 of chunk type put the width at offset 16 and the height at 20. Everything else, the
// compressed data included, stays that of the small picture.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    auto png = test::EncodePng(3, 2, test::SamplePixels());
    PutBigEndian(png, 16, width);  // IHDR width and height follow the signature and chunk header
    PutBigEndian(png, 20, height);
    return png;
}

TEST(ImageDecodeTest, PngKeepsSizeAndEveryPixel) {
    const auto result = DecodeImage(test::EncodePng(3, 2, test::SamplePixels()));
    ASSERT_TRUE(result.Image) << result.Error;
    EXPECT_EQ(result.Image->Width(), 3);
    EXPECT_EQ(result.Image->Height(), 2);
    const auto pixels = result.Image->Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), test::SamplePixels());
    // In a picture 3 wide this is pixel 1 * 3 + 1 = 4, so bytes 16 to 19 of the RGBA data.
    EXPECT_EQ(result.Image->PixelAt(1, 1), (std::array<uint8_t, 4>{50, 60, 70, 80}));
}

TEST(ImageDecodeTest, JpegDecodesToOpaqueRgba) {
    // 16 x 8: left half red, right half blue; lossy, so compare loosely.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool left = x < 8;
            rgb.insert(rgb.end(),
                       {static_cast<uint8_t>(left ? 255 : 0), 0, static_cast<uint8_t>(left ? 0 : 255)});
        }
    }
    const auto result = DecodeImage(test::EncodeJpeg(16, 8, rgb));
    ASSERT_TRUE(result.Image) << result.Error;
    EXPECT_EQ(result.Image->Width(), 16);
    EXPECT_EQ(result.Image->Height(), 8);
    // Both samples lie well away from the colour edge at column 8, where lossy compression could
    // blend red and blue.
    const auto leftPixel = result.Image->PixelAt(2, 4);
    const auto rightPixel = result.Image->PixelAt(13, 4);
    EXPECT_GT(leftPixel[0], 200);
    EXPECT_LT(leftPixel[2], 60);
    EXPECT_GT(rightPixel[2], 200);
    EXPECT_LT(rightPixel[0], 60);
    // The encoder got three channels per pixel, so the opaque alpha is added in decoding.
    EXPECT_EQ(leftPixel[3], 255);
}

TEST(ImageDecodeTest, BadInputFailsWithAReason) {
    const auto png = test::EncodePng(3, 2, test::SamplePixels());
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, fields 13, checksum 4.
    // The cut therefore falls right after a complete header.
    const std::vector<uint8_t> headerOnly(png.begin(), png.begin() + 33);
    const std::string gifText = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
    const std::string garbageText = "<html>not found</html>";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The too wide and too high cases pass the limit by one on one side and stay small on the
    // other, so each side must be checked on its own. In the absurd case width times height no
    // longer fits 32 bits, so a size check relying on a 32-bit product could be fooled.
    const Case cases[] = {
        {"empty", {}},
        {"garbage", std::vector<uint8_t>(garbageText.begin(), garbageText.end())},
        {"gif is not accepted", std::vector<uint8_t>(gifText.begin(), gifText.end())},
        {"truncated png", truncated},
        {"png header without data", headerOnly},
        {"too wide", PngClaiming(kMaxImageSide + 1, 2)},
        {"too high", PngClaiming(3, kMaxImageSide + 1)},
        {"absurd", PngClaiming(0x7fffffff, 0x7fffffff)},
        {"zero width", PngClaiming(0, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default check has to read the picture data: a PNG cut in half in this way is
        // accepted under ImageCheck::Header, as a later test shows.
        const auto result = DecodeImage(c.bytes);
        EXPECT_FALSE(result.Image.has_value());
        EXPECT_FALSE(result.Error.empty());
    }
}

TEST(ImageDecodeTest, AChunkClaimingGigabytesIsRefusedBeforeTheDecoderTakesThem) {
    // A 3 x 2 picture with one more data chunk that says it holds 2 GB, of which the file has none.
    auto png = test::EncodePng(3, 2, test::SamplePixels());
    const std::vector<uint8_t> claim{0x7f, 0xff, 0xf0, 0x00, 'I', 'D', 'A', 'T', 1, 2, 3, 4};
    // The closing IEND chunk carries no data and takes 12 bytes: length, type and checksum. Placed
    // before it, the false chunk is reached while the decoder is still gathering picture data.
    png.insert(png.end() - 12, claim.begin(), claim.end());  // before IEND
    const auto result = DecodeImage(png);
    EXPECT_FALSE(result.Image);
    // Any failure would leave the image empty, so the error text is what shows that the allocation
    // itself was turned down.
    EXPECT_NE(result.Error.find("outofmem"), std::string::npos)
        << "the block is refused, not taken and then found empty: " << result.Error;
}

// A JPEG whose Huffman table counts 428 codes (the fuzz target's find, kept in its corpus): the
// packaged decoder would write their sizes past its 257-entry array.
std::vector<uint8_t> JpegWithAnOversizedHuffmanTable() {
    return {0xff, 0xd8, 0xff, 0xff, 0xff, 0xc4, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x29, 0x74, 0xe1, 0x2e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x74};
}

TEST(ImageDecodeTest, AJpegWithAHuffmanTableOfMoreThan256CodesIsRefusedUnread) {
    // Also behind fill bytes before the start of image, which the decoder steps over.
    auto behindFill = JpegWithAnOversizedHuffmanTable();
    // The table check has to step over the same fill bytes as the decoder, or this file would slip
    // past it as no JPEG.
    behindFill.insert(behindFill.begin(), {0xff, 0xff});
    for (const auto& jpeg : {JpegWithAnOversizedHuffmanTable(), behindFill}) {
        // A header check must refuse it too, since the kept bytes would otherwise reach the
        // decoder later, when the pixels are asked for.
        for (ImageCheck check : {ImageCheck::Header, ImageCheck::Whole}) {
            const auto result = DecodeImage(jpeg, check);
            EXPECT_FALSE(result.Image);
            EXPECT_NE(result.Error.find("Huffman"), std::string::npos) << result.Error;
        }
    }
    // Sound tables pass: every JPEG the encoder makes, and what is no JPEG at all.
    const std::vector<uint8_t> rgb(16 * 8 * 3, 128);
    EXPECT_TRUE(JpegHuffmanTablesFit(test::EncodeJpeg(16, 8, rgb)));
    // Input that is not a JPEG has no such tables to judge, so it passes here and is left to the
    // decoder.
    EXPECT_TRUE(JpegHuffmanTablesFit(test::EncodePng(3, 2, test::SamplePixels())));
    EXPECT_TRUE(DecodeImage(test::EncodeJpeg(16, 8, rgb)).Image);
}

TEST(DecoderAllocationTest, TheCapBoundsEachBlockOnlyWhileItLives) {
    {
        const DecoderAllocationCap cap(100);
        void* fits = DecoderAllocate(100);
        EXPECT_NE(fits, nullptr);
        // A refused reallocation leaves the old block alive, as realloc does, so it still has to
        // be freed below.
        EXPECT_EQ(DecoderReallocate(fits, 101), nullptr);
        EXPECT_EQ(DecoderAllocate(101), nullptr);
        {
            // Caps nest: this one lowers the limit to 10 until its scope ends, and then the limit
            // of 100 applies again.
            const DecoderAllocationCap inner(10);
            EXPECT_EQ(DecoderAllocate(11), nullptr);
        }
        // The first 100-byte block is still held, so this success shows that the cap limits single
        // blocks and not their total.
        void* again = DecoderAllocate(100);
        EXPECT_NE(again, nullptr) << "the outer cap holds again";
        std::free(again);
        std::free(fits);
    }
    // With both caps gone, a block of 1,048,576 bytes is granted.
    void* free = DecoderAllocate(size_t{1} << 20);
    EXPECT_NE(free, nullptr);
    std::free(free);
}

TEST(ImageDecodeTest, SideOfExactlyTheLimitIsNotRefusedForItsSize) {
    // The claimed size passes the check; the data behind it is that of a 3 x 2 picture and fails.
    const auto result = DecodeImage(PngClaiming(kMaxImageSide, 1));
    EXPECT_FALSE(result.Image.has_value());
    // Only the wording of the size refusal is ruled out; which decoding error comes instead does
    // not matter here.
    EXPECT_EQ(result.Error.find("exceeds"), std::string::npos) << result.Error;
}

TEST(ImageDecodeTest, HeaderCheckKeepsTheBytesAndDecodesOnFirstUse) {
    const auto png = test::EncodePng(3, 2, test::SamplePixels());
    const auto result = DecodeImage(png, ImageCheck::Header);
    ASSERT_TRUE(result.Image) << result.Error;
    const Texture& picture = *result.Image;
    // Asked before any pixel access. The size is already known from the header, while the pixels
    // are decoded by the first Pixels call, even through a const reference.
    EXPECT_TRUE(picture.IsEncoded());
    EXPECT_EQ(picture.Width(), 3);
    const auto pixels = picture.Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.end()), test::SamplePixels());

    // Given up and asked for again, the same pixels come back; a copy decodes its own.
    picture.ReleasePixels();
    EXPECT_EQ(picture.PixelAt(1, 1), (std::array<uint8_t, 4>{50, 60, 70, 80}));
    Texture copy = picture;
    // Releasing the original after the copy was made must not take the pixels away from the copy.
    picture.ReleasePixels();
    const auto copied = copy.Pixels();
    EXPECT_EQ(std::vector<uint8_t>(copied.begin(), copied.end()), test::SamplePixels());

    // 3 * 2 * 4 = 24 bytes is the right size for this picture, so the swap is refused because the
    // picture is encoded and not for a wrong length.
    std::vector<uint8_t> frame(3 * 2 * 4, 0);
    EXPECT_FALSE(copy.SwapPixels(frame)) << "an encoded picture is no video frame";
}

TEST(ImageDecodeTest, ADamagedBodyFailsAWholeCheckAndDrawsNothingAfterAHeaderCheck) {
    const auto png = test::EncodePng(3, 2, test::SamplePixels());
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(DecodeImage(truncated, ImageCheck::Whole).Image);

    const auto opened = DecodeImage(truncated, ImageCheck::Header);
    ASSERT_TRUE(opened.Image) << "the header alone is sound";
    // This call triggers the postponed decoding, which fails and yields no pixels. It has to come
    // before the IsEncoded check, because the bytes are dropped only once decoding has been tried.
    EXPECT_TRUE(opened.Image->Pixels().empty());
    EXPECT_FALSE(opened.Image->IsEncoded()) << "damaged bytes are dropped, not decoded again";
    // Without pixels, reads give transparent black instead of failing, and the width below still
    // comes from the header.
    EXPECT_EQ(opened.Image->PixelAt(0, 0), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(opened.Image->Width(), 3);
}

TEST(TextureTest, PixelCountMustMatchTheSize) {
    // Four bytes per pixel: 2 * 1 * 4 = 8, which matches.
    const Texture good(2, 1, std::vector<uint8_t>(8, 7));
    EXPECT_EQ(good.Width(), 2);
    EXPECT_EQ(good.Pixels().size(), 8u);
    // 2 * 2 * 4 = 16 bytes are needed and 8 are given, so the texture becomes empty with size 0 x
    // 0 and does not keep a size its data cannot fill.
    const Texture bad(2, 2, std::vector<uint8_t>(8, 7));
    EXPECT_EQ(bad.Width(), 0);
    EXPECT_EQ(bad.Height(), 0);
    EXPECT_TRUE(bad.Pixels().empty());
}

}  // namespace
}  // namespace engine
