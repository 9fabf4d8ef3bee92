/*
 * Covers the resource update code: which names may become paths, how a version list passes through
 * JSON, how download addresses are built, and how resource bytes are compressed and hashed. Tables
 * pair inputs with the expected verdict, and a list refused by VersionList::Parse() must also
 * leave an error text. Reading is all or nothing: one bad entry or number refuses the whole list,
 * and data that does not inflate to the promised length gives no result.
 */
#include "engine/resource/VersionList.h"

#include <gtest/gtest.h>

#include "engine/resource/ResourceCodec.h"

namespace engine {
namespace {

TEST(ResourceNameTest, OnlyNamesInsideTheAreaAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Empty, "." and ".." segments are refused, while "a..b" passes because its dots are only part
    // of a segment. The name with a NUL needs its explicit length of 10; built from the bare
    // literal it would end as "Assets/a", an ordinary name.
    const Case cases[] = {
        {"Assets/GameMain/Music/bg.mp3", true},
        {"Assets/GameMain/Perfabs/Model/香炉 1.prefab", true},
        {"a..b/c", true},
        {"", false},
        {"..", false},
        {"../outside", false},
        {"Assets/../../etc/passwd", false},
        {"Assets/./x", false},
        {"Assets/..", false},
        {"/etc/passwd", false},
        {"Assets//x", false},
        {"Assets/", false},
        {"Assets\\..\\x", false},
        {"..\\x", false},
        {"C:/Windows/x", false},
        {std::string("Assets/a\0b", 10), false},
        {"Assets/a\nb", false},
        {std::string(1100, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeResourceName(c.name), c.safe) << c.name;
        // Both functions must agree, so that no path can be had for a name the check refuses.
        EXPECT_EQ(ResourcePathIn("/data/rw", c.name).has_value(), c.safe) << c.name;
    }
}

// The scene goes in first although "Music" sorts before "Scenes", so the order after parsing shows
// the sorting. Lengths above 32 bits and negative hashes would reveal a field that is too narrow
// or unsigned.
VersionList SampleList() {
    VersionList list;
    list.ApplicableGameVersion = "0.4";
    list.InternalResourceVersion = 7;
    list.Put({"Assets/GameMain/Scenes/LightMain.scene", 120, -5, 40, 1234});
    list.Put({"Assets/GameMain/Music/bg.mp3", 5'000'000'000, 99, 4'000'000'000, -2'000'000'000});
    return list;
}

TEST(VersionListTest, RoundTripsThroughJsonSortedByName) {
    auto parsed = VersionList::Parse(SampleList().ToJson());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ApplicableGameVersion, "0.4");
    EXPECT_EQ(parsed->InternalResourceVersion, 7);
    ASSERT_EQ(parsed->Resources.size(), 2u);
    EXPECT_EQ(parsed->Resources[0].Name, "Assets/GameMain/Music/bg.mp3");
    const auto* music = parsed->Find("Assets/GameMain/Music/bg.mp3");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Length, 5'000'000'000);
    EXPECT_EQ(music->CompressedHashCode, -2'000'000'000);
    EXPECT_EQ(parsed->Find("Assets/GameMain/Scenes/LightMain.scene")->HashCode, -5);
    EXPECT_EQ(parsed->Find("Assets/GameMain/Scenes/Other.scene"), nullptr);
}

TEST(VersionListTest, RefusesTheWholeListWhenAnyEntryIsBad) {
    const std::string entry = R"("length":1,"hashCode":1,"compressedLength":1,"compressedHashCode":1)";
    auto listWith = [&](const std::string& resources) {
        return R"({"applicableGameVersion":"0.4","internalResourceVersion":1,"resources":[)" + resources +
               "]}";
    };
    const std::string good = R"({"name":"Assets/ok.txt",)" + entry + "}";
    // The first three cases put a good entry before the bad one, so a parser that merely skipped
    // the bad one would be caught. The good entry given twice is a duplicate name, and the case
    // with an empty resource array lacks internalResourceVersion.
    const std::string cases[] = {
        listWith(good + R"(,{"name":"../../outside.txt",)" + entry + "}"),
        listWith(good + R"(,{"name":"/abs/path.txt",)" + entry + "}"),
        listWith(good + R"(,{"name":"Assets\\..\\..\\x.txt",)" + entry + "}"),
        listWith(good + "," + good),
        listWith(
            R"({"name":"Assets/neg.txt","length":-1,"hashCode":1,"compressedLength":1,"compressedHashCode":1})"),
        listWith(R"({"name":"Assets/nohash.txt","length":1})"),
        listWith(R"({"name":7,)" + entry + "}"),
        R"({"applicableGameVersion":"0.4","resources":[]})",
        "[1,2,3]",
        "not json",
    };
    // Proves the template itself is accepted; otherwise the refusals below could come from a
    // mistake in listWith or entry.
    ASSERT_TRUE(VersionList::Parse(listWith(good)));
    for (const auto& text : cases) {
        std::string error;
        EXPECT_FALSE(VersionList::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Every number is read whole and within its field's range; anything else refuses the list instead of
// being wrapped (4294967297 read as 1), cut (1.9 read as 1) or converted with undefined behaviour.
TEST(VersionListTest, NumbersAreReadWholeAndInRange) {
    // Takes the numbers as raw JSON text, because their spelling is what is tested: quoted,
    // fractional, with an exponent or too wide for int64_t.
    auto listWith = [](const std::string& version, const std::string& length, const std::string& hash) {
        return R"({"applicableGameVersion":"0.4","internalResourceVersion":)" + version +
               R"(,"resources":[{"name":"Assets/a.txt","length":)" + length + R"(,"hashCode":)" + hash +
               R"(,"compressedLength":1,"compressedHashCode":1}]})";
    };
    struct Case {
        std::string version, length, hash;
        bool accepted;
    };
    // Version and hash are held to signed 32 bits and length to signed 64 bits: 2147483647 passes
    // as a version, 2147483648 fails as a hash. "7.0" and "1e3" denote whole numbers and pass,
    // "1.9" does not. A length of 18446744073709551615 would become -1 if it were simply cast.
    const Case cases[] = {
        {"7", "1", "1", true},
        {"2147483647", "9223372036854775807", "-2147483648", true},
        {"7.0", "1e3", "1", true},
        {"1e10", "1", "1", false},
        {"4294967297", "1", "1", false},
        {"-2147483649", "1", "1", false},
        {"1.9", "1", "1", false},
        {"\"7\"", "1", "1", false},
        {"true", "1", "1", false},
        {"7", "1e19", "1", false},
        {"7", "9223372036854775808", "1", false},
        {"7", "18446744073709551615", "1", false},
        {"7", "1.5", "1", false},
        {"7", "9.3e18", "1", false},
        {"7", "1", "4294967296", false},
        {"7", "1", "2147483648", false},
    };
    for (const auto& c : cases) {
        const std::string text = listWith(c.version, c.length, c.hash);
        std::string error;
        auto parsed = VersionList::Parse(text, &error);
        EXPECT_EQ(parsed.has_value(), c.accepted) << text << " " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << text;
        }
    }
    // Acceptance alone does not show which value was stored, so the two unusual spellings are read
    // back as 7 and 1000.
    auto whole = VersionList::Parse(listWith("7.0", "1e3", "1"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->InternalResourceVersion, 7);
    EXPECT_EQ(whole->Resources[0].Length, 1000);
}

TEST(VersionListTest, DownloadUriEncodesEachNameSegment) {
    EXPECT_EQ(ResourceDownloadUri("http://h/res/Android/0_4_1", "Assets/GameMain/Music/bg.mp3"),
              "http://h/res/Android/0_4_1/Assets/GameMain/Music/bg.mp3");
    // A base that ends in a slash gets no second one. 香 is the bytes E9 A6 99, each written as
    // %XX; an unescaped # or ? would end the path and start a fragment or a query.
    EXPECT_EQ(ResourceDownloadUri("http://h/p/", "A/香 1#?.x"), "http://h/p/A/%E9%A6%99%201%23%3F.x");
}

TEST(ResourceCodecTest, InflatesOnlyTheExactPromisedLength) {
    const std::string original(10'000, 'x');
    const std::string compressed = CompressResource(original);
    ASSERT_LT(compressed.size(), original.size());
    EXPECT_EQ(DecompressResource(compressed, 10'000), original);

    std::string damaged = compressed;
    damaged[compressed.size() / 2] ^= 0x5a;
    struct Case {
        const char* what;
        std::string bytes;
        int64_t expected;
    };
    // The promised length must match in both directions, and bytes after a complete stream are
    // refused too. Empty input fails even for a promised 0, because a zlib stream of nothing still
    // has a header and a checksum, as the round trip after the loop shows.
    const Case cases[] = {
        {"truncated", compressed.substr(0, compressed.size() - 5), 10'000},
        {"longer than promised", compressed, 9'999},
        {"shorter than promised", compressed, 10'001},
        {"trailing garbage", compressed + "junk", 10'000},
        {"damaged", damaged, 10'000},
        {"not zlib at all", original, 10'000},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DecompressResource(c.bytes, c.expected)) << c.what;
    }
    EXPECT_EQ(DecompressResource(CompressResource(""), 0), "");
}

TEST(ResourceCodecTest, HashIsZlibCrc32AsSignedInteger) {
    EXPECT_EQ(ResourceHash(""), 0);
    EXPECT_EQ(static_cast<uint32_t>(ResourceHash("123456789")), 0xCBF43926u);  // the CRC-32 check value
    // 0xCBF43926 has its top bit set, so as a signed 32-bit value it is -873187034; version lists
    // therefore have to accept negative hash codes.
    EXPECT_LT(ResourceHash("123456789"), 0);
}

}  // namespace
}  // namespace engine
