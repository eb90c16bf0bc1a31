#pragma once

// Switches texturing off on every texture unit: the 1D, 2D, 3D and cube-map targets and the generation
// of s and t. For drawing that shows vertex colours alone (the active unit is often not 0 by then). The
// active unit is left at 0; callers keep GL_ENABLE_BIT and GL_TEXTURE_BIT pushed around it.
void disableTexturingOnEveryUnit();
