// The openings of a building: their stretch along the wall axis, the tests that keep them
// within one straight run of wall and apart from each other, inserting, moving and removing
// them, and the two shapes their drawing needs (the gap through the wall, the patch where a
// porch crosses the blind area).

#include "VdDbBuilding.h"

#include "vdedColors.h"
#include "vdutGeometry.h"

#include "db/AcDbLine.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace vdDbBuildingApertures
{
// Polyline parameters count segments, one whole unit each, so this tolerance is a fraction of a
// segment and not a length.
constexpr double kParamTol = 1e-10;
// In radians; checkInsertAppertureByAngles uses it for both angle 0 and angle pi.
constexpr double kAngleTol = 1e-10;

// Whether the axis counts as closed: a closed polyline, or its ends coincide.
bool countsClosed(const AcDbPolyline& axis)
{
    if (axis.isClosed())
        return true;
    AcGePoint3d start, end;
    double endParam = 0.0;
    axis.getEndParam(endParam);
    // An axis whose ends can't be read counts as open, so GetApertureParam doesn't wrap a stretch
    // over its start.
    if (axis.getPointAtParam(0.0, start) != Acad::eOk || axis.getPointAtParam(endParam, end) != Acad::eOk)
        return false;
    return start.isEqualTo(end);
}

// A stretch as plain parameter intervals: one, or two when it runs over the axis's start.
struct Intervals
{
    // Only the first `count` entries of both arrays hold a stretch; the rest stay zero and must
    // not be read.
    double from[2] = {0.0, 0.0};
    double to[2] = {0.0, 0.0};
    int count = 0;
};

Intervals intervalsOf(double start, double end, double startParam, double endParam)
{
    Intervals result;
    // A start greater than the end is the sign of a stretch over the axis's start. On an axis of 0
    // to 4, 3.9 to 0.1 becomes 3.9 to 4 and 0 to 0.1; equal ends give one interval of no length.
    if (start <= end)
    {
        result.from[0] = start;
        result.to[0] = end;
        result.count = 1;
    }
    else
    {
        result.from[0] = start;
        result.to[0] = endParam;
        result.from[1] = startParam;
        result.to[1] = end;
        result.count = 2;
    }
    return result;
}

// Two stretches clash when they overlap in any way (containment and runs over the start
// included) or meet end to end within the parameter tolerance.
bool clash(double s1, double e1, double s2, double e2, double startParam, double endParam)
{
    // Once split, the intervals run upwards, so the plain overlap test below serves for wrapped
    // stretches too.
    const Intervals a = intervalsOf(s1, e1, startParam, endParam);
    const Intervals b = intervalsOf(s2, e2, startParam, endParam);
    for (int i = 0; i < a.count; ++i)
    {
        for (int k = 0; k < b.count; ++k)
        {
            // The tolerance widens both comparisons, which makes touching count as a clash: 1.2 to
            // 1.4 against 1.4 to 1.6 passes 1.2 < 1.6 and also 1.4 < 1.4 + 1e-10.
            if (a.from[i] < b.to[k] + kParamTol && b.from[k] < a.to[i] + kParamTol)
                return true;
        }
    }
    return false;
}

// The direction of the axis arriving at (or leaving from) a point of segment `segment`: the
// arc's tangent there for an arc, else the given chord.
AcGeVector3d directionAt(const AcDbPolyline& axis, double segment, const AcGePoint3d& point, const AcGeVector3d& chord)
{
    // The range is tested before the cast to unsigned, since a negative value can't be converted
    // meaningfully, and the end parameter of a closed axis equals numVerts, which is no segment
    // index.
    if (segment >= 0.0 && segment < axis.numVerts() &&
        axis.segType(static_cast<unsigned>(segment)) == AcDbPolyline::kArc)
    {
        AcGeCircArc2d arc;
        axis.getArcSegAt(static_cast<unsigned>(segment), arc);
        AcGeLine2d tangent;
        // When the arc gives no tangent at this point, control falls through to the chord.
        if (arc.tangent(AcGePoint2d(point.x, point.y), tangent))
        {
            const AcGeVector2d d = tangent.direction();
            return AcGeVector3d(d.x, d.y, 0.0);
        }
    }
    return chord;
}
} // namespace vdDbBuildingApertures

