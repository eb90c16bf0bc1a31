#include "engine/GLExtensions.h"
#include "platform/ProcAddress.h"

#include <gtest/gtest.h>

namespace {

// The real driver: every GL entry is answered (Mesa hands out stubs even for names it lacks) and
// there is no WGL on X11.
TEST(ExtensionTableDriver, FillsGlEntriesAndNoWglEntry) {
    platform::setProcAddressQuery(nullptr);
    glext::resetExtensionTable();
    glext::loadGLExtensions();

    EXPECT_NE(glext::glActiveTextureARB, nullptr);
    EXPECT_NE(glext::glClientActiveTextureARB, nullptr);
    EXPECT_NE(glext::glGenBuffersARB, nullptr);
    EXPECT_NE(glext::glBindBufferARB, nullptr);
    EXPECT_NE(glext::glBufferDataARB, nullptr);
    EXPECT_NE(glext::glDeleteBuffersARB, nullptr);
    EXPECT_NE(glext::glTexImage3DEXT, nullptr);
    EXPECT_NE(glext::glCompressedTexImage2DARB, nullptr);

    EXPECT_EQ(glext::wglGetExtensionsStringARB, nullptr);
#define ORVALIS_WGL_ENTRY(type, name, extension) EXPECT_EQ(glext::name, nullptr) << #name;
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY
    EXPECT_FALSE(glext::loadWGLExtensions());
}

// The entries work through the table: a buffer made, filled and read back.
TEST(ExtensionTableDriver, BufferEntriesWork) {
    glext::loadGLExtensions();
    GLuint buffer = 0;
    glext::glGenBuffersARB(1, &buffer);
    ASSERT_NE(buffer, 0u);
    glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    const float data[3] = {1.5f, -2, 4};
    glext::glBufferDataARB(GL_ARRAY_BUFFER_ARB, sizeof data, data, GL_STATIC_DRAW_ARB);
    float back[3] = {};
    glext::glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, sizeof back, back);
    EXPECT_FLOAT_EQ(back[0], 1.5f);
    EXPECT_FLOAT_EQ(back[1], -2);
    EXPECT_FLOAT_EQ(back[2], 4);
    glext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glext::glDeleteBuffersARB(1, &buffer);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
