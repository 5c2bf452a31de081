// How the profile answers the entity protocol around drawing only inside its views: sub-entity
// paths by marker, highlighting in every view, extents as the union of the view frames, and
// export of its line and labels as plain entities.
//
// Markers: the line and PVIs in the view at position p carry p + 1; hatches and work texts
// -2147483648; label parts the negative markers of the label marker table. Only label markers
// name sub-entities.

#include "VdDbProfile.h"

#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdGiWorldDraw.h"
#include "VdMtProfile.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfilePVI.h"
#include "vdutProject.h"

#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"

#include <climits>
#include <cstring>

namespace vdDbProfileExport
{
// The marker of hatches and work-elevation texts.
constexpr Adesk::GsMarker kHatchTextMarker = INT_MIN;

// Tells whether two stations agree within the global point tolerance. model2d uses it so that a
// point lying on the start or end of a view's window still counts when rounding has put it a hair
// outside.
bool isWindowStation(double a, double b)
{
    return std::fabs(a - b) <= AcGeContext::gTol.equalPoint();
}
} // namespace vdDbProfileExport

using namespace vdDbProfileExport;

// Turns a picked marker into at most one path, made of this profile's id and the marker itself as
// sub-entity index. Pick point, view transform and insert stack play no part. The outputs are
// cleared first, so a refused marker leaves a count of 0 and a null array.
Acad::ErrorStatus VdDbProfile::subGetSubentPathsAtGsMarker(AcDb::SubentType /*type*/, Adesk::GsMarker gsMark,
                                                           const AcGePoint3d& /*pickPoint*/,
                                                           const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                           AcDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                                           AcDbObjectId* /*entAndInsertStack*/) const
{
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // Zero, the line and PVI markers p + 1, and the hatch and text marker are refused. A marker of
    // -5 passes and yields one path with index -5, while 2, the line in the second view, gives
    // eInvalidInput.
    if (gsMark >= 0 || gsMark == kHatchTextMarker)
        return Acad::eInvalidInput;
    // The array goes to the caller, who frees it with delete[], so it must stay an array
    // allocation even for a single path.
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDbSubentId(VdDbProfile::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

// The reverse of subGetSubentPathsAtGsMarker: the index stored in the path is the marker, so it is
// appended as it stands, without a check of its range or of the path's object.
Acad::ErrorStatus VdDbProfile::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                           AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfile::subDeleteSubentPaths(const AcDbFullSubentPathArray& /*paths*/)
{
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfile::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& /*subPath*/,
                                                            AcDbGripDataPtrArray& /*grips*/,
                                                            const double /*curViewUnitSize*/, const int /*gripSize*/,
                                                            const AcGeVector3d& /*curViewDir*/,
                                                            const int /*bitflags*/) const
{
    assertReadEnabled();
    return Acad::eOk;
}

// The offset is not applied here. Each moved label is just recorded by its marker through
// gsMarkerAppend, which is why the profile must be open for write.
Acad::ErrorStatus VdDbProfile::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                              const AcDbVoidPtrArray& /*appData*/,
                                                              const AcGeVector3d& /*offset*/, const int /*bitflags*/)
{
    assertWriteEnabled();
    // The index is pointer wide in a 64-bit build. The cast through Int32 keeps the low 32 bits
    // with their sign, so a label marker such as -7 arrives as -7.
    for (const AcDbFullSubentPath& path : subPaths)
        gsMarkerAppend(static_cast<long>(static_cast<Adesk::Int32>(path.subentId().index())));
    return Acad::eOk;
}

// With views listed, the path asked for is ignored and the line marker of each view is highlighted
// instead, so picking the profile in one view lights it up in all of them. Three views give the
// markers 1, 2 and 3.
Acad::ErrorStatus VdDbProfile::subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
    if (m_viewIds.isEmpty())
        return AcDbEntity::subHighlight(subId, highlightAll);
    Acad::ErrorStatus first = Acad::eOk;
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        const AcDbFullSubentPath path(objectId(), AcDbSubentId(VdDbProfile::desc(), i + 1));
        const Acad::ErrorStatus es = AcDbEntity::subHighlight(path, highlightAll);
        // The first view's status is the answer; a failure in a later view does not stop the loop
        // and is not reported.
        if (i == 0)
            first = es;
    }
    return first;
}

AcDbEntity* VdDbProfile::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return AcDbEntity::subSubentPtr(id);
}

Acad::ErrorStatus VdDbProfile::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    return AcDbEntity::subGetTransformedCopy(xform, entity);
}

void VdDbProfile::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    AcDbEntity::getEcs(retVal);
}

Adesk::Boolean VdDbProfile::isPlanar() const
{
    assertReadEnabled();
    return Adesk::kTrue;
}

