#include "app/txIniFile.h"

#include "platform/FileSystem.h"

#include <cstdint>
#include <cstring>

const char* const txIniFile::kNone = "none";
const char* const txIniFile::kNotRead = "AllowRead==0";

namespace {
const size_t kMaxPath = 255;
// Four short settings: anything larger is not a settings file and is refused as a failed open.
const int64_t kMaxBytes = 1 << 20;
}  // namespace

txIniFile::txIniFile(const char* path) : path_(std::string(path).substr(0, kMaxPath)) {
    if (!platform::readTextFile(path_.c_str(), data_, kMaxBytes)) return;
    opened_ = true;
    readable_ = true;
    // The last character (normally the final line break) becomes the terminating ';'. An empty file
    // has no last character and keeps no text: every lookup then answers "none".
    if (!data_.empty()) data_.back() = ';';
    // Lookups see the text up to its first NUL, as a C string would.
    data_.resize(std::strlen(data_.c_str()));
}

std::string txIniFile::GetValue(const char* name) const {
    if (!readable_) return kNotRead;
    if (data_.empty() || data_.back() != ';') return kNone;
    std::string key = std::string(name) + ' ';
    size_t at = data_.find(key);
    if (at == std::string::npos) return kNone;
    size_t valueStart = at + key.size();
    size_t valueEnd = data_.find(';', valueStart);
    return data_.substr(valueStart, valueEnd - valueStart);
}

bool txIniFile::ValueEquals(const char* name, const char* text) const { return GetValue(name) == text; }
