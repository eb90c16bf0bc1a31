#pragma once
#include <string>

// A scratch working tree of the viewer's shape (bin/, Log/, Resources/Images/, Resources/Shaders/)
// with bin/ as the working directory while it lives, so "../Resources/..." and "../Log/Main.log"
// resolve inside it. The previous working directory comes back, and the tree goes, at destruction.
class SceneTree {
public:
    explicit SceneTree(const std::string& tag);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // Copies fixtures of tests/data/objects/Shaders as Phong.vsh and Phong.fsh; an empty name
    // leaves that file out.
    void addShaders(const std::string& vertexFixture, const std::string& fragmentFixture);
    // Copies tests/data/objects/Images/<fixture> to Resources/Images/<name>.
    void addImage(const std::string& fixture, const std::string& name);
    // Copies the scene's three images (sky, sphere, fog) under the names the objects load.
    void addSceneImages();
    // The event log as it is on disk.
    std::string log() const;

    const std::string root;

private:
    std::string previous_;
};
