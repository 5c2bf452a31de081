// The demo's surface-section provider: the terrain "EG" under the road, draped from the
// sections demo's TIN, else from the road's ground profile with its cross fall; and the TINs it
// learns (the corridor surface), draped alone.

#include "vdcrDemoSurfaces.h"

#include "vdcrDemo.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdGeFace.h"
#include "VdGeSurface.h"
#include "VdRsAlignmentPlan.h"
#include "vdscDemo.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "win/WinFiles.h"

#include <cmath>
#include <map>
#include <memory>

namespace vdcrDemoSurfaces
{
const wchar_t* const kSurfaceName = L"EG";
// Ground cross fall, rising to the left (negative offsets), as the sections demo builds its TIN.
constexpr double kCrossFall = 0.02;
// Metres between the points of a line taken from the ground profile.
constexpr double kProfileStep = 2.0;
// The longest line answered: 50,000 profile samples.
constexpr double kMaxLineLength = 100000.0;

struct Road
{
    AcDbObjectId alignmentId;
    AcDbObjectId groundId;
    CString surfaces; // the folder that holds the surface's folder "EG"
};
Road g_road;
// The TINs learnt, by name (compared without case, as the provider is asked).
struct NoCase
{
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};
std::map<CString, std::unique_ptr<VdGeSurface>, NoCase> g_learnt;

// The line draped on the TIN: empty when the surface's files are missing or the line misses it.
bool drapeOnTin(const AcGePoint3dArray& course, AcGePoint3dArray& points, AcGeDoubleArray& along)
{
    if (g_road.surfaces.IsEmpty())
        return false;
    // Opening would create the part files of a surface that does not exist.
    const CString folder = g_road.surfaces + L"\\" + kSurfaceName + L"\\" + kSurfaceName;
    if (PathFileExistsW(folder + L".pnt") == FALSE || PathFileExistsW(folder + L".tin") == FALSE)
        return false;
    // Opened for reading only: it is never closed, which would write its parts back.
    VdGeSurface surface(kSurfaceName);
    if (surface.Init(g_road.surfaces) != 1 || surface.Open() != 1)
        return false;
    return vdscDemoDrape(surface, course, points, along) == 1;
}

// The line from the ground profile: every 2 m and its end, each point at its own station and
// offset; points the plan or the profile cannot place are left out. False when the road or its
// ground profile does not open.
bool sampleProfile(const AcGePolyline2d& line, double length, AcGePoint3dArray& points, AcGeDoubleArray& along)
{
    AcDbObjectPointer<VdDbAlignment> alignment(g_road.alignmentId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> ground(g_road.groundId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk || ground.openStatus() != Acad::eOk)
        return false;
    const VdRsAlignmentPlan& plan = alignment->plan();
    const auto sample = [&](const AcGePoint2d& at, double distance) {
        double station = 0.0, offset = 0.0;
        plan.stationOffset(at, station, offset);
        if (std::fabs(station) >= 1e20 || std::fabs(offset) >= 1e20)
            return;
        const double elevation = ground->elevationAt(station);
        if (std::fabs(elevation) >= 1e20)
            return;
        points.append(AcGePoint3d(at.x, at.y, elevation - kCrossFall * offset));
        along.append(distance);
    };
    double walked = 0.0, next = 0.0;
    for (int i = 0; i + 1 < line.numFitPoints(); ++i)
    {
        const AcGePoint2d from = line.fitPointAt(i);
        const AcGeVector2d piece = line.fitPointAt(i + 1) - from;
        const double pieceLength = piece.length();
        for (; next < walked + pieceLength; next += kProfileStep)
            sample(from + piece * ((next - walked) / pieceLength), next);
        walked += pieceLength;
    }
    sample(line.fitPointAt(line.numFitPoints() - 1), length);
    return true;
}

// The polylines of the answer: the points with their distances along the line; 0 for fewer
// than two points.
int answer(const AcGePoint3dArray& points, const AcGeDoubleArray& along, AcArray<void*>& lines3d,
           AcArray<void*>& lines2d)
{
    if (points.length() < 2)
        return 0;
    AcGePoint2dArray distances;
    for (int i = 0; i < points.length(); ++i)
        distances.append(AcGePoint2d(along[i], points[i].z));
    lines3d.append(new AcGePolyline3d(points));
    lines2d.append(new AcGePolyline2d(distances));
    return 1;
}
} // namespace vdcrDemoSurfaces

int vdcrDemoSurfaceSection(const CString& surfaceName, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
                           AcArray<void*>& lines2d)
{
    using namespace vdcrDemoSurfaces;
    if (sectionLine == nullptr || sectionLine->numFitPoints() < 2)
        return 0;
    const auto learnt = g_learnt.find(surfaceName);
    if (surfaceName.CompareNoCase(kSurfaceName) != 0 && learnt == g_learnt.end())
        return 0;
    AcGePoint3dArray course;
    double length = 0.0;
    for (int i = 0; i < sectionLine->numFitPoints(); ++i)
    {
        const AcGePoint2d p = sectionLine->fitPointAt(i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return 0;
        if (i > 0)
            length += p.distanceTo(sectionLine->fitPointAt(i - 1));
        course.append(AcGePoint3d(p.x, p.y, 0.0));
    }
    if (length > kMaxLineLength)
        return 0;
    if (learnt != g_learnt.end())
    {
        // A learnt TIN alone: the stretch of the line over it.
        AcGePoint3dArray draped;
        AcGeDoubleArray along;
        if (vdscDemoDrape(*learnt->second, course, draped, along) != 1)
            return 0;
        return answer(draped, along, lines3d, lines2d);
    }
    // The TIN where it lies under the line; the profile before and after it (a line beyond
    // the TIN, or along its edge at the road's ends, where the drape may stop short).
    AcGePoint3dArray draped, points;
    AcGeDoubleArray drapedAlong, sampledAlong, along;
    const bool onTin = drapeOnTin(course, draped, drapedAlong);
    AcGePoint3dArray sampled;
    sampleProfile(*sectionLine, length, sampled, sampledAlong);
    if (!onTin)
    {
        points = sampled;
        along = sampledAlong;
    }
    else
    {
        // Profile points a step's half or more before the first draped point or after the last.
        for (int i = 0; i < sampled.length() && sampledAlong[i] < drapedAlong.first() - kProfileStep / 2.0; ++i)
        {
            points.append(sampled[i]);
            along.append(sampledAlong[i]);
        }
        points.append(draped);
        along.append(drapedAlong);
        for (int i = 0; i < sampled.length(); ++i)
            if (sampledAlong[i] > drapedAlong.last() + kProfileStep / 2.0)
            {
                points.append(sampled[i]);
                along.append(sampledAlong[i]);
            }
    }
    return answer(points, along, lines3d, lines2d);
}

Acad::ErrorStatus vdcrInstallDemoSurfaces(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdcrDemoSurfaces;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
    if (alignment == nullptr)
        return Acad::eKeyNotFound;
    g_road.alignmentId = alignment->objectId();
    g_road.groundId = vdscDemoProfileOf(*alignment, 2);
    alignment->close();
    // Where the sections demo keeps its TIN: folder/surfaces/EG.
    g_road.surfaces = CString(folder) + L"\\surfaces";
    vdcrSetCorridorGetSurfaceSectionFunc(&vdcrDemoSurfaceSection);
    return Acad::eOk;
}

Acad::ErrorStatus vdcrDemoSurfacesLearn(const CString& name, const AcGePoint3dArray& points,
                                        const AcGeIntArray& vertex1, const AcGeIntArray& vertex2,
                                        const AcGeIntArray& vertex3, const AcGeIntArray& neighbour1,
                                        const AcGeIntArray& neighbour2, const AcGeIntArray& neighbour3)
{
    using namespace vdcrDemoSurfaces;
    const int faces = vertex1.length();
    if (name.IsEmpty() || name.CompareNoCase(kSurfaceName) == 0 || faces < 1 || vertex2.length() != faces ||
        vertex3.length() != faces || neighbour1.length() != faces || neighbour2.length() != faces ||
        neighbour3.length() != faces)
        return Acad::eInvalidInput;
    const auto corner = [&](int index) { return index >= 0 && index < points.length(); };
    const auto across = [&](int index) { return index >= -1 && index < faces; };
    for (int i = 0; i < faces; ++i)
        if (!corner(vertex1[i]) || !corner(vertex2[i]) || !corner(vertex3[i]) || !across(neighbour1[i]) ||
            !across(neighbour2[i]) || !across(neighbour3[i]))
            return Acad::eInvalidInput;
    // Held in memory only: never initialised, so it has no files to write.
    auto surface = std::make_unique<VdGeSurface>(name);
    for (const AcGePoint3d& point : points)
        surface->GetSurfacePoints().Add(point.x, point.y, point.z);
    for (int i = 0; i < faces; ++i)
    {
        VdGeFace face;
        face.Set(vertex1[i], vertex2[i], vertex3[i], neighbour1[i], neighbour2[i], neighbour3[i]);
        surface->GetSurfaceFaces().Add(face);
    }
    g_learnt[name] = std::move(surface);
    return Acad::eOk;
}

void vdcrRemoveDemoSurfaces()
{
    vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
    vdcrDemoSurfaces::g_road = vdcrDemoSurfaces::Road();
    vdcrDemoSurfaces::g_learnt.clear();
}
