#pragma once
#include <cstddef>
#include <string>

// One STL facet as a binary record begins: the normal, then the three corners, twelve floats.
struct StlFacet {
    float normal[3];
    float corners[9];
};

static_assert(sizeof(StlFacet) == 48, "a binary record's first 48 bytes");

// A run of facets that one "solid" of an ASCII file holds.
struct StlSolid {
    std::string name;
    size_t firstFacet = 0;
    size_t facetCount = 0;
};
