// Dynamic dimensions of the plan street's grips: the width of a dragged offset and the corner
// radius of a rounded vertex (both can be typed in), and the lengths of the axis segments at a
// vertex or segment grip.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"
#include "VdGpData.h"

#include "VdGeFillet.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObject.h"
#include "db/AcDbRadialDimension.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vdDbStreetGripDims
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

CString number(double value)
{
    return vdutDoubleToStr(value, 2, TRUE);
}

CString widthText(const VdRsStreetVertex* vertex, int w)
{
    // The sign of w carries the side and its magnitude the offset: w = -2 reads offset 2 on side
    // -1, w = 2 reads it on side 1.
    const double width = vertex->getWidth(std::abs(w), w < 0 ? -1 : 1);
    return vdutStringFormat(L"Ширина смещения: %sм.", static_cast<const wchar_t*>(number(width)));
}

CString radiusText(const VdRsStreetVertex* vertex)
{
    return vdutStringFormat(L"Радиус внутреннего смещения: %sм.",
                            static_cast<const wchar_t*>(number(vertex->getRadius())));
}
} // namespace vdDbStreetGripDims

// The text rotation of a segment dimension from a to b.
double VdDbStreet::segmentTextRotation(const AcGePoint2d& a, const AcGePoint2d& b)
{
    const double pi = std::numbers::pi;
    const AcGeVector2d d = b - a;
    // angleTo gives an unsigned angle from 0 to pi, so whether b lies above or below a is lost
    // here and the comparisons of coordinates below bring it back. A segment of no length has no
    // direction and gets 0.
    const double t = d.length() > 0.0 ? d.angleTo(AcGeVector2d::kXAxis) : 0.0;
    // Up and to the left: a = (0,0), b = (-1,1) gives t = 3pi/4, returned as 7pi/4, which is -45
    // degrees, so the text reads from left to right.
    if (a.x > b.x && a.y < b.y)
        return t >= pi / 2.0 ? t + pi : t;
    // Down and to the right: b - a = (1,-1) gives t = pi/4, and the sign is turned to -pi/4 to
    // follow the segment.
    if (a.x < b.x && a.y > b.y)
        return t < pi / 2.0 ? -t : t;
    if (a.x > b.x && a.y > b.y)
        return t <= pi / 2.0 ? t + pi : -t;
    return t > pi / 2.0 ? -t : t;
}

// The dimensions of the grip of record data (hot: also kept as its hot dimensions).
void VdDbStreet::addGripDimensions(VdGpData* data, const AcDbObjectId& entityId, double dimScale,
                                   AcDbDimDataPtrArray& dimData, int hot) const
{
    using namespace vdDbStreetGripDims;
    const int k = data->vertexIndex;
    const int kind = data->gripKind;
    // Wraps a dimension for the caller's list. data travels as the application data, which is how
    // dim_setDimValueFunc finds the vertex and the grip kind when a value is typed; a dimension
    // that is not editable gets no such function.
    const auto hand = [&](AcDbDimension* dimension, bool editable, int code)
    {
        auto* made = new AcDbDimData(dimension, entityId, 0, data,
                                     editable ? &VdDbStreet::dim_setDimValueFunc : nullptr);
        made->setDimFocal(true);
        made->setDimEditable(editable);
        made->setDimHideIfValueIsZero(false);
        dimData.append(made);
        // The record keeps the dimension made last, and dim_changeText later writes into that one.
        data->dimension = dimension;
        // Both hot lists grow together so that one index fits both. Code 0, used for the offset
        // width, keeps a dimension out of them.
        if (hot != 0 && code != 0)
        {
            data->hotDimData.append(made);
            data->hotDimKinds.append(code);
        }
    };
    const int count = m_vertices.length();
    const bool segmentKind = kind == VdGpData::kVertex || kind == VdGpData::kSegment;
    // With k in range, the else branch below is left to vertex and segment grips from vertex 1 on.
    // Such a grip at vertex 0 enters here but matches neither case inside, since no segment
    // arrives at it.
    if (k >= 0 && k < count && (k < 1 || !segmentKind))
    {
        if (kind == VdGpData::kOffset)
        {
            auto* dimension = new AcDbAlignedDimension;
            dimension->setDatabaseDefaults();
            dimension->setNormal(AcGeVector3d::kZAxis);
            // All points lie on the grip, so nothing is measured yet and the width is shown by the
            // text set below.
            dimension->setXLine1Point(data->gripPoint);
            dimension->setXLine2Point(data->gripPoint);
            dimension->setDimLinePoint(data->gripPoint);
            dimension->setTextPosition(data->gripPoint);
            dimension->setDimensionText(widthText(m_vertices[k], data->widthIndex));
            hand(dimension, true, 0);
        }
        else if (k > 0 && k < numVerts() - 1)
        {
            auto* dimension = new AcDbRadialDimension;
            placeRadiusDimension(dimension, k, kind);
            dimension->setDimensionText(radiusText(m_vertices[k]));
            hand(dimension, true, VdGpData::kCornerRadius);
        }
    }
    else if (k >= 1 && k < count)
        hand(segmentDimension(plan(m_vertices[k - 1]->getVertex()), plan(m_vertices[k]->getVertex()),
                              dimScale),
             false, VdGpData::kSegmentBefore);
    // Not an else: a grip at vertex 1 of three gets both the segment 0-1 from above and the
    // segment 1-2 from here.
    if (segmentKind && k >= 0 && k < numVerts() - 1)
        hand(segmentDimension(plan(m_vertices[k]->getVertex()), plan(m_vertices[k + 1]->getVertex()),
                              dimScale),
             false, VdGpData::kSegmentAfter);
}

