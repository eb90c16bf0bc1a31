#version 110
// The user's model: eye-space geometry, the normal its file gave and its colour
// array (vertex colours times the material's diffuse colour and opacity) for
// OwnModel.fsh. Written by hand.

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec2 fogCoord;

void main()
{
    eyePosition = (gl_ModelViewMatrix * gl_Vertex).xyz;
    eyeNormal = gl_NormalMatrix * gl_Normal;
    // The wisps of the scene's fog, as Phong.vsh hangs them.
    fogCoord = (gl_Vertex.xz + gl_Vertex.yy * vec2(0.7, -0.5)) / 48.0;
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
