// Declares every uniform the objects set and uses each, so that none is optimised away.
uniform sampler2D Texture;
uniform sampler2D TextureFog;
uniform vec4 LightPos;
uniform vec4 FogColor;
uniform float FogDensity;
uniform float Time;
uniform vec4 EyePos;
uniform vec4 DiffColor;
uniform vec4 AmbiColor;
uniform vec4 SpecColor;
uniform vec4 EmisColor;
uniform float ShineColor;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec4 colours = DiffColor + AmbiColor + SpecColor + EmisColor + LightPos + FogColor + EyePos;
    gl_FragColor = colours + vec4(FogDensity + Time + ShineColor) + texture2D(Texture, st) +
                   texture2D(TextureFog, st);
}
