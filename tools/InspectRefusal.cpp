/*
 * Reports a refusal on standard error in both modes and adds a JSON object on standard output when
 * asked, so a program can parse one stream undisturbed.
 */
#include "tools/InspectRefusal.h"

#include "tools/JsonText.h"

#include <cstdio>

int reportRefusal(const char* file, const char* kind, const std::string& reason, bool json) {
    std::fprintf(stderr, "orvalis-inspect: %s: %s\n", file, reason.c_str());
    if (json) {
        std::string object = "{";
        if (kind) object += "\"kind\": " + jsonString(kind) + ", ";
        object += "\"file\": " + jsonString(file) + ", \"refused\": " + jsonString(reason) + "}";
        std::printf("%s\n", object.c_str());
    }
    return 1;
}
