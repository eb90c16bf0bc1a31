#pragma once

// The one value of pi the engine and the objects use.
constexpr double kPi = 3.14159265358979323846;
