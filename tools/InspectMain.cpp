// orvalis-inspect [--json] [--write OUT.pam] FILE: what the texture and model libraries make of a file.
#include "tools/InspectImage.h"
#include "tools/InspectModel.h"

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: orvalis-inspect [--json] [--write OUT.pam] FILE\n");
    return 2;
}

// The model object's choice: the name's last three characters, compared case-sensitively.
bool isModelFile(const char* file) {
    size_t length = std::strlen(file);
    if (length < 3) return false;
    const char* ending = file + length - 3;
    return std::strcmp(ending, "obj") == 0 || std::strcmp(ending, "3ds") == 0 || std::strcmp(ending, "ase") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    const char* writePath = nullptr;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--write") == 0) {
            if (++i == argc) return usage();
            writePath = argv[i];
        } else if (!file) {
            file = argv[i];
        } else {
            return usage();
        }
    }
    if (!file) return usage();
    if (isModelFile(file)) return writePath ? usage() : inspectModel(file, json);
    return inspectImage(file, json, writePath);
}
