#pragma once
#include <string>

// Reports that file was refused: "orvalis-inspect: FILE: REASON" on standard error and, with json,
// one object {"kind": KIND, "file": FILE, "refused": REASON} on standard output (no "kind" when kind
// is null: no loader or reader was chosen). Returns the exit status 1.
int reportRefusal(const char* file, const char* kind, const std::string& reason, bool json);
