#pragma once
// How an end of a street (plan or 3-D) is joined. Both streets file it as a UInt8, so the
// values stay as they are; the street classes name it JoinCondition.

#include "rx/AdeskTypes.h"

namespace vdcvStreetJoin
{
enum JoinCondition : Adesk::UInt8
{
    kNotJoined = 0,      // a free end
    kJoinedToItself = 1, // the end lies on the street's own axis
    kJoinedToStreet = 2  // the end lies on the street startId / endId
};
} // namespace vdcvStreetJoin
