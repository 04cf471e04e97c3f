// Whether the tests run in a checked build (address sanitizer). Its memory
// figures are not those of the program, and its code runs several times
// slower, only tests of memory figures skip there and time bounds are scaled.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QZ_CHECKED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_CHECKED_BUILD 1
#endif
#endif
#ifndef QZ_CHECKED_BUILD
#define QZ_CHECKED_BUILD 0
#endif

namespace checkedbuild {
// The factor by which a time bound of the ordinary build is widened. The
// checks slow the windows' work most where it allocates: a solve's first
// step over grids of nine million cells takes 9 ms of processor time in the
// ordinary build and 54-82 ms in the checked one, and a loaded machine adds
// to both.
constexpr double kTimeScale = QZ_CHECKED_BUILD ? 8.0 : 1.0;
// A bound in milliseconds, scaled for the build the test runs in.
constexpr double Ms(double ordinary) { return ordinary * kTimeScale; }
} // namespace checkedbuild