int VdDbBuilding::GetApertureParam(Aperture aperture, double& startParam, double& endParam) const
{
    // GetWorkPoly hands over a polyline that the caller must free, hence the unique_ptr here and
    // in the other methods.
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    double axisEnd = 0.0;
    double length = 0.0;
    double at = 0.0;
    // The stretch is worked out as distances, because widths are lengths while parameters run by
    // segment. It is turned back into parameters at the end.
    if (axis->getEndParam(axisEnd) != Acad::eOk || axis->getDistAtParam(axisEnd, length) != Acad::eOk ||
        axis->getDistAtParam(aperture.param, at) != Acad::eOk)
        return 0;
    const bool closed = vdDbBuildingApertures::countsClosed(*axis);
    const double w = aperture.width;
    double from = 0.0;
    double to = 0.0;
    // The justification says which part of the opening lies at its parameter. At distance 50 with
    // width 10, start gives 50 to 60, centre 45 to 55 and end 40 to 50.
    switch (aperture.just)
    {
    case kJustApertureStart:
        from = at;
        to = at + w;
        break;
    case kJustApertureCenter:
        from = at - w / 2.0;
        to = at + w / 2.0;
        break;
    case kJustApertureEnd:
        from = at - w;
        to = at;
        break;
    default:
        break;
    }
    // A porch wider than the opening claims its own width (and line) along the wall.
    if (aperture.porchShow != 0 && aperture.porchWidth > w)
    {
        // The porch is centred on the opening's middle, whatever the justification. An opening
        // from 50 to 60 with a porch 12 wide and a line width of 2 has its middle at 55 and half
        // of 7, so it claims 48 to 62.
        const double middle = (from + to) / 2.0;
        const double half = aperture.porchWidth / 2.0 + aperture.porchLineWidth / 2.0;
        from = middle - half;
        to = middle + half;
    }
    if (closed)
    {
        // A closed axis wraps round: with length 100, a stretch from -1 to 5 becomes 99 to 5, and
        // one from 97 to 103 becomes 97 to 3. The start is then greater than the end, which
        // intervalsOf and RemoveAperture rely on. On an open axis the distances stay as they are
        // and the conversion below decides.
        if (from < 0.0)
            from = length - std::fabs(from);
        if (to > length)
            to = to - length;
    }
    // Local variables take the results first, so the caller's outputs change only when both
    // conversions succeed.
    double s = 0.0;
    double e = 0.0;
    if (axis->getParamAtDist(from, s) != Acad::eOk || axis->getParamAtDist(to, e) != Acad::eOk)
        return 0;
    startParam = s;
    endParam = e;
    return 1;
}

