/*
 * Lends callers one process-wide clock, replaceable at run time.
 */
#include "Clock.h"

namespace {
const SystemClock systemClock;
const Clock *installed = nullptr;
} // namespace

const Clock &Clock::current() { return installed ? *installed : systemClock; }

// Keeps only the pointer; null brings back systemClock.
void Clock::install(const Clock *clock) { installed = clock; }
