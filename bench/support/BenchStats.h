#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

// Times of one piece of work, taken on the steady clock, and the figures the benchmarks
// report from a run's samples.

// Milliseconds since it was made.
class Stopwatch {
public:
    double elapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - _start).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start = Clock::now();
};

// How long `work()` took, in milliseconds.
template <typename Work> double millisecondsOf(const Work& work)
{
    const Stopwatch stopwatch;
    work();
    return stopwatch.elapsedMs();
}

// The middle sample; of an even count, the upper of the two. 0 when there are none.
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Nearest-rank percentile, p from 0 to 100 (so percentile(s, 50) of an even count is the
// lower middle sample, percentile(s, 100) the largest). 0 when there are no samples.
inline double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = size_t(std::max(1.0, std::ceil(p / 100.0 * double(samples.size()))));
    return samples[std::min(rank, samples.size()) - 1];
}
