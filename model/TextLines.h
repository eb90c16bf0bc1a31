#pragma once
#include <string_view>

class DataBuffer;

// The next line from the buffer's position, without its line end, which is consumed: a line ends at
// LF, CR LF or CR alone, or at the end of the data. False at the end of the data. The view points
// into the buffer.
bool readTextLine(DataBuffer& buffer, std::string_view& line);
