/*
 * Prepares the model once and then draws its parts in two passes that share one routine. Init
 * settles the shading first, because the base Init it calls next comes back through PrepareMesh
 * and Adopted, and Adopted fills the part list. DrawParts saves the GL state, lets BeginShading
 * set light and fog while the modelview holds just the camera, then hands each part of its pass to
 * DrawPart for material, culling and transform. Whether shading is null selects the program or the
 * fixed pipeline in all of these steps.
 */
#include <GL/glew.h>

#include "objects/txObj_OwnModel.h"

#include "engine/MathConstants.h"
#include "engine/PassMode.h"
#include "engine/ShaderProgram.h"
#include "engine/txWorld.h"
#include "model/Mesh.h"
#include "objects/txObj_OwnModelLight.h"
#include "objects/txObj_OwnModelSurface.h"
#include "texture/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char kVertexPath[] = "../Resources/Shaders/OwnModel.vsh";
const char kFragmentPath[] = "../Resources/Shaders/OwnModel.fsh";

// Everything a part's drawing changes, given back afterwards.
constexpr GLbitfield kSavedAttributes = GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT |
                                        GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_FOG_BIT | GL_TEXTURE_BIT |
                                        GL_TRANSFORM_BIT;

// The design's linear fog for the fixed pipeline (txEngine::Init).
constexpr float kFixedFogStart = 7;
constexpr float kFixedFogEnd = 100;

// GLEW's entries are filled only once the scene's program was registered; without them unit 0 is the
// active one, as nothing else selects a unit then.
void selectUnitZero() {
    if (glActiveTextureARB) glActiveTextureARB(GL_TEXTURE0_ARB);
}

}  // namespace

txObj_OwnModel::txObj_OwnModel(const char* modelFileName, const char* textureFileName, Model* tree)
    : txObj_Model(modelFileName, textureFileName) {
    // The base Init adopts this tree instead of reading the file; if Init is not run, the base
    // destructor frees it.
    preloaded = tree;
}

// Defined here because the unique_ptr needs the complete ShaderProgram type to delete it.
txObj_OwnModel::~txObj_OwnModel() = default;

void txObj_OwnModel::Init() {
    // Whatever mode it was added with: drawn once a frame, the blended meshes in the backward pass.
    mode = passmode::kDrawThenFinish;
    if (ShaderProgram* scene = world->Find()) {
        auto own = std::make_unique<ShaderProgram>();
        own->log = world->log;
        // When the build fails, own is destroyed at the end of the block and shading stays null.
        if (own->Build(kVertexPath, kFragmentPath)) {
            own->SetUniform1i("Texture", 0);
            own->SetUniform1i("TextureFog", 1);
            own->SetUniform4fv("FogColor", world->fogColour);
            // The plain backdrop has no scene whose haze the model would stand in.
            own->SetUniform1f("FogDensity", sceneBox ? world->fogDensity : 0.0f);
            shading = std::move(own);
        }
        // Makes the scene's program current again, whether or not the build succeeded.
        scene->Use();
    }
    // The user's textures: a failure is one line that names the path tried.
    const OneLineLoadMessages oneLine;
    // Must come after the program is built: it calls PrepareMesh, which tests shading to decide
    // about normals.
    txObj_Model::Init();
    // The base Init has just set the scene's box, so widening it earlier would be overwritten.
    if (!sceneBox) {
        const float far = std::numeric_limits<float>::max();
        collider.minX = collider.minY = collider.minZ = -far;
        collider.maxX = collider.maxY = collider.maxZ = far;
    }
    if (!textureFileName.empty()) return;
    // One white texel without mipmaps: complete, so samplers read white.
    GLint bound = 0;
    // The binding is remembered and put back below, so creating the texel leaves the caller's
    // bound texture as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLubyte white[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture.texture);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

bool txObj_OwnModel::PrepareMesh(Mesh& mesh, std::string& failure) {
    // Colours and normals have to be final before the base call, which uploads them into the
    // mesh's buffers.
    ownmodelsurface::bakeMaterialColour(mesh);
    // With the program, a mesh lacking file normals is left alone here and reported through the
    // Smooth uniform instead.
    if (!shading && !mesh.fileNormals) ownmodelsurface::averageFaceNormals(mesh);
    return txObj_Model::PrepareMesh(mesh, failure);
}

// The parts point at meshes inside the tree, and Adopt has just deleted the previous one, so the
// old list must be replaced before anything is drawn.
void txObj_OwnModel::Adopted() { parts = collectOwnModelParts(*model); }

void txObj_OwnModel::Draw() {
    drawInStyle(drawStyle, [this] { DrawParts(false); });
}

void txObj_OwnModel::Finish() {
    drawInStyle(drawStyle, [this] { DrawParts(true); });
}

void txObj_OwnModel::DrawParts(bool blendedPass) {
    if (!model) return;
    // A pass without parts of its kind ends here, before any state is saved or changed.
    if (std::none_of(parts.begin(), parts.end(), [&](const OwnModelPart& p) { return p.blended == blendedPass; }))
        return;
    // The current program is not part of the attribute stack, so it is kept by hand.
    const GLhandleARB previousProgram = glGetHandleARB ? glGetHandleARB(GL_PROGRAM_OBJECT_ARB) : 0;
    glPushAttrib(kSavedAttributes);
    // Each texture unit has its own matrix stack, so unit 0 is selected before this push and again
    // before the matching pop.
    selectUnitZero();
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // The camera alone: the lights' directions are fixed in the world, whatever the model's turn.
    float view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    BeginShading(view);
    // Applied after the light is placed: OpenGL transforms a light's position by the modelview
    // current at that moment, so the lights would otherwise turn with the model.
    matrix.Apply();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    if (blendedPass) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Opaque surfaces still hide blended ones through the depth test, but blended surfaces
        // leave no depth that could hide each other.
        glDepthMask(GL_FALSE);
        float modelview[16];
        // Read after the object's matrix went in, so the sort sees the depths at which the parts
        // are really drawn.
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        for (size_t index : blendedBackToFront(parts, modelview)) DrawPart(parts[index]);
    } else {
        glDisable(GL_BLEND);
        for (const OwnModelPart& part : parts)
            if (!part.blended) DrawPart(part);
    }

    selectUnitZero();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Without a program of its own and with none current before, program 0 is still in use and
    // nothing needs restoring.
    if (glUseProgramObjectARB && (shading || previousProgram)) glUseProgramObjectARB(previousProgram);
    // Popped last, as it also brings back the matrix mode and active unit that the lines above
    // change.
    glPopAttrib();
}

