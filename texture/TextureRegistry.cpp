#include "texture/TextureRegistry.h"

#include "engine/GLExtensions.h"
#include "platform/FileSystem.h"
#include "texture/BmpLoader.h"
#include "texture/DataBuffer.h"
#include "texture/DdsLoader.h"
#include "texture/DdsVolumeReader.h"
#include "texture/JpegLoader.h"
#include "texture/PngLoader.h"
#include "texture/TgaLoader.h"
#include "texture/Texture.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// Extensions and the dot-and-extension text of a name must be shorter than this.
constexpr size_t kExtensionLimit = 128;

std::map<std::string, TextureLoader*>& registry() {
    static std::map<std::string, TextureLoader*> loaders;
    return loaders;
}

bool defaultsRegistered = false;
LoadMessages messages = LoadMessages::Design;

// The one-line form names the path that was opened; a stored name was found in any case before.
void tellFailure(const char* fileName, const char* reason) {
    std::fprintf(stderr, "orvalis: %s: %s\n", fileName, reason);
}

std::string lowerCase(const char* text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

GLenum pixelFormatOf(int components) {
    switch (components) {
        case 1: return GL_ALPHA;
        case 3: return GL_RGB;
        default: return GL_RGBA;
    }
}

GLuint createTexture(GLenum target, const char* fileName, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    std::unique_ptr<Texture> image(loadImage(fileName));
    if (!image) {
        glDeleteTextures(1, &name);
        return 0;
    }
    image->upload(target, mipmaps);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    image.reset();
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

}  // namespace

bool registerLoader(const char* extension, TextureLoader* loader) {
    if (std::strlen(extension) >= kExtensionLimit) return false;
    return registry().emplace(lowerCase(extension), loader).second;
}

void registerDefaultLoaders() {
    if (defaultsRegistered) return;
    // The default loaders live as long as the process; jpg and jpeg get separate instances.
    static BmpLoader bmp;
    static DdsLoader dds;
    static JpegLoader jpg;
    static JpegLoader jpeg;
    static PngLoader png;
    static TgaLoader tga;
    registerLoader("bmp", &bmp);
    registerLoader("dds", &dds);
    registerLoader("jpg", &jpg);
    registerLoader("jpeg", &jpeg);
    registerLoader("png", &png);
    registerLoader("tga", &tga);
    defaultsRegistered = true;
}

DataBuffer* openDataBuffer(const char* fileName) {
    registerDefaultLoaders();
    struct stat status;
    if (!platform::statFile(fileName, &status)) return nullptr;
    return new DataBuffer(fileName);
}

TextureLoader* loaderFor(const char* fileName) {
    registerDefaultLoaders();
    const char* dot = std::strrchr(fileName, '.');
    if (!dot || std::strlen(dot) >= kExtensionLimit) return nullptr;
    auto found = registry().find(lowerCase(dot + 1));
    return found == registry().end() ? nullptr : found->second;
}

LoadMessages loadMessages() { return messages; }

OneLineLoadMessages::OneLineLoadMessages() : before_(messages) { messages = LoadMessages::OneLine; }

OneLineLoadMessages::~OneLineLoadMessages() { messages = before_; }

namespace {

// The line the design prints for a failed load: none, the file gave no bytes, or no loader made an
// image of them.
enum class DesignLine { None, CannotLoad, NoLoader };

Texture* decodeImage(const char* fileName, std::string& reason, DesignLine& line) {
    registerDefaultLoaders();
    line = DesignLine::None;
    reason = "no image loader for this extension";
    // A name with no extension, or one too long to be one, is refused without a design line.
    const char* dot = std::strrchr(fileName, '.');
    if (!dot || std::strlen(dot) >= kExtensionLimit) return nullptr;
    std::unique_ptr<DataBuffer> buffer(openDataBuffer(fileName));
    if (!buffer || buffer->length < 1) {
        line = DesignLine::CannotLoad;
        reason = !buffer                    ? "no such file"
                 : !buffer->refusal.empty() ? buffer->refusal
                 : !buffer->data            ? "cannot be read"
                                            : "empty file";
        return nullptr;
    }
    line = DesignLine::NoLoader;
    TextureLoader* loader = loaderFor(fileName);
    if (!loader) return nullptr;
    if (Texture* image = loader->load(*buffer)) {
        line = DesignLine::None;
        reason.clear();
        return image;
    }
    reason = buffer->refusal.empty() ? "not an image of this kind" : buffer->refusal;
    return nullptr;
}

}  // namespace

Texture* decodeImage(const char* fileName, std::string& reason) {
    DesignLine line;
    return decodeImage(fileName, reason, line);
}

Texture* loadImage(const char* fileName) {
    std::string reason;
    DesignLine line;
    Texture* image = decodeImage(fileName, reason, line);
    if (image) return image;
    if (messages == LoadMessages::OneLine) {
        // An empty name asks for nothing: no line for it.
        if (*fileName != '\0') tellFailure(fileName, reason.c_str());
    } else if (line == DesignLine::CannotLoad) {
        std::fprintf(stderr, "Cannot load \"%s\"\n", fileName);
    } else if (line == DesignLine::NoLoader) {
        std::fprintf(stderr, "No loader for %s !!!\n", fileName);
    }
    return nullptr;
}

GLuint createTexture1D(const char* fileName, bool mipmaps) { return createTexture(GL_TEXTURE_1D, fileName, mipmaps); }

GLuint createTexture2D(const char* fileName, bool mipmaps) { return createTexture(GL_TEXTURE_2D, fileName, mipmaps); }

GLuint createTexture3D(const char* fileName, bool mipmaps) {
    std::unique_ptr<DataBuffer> buffer(openDataBuffer(fileName));
    if (!buffer) return 0;
    DdsVolume volume;
    // Without the 3D entry point no GL call is made, as for a file that is not a volume.
    if (!readDdsVolume(*buffer, volume) || volume.components == 0 || !glext::glTexImage3DEXT) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_3D, name);
    // The slices' rows are tight; with another alignment GL would read past the block.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mipmaps) glTexParameteri(GL_TEXTURE_3D, GL_GENERATE_MIPMAP, 1);
    glext::glTexImage3DEXT(GL_TEXTURE_3D, 0, static_cast<GLenum>(volume.components), volume.width, volume.height,
                           volume.depth, 0, pixelFormatOf(volume.components), GL_UNSIGNED_BYTE, volume.pixels);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    if (mipmaps) glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return name;
}
