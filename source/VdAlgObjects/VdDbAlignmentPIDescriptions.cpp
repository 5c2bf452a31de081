/*
 * Keeps the description texts of an alignment's PIs in step with the plan and turns automatic ones
 * into display text. Descriptions and coordinates sit in two parallel lists matched by index,
 * while the texts of the first and last PI have fields of their own. After a plan change,
 * updateInfoPI carries the texts over to the new PIs. Reading an interior entry that holds the
 * automatic marker runs the format string through a callback, which takes its values from the
 * static layout_data.
 */
#include "VdDbAlignment.h"

#include "VdAg.h"
#include "VdAgConstants.h"
#include "VdRsAlignmentLabel.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "mfc/COleVariant.h"

#include <algorithm>

// Marks an entry as automatic. It is compared by content, so a description set to exactly this
// text also counts as automatic.
const wchar_t* const VdDbAlignment::kAutomaticDescriptionPI = g_strAgDefaultDescriptionPI;
// Hands values to the static callback, which receives no alignment. All alignments share it, so it
// must be filled right before each conversion.
VdDbAlignment::LayoutData VdDbAlignment::layout_data;

namespace vdDbAlignmentPIDescriptions
{
const wchar_t* const kCounterToken = g_strAgFeatureNextCounter;
const wchar_t* const kStationToken = g_strAgFeatureStation;

bool inside(int index, int length)
{
    return index >= 0 && index < length;
}
} // namespace vdDbAlignmentPIDescriptions

// With five entries, indices 0 and 4 give the start and end texts as stored, and only 1 to 3
// consult the list. An index outside the list gives an empty text.
CString VdDbAlignment::descriptionPI(int index) const
{
    using namespace vdDbAlignmentPIDescriptions;
    assertReadEnabled();
    if (index == 0)
        return m_descriptionPIStart;
    if (index + 1 == m_descriptionPI.length())
        return m_descriptionPIEnd;
    if (!inside(index, m_descriptionPI.length()))
        return CString();
    if (m_descriptionPI[index] != kAutomaticDescriptionPI)
        return m_descriptionPI[index];
    return formatPIDescription(index);
}

// Gives the raw entries: automatic ones still hold the marker, not the formatted text.
const AcArray<CString>& VdDbAlignment::descriptionPI() const
{
    assertReadEnabled();
    return m_descriptionPI;
}

const AcGePoint2dArray& VdDbAlignment::coordinatesPI() const
{
    assertReadEnabled();
    return m_coordinatesPI;
}

AcGePoint2d VdDbAlignment::descriptionPICoordinate(int index) const
{
    assertReadEnabled();
    // The same pair marks an unknown point in the PI records, so callers must test for it before
    // calculating with the result.
    if (!vdDbAlignmentPIDescriptions::inside(index, m_coordinatesPI.length()))
        return AcGePoint2d(-1e20, -1e20);
    return m_coordinatesPI[index];
}

bool VdDbAlignment::isDescriptionPIChanged(int index) const
{
    assertReadEnabled();
    return vdDbAlignmentPIDescriptions::inside(index, m_descriptionPI.length()) &&
           m_descriptionPI[index] != kAutomaticDescriptionPI;
}

void VdDbAlignment::setDescriptionPI(int index, const CString& text)
{
    assertWriteEnabled();
    if (index == 0)
        m_descriptionPIStart = text;
    else if (index + 1 == m_descriptionPI.length())
        m_descriptionPIEnd = text;
    else if (vdDbAlignmentPIDescriptions::inside(index, m_descriptionPI.length()))
        m_descriptionPI[index] = text;
}

void VdDbAlignment::setDescriptionPI(const AcArray<CString>& descriptions)
{
    assertWriteEnabled();
    m_descriptionPI = descriptions;
}

void VdDbAlignment::setCoordiantesPI(const AcGePoint2dArray& coordinates)
{
    assertWriteEnabled();
    m_coordinatesPI = coordinates;
}

void VdDbAlignment::removeDescriptionPI(int index)
{
    assertWriteEnabled();
    // The entry is reset rather than removed, so later descriptions keep the index of their
    // coordinates.
    if (vdDbAlignmentPIDescriptions::inside(index, m_descriptionPI.length()))
        m_descriptionPI[index] = kAutomaticDescriptionPI;
}

CString VdDbAlignment::descriptionPIStart() const
{
    assertReadEnabled();
    return m_descriptionPIStart;
}

void VdDbAlignment::setDescriptionPIStart(const CString& text)
{
    assertWriteEnabled();
    m_descriptionPIStart = text;
}

CString VdDbAlignment::descriptionPIEnd() const
{
    assertReadEnabled();
    return m_descriptionPIEnd;
}

void VdDbAlignment::setDescriptionPIEnd(const CString& text)
{
    assertWriteEnabled();
    m_descriptionPIEnd = text;
}

CString VdDbAlignment::descriptionPIFormatString() const
{
    assertReadEnabled();
    return m_descriptionPIFormatString;
}

