#pragma once
// The list of the line weight picker: an owner-drawn list box whose rows carry a line weight
// (AcDb::LineWeight) as item data and show it as a sample bar on the left half and as text
// (vdbsLineWeightToString) on the right half. A page up or down scrolls by four rows.

#include "VdBaseExport.h"

#include "ui/CListBox.h"

class VD_BASE_API VdBsCtlWeightList : public CListBox
{
public:
    VdBsCtlWeightList() = default;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The row height is the list font's: nothing to measure.
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

protected:
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);

    DECLARE_MESSAGE_MAP()
};
