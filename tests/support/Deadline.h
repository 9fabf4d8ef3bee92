#pragma once

#include <chrono>

// Every wait of the tests that drive a program or a loopback server stretches by one factor: a
// busy or small machine (a CI runner on two cores, a sanitizer build among other builds) gives
// each step room without any test naming a longer wait of its own.
namespace hall::testing {

// HALL_TEST_TIME_SCALE when it is a positive number (up to 100), else 3.
double TimeScale();
// Now plus the wait a test names, stretched by the scale.
std::chrono::steady_clock::time_point DeadlineIn(std::chrono::duration<double> wait);

}  // namespace hall::testing
