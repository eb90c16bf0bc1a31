/*
 * Walks the JSON text once in a flat loop, raising a counter at each opening bracket and lowering
 * it at each closing one.
 */
#include "model/GltfJsonDepth.h"

bool gltfJsonDepthWithin(const char* text, size_t length, std::string& reason) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is stepped over, so the quote in "a\"[" does not end the
            // string and expose the bracket.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kGltfJsonDepthLimit) {
                reason = "glTF JSON nested more than " + std::to_string(kGltfJsonDepthLimit) + " levels deep";
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}
