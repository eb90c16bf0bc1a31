#pragma once

namespace platform {

using ProcAddressQuery = void* (*)(const char* name);
using DeviceContext = void*;

// The driver's procedure-address query. On X11 there is no WGL, so every "wgl" name answers null;
// other names go to glXGetProcAddressARB (which on Mesa answers a stub even for unknown names).
void* getProcAddress(const char* name);

// The device context of the current rendering context (the X display here); only handed back to the
// WGL extension-string entry, which never exists on X11 except in tests.
DeviceContext getCurrentDC();

// Seam for tests: counts queries or plays a driver with a WGL string; nullptr restores the driver.
void setProcAddressQuery(ProcAddressQuery query);

}  // namespace platform
