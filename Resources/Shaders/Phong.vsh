#version 110
// Per-pixel lighting and fog for every object of the scene: this stage hands the
// fragment stage eye-space geometry, the light direction and the texture
// coordinates. Written by hand; tools/scene/make-all.sh leaves it as it is.

// Direction towards the light (its w is negative: not a point), in the axes of
// the world. Objects here are only moved, scaled and turned about the vertical,
// so those are also the axes of the object being drawn.
uniform vec4 LightPos;

varying vec3 eyePosition;
varying vec3 eyeNormal;   // zero for meshes that carry no normals
varying vec3 eyeLight;
varying vec3 eyeUp;       // the world's up direction in eye space
varying vec2 fogCoord;

void main()
{
    eyePosition = (gl_ModelViewMatrix * gl_Vertex).xyz;
    eyeNormal = gl_NormalMatrix * gl_Normal;
    eyeLight = (gl_ModelViewMatrix * vec4(LightPos.xyz, 0.0)).xyz;
    eyeUp = (gl_ModelViewMatrix * vec4(0.0, 1.0, 0.0, 0.0)).xyz;
    // The fog's wisps hang in the object's own frame, sheared so that upright
    // faces get them too.
    fogCoord = (gl_Vertex.xz + gl_Vertex.yy * vec2(0.7, -0.5)) / 48.0;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
