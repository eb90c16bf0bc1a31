#pragma once

class Mesh;

// What the user's model's meshes get before their upload.
namespace ownmodelsurface {

// Each vertex colour times the material's diffuse colour; its alpha also times the opacity. The colour
// array then carries the whole diffuse colour, to the shader and to the fixed pipeline's colour material.
void bakeMaterialColour(Mesh& mesh);

// Each vertex normal becomes the normalised sum of its faces' area-weighted normals, for the fixed
// pipeline, which cannot light faces flat from screen-space slopes. A vertex of no face keeps (0, 0, 0).
void averageFaceNormals(Mesh& mesh);

}  // namespace ownmodelsurface
