#version 110
// The user's model as its author coloured it: the texture on unit 0 times the
// colour array, lit by the scene's light from above, a key light, a fill light
// and a light from below, fixed in the world (their directions arrive in eye
// space), so that every side of a shape shows a grey of its own; the even
// ambient light takes the diffuse colour, as the fixed pipeline's colour
// material does. Smooth with the file's normals, flat (screen-space slope of
// the position) without. Nothing mirrors. The scene's height fog starts only
// beyond the orbit's distance. Written by hand; the fixed pipeline's stand-in
// is objects/txObj_OwnModelLight.cpp.

uniform sampler2D Texture;
uniform sampler2D TextureFog;
uniform vec4 SpecColor;    // the material's specular colour
uniform float Shininess;   // its Phong exponent
uniform float Smooth;      // 1: the file's normals; 0: faces lit flat
uniform float AlphaCutoff; // masked materials: alpha below it is not drawn; negative: no mask
uniform vec4 SunLight;     // towards each light, in eye space; w: the light's weight
uniform vec4 KeyLight;
uniform vec4 FillLight;
uniform vec4 BounceLight;
uniform vec4 EyeUp;        // the world's up in eye space; w: the ambient weight
uniform vec4 FogColor;
uniform float FogDensity;
uniform float FogStart;    // eye distance the fog starts at
uniform float Time;
uniform vec4 EyePos;       // the camera's position in the world (xyz)

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec2 fogCoord;

const vec3 SKYLIGHT = vec3(1.46, 1.56, 1.70);
const float FOG_REACH = 28.0;
const float FOG_HEIGHT = 30.0;

float lambert(vec3 n, vec4 light)
{
    return light.w * max(dot(n, light.xyz), 0.0);
}

void main()
{
    vec4 texel = texture2D(Texture, gl_TexCoord[0].st);
    float alpha = gl_Color.a * texel.a;
    if (AlphaCutoff >= 0.0) {
        if (alpha < AlphaCutoff) {
            discard;
        }
        alpha = 1.0;
    }

    vec3 toEye = normalize(-eyePosition);
    vec3 faceNormal = cross(dFdx(eyePosition), dFdy(eyePosition));
    vec3 n = normalize(Smooth > 0.5 ? eyeNormal : faceNormal);
    // Back faces that are drawn are lit as the side the viewer sees.
    if (dot(n, toEye) < 0.0) {
        n = -n;
    }

    float level = EyeUp.w + lambert(n, SunLight) + lambert(n, KeyLight) + lambert(n, FillLight)
                + lambert(n, BounceLight);
    vec3 surface = texel.rgb * gl_Color.rgb;
    vec3 colour = surface * level;
    vec3 h = normalize(KeyLight.xyz + toEye);
    float highlight = dot(n, KeyLight.xyz) > 0.0 ? pow(max(dot(n, h), 0.0), max(Shininess, 1.0)) : 0.0;
    colour += SpecColor.rgb * KeyLight.w * highlight;

    float eyeDistance = length(eyePosition);
    float height = EyePos.y + dot(eyePosition, EyeUp.xyz);
    float thickness = exp(-max(height, 0.0) / FOG_HEIGHT);
    float wisp = texture2D(TextureFog, fogCoord + vec2(0.21, 0.08) * Time).r;
    float depth = FogDensity * max(eyeDistance - FogStart, 0.0) / FOG_REACH;
    float fog = 1.0 - exp(-depth * depth * thickness * (0.55 + 0.9 * wisp));
    colour = mix(colour, FogColor.rgb * SKYLIGHT, clamp(fog, 0.0, 1.0));

    gl_FragColor = vec4(colour, alpha);
}
