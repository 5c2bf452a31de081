#include "vdscSort.h"

#include <cstddef>

bool vdscStationsAscend(const std::vector<double>& stations, const std::vector<bool>& known)
{
    bool havePrevious = false;
    double previous = 0.0;
    for (std::size_t i = 0; i < stations.size(); ++i)
    {
        if (!known[i])
            continue;
        // A NaN anywhere sends the list through the full sort, which compares it its own way.
        if (havePrevious && !(previous <= stations[i]))
            return false;
        previous = stations[i];
        havePrevious = true;
    }
    return true;
}
