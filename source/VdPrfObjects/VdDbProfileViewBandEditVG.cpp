/*
 * Draws a strip under the frame of a profile view, with lines that slope the way the profile's
 * tangents rise or fall and grade texts on rising tangents that lead into a PVI. setData binds the
 * entity to a view and a profile by id; the draw opens both and works the cells out afresh, so no
 * geometry is stored. While drawing, it numbers the lines and texts from 1 and records the numbers
 * in m_markers, so gsMarkerData can only answer after a draw. The same numbers serve as sub-entity
 * indexes in selection paths. Filing covers the base fields, a version and the two ids, not the
 * markers.
 */
#include "VdDbProfileViewBandEditVG.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdPf.h"
#include "VdRsProfilePVI.h"
#include "vdpfFunctions.h"
#include "vdstDrawFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <climits>
#include <cmath>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbProfileViewBandEditVG)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileViewBandEditVG, VdDbStyleEntity, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbProfileViewBandEditVG(); }, ACRX_T("VDDBPROFILEVIEWBANDEDITVG"),
    VDPF_PROXY_DESCRIPTION(L"Vardino"))

namespace vdDbProfileViewBandEditVG
{
constexpr Adesk::UInt32 kCurrentVersion = 1;
// The strip's sides carry this selection marker: no sub-entity.
constexpr Adesk::GsMarker kStripMarker = INT_MIN;
// The strip's height under the frame, in drawing units.
constexpr double kStripHeight = 10.0;
// Colour numbers of the cells: grade lines red, grade texts white (black on light screens).
constexpr Adesk::UInt16 kLineColor = 1;
constexpr Adesk::UInt16 kTextColor = 7;

void drawLine(AcGiWorldDraw* worldDraw, double x1, double y1, double x2, double y2)
{
    const AcGePoint3d points[2] = {AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0)};
    // The -1 passes no marker of its own, so the line is selected under the marker last set in the
    // traits.
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}
} // namespace vdDbProfileViewBandEditVG

VdDbProfileViewBandEditVG::VdDbProfileViewBandEditVG() = default;

VdDbProfileViewBandEditVG::~VdDbProfileViewBandEditVG()
{
    m_markers.RemoveAll();
}

void VdDbProfileViewBandEditVG::setData(const AcDbObjectId& view, const AcDbObjectId& profile)
{
    // The ids are stored without being opened; an id that does not open shows only in
    // subWorldDraw, which then draws nothing.
    assertWriteEnabled();
    m_viewId = view;
    m_profileId = profile;
}

AcDbObjectId VdDbProfileViewBandEditVG::viewId() const
{
    assertReadEnabled();
    return m_viewId;
}

AcDbObjectId VdDbProfileViewBandEditVG::profileId() const
{
    assertReadEnabled();
    return m_profileId;
}

bool VdDbProfileViewBandEditVG::gsMarkerData(int marker, GsMarkerData& data) const
{
    // An unknown marker gives false and leaves data as it was.
    return m_markers.Lookup(marker, data) != FALSE;
}

