/*
 * Turns waiting key presses into picture files and a short on-screen notice. The press counter is
 * drained by one per writePending call, which must run while the back buffer holds the scene
 * without overlays. Success and failure both end in notify, whose text drawNotice shows until its
 * deadline. The callers pass the time in, and both calls need the same clock.
 */
#include "window/ScreenshotKey.h"

#include "engine/txErrorFile.h"
#include "platform/PathRules.h"
#include "window/ScreenCapture.h"
#include "window/TextPanel.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr int64_t kNoticeMilliseconds = 2000;

// The picture's name as the user knows it: the design's ../Log/ is the tree's Log/ folder.
std::string shownPath(const std::string& path) { return path.rfind("../", 0) == 0 ? path.substr(3) : path; }

std::string absolutePath(const std::string& path) {
    // The error_code overload does not throw for a path that cannot be resolved; the path then
    // comes back as given.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return failed ? path : absolute.lexically_normal().string();
}

}  // namespace

void ScreenshotKey::notify(const std::string& text, int64_t now) {
    notice_ = text;
    noticeUntil_ = now + kNoticeMilliseconds;
}

void ScreenshotKey::writePending(txErrorFile& log, int viewportWidth, int viewportHeight, int64_t now) {
    if (pending_ == 0) return;
    --pending_;
    const std::string folder = platform::directoryOf(log.path());
    const std::string path = nextScreenshotPath(folder);
    // Stands only when no name was free: the && below then skips writeBackBuffer, which would
    // otherwise supply the reason.
    std::string reason = "screenshot-000.png to screenshot-999.png are all taken";
    if (!path.empty() && writeBackBuffer(path, viewportWidth, viewportHeight, reason)) {
        log.Write(0, "Screenshot", path.c_str());
        std::printf("%s\n", absolutePath(path).c_str());
        std::fflush(stdout);
        notify("Saved " + shownPath(path), now);
        return;
    }
    // With no free name there is no file to blame, so the messages name the folder.
    const std::string target = path.empty() ? folder : path;
    log.Write(0, "Screenshot. Error writing", (target + ": " + reason).c_str());
    std::fprintf(stderr, "orvalis: screenshot not saved: %s: %s\n", absolutePath(target).c_str(), reason.c_str());
    notify("Not saved: " + shownPath(target) + ": " + reason, now);
}

void ScreenshotKey::drawNotice(int viewportWidth, int viewportHeight, int64_t now) const {
    if (now < noticeUntil_) drawTextPanel({notice_}, PanelPlace::BottomLeft, viewportWidth, viewportHeight);
}