void VdDbStreet::hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimData, 1);
    if (grip == nullptr || grip->appData() == nullptr)
        return;
    const auto* data = static_cast<const VdGpData*>(grip->appData());
    if (data->gripKind == VdGpData::kSegment)
        return;
    VdDbStreet* street = nullptr;
    if (acdbOpenObject(street, entityId, AcDb::kForRead) != Acad::eOk)
        return;
    const VdRsStreetVertex* vertex = street->getVertexAt(data->vertexIndex);
    acutPrintf(L"\nВыбрана вершина номер %d, X=%f, Y=%f, R=%f", data->vertexIndex, data->gripPoint.x,
               data->gripPoint.y, vertex != nullptr ? vertex->getRadius() : 0.0);
    // The street must be closed again, because an object left open for read cannot be opened for
    // write elsewhere.
    street->close();
}

AcGeVector3d VdDbStreet::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                             const AcGeVector3d& offset)
{
    VdDbStreet* street = VdDbStreet::cast(entity);
    if (dimData == nullptr || street == nullptr || dimData->appData() == nullptr)
        return offset;
    street->assertWriteEnabled();
    auto* data = static_cast<VdGpData*>(dimData->appData());
    const int k = data->vertexIndex;
    if (k < 0 || k >= street->m_vertices.length())
        return offset;
    // A typed sign is dropped: -3.5 sets 3.5.
    const double x = std::fabs(newValue);
    const AcDbSoftPointerId startContinuation = street->m_startContinuationId;
    const AcDbSoftPointerId endContinuation = street->m_endContinuationId;
    // The vertices are copied by value before the edit, because the setters below change them in
    // place and finishEdit is given the earlier state.
    std::vector<VdRsStreetVertex> before;
    for (int i = 0; i < street->m_vertices.length(); ++i)
        before.push_back(*street->m_vertices[i]);
    VdRsStreetVertex* vertex = street->m_vertices[k];
    const int w = data->widthIndex;
    // The comparison relies on the order of the grip kinds: those up to kArcEnd edit the radius. A
    // width needs a nonzero index below the vertex's width count; anything else returns before a
    // value is changed.
    if (data->gripKind <= VdGpData::kArcEnd)
        vertex->setRadius(x);
    else if (data->gripKind == VdGpData::kOffset && w != 0 && std::abs(w) < vertex->WidthNum())
        vertex->setWidthSingleAt(std::abs(w), w < 0 ? 1 : -1, x);
    else
        return offset;
    // A typed value goes through the same check, undo and re-join as a dragged grip.
    street->m_startContinuationId = AcDbSoftPointerId();
    street->m_endContinuationId = AcDbSoftPointerId();
    street->finishEdit(before, startContinuation, endContinuation);
    // Called after finishEdit so that the text shows the value the vertex then holds, not the
    // number typed.
    dim_changeText(street, data);
    return offset;
}

void VdDbStreet::dim_changeText(const VdDbStreet* street, VdGpData* data)
{
    using namespace vdDbStreetGripDims;
    if (street == nullptr || data == nullptr || data->dimension == nullptr)
        return;
    const VdRsStreetVertex* vertex = street->getVertexAt(data->vertexIndex);
    if (vertex == nullptr)
        return;
    if (data->gripKind <= VdGpData::kArcEnd)
        data->dimension->setDimensionText(radiusText(vertex));
    else if (data->gripKind == VdGpData::kOffset)
        data->dimension->setDimensionText(widthText(vertex, data->widthIndex));
}
