/*
 * Checks which entry points the glext table asks a driver for, in what order, and what it stores,
 * with a fake in place of the driver. The fixture points the global driver at its FakeDriver,
 * empties the table and installs fakeQuery before each test. loadGLExtensions then runs against
 * the fake, which logs the GL names first and the WGL names after them. The position of a name in
 * that log also picks the address handed out, so a stored pointer can be traced back to its query.
 */
#include "engine/GLExtensions.h"
#include "platform/ProcAddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The GL entries in the order in which the driver is asked for them.
const std::vector<std::string> kGlNames = {
    "glActiveTextureARB", "glClientActiveTextureARB", "glMultiTexCoord1fARB", "glMultiTexCoord1fvARB",
    "glMultiTexCoord2fARB", "glMultiTexCoord2fvARB", "glMultiTexCoord3fARB", "glMultiTexCoord3fvARB",
    "glMultiTexCoord4fARB", "glMultiTexCoord4fvARB", "glFogCoordfEXT", "glSecondaryColor3fEXT",
    "glSecondaryColor3fvEXT", "glSecondaryColorPointerEXT", "glCombinerParameterfvNV",
    "glCombinerParameterivNV", "glCombinerParameterfNV", "glCombinerParameteriNV", "glCombinerInputNV",
    "glCombinerOutputNV", "glFinalCombinerInputNV", "glBindBufferARB", "glDeleteBuffersARB",
    "glGenBuffersARB", "glIsBufferARB", "glBufferDataARB", "glBufferSubDataARB", "glGetBufferSubDataARB",
    "glMapBufferARB", "glUnmapBufferARB", "glGetBufferParameterivARB", "glGetBufferPointervARB",
    "glGenOcclusionQueriesNV", "glBeginOcclusionQueryNV", "glEndOcclusionQueryNV", "glGetOcclusionQueryivNV",
    "glGenProgramsARB", "glDeleteProgramsARB", "glBindProgramARB", "glIsProgramARB", "glProgramStringARB",
    "glGetProgramivARB", "glVertexAttrib4fARB", "glVertexAttrib4fvARB", "glVertexAttrib3fARB",
    "glVertexAttrib3fvARB", "glVertexAttribPointerARB", "glEnableVertexAttribArrayARB",
    "glDisableVertexAttribArrayARB", "glProgramLocalParameter4fARB", "glProgramLocalParameter4fvARB",
    "glGetProgramLocalParameterfvARB", "glProgramEnvParameter4fARB", "glProgramEnvParameter4fvARB",
    "glGetProgramEnvParameterfvARB", "glTexImage3DEXT", "glCompressedTexImage3DARB",
    "glCompressedTexImage2DARB", "glCompressedTexImage1DARB", "glCompressedTexSubImage3DARB",
    "glCompressedTexSubImage2DARB", "glCompressedTexSubImage1DARB", "glGetCompressedTexImageARB",
    "glPointParameterfARB", "glPointParameterfvARB", "glGenQueriesARB", "glDeleteQueriesARB", "glIsQueryARB",
    "glBeginQueryARB", "glEndQueryARB", "glGetQueryivARB", "glGetQueryObjectivARB", "glGetQueryObjectuivARB",
    "glDeleteObjectARB", "glGetHandleARB", "glDetachObjectARB", "glCreateShaderObjectARB",
    "glShaderSourceARB", "glCompileShaderARB", "glCreateProgramObjectARB", "glAttachObjectARB",
    "glLinkProgramARB", "glUseProgramObjectARB", "glValidateProgramARB", "glUniform1fARB", "glUniform2fARB",
    "glUniform3fARB", "glUniform4fARB", "glUniform1iARB", "glUniform2iARB", "glUniform3iARB",
    "glUniform4iARB", "glUniform1fvARB", "glUniform2fvARB", "glUniform3fvARB", "glUniform4fvARB",
    "glUniform1ivARB", "glUniform2ivARB", "glUniform3ivARB", "glUniform4ivARB", "glUniformMatrix2fvARB",
    "glUniformMatrix3fvARB", "glUniformMatrix4fvARB", "glGetObjectParameterfvARB",
    "glGetObjectParameterivARB", "glGetInfoLogARB", "glGetAttachedObjectsARB", "glGetUniformLocationARB",
    "glGetActiveUniformARB", "glGetUniformfvARB", "glGetUniformivARB", "glGetShaderSourceARB",
    "glBindAttribLocationARB", "glGetActiveAttribARB", "glGetAttribLocationARB", "glGetVertexAttribfvARB",
    "glActiveStencilFaceEXT", "glDepthBoundsEXT", "glIsRenderbufferEXT", "glBindRenderbufferEXT",
    "glDeleteRenderbuffersEXT", "glGenRenderbuffersEXT", "glRenderbufferStorageEXT",
    "glGetRenderbufferParameterivEXT", "glIsFramebufferEXT", "glBindFramebufferEXT",
    "glDeleteFramebuffersEXT", "glGenFramebuffersEXT", "glCheckFramebufferStatusEXT",
    "glFramebufferTexture1DEXT", "glFramebufferTexture2DEXT", "glFramebufferTexture3DEXT",
    "glFramebufferRenderbufferEXT", "glGetFramebufferAttachmentParameterivEXT", "glGenerateMipmapEXT",
    "glClampColorARB", "glStencilFuncSeparate", "glStencilOpSeparate", "glStencilMaskSeparate",
    "glBlendEquation", "glBlendEquationSeparate", "glBlendFuncSeparate", "glBlendColor", "glDrawBuffers",
    "glDrawBuffersATI",
};

