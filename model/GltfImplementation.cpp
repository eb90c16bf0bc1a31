// tinygltf's implementation compiled into the library, for the sanitizer and fuzz trees: Debian's shared
// library is not instrumented. Images go through our callback, so its own image code is left out.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
