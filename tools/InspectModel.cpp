#include "tools/InspectModel.h"

#include <cstdio>

int inspectModel(const char* file, bool) {
    std::fprintf(stderr, "orvalis-inspect: cannot load %s\n", file);
    return 1;
}
