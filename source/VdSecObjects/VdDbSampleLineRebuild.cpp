// The sample line's rebuild from its alignment's plan, its dynamic name and registration.

#include "VdDbSampleLine.h"

#include "VdDbAlignment.h"
#include "VdDbSections.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsSamplePoint.h"
#include "VdStFeatureData.h"
#include "vddbFunctions.h"
#include "vdgeFunctions.h"
#include "vdstValueFunctions.h"

#include "ge/AcGeTol.h"
#include "mfc/COleVariant.h"

#include <cmath>

namespace vdDbSampleLine
{
// What the name-value callback answers from: a line, or an alignment with a station and a
// number. Set and cleared within one rebuild or one name dialog.
struct NameData
{
    // When a line is set it takes precedence. nameValue then reads the alignment, station and
    // number through the line and ignores the three fields below.
    const VdDbSampleLine* line = nullptr;
    const VdDbAlignment* alignment = nullptr;
    double station = 0.0;
    long number = 0;
};
// nameValue is static and receives no context, so its source is handed over here. Only one name
// can be worked out at a time.
NameData nameData;

// These texts are both the names under which the values are registered and the keys that nameValue
// compares. The two uses must stay identical, or a value in the name is not found.
const wchar_t* const kAlignmentName = L"Название трассы";
const wchar_t* const kLineStation = L"Пикет линии сечения";
const wchar_t* const kNextCounter = L"Следующий счетчик";
} // namespace vdDbSampleLine

// For callers that already hold the alignment open. It is neither opened nor closed here.
void VdDbSampleLine::updateLine(const VdDbAlignment* alignment)
{
    assertWriteEnabled();
    rebuild(alignment);
}

void VdDbSampleLine::updateLine()
{
    assertWriteEnabled();
    VdDbSections* container = sections(AcDb::kForRead);
    // If the container or the alignment cannot be opened, the line keeps its present geometry.
    if (container == nullptr)
        return;
    VdDbAlignment* alignment = container->alignment(AcDb::kForRead);
    container->close();
    if (alignment == nullptr)
        return;
    rebuild(alignment);
    alignment->close();
}

