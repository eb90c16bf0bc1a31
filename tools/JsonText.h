#pragma once
#include <string>

// A JSON string literal of text; bytes that are not UTF-8 are written as the Latin-1 characters they
// would be.
std::string jsonString(const std::string& text);
