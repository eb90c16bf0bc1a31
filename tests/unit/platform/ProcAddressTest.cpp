/*
 * Checks which names the address lookup answers and that its query function can be swapped. The
 * query is process-wide state, so each test sets it first, and passing null brings back the
 * default lookup.
 */
#include "platform/ProcAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProcAddress, WglNamesAnswerNullOnX11) {
    platform::setProcAddressQuery(nullptr);
    EXPECT_EQ(platform::getProcAddress("wglGetExtensionsStringARB"), nullptr);
    EXPECT_EQ(platform::getProcAddress("wglSwapIntervalEXT"), nullptr);
}

TEST(ProcAddress, GlNamesGoToTheDriver) {
    platform::setProcAddressQuery(nullptr);
    EXPECT_NE(platform::getProcAddress("glActiveTextureARB"), nullptr);
}

std::vector<std::string> asked;
void* recordingQuery(const char* name) {
    asked.push_back(name);
    return nullptr;
}

TEST(ProcAddress, QuerySeamSeesEveryNameAndRestores) {
    // The list is global because the query is a plain function without a context argument, so it
    // is emptied before use.
    asked.clear();
    platform::setProcAddressQuery(recordingQuery);
    EXPECT_EQ(platform::getProcAddress("glGenBuffersARB"), nullptr);
    platform::setProcAddressQuery(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"glGenBuffersARB"});
    EXPECT_NE(platform::getProcAddress("glGenBuffersARB"), nullptr);
}

}  // namespace
