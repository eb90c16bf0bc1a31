// Each surface in its material's diffuse colour, unlit: tells the solids apart by colour.
uniform vec4 DiffColor;

void main()
{
    gl_FragColor = vec4(DiffColor.rgb, 1.0);
}
