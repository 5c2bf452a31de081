// The utility line's name labels, breaks and profile point lists.

#include "VdDbNet.h"

#include "VdDb3dPolyline.h"
#include "vdobFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "gi/AcGiTextStyle.h"

#include <cmath>

// --- Name labels ---

int VdDbNet::addInscription(const AcGePoint3d& point)
{
    assertWriteEnabled();
    VdDb3dPolyline line(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    get3dPolyline(line, &vertexMap, &segmentMap);
    AcGePoint3d onLine;
    double local = 0.0;
    if (line.getClosestPointTo(point, onLine, Adesk::kFalse) != Acad::eOk ||
        line.getParamAtPoint(onLine, local) != Acad::eOk)
        return 0;
    const double global = convertParamToGlobal(local, line, vertexMap, segmentMap);
    if (global < 0.0 || global > numVerts() - 1)
        return 0;
    m_inscriptions.append(global);
    return 1;
}

int VdDbNet::delInscription(const AcGePoint3d& point)
{
    VdDb3dPolyline line(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    get3dPolyline(line, &vertexMap, &segmentMap);
    double local = 0.0;
    if (line.getParamAtPoint(point, local) != Acad::eOk)
        return 0;
    const double global = convertParamToGlobal(local, line, vertexMap, segmentMap);
    if (global < 0.0)
        return 0;
    // The label's length: the name in the line's text style at the label height, and a margin.
    AcGiTextStyle style;
    if (fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyle)) != Acad::eOk)
        fromAcDbTextStyle(style, L"STANDARD");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    style.setTextSize(vdobGetOutputScale(db) * linetypeScale() * m_nameTextHeight);
    style.loadStyleRec();
    const double length = style.extents(m_typeNet, false, -1, false).x + 0.6;
    const double segment = std::floor(global);
    for (int i = 0; i < m_inscriptions.length(); ++i)
    {
        if (std::floor(m_inscriptions[i]) != segment)
            continue;
        AcGePoint3d at;
        if (getPointAtParam(m_inscriptions[i], at) != Acad::eOk)
            continue;
        if (AcGePoint2d(at.x, at.y).distanceTo(AcGePoint2d(point.x, point.y)) < length / 2.0)
        {
            m_inscriptions.removeAt(i);
            return 1;
        }
    }
    return 0;
}

void VdDbNet::delAllInscriptions()
{
    assertWriteEnabled();
    m_inscriptions.setLogicalLength(0);
}

double VdDbNet::inscription(int index) const
{
    if (index < 0 || index >= m_inscriptions.length())
        return 0.0;
    return m_inscriptions[index];
}

void VdDbNet::getInscriptions(AcGeDoubleArray& params) const
{
    params = m_inscriptions;
}

// --- Breaks ---

int VdDbNet::addBreakOfNet(double start, double end)
{
    assertWriteEnabled();
    const double last = numVerts() - 1;
    if (start < 0.0 || start > last || end < 0.0 || end > last || start > end ||
        std::floor(start) != std::floor(end))
        return 0;
    m_breakStarts.append(start);
    m_breakEnds.append(end);
    return 1;
}

int VdDbNet::getBreakOfNet(int index, double& start, double& end) const
{
    if (index < 0 || index >= m_breakStarts.length())
    {
        start = -1.0;
        end = -1.0;
        return 0;
    }
    start = m_breakStarts[index];
    end = m_breakEnds[index];
    return 1;
}

int VdDbNet::removeBreakOfNet(int index)
{
    if (index < 0 || index >= m_breakStarts.length())
        return 0;
    assertWriteEnabled();
    return deleteBreakOfNet(index);
}

int VdDbNet::deleteBreakOfNet(int index)
{
    if (index < 0 || index >= m_breakStarts.length())
        return 0;
    m_breakStarts.removeAt(index);
    m_breakEnds.removeAt(index);
    return 1;
}

// --- Profile points ---

int VdDbNet::addPrfPoint(double first, double second, int list)
{
    assertWriteEnabled();
    AcArray<PointPair>& points = prfList(list);
    const int count = points.length();
    for (int i = 0; i < count; ++i)
    {
        if (std::abs(points[i].first - first) < 1e-10)
        {
            points[i].second = second;
            return 1;
        }
        if (first < points[i].first)
        {
            points.insertAt(i, PointPair(first, second));
            return 1;
        }
    }
    points.append(PointPair(first, second));
    return 1;
}

int VdDbNet::removePrfPoint(int index, int list)
{
    assertWriteEnabled();
    AcArray<PointPair>& points = prfList(list);
    if (index < 0 || index >= points.length())
        return 0;
    points.removeAt(index);
    return 1;
}

int VdDbNet::getPrfPoint(int index, double& first, double& second, int list) const
{
    const AcArray<PointPair>& points = prfList(list);
    if (index < 0 || index >= points.length())
        return 0;
    first = points[index].first;
    second = points[index].second;
    return 1;
}

int VdDbNet::numberPrfPoints(int list) const
{
    return prfList(list).length();
}

void VdDbNet::resetPrfPoints()
{
    assertWriteEnabled();
    m_prfPoints1.setLogicalLength(0);
    m_prfPoints0.setLogicalLength(0);
}

void VdDbNet::addViewPrfPoint(double distance, double elevation)
{
    assertWriteEnabled();
    m_viewPrfPoints.append(PointPair(distance, elevation));
}

void VdDbNet::getViewPrfPoint(int index, double& distance, double& elevation) const
{
    if (index < 0 || index >= m_viewPrfPoints.length())
        return;
    distance = m_viewPrfPoints[index].first;
    elevation = m_viewPrfPoints[index].second;
}

void VdDbNet::resetViewPrfPoints()
{
    assertWriteEnabled();
    m_viewPrfPoints.setLogicalLength(0);
}
