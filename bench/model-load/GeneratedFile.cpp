/*
 * Returns an existing file by name alone, without looking inside, so a changed generator takes
 * effect only once its old file is deleted; new files get their final name after fclose succeeds.
 */
#include "bench/model-load/GeneratedFile.h"

#include <filesystem>

std::string generatedFile(const std::string& folder, const std::string& name, const std::function<void(FILE*)>& write) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    if (std::filesystem::exists(path)) return path;
    const std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "w");
    if (!file) return std::string();
    write(file);
    if (std::fclose(file) != 0) return std::string();
    std::filesystem::rename(partial, path);
    return path;
}