int VdDbBuilding::checkInsertAppertureByAngles(Aperture aperture, double startParam, double endParam) const
{
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    const double p = aperture.param;
    const bool whole = p == std::trunc(p);
    // With both ends in one segment, such as 2.3 and 2.8, no vertex lies between them and there is
    // no bend to test. A whole parameter puts the opening on a vertex, so it goes on to the angle
    // test.
    if (!whole && std::trunc(startParam) == std::trunc(endParam))
        return 1;
    double axisEnd = 0.0;
    axis->getEndParam(axisEnd);
    AcGePoint3d first, last;
    axis->getPointAtParam(0.0, first);
    axis->getPointAtParam(axisEnd, last);
    const bool endsMeet = first.isEqualTo(last);
    const bool closed = axis->isClosed() || endsMeet;

    // For a stretch from 1.8 to 2.2 this picks vertex 2, with 1 and 3 as its neighbours; the wall
    // must run straight through there.
    const double k = whole ? p : std::trunc(endParam);
    double a = k - 1.0;
    double b = k + 1.0;
    if (closed && k == 0.0)
    {
        a = (!axis->isClosed() || !endsMeet || axis->numVerts() == 2) ? axisEnd - 1.0 : axisEnd - 2.0;
        b = endsMeet ? 1.0 : axisEnd;
    }
    AcGePoint3d pa, pv, pb;
    // An open axis has no vertex before its first or after its last, so an opening placed on an
    // end vertex fails here and is refused.
    if (getPointAtParam(a, pa) != Acad::eOk || getPointAtParam(k, pv) != Acad::eOk ||
        getPointAtParam(b, pb) != Acad::eOk)
        return 0;
    const AcGeVector3d in = vdDbBuildingApertures::directionAt(*axis, std::trunc(a), pa, pv - pa);
    const AcGeVector3d out = vdDbBuildingApertures::directionAt(*axis, k, pv, pb - pv);
    // A vector of no length has no direction, so coincident vertices are refused before the angle
    // is taken.
    if (in.length() == 0.0 || out.length() == 0.0)
        return 0;
    // angleTo gives 0 to pi. Both extremes mean that the two directions are parallel, so either
    // passes; a right-angled corner gives about 1.57 and is refused.
    const double angle = in.angleTo(out);
    return angle < vdDbBuildingApertures::kAngleTol || std::fabs(angle - std::numbers::pi) < vdDbBuildingApertures::kAngleTol
               ? 1
               : 0;
}

int VdDbBuilding::chekAppertureInsert(Aperture aperture) const
{
    double s = 0.0;
    double e = 0.0;
    // The opening must first have a stretch on the axis and lie on a straight run; the comparison
    // with its neighbours needs the s and e found here.
    if (GetApertureParam(aperture, s, e) != 1 || checkInsertAppertureByAngles(aperture, s, e) != 1)
        return 0;
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    double axisEnd = 0.0;
    axis->getEndParam(axisEnd);
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        double sk = 0.0;
        double ek = 0.0;
        // An existing opening that can't be measured can't be compared, so the new one is refused
        // instead of being let in unchecked.
        if (GetApertureParam(m_apertures[i], sk, ek) != 1)
            return 0;
        if (vdDbBuildingApertures::clash(s, e, sk, ek, 0.0, axisEnd))
            return 0;
    }
    return 1;
}

int VdDbBuilding::addAperture(const AcGePoint3d& pickPoint, const AcGePoint3d& sidePoint, const double& width,
                              const JustAperture& just, const double& riskLen, const double& riskWidth,
                              const double& riskHeight, const AcCmColor& riskColor, const AcCmColor& porchColor,
                              const double& porchLen, const double& porchWidth, const double& porchLineWidth,
                              const double& porchHeight, const int& riskShow, const int& porchShow, const int& line)
{
    assertWriteEnabled();
    AcGePoint3d nearest;
    double param = 0.0;
    {
        // The pick needn't lie on the wall: it is projected onto the axis first, since
        // getParamAtPoint works for a point on the curve.
        std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
        if (axis->getClosestPointTo(pickPoint, nearest, false) != Acad::eOk ||
            axis->getParamAtPoint(nearest, param) != Acad::eOk)
            return 0;
    }
    Aperture a;
    a.point = nearest;
    a.param = param;
    // The side comes from its own point, because the projected one lies on the axis and belongs to
    // neither side.
    a.side = checkPointPosition(param, sidePoint);
    a.width = width;
    a.just = just;
    a.riskLen = riskLen;
    a.riskWidth = riskWidth;
    a.riskHeight = riskHeight;
    a.riskColor = riskColor;
    a.porchColor = porchColor;
    a.porchLen = porchLen;
    a.porchWidth = porchWidth;
    a.porchLineWidth = porchLineWidth;
    a.porchHeight = porchHeight;
    a.riskShow = riskShow;
    a.porchShow = porchShow;
    a.line = line;
    // The test runs before anything is stored, so a refused opening leaves the building as it was,
    // and the new one is not compared with itself.
    if (chekAppertureInsert(a) != 1)
        return 0;
    m_apertures.Add(a);
    // The colour names are kept by the same index as m_apertures, so the three arrays must grow
    // and shrink together.
    m_riskColorNames.Add(vdedColorToString(riskColor));
    m_porchColorNames.Add(vdedColorToString(porchColor));
    return 1;
}