void txObj_OwnModel::BeginShading(const float view[16]) {
    if (shading) {
        const ownmodellight::EyeLights lights = ownmodellight::eyeLights(*world, view);
        shading->SetUniform4fv("SunLight", lights.sun);
        shading->SetUniform4fv("KeyLight", lights.key);
        shading->SetUniform4fv("FillLight", lights.fill);
        shading->SetUniform4fv("BounceLight", lights.bounce);
        shading->SetUniform4fv("EyeUp", lights.up);
        shading->SetUniform1f("FogStart", world->orbitDistance);
        // The scene's wisps drift with its program's clock (txObj_Sh_Phong::Draw).
        const int32_t t = (world->time / 2) % 180;
        // For time from 0 upwards the value swings between 0 and 1 and repeats every 360 units:
        // time 60 gives t = 30 and 0.5, time 180 gives 1, time 360 is back at 0.
        shading->SetUniform1f("Time", static_cast<float>(std::sin(t * kPi / 180)));
        const float* eye = world->shownCamera.position;
        const float eyePosition[4] = {eye[0], eye[1], eye[2], 1};
        shading->SetUniform4fv("EyePos", eyePosition);
        return;
    }
    if (glUseProgramObjectARB) glUseProgramObjectARB(0);
    glEnable(GL_LIGHTING);
    ownmodellight::placeFixedLights(*world);
    // The current colour now supplies ambient and diffuse, which is why DrawPart sets just the
    // other material values.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // The object's and the parts' matrices may scale, which would change the normals' length and
    // with it the brightness.
    glEnable(GL_NORMALIZE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (sceneBox) {
        // Moving the range out by the orbit distance keeps zooming from fogging the model: at
        // distance 20 the fog runs from 27 to 120.
        glFogf(GL_FOG_START, kFixedFogStart + world->orbitDistance);
        glFogf(GL_FOG_END, kFixedFogEnd + world->orbitDistance);
    } else {
        glDisable(GL_FOG);
    }
}

void txObj_OwnModel::DrawPart(const OwnModelPart& part) {
    const Material& material = part.mesh->material;
    const bool masked = material.alphaMode == Material::AlphaMode::Mask;
    // OpenGL refuses a shininess outside 0 to 128 and would keep the previous mesh's value.
    const float shininess = std::clamp(material.shininess, 0.0f, 128.0f);
    if (shading) {
        shading->SetUniform4fv("SpecColor", material.specular);
        shading->SetUniform1f("Shininess", shininess);
        shading->SetUniform1f("Smooth", part.mesh->fileNormals ? 1.0f : 0.0f);
        // An unmasked mesh sends -1, which lies below the 0 to 1 range of alpha.
        shading->SetUniform1f("AlphaCutoff", masked ? material.alphaCutoff : -1.0f);
    } else {
        const float black[4] = {0, 0, 0, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, material.doubleSided ? GL_TRUE : GL_FALSE);
        if (masked) {
            glEnable(GL_ALPHA_TEST);
            // Alpha equal to the cutoff is kept: with 0.5, a fragment at 0.5 passes and one at
            // 0.49 is dropped.
            glAlphaFunc(GL_GEQUAL, material.alphaCutoff);
        } else {
            glDisable(GL_ALPHA_TEST);
        }
    }
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // The object's texture unless the mesh's material binds a map of its own, with no earlier mesh's
    // texture matrix.
    selectUnitZero();
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The part's transform already runs from the model's root, so parts are not nested; each
    // starts from the same matrix, restored by the pop.
    glMultMatrixf(part.transform);
    part.mesh->draw();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
