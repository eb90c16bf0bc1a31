#pragma once
#include <GL/gl.h>

#include <string>

class DataBuffer;
class Texture;
class TextureLoader;

bool registerLoader(const char* extension, TextureLoader* loader);
void registerDefaultLoaders();
// A new buffer owned by the caller, or nullptr when the file does not exist.
DataBuffer* openDataBuffer(const char* fileName);
// The loader that the name's extension selects (after the last '.', any case), or nullptr.
TextureLoader* loaderFor(const char* fileName);
// A new image owned by the caller, or nullptr (with the registry's messages on standard error).
Texture* loadImage(const char* fileName);
// As loadImage, silently: nullptr with the reason ("no such file", "empty file", "no image loader
// for this extension", or the loader's refusal) for the caller to say.
Texture* decodeImage(const char* fileName, std::string& reason);

// How a failed image load is told on standard error: as the scene's textures always were (the
// registry's and libpng's own lines), or in one line "orvalis: PATH: REASON" that names the path
// tried. A scope sets the one-line form while it lasts (the user's model's textures).
enum class LoadMessages { Design, OneLine };
LoadMessages loadMessages();
class OneLineLoadMessages {
public:
    OneLineLoadMessages();
    ~OneLineLoadMessages();
    OneLineLoadMessages(const OneLineLoadMessages&) = delete;
    OneLineLoadMessages& operator=(const OneLineLoadMessages&) = delete;

private:
    LoadMessages before_;
};

// Image file name to GL texture name; 0 on failure.
GLuint createTexture1D(const char* fileName, bool mipmaps);
GLuint createTexture2D(const char* fileName, bool mipmaps);
GLuint createTexture3D(const char* fileName, bool mipmaps);