// Hands the same extents object to each view that opens, so the frames add up in it. With fewer
// than two PVIs there is no line to enclose: the answer is eOk and the extents stay as the caller
// passed them.
Acad::ErrorStatus VdDbProfile::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (hasProject())
    {
        // Objects of another project, or erased from this one, have no extents.
        int open = 0;
        GUID current{};
        // A profile that belongs to a project is measured while that very project is open, which
        // the byte comparison of the two GUIDs decides. A profile without a project skips this
        // test.
        vdutGetProjectData(open, current);
        const GUID own = projectGUID();
        if (open == 0 || std::memcmp(&own, &current, sizeof(GUID)) != 0 || isErasedFromProject())
            return Acad::eNotImplementedYet;
    }
    if (m_profileType == VdPf::kProfileSuperimposed || m_profileType == VdPf::kProfileOffset)
        return Acad::eNotImplementedYet;
    if (m_pvis.length() < 2)
        return Acad::eOk;
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        VdDbProfileView* view = viewAt(i, AcDb::kForRead);
        // A view that cannot be opened is left out of the union and the rest still count. One that
        // did open has to be closed before the next turn, or it would stay open for read.
        if (view == nullptr)
            continue;
        view->getGeomExtents(extents);
        view->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfile::subGetClassID(CLSID* pClsid) const
{
    // {6536B605-C33C-4E4A-BC3D-079DFCBE536F}
    *pClsid = CLSID{0x6536B605, 0xC33C, 0x4E4A, {0xBC, 0x3D, 0x07, 0x9D, 0xFC, 0xBE, 0x53, 0x6F}};
    return Acad::eOk;
}

// Builds one polyline per view from the points its PVIs deliver, and appends it as an untyped
// pointer for the caller to own; nothing here adds it to a database. False means the style could
// not be opened and nothing was appended. A view without usable points adds no entity, and the
// answer is still true.
bool VdDbProfile::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    VdDbProfileStyle* profileStyle = style();
    if (profileStyle == nullptr)
        return false;
    for (int v = 0; v < m_viewIds.length(); ++v)
    {
        VdDbProfileView* view = viewAt(v, AcDb::kForRead);
        if (view == nullptr)
            continue;
        AcGePoint2dArray used;
        for (const VdRsProfilePVI* pvi : m_pvis)
        {
            AcGePoint2dArray points;
            pvi->getPolyline(profileStyle, points);
            for (const AcGePoint2d& point : points)
            {
                // Points outside the window are skipped, not clipped.
                const bool stationInside = isWindowStation(point.x, view->startStation()) ||
                                           isWindowStation(point.x, view->endStation()) ||
                                           (point.x > view->startStation() && point.x < view->endStation());
                // Elevations are compared exactly, whereas stations at the window's ends get the
                // point tolerance.
                const bool elevationInside =
                    point.y >= view->startElevation() && point.y <= view->endElevation();
                // In a window from station 100 to 200, points at 90, 120, 180 and 210 leave
                // vertices at 120 and 180: the line stops short of the frame and is not cut at it.
                if (!stationInside || !elevationInside)
                    continue;
                // A PVI's chunk ends where the next one starts: that point is used once.
                const AcGePoint3d drawn = view->transToAcad(point, 0);
                const AcGePoint2d vertex(drawn.x, drawn.y);
                if (used.isEmpty() || !used.last().isEqualTo(vertex, AcGeContext::gTol))
                    used.append(vertex);
            }
        }
        view->close();
        if (used.isEmpty())
            continue;
        auto* polyline = new AcDbPolyline(static_cast<unsigned int>(used.length()));
        // The bulge of 0.0 makes each segment straight, so a vertical curve comes out as finely as
        // getPolyline divided it.
        for (int i = 0; i < used.length(); ++i)
            polyline->addVertexAt(static_cast<unsigned int>(i), used[i], 0.0, -1.0, -1.0);
        entities.append(polyline);
    }
    profileStyle->close();
    return true;
}

bool VdDbProfile::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    return model2d(entities);
}

// Lets each label generator draw into a recorder, once per view, and collects the recorded
// entities. When hide is nonzero the generators are switched off as well, which needs the profile
// open for write; without that the call ends with false before anything is generated.
bool VdDbProfile::modelLabels(AcArray<void*>& entities, int hide) const
{
    assertReadEnabled();
    // Hiding switches the generators off: that is a change of the profile.
    if (hide != 0)
    {
        auto* self = const_cast<VdDbProfile*>(this);
        self->assertWriteEnabled();
        if (!isWriteEnabled())
            return false;
    }
    const bool project = hasProject() != 0;
    if (project)
    {
        // A project profile needs its alignment profile opened around the generation. The close
        // call is paired with it on both ways out, after a failed open too.
        const int cached = VdMtProfile::openAlignmentProfile(this);
        if (cached == 0)
        {
            VdMtProfile::closeAlignmentProfile();
            return false;
        }
    }
    VdDbProfileLabelSet& labels = labelSet();
    auto* self = const_cast<VdDbProfile*>(this);
    for (int v = 0; v < m_viewIds.length(); ++v)
    {
        VdDbProfileView* view = viewAt(v, AcDb::kForRead);
        if (view == nullptr)
            continue;
        for (int g = 0; g < labels.count(); ++g)
        {
            VdRsProfileGenerator* generator = labels.at(g);
            // A fresh recorder for each generator and view keeps entities already handed over from
            // being collected again.
            VdGiWorldDraw recorder;
            generator->generateLabels(&recorder, self, view);
            recorder.entityArray(entities);
            if (hide != 0)
                generator->setVisibility(0);
        }
        view->close();
    }
    if (project)
        VdMtProfile::closeAlignmentProfile();
    return true;
}
