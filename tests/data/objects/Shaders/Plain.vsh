// Fixed-pipeline transform; texture coordinates passed on.
void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
