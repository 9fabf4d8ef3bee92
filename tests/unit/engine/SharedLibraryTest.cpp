/*
 * Loads the real video module and looks up its entry point, first in two steps through Load and
 * Symbol and then in one through Find. Failures return null, and their message must contain the
 * name that was not found.
 */
#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include "engine/video/VideoDecoder.h"

namespace {

TEST(SharedLibraryTest, FindsTheVideoModuleBesideTheProgramAndNamesWhatIsMissing) {
    std::string error;
    auto module = engine::SharedLibrary::Load(engine::kVideoModule, &error);
    ASSERT_TRUE(module) << error;
    EXPECT_NE(module->Symbol(engine::kOpenVideoDecoderSymbol, &error), nullptr) << error;
    EXPECT_EQ(module->Symbol("no_such_entry", &error), nullptr);
    EXPECT_NE(error.find("no_such_entry"), std::string::npos) << error;

    // Cleared so that the text checked below can only come from the failed load.
    error.clear();
    EXPECT_FALSE(engine::SharedLibrary::Load("libno-such-module.so", &error));
    EXPECT_NE(error.find("libno-such-module.so"), std::string::npos) << error;

    // Find returns the address and the error together instead of filling a string passed in.
    const auto found = engine::SharedLibrary::Find(engine::kVideoModule, engine::kOpenVideoDecoderSymbol);
    EXPECT_NE(found.address, nullptr) << found.error;
    const auto missing = engine::SharedLibrary::Find(engine::kVideoModule, "no_such_entry");
    EXPECT_EQ(missing.address, nullptr);
    EXPECT_NE(missing.error.find("no_such_entry"), std::string::npos) << missing.error;
}

}  // namespace