void VdDbBuilding::MoveAperture(const int& index, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    Aperture& aperture = m_apertures.ElementAt(index); // an invalid index throws
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    // The move starts from the stored point and is then projected onto the axis, so an offset
    // straight across the wall leaves the opening about where it was along it.
    const AcGePoint3d target = aperture.point + offset;
    AcGePoint3d nearest;
    double param = 0.0;
    if (axis->getClosestPointTo(target, nearest, false) != Acad::eOk ||
        axis->getParamAtPoint(nearest, param) != Acad::eOk)
        return;
    const double previous = aperture.param;
    // The new parameter has to be in place before the test, which reads positions from the
    // parameters in m_apertures and not from an argument.
    aperture.param = param;
    if (TestAppertureAfterMove() != 1)
    {
        Aperture& back = m_apertures.ElementAt(index);
        AcGePoint3d onAxis;
        double restored = previous;
        if (axis->getClosestPointTo(back.point, onAxis, false) == Acad::eOk)
            axis->getParamAtPoint(onAxis, restored);
        back.param = restored;
        return;
    }
    Aperture& moved = m_apertures.ElementAt(index);
    // The stored point is read back from the axis at the settled parameter, so the two agree. The
    // side is asked for with the unsnapped target, which may lie off the axis.
    axis->getPointAtParam(moved.param, moved.point);
    moved.side = checkPointPosition(moved.param, target);
}

int VdDbBuilding::TestAppertureAfterMove()
{
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    double axisEnd = 0.0;
    axis->getEndParam(axisEnd);
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        Aperture& a = m_apertures[i];
        const double previous = a.param;
        AcGePoint3d p;
        AcGePoint3d nearest;
        double param = previous;
        // The parameter leads here: the point is read from it, projected and turned back into a
        // parameter. The stored point is not consulted, so a caller moves an opening by setting
        // its parameter.
        bool placed = axis->getPointAtParam(previous, p) == Acad::eOk &&
                      axis->getClosestPointTo(p, nearest, false) == Acad::eOk &&
                      axis->getParamAtPoint(nearest, param) == Acad::eOk;
        if (placed)
            a.param = param;
        double si = 0.0;
        double ei = 0.0;
        // These are the tests of chekAppertureInsert, but that method would compare the opening
        // with its own entry in m_apertures and find a clash, hence the separate loop that skips
        // i.
        bool valid = placed && GetApertureParam(a, si, ei) == 1 && checkInsertAppertureByAngles(a, si, ei) == 1;
        for (INT_PTR k = 0; valid && k < m_apertures.GetSize(); ++k)
        {
            if (k == i)
                continue;
            double sk = 0.0;
            double ek = 0.0;
            valid = GetApertureParam(m_apertures[k], sk, ek) == 1 &&
                    !vdDbBuildingApertures::clash(si, ei, sk, ek, 0.0, axisEnd);
        }
        if (!valid)
        {
            // The failing opening gets its old parameter back; its point has not been written yet.
            a.param = previous;
            return 0;
        }
        a.point = p;
    }
    return 1;
}

