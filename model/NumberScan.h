#pragma once
#include <string_view>

// The C runtime's number conversions in the C locale with exactly their results, field counts
// included, but faster: no copy of the text, and the common decimal numbers converted without the
// runtime. The text ends at its first NUL byte, as a C string does.

// sscanf(text, format, ...) for formats made of %d (int*), %f (float*), white space (any run of
// white space, none included) and other characters, which must match. Returns the number of values
// stored, or -1 when the text ended before the first conversion.
int scanNumbers(std::string_view text, const char* format, void* const* outputs);

int textToInt(std::string_view text);        // atoi
double textToDouble(std::string_view text);  // atof

// The OBJ reader's two forms, with the same results as scanNumbers: "%f %f ..." with count (1 to 4)
// conversions into outputs (plain decimal numbers converted in place, anything else scanned
// generally), and one face corner as "%d/%d" (pair) or "%d" (the general form behind the reader's
// own fast path for plain corners).
int scanFloats(std::string_view text, float* outputs, int count);
// The same, allowed to load the bytes up to readable (at or past the text's end) to read digits
// eight at a time; the result is the same.
int scanFloats(std::string_view text, float* outputs, int count, const char* readable);
int scanFaceCorner(std::string_view token, bool pair, int& position, int& texCoord);
