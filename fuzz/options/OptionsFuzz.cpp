// Bytes as a command line: the arguments after the program name, separated by NUL bytes, parsed as
// the viewer parses its own. Whatever the arguments, the parser answers (never throws), an error is
// one line that names the program, and every path it keeps is absolute.
#include "app/ViewerOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// More arguments than any real command line has; the parser's cost grows with their count.
constexpr size_t kMaxArguments = 64;

bool absoluteOrEmpty(const std::string& path) { return path.empty() || path[0] == '/'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            arguments.back() += static_cast<char>(data[i]);
        } else if (arguments.size() < kMaxArguments) {
            arguments.emplace_back();
        } else {
            break;
        }
    }
    if (size == 0) arguments.clear();
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    const ParsedCommandLine parsed = parseViewerOptions(static_cast<int>(argv.size()), argv.data(), "/start/here");
    if (parsed.action == ParsedCommandLine::Action::Error &&
        (parsed.text.rfind("orvalis: ", 0) != 0 || parsed.text.find('\n') != std::string::npos))
        __builtin_trap();
    const ViewerOptions& o = parsed.options;
    if (parsed.action == ParsedCommandLine::Action::Run &&
        !(absoluteOrEmpty(o.model) && absoluteOrEmpty(o.texture) && absoluteOrEmpty(o.settings) &&
          absoluteOrEmpty(o.screenshot) && o.frames >= 1))
        __builtin_trap();
    return 0;
}
