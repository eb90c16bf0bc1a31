/*
 * Builds the scratch folders, makes bin the working directory, and copies fixtures in on request;
 * destruction undoes both.
 */
#include "tests/gl/objects/SceneTree.h"

#include "tests/support/TestPaths.h"


#include <filesystem>

namespace fs = std::filesystem;

SceneTree::SceneTree(const std::string& tag) : root(testsupport::makeScratchDir(tag)) {
    previous_ = fs::current_path().string();
    for (const char* folder : {"bin", "Log", "Resources/Images", "Resources/Shaders"})
        fs::create_directories(fs::path(root) / folder);
    fs::current_path(fs::path(root) / "bin");
}

SceneTree::~SceneTree() {
    // Leave the tree before deleting it, so the process is not left in a removed directory.
    fs::current_path(previous_);
    std::error_code ignored;
    // The error_code overload does not throw, which matters in a destructor.
    fs::remove_all(root, ignored);
}

// copy_file refuses to overwrite, so each shader can be added only once per tree.
void SceneTree::addShaders(const std::string& vertexFixture, const std::string& fragmentFixture) {
    const fs::path shaders = fs::path(root) / "Resources/Shaders";
    if (!vertexFixture.empty())
        fs::copy_file(testsupport::dataPath("objects/Shaders/" + vertexFixture), shaders / "Phong.vsh");
    if (!fragmentFixture.empty())
        fs::copy_file(testsupport::dataPath("objects/Shaders/" + fragmentFixture), shaders / "Phong.fsh");
}

void SceneTree::addImage(const std::string& fixture, const std::string& name) {
    fs::copy_file(testsupport::dataPath("objects/Images/" + fixture), fs::path(root) / "Resources/Images" / name);
}

void SceneTree::addSceneImages() {
    for (const char* name : {"Sky5.jpg", "Kernel.jpg", "Fog1.jpg"}) addImage(name, name);
}

std::string SceneTree::log() const { return testsupport::readFile(root + "/Log/Main.log"); }
