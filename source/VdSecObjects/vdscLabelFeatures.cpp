/*
 * Fills a label style's feature data from the caller's tables and empties it again. Both functions
 * reach that data through the style's layout, so the style pointer must not be null.
 */
#include "vdscLabelFeatures.h"

#include "VdDbLabelStyle.h"
#include "VdRsLabelLayout.h"
#include "vdstValueFunctions.h"

void vdscConnectLabelStyle(VdDbLabelStyle* style, const VdScLabelFeature* features, size_t featureCount,
                           const VdScLabelAnchor* anchors, size_t anchorCount,
                           VdStFeatureData::FeatureGetValueFunc value,
                           VdStFeatureData::FeatureGetLocationFunc location,
                           VdStFeatureData::FeatureGetDirectionFunc direction)
{
    VdStFeatureData& data = style->layout().featureData();
    // Emptying comes before the appends, so connecting the same style a second time does not list
    // its values and anchors twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetDirectionFunc(direction);
    for (size_t i = 0; i < featureCount; ++i)
        data.valueAppend(vdstDefaultValue(features[i].type, features[i].name, nullptr), 1);
    for (size_t i = 0; i < anchorCount; ++i)
        data.locationAppend(anchors[i].caption, anchors[i].number);
}

void vdscDisconnectLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}
