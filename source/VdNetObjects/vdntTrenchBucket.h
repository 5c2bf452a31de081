#pragma once
// The excavator bucket settings that trench segments and pits share: the shortage (the layer
// the excavator leaves above the design bottom, dug by hand; metres) that follows when the
// bucket kind, its capacity class or its typed capacity is set.

#include "VdDbNetTrench.h"

namespace vdnt
{
struct TrenchBucket
{
    VdDbNetTrench::BucketType type = VdDbNetTrench::kBucketNone;
    VdDbNetTrench::BucketVolumeType volumeType = VdDbNetTrench::kVolumeOther;
    double volume = 0.0; // m³, typed in

    // A new kind: kind 3 has no table row, so its shortage comes from the typed capacity
    // (always 0); another kind reads the table by the capacity class.
    double setType(VdDbNetTrench::BucketType newType)
    {
        type = newType;
        return type == VdDbNetTrench::kBucketNone ? VdDbNetTrench::shortageByBucketParams(type, volume)
                                                  : VdDbNetTrench::shortageByBucketParams(type, volumeType);
    }
    double setVolumeType(VdDbNetTrench::BucketVolumeType newVolumeType)
    {
        volumeType = newVolumeType;
        return VdDbNetTrench::shortageByBucketParams(type, volumeType);
    }
    // A typed capacity: the class becomes 5 and the capacity is classed for the table.
    double setVolume(double newVolume)
    {
        volumeType = VdDbNetTrench::kVolumeOther;
        volume = newVolume;
        return VdDbNetTrench::shortageByBucketParams(type, volume);
    }
};
} // namespace vdnt
