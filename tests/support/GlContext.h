#pragma once
// Facts about the shared GL test context opened by the gl test main.
namespace testing {
constexpr int kGlWindowWidth = 256;
constexpr int kGlWindowHeight = 256;
}  // namespace testing
