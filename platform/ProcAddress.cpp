/*
 * Looks up GL entry points through one replaceable function pointer, which starts at the GLX
 * query; names beginning with "wgl" are turned away first, because GLX might answer them with a
 * stub.
 */
#include "platform/ProcAddress.h"

#include <GL/glx.h>

#include <cstring>

namespace platform {
namespace {

void* queryDriver(const char* name) {
    if (std::strncmp(name, "wgl", 3) == 0) return nullptr;
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

ProcAddressQuery procAddressQuery = queryDriver;

}  // namespace

void* getProcAddress(const char* name) { return procAddressQuery(name); }

DeviceContext getCurrentDC() { return glXGetCurrentDisplay(); }

void setProcAddressQuery(ProcAddressQuery query) { procAddressQuery = query ? query : queryDriver; }

}  // namespace platform
