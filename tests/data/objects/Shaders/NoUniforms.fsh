// Declares none of the uniforms the objects set.
void main()
{
    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
}
