#pragma once

// ORVALIS_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer: gcc says so through
// __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ORVALIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVALIS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ORVALIS_ADDRESS_SANITIZER
#define ORVALIS_ADDRESS_SANITIZER 0
#endif