// A driver played through the procedure-address seam: it records every name asked for and hands out
// a distinct non-null address per query, except for the names it is told to lack.
struct FakeDriver {
    // Absent means the driver does not know the function that returns the WGL extension string.
    // NullString means the function exists but returns null, and String makes it return wglString.
    enum class Wgl { Absent, NullString, String };
    Wgl wgl = Wgl::Absent;
    const char* wglString = "";
    // Names answered with null; they are still recorded in asked.
    std::vector<std::string> lacking;
    std::vector<std::string> asked;
    // Only the addresses matter, and nothing is read from them or called. A query takes the slot
    // at its position in asked, so there must be more slots than queries between two clears; a
    // full load needs at most 157.
    char slots[512] = {};
};
// The callbacks are plain functions without a context argument, so they find the current fake
// through this pointer. It is null outside a test.
FakeDriver* driver = nullptr;

const char* fakeGetExtensionsString(glext::HDC) {
    // For Absent this is not reached, because fakeQuery does not hand out the function then.
    return driver->wgl == FakeDriver::Wgl::String ? driver->wglString : nullptr;
}

void* fakeQuery(const char* name) {
    // Recorded before the answer is chosen, so a missing name takes a position too and the
    // addresses of later names do not shift.
    driver->asked.push_back(name);
    for (const std::string& lacking : driver->lacking)
        if (lacking == name) return nullptr;
    // This entry needs a real function and not a slot, because the loader calls it to read the
    // extension string.
    if (std::string(name) == "wglGetExtensionsStringARB")
        return driver->wgl == FakeDriver::Wgl::Absent ? nullptr : reinterpret_cast<void*>(&fakeGetExtensionsString);
    // The name was just added, so the first query gets slot 0 and the second slot 1.
    return &driver->slots[driver->asked.size() - 1];
}

// The address the fake handed out for the query of a GL name.
void* slotOf(const std::string& name) {
    // Valid only while asked began empty and the GL names came first in list order, which the test
    // using it checks beforehand. "glActiveTextureARB" gives slot 0.
    size_t n = std::find(kGlNames.begin(), kGlNames.end(), name) - kGlNames.begin();
    return &driver->slots[n];
}

class ExtensionTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before fakeQuery is installed, since fakeQuery dereferences it.
        driver = &fake;
        // The table is global and a loaded one asks nothing, so entries left by an earlier test
        // would make the next load do no work.
        glext::resetExtensionTable();
        platform::setProcAddressQuery(fakeQuery);
    }
    void TearDown() override {
        // Taken out before driver becomes null, so that no later query reaches fakeQuery without a
        // fake.
        platform::setProcAddressQuery(nullptr);
        // The stored addresses point into the fixture's slots, which end with the fixture.
        glext::resetExtensionTable();
        driver = nullptr;
    }

    std::vector<std::string> wglAsked() const {
        // The minimum keeps the start inside the log: with fewer queries than GL names the range
        // is empty instead of beginning past the end.
        return std::vector<std::string>(fake.asked.begin() + std::min(fake.asked.size(), kGlNames.size()),
                                        fake.asked.end());
    }

    FakeDriver fake;
};

TEST_F(ExtensionTable, AsksForEveryGlEntryInOrderAndStoresTheAnswers) {
    glext::loadGLExtensions();
    // Pins the size of the expected list, so a name lost from it by accident is noticed.
    ASSERT_EQ(kGlNames.size(), 145u);
    // Fatal, because the next line takes that many elements from the log.
    ASSERT_GE(fake.asked.size(), kGlNames.size());
    // Only the front part is compared, as the WGL query follows it.
    EXPECT_EQ(std::vector<std::string>(fake.asked.begin(), fake.asked.begin() + kGlNames.size()), kGlNames);

    // Every entry holds what the driver answered for its own name.
#define ORVALIS_GL_ENTRY(type, name) \
    EXPECT_EQ(reinterpret_cast<void*>(glext::name), slotOf(#name)) << #name;
#include "engine/GLExtensionList.h"
#undef ORVALIS_GL_ENTRY
}

TEST_F(ExtensionTable, SecondLoadAsksNothing) {
    glext::loadGLExtensions();
    size_t first = fake.asked.size();
    glext::loadGLExtensions();
    // The log is not cleared in between, so an equal size means that the second load made no
    // query.
    EXPECT_EQ(fake.asked.size(), first);
}

TEST_F(ExtensionTable, MissingEntryStaysNullAndTheTableCountsAsLoaded) {
    // Two names from the middle of the list; the neighbour checked below must still get its
    // address.
    fake.lacking = {"glTexImage3DEXT", "glCompressedTexImage2DARB"};
    glext::loadGLExtensions();
    EXPECT_EQ(glext::glTexImage3DEXT, nullptr);
    EXPECT_EQ(glext::glCompressedTexImage2DARB, nullptr);
    EXPECT_NE(glext::glCompressedTexImage3DARB, nullptr);
    size_t first = fake.asked.size();
    glext::loadGLExtensions();
    // A null entry must not be taken for an unloaded table, or each further load would query the
    // driver again.
    EXPECT_EQ(fake.asked.size(), first);
}

TEST_F(ExtensionTable, ResetEmptiesTheTableForTheNextLoad) {
    glext::loadGLExtensions();
    glext::resetExtensionTable();
    // The first and the last GL name of the list stand for the whole table here.
    EXPECT_EQ(glext::glActiveTextureARB, nullptr);
    EXPECT_EQ(glext::glDrawBuffersATI, nullptr);
    // Counting starts afresh, so the check below sees the second load alone.
    fake.asked.clear();
    glext::loadGLExtensions();
    // The extra query is wglGetExtensionsStringARB. The fake lacks it by default, so no other WGL
    // name follows.
    EXPECT_EQ(fake.asked.size(), kGlNames.size() + 1);
}

struct WglCase {
    const char* label;
    FakeDriver::Wgl wgl;
    const char* string;
    // An empty string still counts as readable; a missing function or a null result does not.
    bool readable;                      // loadWGLExtensions' answer
    std::vector<std::string> asked;     // the WGL names asked for, in order
};

// A group's names are requested only if the string mentions its extension. EveryGroupInTableOrder
// lists the extensions in another order than the queries come in, which shows that the table sets
// the order and not the string.
const WglCase kWglCases[] = {
    {"NoExtensionStringEntry", FakeDriver::Wgl::Absent, "", false, {"wglGetExtensionsStringARB"}},
    {"ExtensionStringIsNull", FakeDriver::Wgl::NullString, "", false, {"wglGetExtensionsStringARB"}},
    {"EmptyString", FakeDriver::Wgl::String, "", true, {"wglGetExtensionsStringARB"}},
    {"OnlySwapControl", FakeDriver::Wgl::String, "WGL_EXT_swap_control", true,
     {"wglGetExtensionsStringARB", "wglSwapIntervalEXT", "wglGetSwapIntervalEXT"}},
    {"EveryGroupInTableOrder", FakeDriver::Wgl::String,
     "WGL_EXT_swap_control WGL_ARB_render_texture WGL_ARB_pixel_format WGL_ARB_pbuffer", true,
     {"wglGetExtensionsStringARB", "wglCreatePbufferARB", "wglGetPbufferDCARB", "wglReleasePbufferDCARB",
      "wglDestroyPbufferARB", "wglQueryPbufferARB", "wglChoosePixelFormatARB", "wglBindTexImageARB",
      "wglReleaseTexImageARB", "wglSetPbufferAttribARB", "wglSwapIntervalEXT", "wglGetSwapIntervalEXT"}},
    // A plain substring search: a longer name holding the searched one counts.
    {"SubstringInsideALongerName", FakeDriver::Wgl::String, "WGL_ARB_pixel_format_float", true,
     {"wglGetExtensionsStringARB", "wglChoosePixelFormatARB"}},
};

std::ostream& operator<<(std::ostream& out, const WglCase& c) { return out << c.label; }

// ExtensionTable already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WglExtensions : public ExtensionTable, public ::testing::WithParamInterface<WglCase> {};

// The WGL entries a load filled, by name.
std::vector<std::string> filledWglEntries() {
    std::vector<std::string> filled;
    // Comes first because a load asks for it first, so the result can be compared directly with
    // the expected queries.
    if (glext::wglGetExtensionsStringARB) filled.push_back("wglGetExtensionsStringARB");
// The list header expands this once for each WGL entry, in table order. The extension argument is
// not used, since only the stored pointer counts.
#define ORVALIS_WGL_ENTRY(type, name, extension) \
    if (glext::name) filled.push_back(#name);
#include "engine/WGLExtensionList.h"
#undef ORVALIS_WGL_ENTRY
    return filled;
}

TEST_P(WglExtensions, GroupsFollowTheExtensionString) {
    const WglCase& c = GetParam();
    fake.wgl = c.wgl;
    fake.wglString = c.string;
    // Loading the GL entries loads the WGL ones as well, so a single call fills both parts.
    glext::loadGLExtensions();
    EXPECT_EQ(wglAsked(), c.asked);

    // When the string function is absent its name is asked for but nothing is stored. In the other
    // cases the fake answers each name asked for, so the filled entries equal the queries.
    std::vector<std::string> expectedFilled =
        c.wgl == FakeDriver::Wgl::Absent ? std::vector<std::string>{} : c.asked;
    EXPECT_EQ(filledWglEntries(), expectedFilled);
    // The GL entries must be there whatever became of the WGL part.
    EXPECT_NE(glext::glActiveTextureARB, nullptr);

    // Starts the fake's slot numbering again before the WGL loader is called directly for its
    // return value.
    fake.asked.clear();
    EXPECT_EQ(glext::loadWGLExtensions(), c.readable);
}

INSTANTIATE_TEST_SUITE_P(Strings, WglExtensions, ::testing::ValuesIn(kWglCases),
                         [](const ::testing::TestParamInfo<WglCase>& info) { return info.param.label; });

}  // namespace
