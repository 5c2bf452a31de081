// The subassembly entity in the drawing: its own result drawn through the assembly's code style
// set with a selection marker per element, the codes of its elements, snap points, extents and
// transformation.

#include "VdDbSubassembly.h"

#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsParamValue.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

namespace vdDbSubassemblyDraw
{
// Appends every code not yet in the list, compared ignoring case.
void appendNew(AcArray<CString>& list, const AcArray<CString>& codes)
{
    // The list grows while the loop runs, so a code repeated within the new codes is also added
    // once, and the spelling met first stays: a list with "Top" given "TOP", "Base" and "base"
    // ends as "Top", "Base".
    for (const CString& code : codes)
    {
        bool listed = false;
        for (const CString& present : list)
            if (present.CompareNoCase(code) == 0)
            {
                listed = true;
                break;
            }
        if (!listed)
            list.append(code);
    }
}
} // namespace vdDbSubassemblyDraw

// Draws in plan view only. When the view is another one, or the assembly or its style set can't be
// opened, nothing is drawn and kTrue is still returned, which tells the graphics system that no
// viewport pass is needed.
Adesk::Boolean VdDbSubassembly::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // The markers are dropped before any early return, so getMarkerData finds nothing after a draw
    // that drew nothing, instead of answering from the previous one.
    m_gsMarkers.clear();
    if (vdutIsPlanView(worldDraw) == 0)
        return Adesk::kTrue;
    AcDbObjectPointer<VdDbAssembly> assembly(m_idAssembly, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    const bool dragging = worldDraw->isDragging();
    // subTransformBy sets the flag. During a drag the recalculation of the whole assembly is put
    // off and the flag stays set, so the first draw after the drag does it, before the elements
    // are drawn below.
    if (m_recalcAssemblyOnDraw == 1 && !dragging)
    {
        assembly->recalcAllSubassemblies(0);
        m_recalcAssemblyOnDraw = 0;
    }
    AcDbObjectPointer<VdDbCorridorCodeStyleSet> styleSet(assembly->corridorStyleSet(), AcDb::kForRead);
    if (styleSet.openStatus() == Acad::eOk)
        drawAll(styleSet.object(), worldDraw, dragging ? 1 : 0);
    return Adesk::kTrue;
}

void VdDbSubassembly::subViewportDraw(AcGiViewportDraw* /*viewportDraw*/)
{
}

// Numbers the elements in the order they are drawn, so a marker has a meaning only for the latest
// draw. With 2 shapes, 3 links and 4 points the full drawing gives shapes 0 to 1, links 2 to 4 and
// points 5 to 8; the drag drawing leaves the shapes out and gives links 0 to 2 and points 3 to 6.
void VdDbSubassembly::drawAll(VdDbCorridorCodeStyleSet* styleSet, AcGiWorldDraw* worldDraw, int dragging) const
{
    auto* entity = const_cast<VdDbSubassembly*>(this);
    int marker = 0;
    // Must be called just before its element is drawn, since the marker applies to the geometry
    // that follows it. The index stored is the place in the element array, not the element's own
    // number.
    const auto mark = [&](VdCr::SubassemblyElementType type, int index) {
        worldDraw->subEntityTraits().setSelectionMarker(marker);
        m_gsMarkers[marker] = GsMarkerData{marker, static_cast<int>(type), index};
        ++marker;
    };
    const AcArray<VdRsCorridorPoint*>& points = m_appliedSubassembly->points();
    const AcArray<VdRsCorridorLink*>& links = m_appliedSubassembly->links();
    const AcArray<VdRsCorridorShape*>& shapes = m_appliedSubassembly->shapes();
    // The drag drawing uses the simple forms, which need no reference point, and so doesn't open
    // the assembly again.
    if (dragging != 0)
    {
        for (int i = 0; i < links.length(); ++i)
        {
            mark(VdCr::kElementLink, i);
            styleSet->drawSimpleLink(worldDraw, entity, links[i]);
        }
        for (int i = 0; i < points.length(); ++i)
        {
            mark(VdCr::kElementPoint, i);
            styleSet->drawSimplePoint(worldDraw, entity, points[i]);
        }
        return;
    }
    // The reference stays at the origin when the assembly can't be opened. The inner block closes
    // the assembly before the style set starts drawing.
    AcGePoint2d reference(0.0, 0.0);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(m_idAssembly, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            reference = assembly->position();
    }
    for (int i = 0; i < shapes.length(); ++i)
    {
        mark(VdCr::kElementShape, i);
        styleSet->drawSingleShape(worldDraw, entity, reference, shapes[i], nullptr);
    }
    for (int i = 0; i < links.length(); ++i)
    {
        mark(VdCr::kElementLink, i);
        styleSet->drawSingleLink(worldDraw, entity, reference, links[i], nullptr);
    }
    for (int i = 0; i < points.length(); ++i)
    {
        mark(VdCr::kElementPoint, i);
        styleSet->drawSinglePoint(worldDraw, entity, reference, points[i], nullptr);
    }
}

// Returns 0 for a marker the latest draw didn't hand out and leaves the data as the caller passed
// it.
int VdDbSubassembly::getMarkerData(int marker, GsMarkerData& data) const
{
    const auto found = m_gsMarkers.find(marker);
    if (found == m_gsMarkers.end())
        return 0;
    data = found->second;
    return 1;
}

