// orvalis-inspect [--json] [--write OUT.pam] FILE: what the texture and model libraries make of a file.
#include "model/ModelFile.h"
#include "tools/InspectImage.h"
#include "tools/InspectModel.h"

#include <cstdio>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: orvalis-inspect [--json] [--write OUT.pam] FILE\n");
    return 2;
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
    if (modelReaderFor(file, ReaderNameRule::LastThreeAsWritten)) return writePath ? usage() : inspectModel(file, json);
    return inspectImage(file, json, writePath);
}
