// orvalis-inspect [--json] [--write OUT.png|OUT.pam] FILE: what the texture and model libraries make
// of a file, or why they refuse it.
#include "model/ModelFile.h"
#include "platform/FileSystem.h"
#include "tools/InspectImage.h"
#include "tools/InspectModel.h"
#include "tools/InspectRefusal.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: orvalis-inspect [--json] [--write OUT.png|OUT.pam] FILE\n";

// Wrong arguments: the usage goes to standard error, and status 2 keeps them apart from a refused
// file, which gives 1.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Help that was asked for is a normal result, so it goes to standard output with status 0.
int help() {
    std::fputs(kUsage, stdout);
    std::fputs(
        "Prints what the viewer's image loaders (bmp, dds, jpg, jpeg, png, tga) or model readers (obj, 3ds,\n"
        "ase, ply, stl, gltf, glb; the extension in any case) make of FILE, or why they refuse it.\n"
        "  --json         print one JSON object; a refused file gives {..., \"refused\": REASON}\n"
        "  --write OUT    images only: also write the decoded picture, top row first, as an 8-bit PNG\n"
        "                 when OUT ends in .png, else as a PAM file\n"
        "  -h, --help     print this help\n"
        "Exit status: 0; 1 when FILE is missing, refused (orvalis-inspect: FILE: REASON) or OUT cannot be\n"
        "written; 2 for wrong arguments.\n",
        stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    const char* writePath = nullptr;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        // Acts at once, whatever follows; a wrong argument before it has already ended in usage().
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return help();
        } else if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--write") == 0) {
            // Steps on to the option's value, which is taken as it stands, even if it looks like
            // an option; with nothing after --write the arguments are wrong.
            if (++i == argc) return usage();
            writePath = argv[i];
        } else if (!file) {
            file = argv[i];
        } else {
            // A second file name is an error, not a replacement for the first.
            return usage();
        }
    }
    if (!file) return usage();
    // Decided by the name alone, before the file is looked at, so a model name with --write gives
    // status 2 even when no such file exists.
    const bool model = modelReaderFor(file, ReaderNameRule::ExtensionAnyCase) != nullptr;
    if (model && writePath) return usage();
    struct stat status;
    // Must come before the type check, which reads the status filled in here.
    if (!platform::statFile(file, &status)) return reportRefusal(file, nullptr, "no such file", json);
    // A FIFO or a device would read as an empty file: named for what it is.
    if (!S_ISREG(status.st_mode)) return reportRefusal(file, nullptr, "not a regular file", json);
    // Any name without a model reader goes to the image side, which reports the extensions that it
    // has no loader for either.
    return model ? inspectModel(file, json) : inspectImage(file, json, writePath);
}