// Derives everything that depends on the alignment, in a fixed order. Placement comes first
// because the name uses the station and the line points use both station and crossing point. The
// working polyline comes last because it copies the line points.
void VdDbSampleLine::rebuild(const VdDbAlignment* alignment)
{
    if (alignment == nullptr)
        return;
    const VdRsAlignmentPlan& plan = alignment->plan();
    const AcGePoint2d undefined(-1e20, -1e20);

    // 1. Placement.
    if (m_type == VdSc::kByStation)
    {
        // For a line placed by station the crossing point is derived and lies on the alignment. A
        // station outside the plan gives the undefined point and makes the line invalid.
        m_coordinate = plan.pointLocation(m_station, 0.0);
        m_isValid = m_coordinate.isEqualTo(undefined) ? 0 : 1;
    }
    else if (m_type == VdSc::kByCoordinate)
    {
        // Here the station is derived and the crossing point stays as given, even when it lies
        // beside the alignment.
        m_station = plan.stationOffset(m_coordinate).x;
        m_isValid = m_station == -1e20 ? 0 : 1;
    }

    // 2. Dynamic name.
    if (m_isDynamicName != 0 && !m_nameContent.IsEmpty())
        rebuildDynamicName(alignment);

    // 3. The line points follow; an invalid line keeps the working polyline as it was.
    m_linePoints.setLogicalLength(0);
    if (m_isValid == 0)
        return;

    // 4. d: the alignment's direction turned counter-clockwise by the crossing angle (to the
    // left of the alignment at pi/2); C the crossing point.
    const AcGeVector2d d = plan.direction(m_station).rotateBy(m_crossAngle);
    const AcGePoint2d c = m_coordinate;

    switch (m_geometryType)
    {
    case VdSc::kByWidth:
        // The left end goes first, so stations along the line run from left to right. With the
        // alignment heading along X, a crossing angle of pi/2, c = (100, 50) and widths of -10 and
        // 15, the points are (100, 60) and (100, 35).
        m_linePoints.append(c + d * std::fabs(m_leftWidth));
        m_linePoints.append(c - d * m_rightWidth);
        break;
    case VdSc::kByPolyline:
        // The polyline's points are taken as they are, so a change of station or crossing angle
        // does not move them.
        m_linePoints = m_geometryPolyline;
        break;
    case VdSc::kByPoints:
        if (m_samplePoints.isEmpty())
        {
            // Without sample points the line shrinks to two equal points, which keeps a first and
            // a last point for the measuring methods.
            m_linePoints.append(c);
            m_linePoints.append(c);
            break;
        }
        for (VdRsSamplePoint* point : m_samplePoints)
        {
            // With c at (0, 0) and d = (0, 1), a point at (3, -4) gets offset 4. Its own
            // coordinate is kept, so it may lie beside the line.
            if (point->m_type == VdSc::kPointByCoordinate)
            {
                // The signed distance along the line of the point's foot on it: positive on
                // the side away from d, as for points placed by offset.
                point->m_offset = -(point->m_coordinate - c).dotProduct(d);
            }
            else if (point->m_type == VdSc::kPointByOffset)
                point->m_coordinate = c - d * point->m_offset;
            point->m_isValid = 1;
        }
        // The ends are read from the first and last sample points, so the offsets must be in
        // ascending order by now.
        sortSamplePoints();
        {
            // Clamping to 0 makes the line reach the crossing point even when all samples lie on
            // one side. Offsets of 3 and 8 give a line from c to 8 on the right, and offsets of -6
            // and 4 give one reaching 6 to the left and 4 to the right.
            const double first = std::min(m_samplePoints.first()->m_offset, 0.0);
            const double last = std::max(m_samplePoints.last()->m_offset, 0.0);
            m_linePoints.append(c + d * std::fabs(first));
            m_linePoints.append(c - d * last);
        }
        break;
    default:
        break;
    }
    rebuildWorkingPolyline();
}

// The exchange sort by offset: equal offsets are not swapped with each other, but the sort is
// not stable (a smaller offset taken past them changes their order).
void VdDbSampleLine::sortSamplePoints()
{
    const int count = m_samplePoints.length();
    for (int i = 0; i + 1 < count; ++i)
    {
        for (int j = i + 1; j < count; ++j)
        {
            if (m_samplePoints[i]->m_offset > m_samplePoints[j]->m_offset)
                std::swap(m_samplePoints[i], m_samplePoints[j]);
        }
    }
}

void VdDbSampleLine::rebuildWorkingPolyline()
{
    // The old vertices must go first. addVertexAt inserts, so they would otherwise remain behind
    // the new ones.
    m_workingPolyline->reset(false, static_cast<unsigned int>(m_linePoints.length()));
    for (int i = 0; i < m_linePoints.length(); ++i)
        m_workingPolyline->addVertexAt(static_cast<unsigned int>(i), m_linePoints[i]);
}

// Works out the name from its content with the current station and number. Also runs for an
// invalid line, since the rebuild calls it before testing validity.
void VdDbSampleLine::rebuildDynamicName(const VdDbAlignment* alignment)
{
    VdStFeatureData featureData;
    connectToSampleLineNameData(&featureData);
    // The callback's source must be set before the content is turned into text and is cleared
    // right after, because the alignment pointer is only borrowed from the caller.
    fillSampleLineNameData(alignment, m_station, m_number);
    const CString text = vdstContentToDisplay(m_nameContent, &featureData);
    clearSampleLineNameData();
    featureData.removeAll();
    // An unchanged name needs no new lookup in the container.
    if (isStringEqual(text, name(), 1))
        return;
    VdDbSections* container = sections(AcDb::kForRead);
    if (container == nullptr)
        return;
    // The container decides the final name. The line's own id goes along with the wanted text, and
    // what comes back is stored even if it differs from that text.
    const CString free = container->lineNextName(text, objectId());
    container->close();
    VdDbStyleEntity::setName(free);
}