int VdDbBuilding::RemoveAperture(AcGePoint3d pickPoint)
{
    assertWriteEnabled();
    double t = 0.0;
    double axisEnd = 0.0;
    {
        std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
        if (axis->getParamAtPoint(pickPoint, t) != Acad::eOk)
            t = 0.0;
        axis->getEndParam(axisEnd);
    }
    for (INT_PTR i = 0; i < m_apertures.GetSize();)
    {
        double s = 0.0;
        double e = 0.0;
        // The pick must fall strictly inside the stretch, which includes a wider porch. For a
        // stretch over the start, say 3.9 to 0.1, a pick at 3.95 or at 0.05 hits.
        const bool under = GetApertureParam(m_apertures[i], s, e) == 1 &&
                           ((s < t && t < e) || (s > e && (t > s || t < e)));
        if (!under)
        {
            ++i;
            continue;
        }
        // The opening that moves into place i is examined in its turn.
        m_apertures.RemoveAt(i);
        // Buildings made by an offset or a split receive openings without colour names, so these
        // arrays may be shorter than m_apertures.
        if (i < m_riskColorNames.GetSize())
            m_riskColorNames.RemoveAt(i);
        if (i < m_porchColorNames.GetSize())
            m_porchColorNames.RemoveAt(i);
    }
    return 1;
}

void VdDbBuilding::calcShellPoints(Aperture aperture, AcGePoint3dArray& points, double wallWidth) const
{
    // The array is emptied first, so an unknown justification leaves no points, and that is how a
    // caller can tell.
    points.setLogicalLength(0);
    const double x = aperture.point.x;
    const double y = aperture.point.y;
    const double w = aperture.width;
    const double h = wallWidth / 2.0;
    double x1 = 0.0;
    double x2 = 0.0;
    switch (aperture.just)
    {
    case kJustApertureCenter:
        x1 = x - w / 2.0;
        x2 = x + w / 2.0;
        break;
    case kJustApertureStart:
        x1 = x;
        x2 = x + w;
        break;
    case kJustApertureEnd:
        x1 = x - w;
        x2 = x;
        break;
    default:
        return;
    }
    const double z = m_houseElevation;
    // The corners go round the rectangle without repeating the first. It lies along the X axis
    // with the wall's width in Y; the wall's direction is not applied here. A centred opening 4
    // wide at (10, 5) in a wall 2 wide spans x 8 to 12 and y 4 to 6.
    points.append(AcGePoint3d(x1, y - h, z));
    points.append(AcGePoint3d(x1, y + h, z));
    points.append(AcGePoint3d(x2, y + h, z));
    points.append(AcGePoint3d(x2, y - h, z));
}

