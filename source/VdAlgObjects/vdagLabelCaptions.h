#pragma once
// Registration of a label kind's values and anchors in a label style's feature data: each
// caption gets a default value of its kind (use in editor on), then each anchor its number.

#include "VdAgConstants.h"
#include "VdSt.h"

#include <cstddef>

class VdStFeatureData;

// The value kind of a feature caption of the alignment labels.
VdSt::ValueType vdagLabelCaptionType(const wchar_t* caption);
// Appends the captions' default values, then the anchors.
void vdagLabelRegister(VdStFeatureData& data, const wchar_t* const* captions, std::size_t captionCount,
                       const VdAgAnchorCaption* anchors, std::size_t anchorCount);

template <std::size_t N, std::size_t M>
void vdagLabelRegister(VdStFeatureData& data, const wchar_t* const (&captions)[N], const VdAgAnchorCaption (&anchors)[M])
{
    vdagLabelRegister(data, captions, N, anchors, M);
}