void VdDbSampleLine::connectToSampleLineNameData(VdStFeatureData* featureData)
{
    // Registers the three values that a name may contain, along with the function that answers for
    // them. Earlier entries are dropped first, so repeated calls do not pile up duplicates.
    featureData->removeAll();
    featureData->setFeatureGetValueFunc(&VdDbSampleLine::nameValue);
    featureData->valueAppend(vdstDefaultValue(VdSt::kValueString, vdDbSampleLine::kAlignmentName, nullptr), 1);
    featureData->valueAppend(vdstDefaultValue(VdSt::kValueStation, vdDbSampleLine::kLineStation, nullptr), 1);
    featureData->valueAppend(vdstDefaultValue(VdSt::kValueInteger, vdDbSampleLine::kNextCounter, nullptr), 1);
}

void VdDbSampleLine::fillSampleLineNameData(const VdDbSampleLine* line)
{
    // The full reset removes an alignment, station or number left by the other overload.
    vdDbSampleLine::nameData = {};
    vdDbSampleLine::nameData.line = line;
}

void VdDbSampleLine::fillSampleLineNameData(const VdDbAlignment* alignment, double station, long number)
{
    vdDbSampleLine::nameData = {};
    vdDbSampleLine::nameData.alignment = alignment;
    vdDbSampleLine::nameData.station = station;
    vdDbSampleLine::nameData.number = number;
}

void VdDbSampleLine::clearSampleLineNameData()
{
    vdDbSampleLine::nameData = {};
}

int VdDbSampleLine::nameValue(const CString& valueName, COleVariant& value, const VdStValue* format)
{
    const vdDbSampleLine::NameData& data = vdDbSampleLine::nameData;
    const VdDbAlignment* alignment = data.alignment;
    double station = data.station;
    long number = data.number;
    VdDbAlignment* opened = nullptr;
    if (data.line != nullptr)
    {
        // This alignment is opened here and so must be closed below. One supplied through nameData
        // belongs to the caller and stays open.
        opened = data.line->alignment(AcDb::kForRead);
        if (opened == nullptr)
            return 0;
        alignment = opened;
        station = data.line->station();
        number = data.line->sampleLineNumber();
    }
    else if (alignment == nullptr)
        return 0;

    // A name that matches none of the three leaves the value untouched, and the result is still 1.
    if (valueName == vdDbSampleLine::kAlignmentName)
        value = COleVariant(alignment->name());
    else if (valueName == vdDbSampleLine::kLineStation)
        value = COleVariant(vddbStationToString(station, const_cast<VdDbAlignment*>(alignment), 0, format));
    else if (valueName == vdDbSampleLine::kNextCounter)
        value = COleVariant(static_cast<LONG>(number));
    if (opened != nullptr)
        opened->close();
    return 1;
}

// Enters the line in its container, has the lines sorted and rebuilds the line. The container and
// alignment may each be null, in which case they are opened here and closed again. Objects passed
// in stay open for the caller.
int VdDbSampleLine::updateReferences(VdDbSections* container, VdDbAlignment* alignment)
{
    assertWriteEnabled();
    VdDbSections* own = nullptr;
    if (container == nullptr)
    {
        own = sections(AcDb::kForWrite);
        if (own == nullptr)
            return 0;
        container = own;
    }
    container->lineAppend(objectId());
    container->sortLines(this);
    VdDbAlignment* opened = nullptr;
    if (alignment == nullptr)
    {
        // The alignment is reached through the container, so this must happen before the container
        // is closed.
        opened = container->alignment(AcDb::kForRead);
        alignment = opened;
    }
    // Closed before the rebuild because rebuildDynamicName opens the container again for reading,
    // which would clash with it being open for write here.
    if (own != nullptr)
        own->close();
    rebuild(alignment);
    if (opened != nullptr)
        opened->close();
    return 1;
}
