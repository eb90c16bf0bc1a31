/*
 * Builds a temporary folder tree in the constructor and removes it in the destructor; a step that
 * fails leaves root_ empty.
 */
#include "bench/frame/ScratchTree.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace framebench {

ScratchTree::ScratchTree() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "orvalis-frame-XXXXXX").string();
    if (error || !::mkdtemp(pattern.data())) return;
    if (::mkdir((pattern + "/bin").c_str(), 0755) != 0 || ::mkdir((pattern + "/Log").c_str(), 0755) != 0 ||
        ::symlink(ORVALIS_SOURCE_DIR "/Resources", (pattern + "/Resources").c_str()) != 0) {
        std::filesystem::remove_all(pattern, error);
        return;
    }
    // Assigned only after every step has worked, so ready() means a complete tree and the
    // destructor skips one that failed.
    root_ = pattern;
}

ScratchTree::~ScratchTree() {
    // remove_all removes the Resources link, not what it points to.
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}

}  // namespace framebench