void VdDbAlignment::setDescriptionPIFormatString(const CString& format)
{
    assertWriteEnabled();
    m_descriptionPIFormatString = format;
}

int VdDbAlignment::skipPIRedefinedDescIndexing() const
{
    assertReadEnabled();
    return m_bSkipPIRedefinedDescIndexing;
}

void VdDbAlignment::setSkipPIRedefinedDescIndexing(int skip)
{
    assertWriteEnabled();
    m_bSkipPIRedefinedDescIndexing = skip;
}

void VdDbAlignment::planPIPoints(AcGePoint2dArray& points) const
{
    AcArray<VdRsAlignmentPlan::PIInfo> list;
    // Emptied first, so a plan that yields no intersection points leaves an empty list, not the
    // caller's old points.
    points.setLogicalLength(0);
    if (!m_plan.getTangentIntersectionPoints(list, 0, 1, 0))
        return;
    for (int i = 0; i < list.length(); ++i)
        points.append(list[i].point);
}

void VdDbAlignment::updatePICoordinates()
{
    assertWriteEnabled();
    AcGePoint2dArray points;
    planPIPoints(points);
    // With differing counts the old coordinates stay, because updateInfoPI needs them to find the
    // description of each PI that has not moved.
    if (m_descriptionPI.length() == points.length())
        m_coordinatesPI = points;
}

int VdDbAlignment::findPIDescription(const AcGePoint2d& point, CString& text, int remove)
{
    // Only entries present in both lists can match, whatever their lengths.
    const int count = std::min(m_coordinatesPI.length(), m_descriptionPI.length());
    for (int k = 0; k < count; ++k)
    {
        if (!m_coordinatesPI[k].isEqualTo(point))
            continue;
        text = m_descriptionPI[k];
        if (remove)
        {
            // Both lists lose the same index, which keeps the remaining pairs aligned.
            m_coordinatesPI.removeAt(k);
            m_descriptionPI.removeAt(k);
        }
        return 1;
    }
    return 0;
}

void VdDbAlignment::updateInfoPI(int flag)
{
    assertWriteEnabled();
    AcGePoint2dArray points;
    planPIPoints(points);
    // With an unchanged count the texts stay at their positions, even if every PI has moved.
    if (m_descriptionPI.length() == points.length())
    {
        m_coordinatesPI = points;
        return;
    }

    AcArray<CString> descriptions;
    for (int i = 0; i < points.length(); ++i)
    {
        CString text;
        // Each match is used up, so two new PIs at one point cannot take the same old entry. If a
        // PI N is inserted between A and B, A and B keep their texts and N becomes automatic.
        if (!findPIDescription(points[i], text, 1))
            text = kAutomaticDescriptionPI;
        descriptions.append(text);
    }
    m_descriptionPI = descriptions;
    m_coordinatesPI = points;

    if (flag)
    {
        // Runs backwards so that a removal does not shift the labels still to be visited. Reached
        // only when the PI count has changed.
        for (int i = m_labelSet.labelCount() - 1; i >= 0; --i)
        {
            const VdRsAlignmentLabel* label = m_labelSet.labelAt(i);
            if (label != nullptr && label->type() == VdAg::kStyleLabelPI)
                m_labelSet.labelRemoveAt(i);
        }
    }
}

void VdDbAlignment::connectToPIDescriptionData(VdStFeatureData& data)
{
    using namespace vdDbAlignmentPIDescriptions;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbAlignment::layout_FeatureGetValue);
    // The names registered here must be the ones layout_FeatureGetValue compares against, or the
    // value stays unset.
    data.valueAppend(vdstDefaultValue(VdSt::kValueInteger, kCounterToken, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueStation, kStationToken, nullptr), 1);
}

int VdDbAlignment::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    using namespace vdDbAlignmentPIDescriptions;
    if (name == kCounterToken)
        value = COleVariant(static_cast<LONG>(layout_data.counter));
    else if (name == kStationToken)
        value = COleVariant(layout_data.station);
    return 1;
}

CString VdDbAlignment::formatPIDescription(int index) const
{
    // A PI without a stored coordinate has no station to show.
    if (!vdDbAlignmentPIDescriptions::inside(index, m_coordinatesPI.length()))
        return CString();
    VdStFeatureData data;
    connectToPIDescriptionData(data);
    layout_data.station = m_plan.stationOffset(m_coordinatesPI[index]).x;
    if (m_bSkipPIRedefinedDescIndexing)
    {
        // Counts only automatic entries, starting after the first PI. For index 4 with entry 2
        // redefined, entries 1 and 3 raise the counter from 1 to 3; without the flag it would be
        // 4.
        int counter = 1;
        for (int k = 1; k < index && k < m_descriptionPI.length(); ++k)
            if (m_descriptionPI[k] == kAutomaticDescriptionPI)
                ++counter;
        layout_data.counter = counter;
    }
    else
    {
        layout_data.counter = index;
    }
    return vdstContentToDisplay(m_descriptionPIFormatString, &data);
}
