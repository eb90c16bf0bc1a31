#include "objects/txObj_CSG_Cube.h"

#include "engine/ColliderMode.h"
#include "engine/MathConstants.h"
#include "engine/txWorld.h"
#include "objects/txObj_Model.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>

namespace {

// The material components each solid sets; the others keep the values they had.
struct SolidMaterial {
    float diffuse[3];
    float ambient[3];
    float specular[3];
    float emissionRed;
    float shininess;
};

constexpr SolidMaterial kSphereMaterial = {
    {0.4f, 0, 0}, {0.6f, 0, 0}, {1, 47.0f / 255, 108.0f / 255}, 1, 30};
constexpr SolidMaterial kCubeMaterial = {{0.4f, 0.4f, 0.3f}, {0.1f, 0.7f, 0.3f}, {1, 0.2f, 0.4f}, 1, 50};

void setMaterial(txObjColor::txColor& color, const SolidMaterial& material) {
    for (int i = 0; i < 3; ++i) {
        color.diffuse[i] = material.diffuse[i];
        color.ambient[i] = material.ambient[i];
        color.specular[i] = material.specular[i];
    }
    color.emission[0] = material.emissionRed;
    color.shininess = material.shininess;
}

// The scene's sofa, drawn just before the cube, leaves its leather bound: the cube mirrors that image
// whatever model stands in the sofa's place.
const char kMirroredImage[] = "../Resources/Images/Skin.jpg";

// The texture of the object before the cube that wears the image, or nullptr.
const txObj_Model* wearerBefore(const txObject* object) {
    for (; object; object = object->prev)
        if (const auto* model = dynamic_cast<const txObj_Model*>(object))
            if (model->textureFileName == kMirroredImage) return model;
    return nullptr;
}

}  // namespace

txObj_CSG_Cube::~txObj_CSG_Cube() {
    // The wearer deletes a shared name.
    if (sharesTexture) texture.texture = ~0u;
}

void txObj_CSG_Cube::Init() {
    program = world->Find();
    // The scene's sofa has the image loaded already; the user's model in its place wears another.
    if (const txObj_Model* wearer = wearerBefore(prev)) {
        texture.texture = wearer->texture.texture;
        sharesTexture = true;
    } else {
        texture.Load(kMirroredImage);
    }
    matrix.translation[1] = 10.5f;
    matrix.scale[1] = 4;
    cutterBaseRadius = 1.9f;

    // Sized for a provisional body of 7 (half-size 3.5); the vertical extent is fixed.
    const float half = 3.5f;
    collider.minX = matrix.translation[0] - half * matrix.scale[0];
    collider.minY = -3.5f;
    collider.minZ = matrix.translation[2] - half * matrix.scale[2];
    collider.maxX = matrix.translation[0] + half * matrix.scale[0];
    collider.maxY = 24.5f;
    collider.maxZ = matrix.translation[2] + half * matrix.scale[2];
    collider.mode = collidermode::kKeepOutside;
    collider.prev = nullptr;
    collider.next = nullptr;
    world->AddCollider(&collider);

    bodySize = 4;
}

void txObj_CSG_Cube::Draw() {
    glPushMatrix();

    // Half a degree per tick about the vertical axis.
    float a = static_cast<float>((world->time / 2) % 359);
    matrix.rotation[1] = a;
    // Rests at 3 for most of the turn and swells to 3.4 while the sine is above about 0.75.
    cutterRadius = static_cast<float>(2 * std::sin(a * kPi / 180) + cutterBaseRadius);
    if (cutterRadius <= 3) cutterRadius = 3;
    if (cutterRadius >= 3.4f) cutterRadius = 3.4f;

    matrix.Apply();

    texture.Bind(0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Here, not at the start of the frame.
    glClear(GL_STENCIL_BUFFER_BIT);

    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);

    PassA();
    FixDepth();
    PassB();

    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void txObj_CSG_Cube::DrawCutter() {
    setMaterial(color, kSphereMaterial);
    color.Apply();
    glutSolidSphere(cutterRadius, 50, 50);
}

void txObj_CSG_Cube::DrawBody() {
    setMaterial(color, kCubeMaterial);
    color.Apply();
    glutSolidCube(bodySize);
}
