// Medians and quartiles of the benchmark's repeated figures.
#pragma once

#include <algorithm>
#include <vector>

namespace Bench {
// The q-quantile (0 to 1) by linear interpolation between the sorted values.
inline double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

inline double median(const std::vector<double> &values)
{
    return quantile(values, 0.5);
}
} // namespace Bench
