#pragma once
// Connecting a label style to the values and anchors of one kind of label drawn by the
// module's record sets (not exported): the style's feature data is emptied, given the three
// callbacks, one default value per feature (used in the editor) and the anchors, in order.

#include "VdSt.h"
#include "VdStFeatureData.h"

#include <cstddef>

class VdDbLabelStyle;

struct VdScLabelFeature
{
    const wchar_t* name;
    VdSt::ValueType type;
};

struct VdScLabelAnchor
{
    const wchar_t* caption;
    unsigned long number;
};

void vdscConnectLabelStyle(VdDbLabelStyle* style, const VdScLabelFeature* features, size_t featureCount,
                           const VdScLabelAnchor* anchors, size_t anchorCount,
                           VdStFeatureData::FeatureGetValueFunc value,
                           VdStFeatureData::FeatureGetLocationFunc location,
                           VdStFeatureData::FeatureGetDirectionFunc direction);

// Empties the style's feature data; the callbacks stay installed.
void vdscDisconnectLabelStyle(VdDbLabelStyle* style);
