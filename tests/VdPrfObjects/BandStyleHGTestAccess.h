/*
 * Hands tests the style's callbacks in two forms: as function pointers of the VdStFeatureData
 * types, and as direct calls that return the callback's int and fill the caller's reference. Both
 * forms lead to the same static members, so no style object is needed for them; only the component
 * list is taken from one.
 */
#pragma once
// Reaches the protected parts of a horizontal-geometry band style: its component list and the
// label callbacks.

#include "VdDbProfileViewBandStyleHG.h"
#include "VdStFeatureData.h"

struct VdDbProfileViewBandStyleHGTestAccess
{
    using Style = VdDbProfileViewBandStyleHG;
    using Location = VdStFeatureData::FeatureGetLocationFunc;
    using Value = VdStFeatureData::FeatureGetValueFunc;
    using Direction = VdStFeatureData::FeatureGetDirectionOnLocationFunc;
    using Reversed = VdStFeatureData::FeatureGetIsGraphReversedFunc;

    // Returns the style's own array by reference, so whatever a test changes here changes the
    // style.
    static AcArray<VdRsDisplayStyle*>& components(Style& style) { return style.m_arrDisplayStyles2d; }

    static Location location() { return &Style::layout_FeatureGetLocation; }
    static Location locationCombo() { return &Style::layout_FeatureGetLocationCombo; }
    static Value value() { return &Style::layout_FeatureGetValue; }
    static Direction direction() { return &Style::layout_FeatureGetDirectionOnLocation; }
    static Reversed reversed() { return &Style::layout_FeatureGetIsGraphReversed; }

    // The overloads without arguments give the pointer, those with arguments make the call; the
    // last callback argument is passed as null.
    static int location(unsigned long anchor, AcGePoint2d& point)
    {
        return Style::layout_FeatureGetLocation(anchor, point, nullptr);
    }
    static int locationCombo(unsigned long anchor, AcGePoint2d& point)
    {
        return Style::layout_FeatureGetLocationCombo(anchor, point, nullptr);
    }
    static int direction(AcGeVector2d& direction, unsigned long anchor)
    {
        return Style::layout_FeatureGetDirectionOnLocation(direction, anchor);
    }
    static int reversed(int& flag) { return Style::layout_FeatureGetIsGraphReversed(flag); }
    static int value(const CString& name, COleVariant& value) { return Style::layout_FeatureGetValue(name, value, nullptr); }
};
