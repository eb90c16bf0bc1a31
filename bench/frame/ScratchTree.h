#pragma once
#include <string>

namespace framebench {

// A viewer-shaped tree in the temporary folder: bin/ (the working directory), Log/, and Resources/
// linked to the repository's, so the scene's relative paths resolve as they do for the viewer.
class ScratchTree {
public:
    ScratchTree();
    ~ScratchTree();
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    bool ready() const { return !root_.empty(); }
    const std::string& root() const { return root_; }
    std::string binFolder() const { return root_ + "/bin"; }
    std::string logPath() const { return root_ + "/Log/Main.log"; }

private:
    std::string root_;
};

}  // namespace framebench
