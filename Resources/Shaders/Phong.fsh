#version 110
// Per-pixel Blinn-Phong lighting from one directional light, the object's
// texture on unit 0 and height fog towards the horizon with drifting wisps from
// the fog texture on unit 1. Written by hand; tools/scene/make-all.sh leaves it
// as it is.
//
// The texture's part by kind of object:
// - meshes without normals (the models): it colours the surface, at the
//   mesh's own coordinates; their faces are lit flat, with normals taken from
//   the screen-space slope of the position;
// - objects with normals (the sphere, the cube's solids): it is the
//   surroundings they mirror, looked up as a sphere map of the reflected view
//   ray (what the fixed pipeline's texture generation gives them), and they
//   mirror as much as the brightness of their specular colour;
// - the backdrop (the sky): it is shown as it is, at its own coordinates,
//   unlit and without fog. The backdrop is the one material whose specular
//   alpha exceeds 1, which no real reflectance does.

uniform sampler2D Texture;
uniform sampler2D TextureFog;
uniform vec4 DiffColor;
uniform vec4 AmbiColor;
uniform vec4 SpecColor;
uniform vec4 EmisColor;
uniform float ShineColor;
uniform vec4 FogColor;
uniform float FogDensity;
uniform float Time;      // 0 to 1 and back, about every eleven seconds
uniform vec4 EyePos;     // the camera's position in the world (xyz)

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec3 eyeLight;
varying vec3 eyeUp;
varying vec2 fogCoord;

// Every material colour defaults to white, emission included: taken in full,
// emission alone would wash each object out, so it only lifts the shadows.
const float AMBIENT_WEIGHT = 0.32;
const float DIFFUSE_WEIGHT = 0.72;
const float EMISSION_WEIGHT = 0.10;
const float SPECULAR_WEIGHT = 0.45;
const vec3 LUMINANCE = vec3(0.30, 0.59, 0.11);
// The fog colour is the haze's own; the light of a blue sky brightens it.
const vec3 SKYLIGHT = vec3(1.46, 1.56, 1.70);
// Distance, in units, at which fog of density 1 reaches 1 - 1/e; and the
// height over which it thins by that much.
const float FOG_REACH = 28.0;
const float FOG_HEIGHT = 30.0;

void main()
{
    if (SpecColor.a > 1.0) {
        gl_FragColor = vec4(texture2D(Texture, gl_TexCoord[0].st).rgb, DiffColor.a);
        return;
    }

    vec3 toEye = normalize(-eyePosition);
    vec3 faceNormal = cross(dFdx(eyePosition), dFdy(eyePosition));
    bool meshFace = dot(eyeNormal, eyeNormal) < 1.0e-8;
    vec3 n = normalize(meshFace ? faceNormal : eyeNormal);
    // Light the side that faces the viewer (the CSG cube shows inner faces).
    if (dot(n, toEye) < 0.0) {
        n = -n;
    }

    vec3 up = normalize(eyeUp);
    vec3 l = normalize(eyeLight);
    float diffuse = max(dot(n, l), 0.0);
    // Light from the sky fills faces turned away from the sun.
    float sky = 0.6 + 0.4 * dot(n, up);
    vec3 h = normalize(l + toEye);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), max(ShineColor, 1.0)) : 0.0;
    vec3 light = AmbiColor.rgb * AMBIENT_WEIGHT * sky
               + DiffColor.rgb * DIFFUSE_WEIGHT * diffuse
               + EmisColor.rgb * EMISSION_WEIGHT;

    vec3 colour;
    float alpha = DiffColor.a;
    if (meshFace) {
        vec4 texel = texture2D(Texture, gl_TexCoord[0].st);
        colour = texel.rgb * light;
        alpha *= texel.a;
    } else {
        vec3 r = reflect(-toEye, n);
        float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
        vec3 mirrored = texture2D(Texture, r.xy / m + 0.5).rgb;
        float mirror = clamp(dot(SpecColor.rgb, LUMINANCE), 0.0, 1.0);
        colour = mix(light, mirrored, mirror);
    }
    colour += SpecColor.rgb * SPECULAR_WEIGHT * specular;

    // Height fog: thick near the ground, thinner higher up, in slow wisps.
    float eyeDistance = length(eyePosition);
    float height = EyePos.y + dot(eyePosition, up);
    float thickness = exp(-max(height, 0.0) / FOG_HEIGHT);
    vec2 drift = vec2(0.21, 0.08) * Time;
    float wisp = texture2D(TextureFog, fogCoord + drift).r;
    float depth = FogDensity * eyeDistance / FOG_REACH;
    float fog = 1.0 - exp(-depth * depth * thickness * (0.55 + 0.9 * wisp));
    colour = mix(colour, FogColor.rgb * SKYLIGHT, clamp(fog, 0.0, 1.0));

    gl_FragColor = vec4(colour, alpha);
}
