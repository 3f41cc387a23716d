// What the benchmark tools measure with: this thread's CPU time and the median of the samples.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

// This thread's CPU time in seconds: steadier than wall time on a busy machine.
inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace bench
