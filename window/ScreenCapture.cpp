/*
 * Reads the back buffer into memory, turns its rows over and writes them as a PNG, and finds
 * unused numbered names for screenshots. The read must come before the buffer swap, which leaves
 * the back buffer's contents undefined. Failures come back as false with a reason, or as an empty
 * path.
 */
#include "window/ScreenCapture.h"

#include "texture/PngWriter.h"

#include <GL/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

namespace {

void readBackBuffer(int width, int height, uint8_t* pixels) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows must be tight: at the default alignment of 4, a width of 5 takes 16 bytes per row
    // instead of 15 and overruns the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    // The read buffer is not client state, so the pop below would not restore it.
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPopClientAttrib();
}

// GL's rows run bottom to top; the file's top to bottom.
void flipRows(std::vector<uint8_t>& pixels, size_t row, int height) {
    // With 5 rows, 0 and 4 swap, then 1 and 3; row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(top + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(bottom)));
}

}  // namespace

bool writeBackBuffer(const std::string& path, int width, int height, std::string& reason) {
    if (width <= 0 || height <= 0) {
        reason = "the window has no pixels";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(row * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        reason = "not enough memory for the picture";
        return false;
    }
    readBackBuffer(width, height, pixels.data());
    flipRows(pixels, row, height);
    return writePng(path.c_str(), width, height, 3, pixels.data(), &reason);
}

std::string nextScreenshotPath(const std::string& folder) {
    for (int number = 0; number < 1000; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%03d.png", number);
        // Joined as it is, so the folder must end with a slash.
        const std::string path = folder + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return path;
    }
    return std::string();
}