Adesk::Boolean VdDbProfileViewBandEditVG::isPlanar() const
{
    return Adesk::kFalse;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::getPlane(AcGePlane& /*plane*/,
                                                      AcDb::Planarity& /*planarity*/) const
{
    // Agrees with isPlanar. Neither output is set, so the status must be checked before they are
    // used.
    return Acad::eNotApplicable;
}

void VdDbProfileViewBandEditVG::correctTextSize(AcDbMText* text, double /*height*/, double width) const
{
    // Sets only the wrapping width, to half the cell: a cell 40 units wide gives a text box of 20.
    // The height is not used.
    text->setWidth(width * 0.5);
}

Adesk::Boolean VdDbProfileViewBandEditVG::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbProfileViewBandEditVG;
    assertReadEnabled();
    // Both objects must open before anything is drawn. An entity with null ids, as read from a
    // version 0 record, ends here with no graphics.
    AcDbObjectPointer<VdDbProfileView> view(m_viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return Adesk::kFalse;
    AcDbObjectPointer<VdDbProfile> profile(m_profileId, AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return Adesk::kFalse;

    // One text for every cell.
    auto text = std::make_unique<AcDbMText>();
    // The text is never added to a database; it takes its defaults from the view's, and these also
    // supply the text style when Standard is not found.
    text->setDatabaseDefaults(view->database());
    AcDbObjectId standard;
    if (vddbGetTextStyleIdFromString(L"Standard", standard) == Acad::eOk)
        text->setTextStyle(standard);
    text->setTextHeight(0.5);
    text->setRotation(0.0);

    // The strip under the frame, 10 drawing units high.
    const AcGePoint2d left = view->acadLocationPoint(VdSt::kAnchorLocationBottomLeft);
    const AcGePoint2d right = view->acadLocationPoint(VdSt::kAnchorLocationBottomRight);
    const double xL = left.x;
    const double xR = right.x;
    // With the frame's bottom edge at y = 100, y0 is 90 and y1 is 100: a rising line runs from 90
    // to 100, a falling one from 100 to 90, and a level one lies at 95.
    const double y0 = left.y - kStripHeight;
    const double y1 = right.y;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setSelectionMarker(kStripMarker);
    drawLine(worldDraw, xL, y0, xL, y1);
    drawLine(worldDraw, xL, y1, xR, y1);
    drawLine(worldDraw, xR, y1, xR, y0);
    drawLine(worldDraw, xR, y0, xL, y0);

    int marker = 1;
    const auto record = [this](int kind, int m) { m_markers.SetAt(m, GsMarkerData{0, kind, m}); };
    // One cell: the line rising, falling or level with the grade, under the next marker.
    const auto cell = [&](double grade, double xa, double xb)
    {
        traits.setSelectionMarker(marker);
        if (grade > 0.0)
            drawLine(worldDraw, xa, y0, xb, y1);
        else if (grade < 0.0)
            drawLine(worldDraw, xa, y1, xb, y0);
        else
            drawLine(worldDraw, xa, y0 + (y1 - y0) * 0.5, xb, y0 + (y1 - y0) * 0.5);
        record(0, marker);
        ++marker;
    };
    // The drawn stations of a tangent, when it is wide enough and within the view.
    const auto span = [&](const AcGeLineSeg2d& tangent, double& xa, double& xb)
    {
        const double sa = tangent.startPoint().x;
        const double sb = tangent.endPoint().x;
        // Only x is used, so the elevation passed is irrelevant. With P.x = 0, S0 = 0 and h = 0.5,
        // stations 100 to 300 give x from 50 to 150.
        xa = view->transToAcad(sa, 0.0, 0).x;
        xb = view->transToAcad(sb, 0.0, 0).x;
        // Both ends must lie in the station window, so a tangent that crosses its edge is left out
        // whole, not clipped: 150 to 250 is dropped from a window of 0 to 200.
        return std::fabs(xb - xa) > 0.001 && view->isStationValid(sa) != 0 && view->isStationValid(sb) != 0;
    };

    const int count = profile->pviCount();
    // The end PVIs are skipped because their single tangents are reached from their neighbours.
    // Three PVIs give one pass that handles both tangents; with two or fewer only the strip's
    // outline appears.
    for (int i = 1; i < count - 1; ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        double xa = 0.0;
        double xb = 0.0;
        // The tangent before the PVI; a rising one shows its grade.
        const double gradeA = pvi->gradeIn(0);
        if (span(pvi->tangentBefore(0), xa, xb))
        {
            if (gradeA > 0.0)
                traits.setColor(kLineColor);
            cell(gradeA, xa, xb);
            if (gradeA > 0.0)
            {
                traits.setColor(kTextColor);
                traits.setSelectionMarker(marker);
                // Kind 2 marks a text and kind 0 a line, so a caller of gsMarkerData can tell
                // which of the two was picked.
                record(2, marker);
                text->setLocation(AcGePoint3d(xa + 0.5, y1 - 0.5, 0.0));
                text->setAttachment(AcDbMText::kTopLeft);
                correctTextSize(text.get(), 0.5, xb - xa);
                text->setContents(static_cast<const ACHAR*>(vdpfGradeToString(gradeA, 0)));
                vdstDrawMText(worldDraw, text.get());
                ++marker;
            }
        }
        // The tangent after the PVI.
        const double gradeB = pvi->gradeOut(0);
        if (span(pvi->tangentAfter(0), xa, xb))
        {
            // The colour is set again because a grade text drawn just before leaves the traits at
            // the text colour.
            traits.setColor(kLineColor);
            cell(gradeB, xa, xb);
        }
    }
    // True tells the graphics system that the drawing is complete and needs no separate draw per
    // viewport.
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::subGetSubentPathsAtGsMarker(
    AcDb::SubentType /*type*/, Adesk::GsMarker gsMark, const AcGePoint3d& /*pickPoint*/,
    const AcGeMatrix3d& /*viewXform*/, int& numPaths, AcDbFullSubentPath*& subentPaths, int /*numInserts*/,
    AcDbObjectId* /*entAndInsertStack*/) const
{
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // Refuses the strip's outline, whose marker is negative. The outputs are already cleared, so a
    // refusal leaves no paths.
    if (gsMark <= 0)
        return Acad::eInvalidInput;
    // Allocated with new[]; the caller takes it over and frees it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDbSubentId(VdDbProfileViewBandEditVG::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                         AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    // The inverse of subGetSubentPathsAtGsMarker, which stores the marker as the index: marker 3
    // gives index 3 and comes back as 3.
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::subGetGripPointsAtSubentPath(
    const AcDbFullSubentPath& /*subPath*/, AcDbGripDataPtrArray& /*grips*/, const double /*curViewUnitSize*/,
    const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/, const int /*bitflags*/) const
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::subMoveGripPointsAtSubentPaths(
    const AcDbFullSubentPathArray& /*subPaths*/, const AcDbVoidPtrArray& /*appData*/,
    const AcGeVector3d& /*offset*/, const int /*bitflags*/)
{
    assertWriteEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::subDeleteSubentPaths(const AcDbFullSubentPathArray& /*paths*/)
{
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The order of version, view and profile must match dwgInFields. Hard pointers keep both
    // objects from being purged while this entity refers to them.
    filer->writeUInt32(vdDbProfileViewBandEditVG::kCurrentVersion);
    filer->writeHardPointerId(m_viewId);
    filer->writeHardPointerId(m_profileId);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandEditVG::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer record is refused before its fields are read, so the host keeps it as a proxy.
    if (version > vdDbProfileViewBandEditVG::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Version 0 holds no ids: the entity is bound to nothing.
    AcDbHardPointerId view;
    AcDbHardPointerId profile;
    // Only 0 and 1 get this far. If kCurrentVersion is raised, this test must be widened too, or
    // the newer records would load with null ids.
    if (version == 1)
    {
        filer->readHardPointerId(&view);
        filer->readHardPointerId(&profile);
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The members are set only once the filer reports success, so a failed read leaves the earlier
    // binding in place.
    m_viewId = view;
    m_profileId = profile;
    return Acad::eOk;
}