void VdDbBuilding::calcShellPoints(Aperture aperture, AcGePoint3dArray& points, double& bulge, double wallWidth) const
{
    points.setLogicalLength(0);
    bulge = 0.0;
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    // The whole part of the parameter is the segment number. Anything but an arc goes to the
    // straight version, with bulge left at 0.
    const double segment = std::trunc(aperture.param);
    const bool onArc = segment >= 0.0 && segment < axis->numVerts() &&
                       axis->segType(static_cast<unsigned>(segment)) == AcDbPolyline::kArc;
    if (!onArc)
    {
        calcShellPoints(aperture, points, wallWidth);
        return;
    }
    double d = 0.0;
    if (getDistAtPoint(aperture.point, d) != Acad::eOk)
        return;
    const double w = aperture.width;
    // Three distances along the arc are needed: both ends of the gap and the point halfway, which
    // together fix its curvature. At distance 10 with width 4 and start justification they are 10,
    // 12 and 14.
    double at[3] = {0.0, 0.0, 0.0};
    switch (aperture.just)
    {
    case kJustApertureCenter:
        at[0] = d - w / 2.0;
        at[1] = d;
        at[2] = d + w / 2.0;
        break;
    case kJustApertureStart:
        at[0] = d;
        at[1] = d + w / 2.0;
        at[2] = d + w;
        break;
    case kJustApertureEnd:
        at[0] = d - w;
        at[1] = d - w / 2.0;
        at[2] = d;
        break;
    default:
        return;
    }
    AcGePoint3d p[3];
    for (int i = 0; i < 3; ++i)
    {
        // A distance that the axis can't answer ends the work with no points.
        if (getPointAtDist(at[i], p[i]) != Acad::eOk)
            return;
    }
    vdutGetBulgeFrom3Point(p[0], p[1], p[2], bulge);
    AcDbPolyline chord;
    chord.addVertexAt(0, AcGePoint2d(p[0].x, p[0].y), bulge);
    chord.addVertexAt(1, AcGePoint2d(p[2].x, p[2].y), 0.0);
    AcGePoint3d ends[2][2];
    // The two sides lie 0.6 of the wall width from the axis, so the gap is 1.2 widths across and
    // reaches past both faces of the wall.
    const double offsets[2] = {0.6 * wallWidth, -0.6 * wallWidth};
    for (int k = 0; k < 2; ++k)
    {
        AcDbVoidPtrArray curves;
        const bool ok = chord.getOffsetCurves(offsets[k], curves) == Acad::eOk && !curves.isEmpty();
        auto* curve = ok ? AcDbCurve::cast(static_cast<AcRxObject*>(curves[0])) : nullptr;
        const bool ends_ok = curve != nullptr && curve->getStartPoint(ends[k][0]) == Acad::eOk &&
                             curve->getEndPoint(ends[k][1]) == Acad::eOk;
        // The offset curves belong to the caller. Their end points have been copied by now, so
        // they are freed on success and failure alike.
        for (int i = 0; i < curves.length(); ++i)
            delete static_cast<AcRxObject*>(curves[i]);
        // The bulge may already be set at this point, so failure shows in the empty array and not
        // in the bulge.
        if (!ends_ok)
            return;
    }
    // The ring runs along one side, back along the other and repeats its first point, five in all.
    // Taking the second side in reverse keeps the outline from crossing itself.
    for (const AcGePoint3d& q : {ends[0][0], ends[0][1], ends[1][1], ends[1][0], ends[0][0]})
        points.append(AcGePoint3d(q.x, q.y, 0.0));
}

int VdDbBuilding::checkOtmostkaPorch(Aperture aperture, const AcDbPolyline& porchOutline,
                                     AcGePoint3dArray& points) const
{
    points.setLogicalLength(0);
    // The blind area must be wider than the wall for there to be anything to patch.
    if (m_houseWidth >= m_otmostkaWidth)
        return 0;
    if (porchOutline.numVerts() < 2 || m_otmostkaOutline.numVerts() < 2)
        return 0;
    AcGePoint3dArray crossings;
    // Exactly two crossings define the line through the porch; a porch that touches once or
    // crosses more often gets no patch.
    if (porchOutline.intersectWith(&m_otmostkaOutline, AcDb::kOnBothOperands, crossings) != Acad::eOk ||
        crossings.length() != 2)
        return 0;
    AcDbLine line(crossings[0], crossings[1]);
    AcGePoint3d ends[2][2];
    // The patch is a band round the crossing line, a fifth of the porch length across: a length of
    // 10 gives offsets of -1 and 1.
    const double offsets[2] = {-aperture.porchLen / 10.0, aperture.porchLen / 10.0};
    for (int k = 0; k < 2; ++k)
    {
        AcDbVoidPtrArray curves;
        const bool ok = line.getOffsetCurves(offsets[k], curves) == Acad::eOk && !curves.isEmpty();
        auto* curve = ok ? AcDbCurve::cast(static_cast<AcRxObject*>(curves[0])) : nullptr;
        const bool ends_ok = curve != nullptr && curve->getStartPoint(ends[k][0]) == Acad::eOk &&
                             curve->getEndPoint(ends[k][1]) == Acad::eOk;
        for (int i = 0; i < curves.length(); ++i)
            delete static_cast<AcRxObject*>(curves[i]);
        if (!ends_ok)
        {
            points.setLogicalLength(0);
            return 0;
        }
    }
    // The first side is taken backwards and the second forwards, so the four points go round the
    // band; the first is not repeated.
    points.append(ends[0][1]);
    points.append(ends[0][0]);
    points.append(ends[1][0]);
    points.append(ends[1][1]);
    return 1;
}
