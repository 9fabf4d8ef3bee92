/*
 * Checks that a mapping keeps the bytes of the file it opened, even after the path is replaced,
 * and that a move hands those bytes over. Files are written through WriteFileAtomically, which
 * returns nullopt on success. Open reports failure through an empty result and an error text.
 */
#include "engine/base/MappedFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AtomicFile.h"
#include "support/HallHarness.h"

namespace {

// Copies by pointer and length, since mapped bytes carry no terminating zero.
std::string Text(const engine::MappedFile& file) {
    const auto bytes = file.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(MappedFileTest, MapsTheBytesAndKeepsThemWhenTheFileIsReplaced) {
    hall::testing::TempDir dir("mapped-file");
    const auto path = dir.path / "font.ttf";
    ASSERT_EQ(engine::WriteFileAtomically(path, "first bytes"), std::nullopt);
    std::string error;
    auto mapped = engine::MappedFile::Open(path, &error);
    ASSERT_TRUE(mapped) << error;
    EXPECT_EQ(Text(*mapped), "first bytes");

    // An update renames a new file over the old one; what is mapped stays the old file.
    ASSERT_EQ(engine::WriteFileAtomically(path, "second, longer bytes"), std::nullopt);
    EXPECT_EQ(Text(*mapped), "first bytes");
    // The optional still holds an object after the move, so it may be asked for its bytes and must
    // report none.
    engine::MappedFile moved = std::move(*mapped);
    EXPECT_EQ(Text(moved), "first bytes");
    EXPECT_TRUE(mapped->Bytes().empty());
}

TEST(MappedFileTest, EmptyFilesMapToNoBytesAndWhatIsNoFileFailsWithItsPath) {
    hall::testing::TempDir dir("mapped-file");
    ASSERT_EQ(engine::WriteFileAtomically(dir.path / "empty", ""), std::nullopt);
    std::string error;
    auto empty = engine::MappedFile::Open(dir.path / "empty", &error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->Bytes().empty());

    // A directory exists but has no bytes to map, so it must fail just as a missing path does.
    for (const auto& path : {dir.path / "missing", dir.path}) {
        SCOPED_TRACE(path.string());
        error.clear();
        EXPECT_FALSE(engine::MappedFile::Open(path, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

}  // namespace
