#include "model/ObjMaterials.h"

#include "model/MemoryPrediction.h"
#include "model/ModelMemoryLimit.h"
#include "model/NumberScan.h"
#include "model/ObjStatements.h"
#include "model/SharedTexture.h"
#include "model/TextLines.h"
#include "platform/FileSystem.h"
#include "platform/PathRules.h"
#include "texture/MappedDataBuffer.h"

#include <cctype>
#include <utility>

namespace {

bool sameWord(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The next white-space-separated word of text, which loses it and the space after it.
std::string_view nextWord(std::string_view& text) {
    size_t cut = 0;
    while (cut < text.size() && !objtext::isSpace(text[cut])) ++cut;
    std::string_view word = text.substr(0, cut);
    while (cut < text.size() && objtext::isSpace(text[cut])) ++cut;
    text.remove_prefix(cut);
    return word;
}

// The arguments each map option takes: the numbers after -o, -s and -t are optional beyond the first.
struct MapOption {
    const char* name;
    int arguments;
    bool upToThreeNumbers;
};
const MapOption kMapOptions[] = {{"-blendu", 1, false}, {"-blendv", 1, false}, {"-bm", 1, false},
                                 {"-boost", 1, false},  {"-cc", 1, false},     {"-clamp", 1, false},
                                 {"-imfchan", 1, false}, {"-mm", 2, false},    {"-texres", 1, false},
                                 {"-o", 1, true},       {"-s", 1, true},       {"-t", 1, true}};

bool isNumber(std::string_view word) {
    float value;
    return !word.empty() && scanFloats(word, &value, 1) == 1 &&
           (std::isdigit(static_cast<unsigned char>(word.back())) || word.back() == '.');
}

// The image file name of a map statement's rest: what follows its options.
std::string_view mapFileName(std::string_view rest) {
    while (!rest.empty() && rest[0] == '-') {
        std::string_view probe = rest;
        std::string_view option = nextWord(probe);
        const MapOption* known = nullptr;
        for (const MapOption& o : kMapOptions)
            if (option == o.name) known = &o;
        if (!known) break;
        for (int i = 0; i < known->arguments; ++i) nextWord(probe);
        if (known->upToThreeNumbers)
            for (int i = 0; i < 2 && isNumber(probe.substr(0, probe.find_first_of(" \t"))); ++i) nextWord(probe);
        rest = probe;
    }
    return rest;
}

// The Phong exponent's range in GL; Ns may go to 1000.
constexpr float kMostShininess = 128.0f;

float clampedTo(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

// "r g b" into rgb's first three; "r" alone is a grey. False, changing nothing, without a number
// (the spectral and xyz forms are not read).
bool readColour(std::string_view rest, float* rgb) {
    float read[3] = {0.0f, 0.0f, 0.0f};
    int fields = scanFloats(rest, read, 3);
    if (fields < 1) return false;
    if (fields < 3) read[1] = read[2] = read[0];
    for (int i = 0; i < 3; ++i) rgb[i] = read[i];
    return true;
}

// "d -halo 0.5" dissolves by the same factor, only by angle: read as "d 0.5".
std::string_view withoutHalo(std::string_view rest) {
    std::string_view probe = rest;
    return nextWord(probe) == "-halo" ? probe : rest;
}

// Per map: its image's map entry (node links, key, value, allocation header) and the shared texture
// made for it with its control block.
constexpr uint64_t kImageBytes =
    32 + sizeof(std::string) + sizeof(std::shared_ptr<SharedTexture>) + 16 + 16 + sizeof(SharedTexture) + 16;

}  // namespace

ObjMaterials::ObjMaterials(std::string objDirectory, MemoryPrediction& loadPrediction)
    : directory(std::move(objDirectory)), prediction(loadPrediction) {}

ObjMaterials::~ObjMaterials() = default;

void ObjMaterials::readLibraries(std::string_view names) {
    while (!names.empty() && failure.empty()) {
        std::string_view name = nextWord(names);
        if (name.empty()) continue;
        const std::string fileName = platform::findInAnyCase(platform::joinPath(directory, std::string(name)));
        struct stat status {};
        if (platform::statFile(fileName.c_str(), &status) &&
            !filesRead.emplace(static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)).second)
            continue;
        MappedDataBuffer file(fileName.c_str());
        // Only a mapping short of memory is refused before it is read.
        if (!file.refusal.empty()) {
            failure = file.refusal;
            return;
        }
        readLibrary(file);
        if (failure.empty() && file.changedWhileRead()) failure = kFileChangedReason;
    }
}

const Material* ObjMaterials::find(const std::string& name) const {
    auto found = materials.find(name);
    return found == materials.end() ? nullptr : &found->second;
}

// A pass over the statements before any is read: false, with the reason, when what the library
// holds would take the load above the limit.
bool ObjMaterials::predictLibrary(DataBuffer& library) {
    const int32_t start = library.position;
    uint64_t materialCount = 0;
    uint64_t imageCount = 0;
    uint64_t nameBytes = 0;
    std::string_view line;
    objtext::Statement s;
    while (readTextLine(library, line)) {
        if (!objtext::splitStatement(line, s)) continue;
        if (s.keyword == "newmtl") {
            ++materialCount;
            nameBytes += 2 * MemoryPrediction::textBytes(s.rest.size());
        } else if (sameWord(s.keyword, "map_Kd")) {
            ++imageCount;
            nameBytes += 2 * MemoryPrediction::textBytes(library.name.size() + s.rest.size());
        }
    }
    library.position = start;
    prediction.add(static_cast<uint64_t>(library.remaining()), 1);
    prediction.addMaterials(materialCount);
    prediction.add(imageCount, kImageBytes);
    if (prediction.add(nameBytes, 1)) return true;
    failure = kModelTooLargeReason;
    return false;
}

void ObjMaterials::readLibrary(DataBuffer& file) {
    if (!predictLibrary(file)) return;
    const std::string mapDirectory = platform::directoryOf(file.path);
    Material* current = nullptr;
    bool opacityFromDissolve = false;  // the current material's opacity came from d
    std::string_view line;
    objtext::Statement s;
    while (readTextLine(file, line)) {
        if (!objtext::splitStatement(line, s)) continue;
        if (s.keyword == "newmtl") {
            Material& material = materials[std::string(s.rest)];
            material = Material();
            material.name = std::string(s.rest);
            current = &material;
            opacityFromDissolve = false;
        } else if (!current) {
            continue;
        } else if (sameWord(s.keyword, "Kd")) {
            current->authored |= readColour(s.rest, current->colour);
        } else if (sameWord(s.keyword, "Ka")) {
            current->authored |= readColour(s.rest, current->ambient);
        } else if (sameWord(s.keyword, "Ks")) {
            current->authored |= readColour(s.rest, current->specular);
        } else if (sameWord(s.keyword, "Ns")) {
            float exponent = 0.0f;
            if (scanFloats(s.rest, &exponent, 1) != 1) continue;
            current->shininess = clampedTo(exponent, 0.0f, kMostShininess);
            current->authored = true;
        } else if (sameWord(s.keyword, "d") || sameWord(s.keyword, "Tr")) {
            const bool dissolve = sameWord(s.keyword, "d");
            // d wins over Tr wherever it stands.
            if (!dissolve && opacityFromDissolve) continue;
            float value = 0.0f;
            if (scanFloats(withoutHalo(s.rest), &value, 1) != 1) continue;
            current->opacity = clampedTo(dissolve ? value : 1.0f - value, 0.0f, 1.0f);
            current->authored = true;
            opacityFromDissolve = dissolve;
        } else if (sameWord(s.keyword, "map_Kd")) {
            std::string_view image = mapFileName(s.rest);
            if (image.empty()) continue;
            TextureMap& map = current->maps[Material::kDiffuseSlot];
            map.fileName = platform::joinPath(mapDirectory, std::string(image));
            std::shared_ptr<SharedTexture>& shared = textures[map.fileName];
            if (!shared) shared = std::make_shared<SharedTexture>();
            map.shared = shared;
        }
    }
}
