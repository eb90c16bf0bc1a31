/*
 * Locates test fixtures, makes scratch folders and moves whole files to and from strings byte for
 * byte, reporting failure through return values.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace testsupport {

std::string dataPath(const std::string& relative) {
    const char* root = std::getenv("ORVALIS_TEST_DATA");
    return std::string(root ? root : ORVALIS_SOURCE_DIR "/tests/data") + "/" + relative;
}

std::string makeScratchDir(const std::string& tag) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvalis-" + tag + "-XXXXXX";
    // mkdtemp fills in the X's inside pattern's own buffer and returns that buffer, so the name is
    // copied out; an empty result means no folder was made.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
