#pragma once
#include "model/StlFacet.h"

#include <string>
#include <vector>

// Reads an ASCII STL text: "solid NAME", then "facet normal X Y Z", "outer loop", three or more
// "vertex X Y Z" (more are fanned into triangles, each with the facet's normal), "endloop",
// "endfacet", and "endsolid"; another solid may follow. Keywords in any case. The facets go to
// facets, each solid's run of them to solids. False with the reason (naming the line) on text that
// does not follow this.
bool readAsciiStl(const char* begin, const char* end, std::vector<StlSolid>& solids, std::vector<StlFacet>& facets,
                  std::string& reason);