void VdDbSubassembly::getInformationOfClosestElementTo(const AcGePoint2d& point, VdCr::SubassemblyElementType& type,
                                                       CString& codes) const
{
    assertReadEnabled();
    // The applied subassembly also reports the distance; callers of this method don't get it.
    double distance = 0.0;
    m_appliedSubassembly->getInformationOfClosestElementTo(point, type, codes, distance);
}

// --- codes ---------------------------------------------------------------------------------

void VdDbSubassembly::getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes,
                               AcArray<CString>& shapeCodes, int clear) const
{
    using vdDbSubassemblyDraw::appendNew;
    assertReadEnabled();
    // With clear at 0 the lists keep what they hold, so the codes of several subassemblies can be
    // gathered without repeats by calling this for each in turn. Clearing comes before the test of
    // the kind, so a subassembly without a registered kind leaves empty lists, not old ones.
    if (clear != 0)
    {
        pointCodes.removeAll();
        linkCodes.removeAll();
        shapeCodes.removeAll();
    }
    if (subassemblyBaseClass() == nullptr)
        return;
    // One working list serves all elements, so it has to be emptied before each of them.
    AcArray<CString> codes;
    for (const VdRsCorridorPoint* point : m_appliedSubassembly->points())
    {
        codes.removeAll();
        m_appliedSubassembly->getPointCodes(static_cast<int>(point->number()), codes);
        appendNew(pointCodes, codes);
    }
    for (const VdRsCorridorLink* link : m_appliedSubassembly->links())
    {
        codes.removeAll();
        m_appliedSubassembly->getLinkCodes(static_cast<int>(link->number()), codes);
        appendNew(linkCodes, codes);
    }
    for (const VdRsCorridorShape* shape : m_appliedSubassembly->shapes())
    {
        // The codes of a shape are read from the shape itself, while those of points and links are
        // looked up by element number.
        codes.removeAll();
        for (int i = 0; i < shape->codesCount(); ++i)
            codes.append(shape->codeAt(i));
        appendNew(shapeCodes, codes);
    }
}

// Copies only between two different entities of the same kind, the kind names being compared with
// case; otherwise it returns without a change. Nothing is recalculated here.
void VdDbSubassembly::copyCodes(VdDbSubassembly* other)
{
    assertWriteEnabled();
    if (other == nullptr || other == this || subassemblyBaseClass() == nullptr ||
        other->subassemblyBaseClass() == nullptr ||
        other->m_subassemblyBaseClassName.Compare(m_subassemblyBaseClassName) != 0)
        return;
    const VdRsAppliedSubassembly* theirs = other->m_appliedSubassembly;
    // Element numbers are taken as running from 0 up to the own element count.
    AcArray<CString> codes;
    const int points = m_appliedSubassembly->points().length();
    for (int number = 0; number < points; ++number)
    {
        codes.removeAll();
        theirs->getPointCodes(number, codes);
        m_appliedSubassembly->setPointCodes(number, codes);
    }
    const int links = m_appliedSubassembly->links().length();
    for (int number = 0; number < links; ++number)
    {
        codes.removeAll();
        theirs->getLinkCodes(number, codes);
        m_appliedSubassembly->setLinkCodes(number, codes);
    }
    // Changed parameters whose names start with "codes" in any case are handed over too:
    // "CodesTop" passes, "Code" doesn't. GetNextAssoc moves the position on and makes it null
    // after the last entry, which ends the loop.
    POSITION position = theirs->m_changed.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        theirs->m_changed.GetNextAssoc(position, key, value);
        if (value != nullptr && key.Left(5).CompareNoCase(L"codes") == 0)
            m_appliedSubassembly->addParamChanged(value, 1);
    }
}

// --- snaps, extents, transformation --------------------------------------------------------

Acad::ErrorStatus VdDbSubassembly::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The snap points the caller passed in are dropped; the links and points below then add to the
    // empty array.
    snapPoints.setLogicalLength(0);
    for (const VdRsCorridorLink* link : m_appliedSubassembly->links())
    {
        if (link->startPoint() == nullptr || link->endPoint() == nullptr)
            continue;
        // A temporary line, never added to a database, lets AcDbLine work out the snap points of
        // the link for the asked mode.
        AcDbLine line(link->startPoint()->asPoint3d(), link->endPoint()->asPoint3d());
        line.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    // In these modes every point is offered, however far from the pick point, including points
    // that no link uses.
    if (osnapMode == AcDb::kOsModeEnd || osnapMode == AcDb::kOsModeNode || osnapMode == AcDb::kOsModeNear)
        for (const VdRsCorridorPoint* point : m_appliedSubassembly->points())
            snapPoints.append(point->asPoint3d());
    return Acad::eOk;
}

// Widens the extents it is given without resetting them. A subassembly without points leaves them
// unchanged and still returns eOk.
Acad::ErrorStatus VdDbSubassembly::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    for (const VdRsCorridorPoint* point : m_appliedSubassembly->points())
        extents.addPoint(point->asPoint3d());
    return Acad::eOk;
}

Adesk::Boolean VdDbSubassembly::isPlanar() const
{
    return Adesk::kTrue;
}

// The matrix is not applied. The entity is recalculated instead, and the flag makes the next draw
// outside a drag recalculate the whole assembly.
Acad::ErrorStatus VdDbSubassembly::subTransformBy(const AcGeMatrix3d& /*xform*/)
{
    assertWriteEnabled();
    calculate();
    m_recalcAssemblyOnDraw = 1;
    return Acad::eOk;
}
