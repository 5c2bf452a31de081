// The profile's grips: offered in every listed view on its PVIs, tangents and curves (which ones
// the profile's own style decides), drawn as glyphs, moved by the drag offset turned into a
// station and elevation offset of the grip's view, with dynamic dimensions of the curve radius
// and of the grades at a PVI into which a value may be typed.
//
// A move of several grips is whole or nothing: the PVIs are saved first and put back when any
// grip is refused, and the refusal is answered.

#include "VdDbProfile.h"

#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdRsProfilePVI.h"
#include "vdpfFunctions.h"

#include "vdobGripGlyphs.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"
#include "vdutProject.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeBoundBlock2d.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileGrips
{
using GripData = VdDbProfile::GripData;

AcGePoint2d to2d(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

bool inside(const AcGeBoundBlock2d& bound, const AcGePoint2d& point)
{
    return bound.contains(point);
}

// The z coordinate is dropped, so a drawing point is tested by its plan position alone, whatever
// its elevation.
bool inside(const AcGeBoundBlock2d& bound, const AcGePoint3d& point)
{
    return bound.contains(to2d(point));
}

// Maps a grip type to the glyph number that vdobGripWorldDraw takes. The result -1 marks an
// unknown type, for which grip_worldDraw draws nothing.
int glyphOf(int type)
{
    switch (type)
    {
    case GripData::kPVI:
        return 3;
    case GripData::kTangentMiddle:
        return 0;
    case GripData::kCurveStart:
    case GripData::kCurveMiddle:
    case GripData::kCurveEnd:
    case GripData::kThroughPoint:
        return 1;
    case GripData::kAsymmetricMiddle:
        return 2;
    default:
        return -1;
    }
}

// A range test, so it depends on the order of the enumerators in GripData: a type added between
// kCurveStart and kThroughPoint would count as a curve point and get a radius dimension.
bool isCurvePoint(int type)
{
    return type >= GripData::kCurveStart && type <= GripData::kThroughPoint;
}

// An asymmetric curve is excluded along with PVIs without a curve, so neither gets a radius
// dimension nor accepts a typed radius.
bool hasRadius(const VdRsProfilePVI& pvi)
{
    return pvi.curveType() == VdRsProfilePVI::kCurveCircular || pvi.curveType() == VdRsProfilePVI::kCurveParabolic;
}

// The drawing's linear precision (LUPREC): the database's when there is one, else the variable.
int linearPrecision(const AcDbDatabase* db)
{
    if (db != nullptr)
        return db->luprec();
    resbuf rb{};
    if (acedGetVar(L"LUPREC", &rb) == RTNORM)
        return rb.resval.rint;
    // Reached when there is neither a database nor a readable system variable, so that a text can
    // still be formatted.
    return 4;
}

CString radiusText(double radius, const AcDbDatabase* db)
{
    const CString number = vdutDoubleToStr(radius, linearPrecision(db), TRUE);
    return vdutStringFormat(L"R%s", static_cast<const wchar_t*>(number));
}

// Gives a new dimension the style settings of the profile's database, or of the current working
// database when the profile has none, and lays it flat in the XY plane at elevation 0. The
// const_cast is there because the API asks for a non-const pointer.
void prepareDimension(AcDbDimension* dimension, const AcDbDatabase* db)
{
    if (db != nullptr)
        dimension->setDatabaseDefaults(const_cast<AcDbDatabase*>(db));
    else
        dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
}

// The grade dimension from one PVI's drawing point to the next one's, its line `gap` to the
// left of the direction, the grade as text with three decimals.
void setGradeDimension(AcDbAlignedDimension& dimension, const AcGePoint3d& from, const AcGePoint3d& to, double grade,
                       double gap)
{
    AcGeVector3d d = to - from;
    const double length = d.length();
    // Two PVIs at the same drawing point would give a division by zero. The vector then stays
    // zero, the angle becomes 0 and the dimension line passes through the first point.
    if (length > 0.0)
        d /= length;
    const double angle = std::atan2(d.y, d.x);
    dimension.setHorizontalRotation(angle);
    dimension.setXLine1Point(from);
    dimension.setXLine2Point(to);
    dimension.setDynamicDimension(true);
    dimension.setTextRotation(2.0 * angle);
    // From (0, 0) to (3, 4) the unit direction is (0.6, 0.8) and its left normal (-0.8, 0.6). A
    // gap of 0.5 puts the dimension line point at (-0.4, 0.3).
    dimension.setDimLinePoint(from + AcGeVector3d(-d.y, d.x, 0.0) * gap);
    dimension.setDimensionText(vdutDoubleToStr(grade, 3, TRUE));
}

// Both extension lines and both halves of the dimension line are suppressed, which leaves the
// grade text as the visible part.
AcDbAlignedDimension* newGradeDimension(const AcDbDatabase* db)
{
    auto* dimension = new AcDbAlignedDimension;
    prepareDimension(dimension, db);
    dimension->setDimse1(true);
    dimension->setDimse2(true);
    dimension->setDimsd1(true);
    dimension->setDimsd2(true);
    return dimension;
}

void setRadiusDimension(AcDbRadialDimension& dimension, const AcGePoint3d& centre, const AcGePoint3d& chord,
                        double radius, const AcDbDatabase* db)
{
    dimension.setCenter(centre);
    dimension.setChordPoint(chord);
    dimension.setDynamicDimension(true);
    dimension.setDimensionText(radiusText(radius, db));
}
} // namespace vdDbProfileGrips


// The records belong to the profile's grip store, so the pointers in this array hold until
// subGripStatus or the store's destructor releases them.
const AcArray<VdDbProfile::GripData*>& VdDbProfile::gripRecords() const
{
    using namespace vdDbProfileGrips;
    return m_grips.records;
}

// The sorted positions of the PVIs that the latest subMoveGripPointsAt touched, with their direct
// neighbours; the list starts anew with each move that gets as far as reading the style.
const AcArray<int>& VdDbProfile::dragPVIIndexes() const
{
    using namespace vdDbProfileGrips;
    return m_dragPVIIndexes;
}

// ---------------------------------------------------------------------------------------------
// Offering grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfile::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                const int /*bitflags*/) const
{
    using namespace vdDbProfileGrips;
    // Walks views and PVIs and appends a grip for each point the style allows and the view's frame
    // contains. Project profiles need their own project open, and profile types other than the
    // simple one are refused. The style stays open through the loop, so each return after this
    // must close it.
    assertReadEnabled();
    if (hasProject() != 0)
    {
        int projectOpen = 0;
        GUID current{};
        vdutGetProjectData(projectOpen, current);
        if (projectOpen == 0 || !(current == projectGUID()) || isErasedFromProject() != 0)
            return Acad::eNotImplementedYet;
    }
    if (m_profileType != VdPf::kProfileSimple)
        return Acad::eNotImplementedYet;
    VdDbProfileStyle* gripStyle = style();
    if (gripStyle == nullptr)
        return Acad::eNotImplementedYet;
    const bool pviGrips = gripStyle->gripPVI() != 0;
    const bool tangentGrips = gripStyle->gripTangentMid() != 0;
    const bool startEndGrips = gripStyle->gripCurveStartEnd() != 0;
    const bool middleGrips = gripStyle->gripCurveMid() != 0;
    const bool throughGrips = gripStyle->gripCurveThrough() != 0;
    const double profileStart = startStation();
    const double profileEnd = endStation();

    for (int v = 0; v < m_viewIds.length(); ++v)
    {
        VdDbProfileView* view = viewAt(v, AcDb::kForRead);
        if (view == nullptr)
        {
            gripStyle->close();
            return Acad::eNotImplementedYet;
        }
        // A view that uses faults, or whose number differs from the profile's, ends the whole
        // offer and not just its own share of it.
        if (view->useFaults() != 0 || view->number() != number())
        {
            view->close();
            gripStyle->close();
            return Acad::eNotImplementedYet;
        }
        const AcGeBoundBlock2d bound = view->acadBound();
        // Makes a grip at a station and elevation, unless the point falls outside the view's
        // drawing frame. The record keeps positions in the view and PVI lists rather than
        // pointers; the move and the dimensions look both up again through them.
        const auto offer = [&](int type, int j, const AcGePoint2d& stationElevation) {
            const AcGePoint3d point = view->transToAcad(stationElevation, 0);
            if (!inside(bound, point))
                return;
            auto* record = new GripData;
            record->gripType = type;
            record->viewPosition = v;
            record->pviIndex = j;
            grips.append(grip_create(point, record));
        };
        for (int j = 0; j < m_pvis.length(); ++j)
        {
            const VdRsProfilePVI* pvi = m_pvis[j];
            if (pviGrips)
                offer(GripData::kPVI, j, pvi->position());
            // The tangent grip at j stands for the stretch between PVI j - 1 and PVI j, so the
            // first PVI has none. A tangent of length zero, as where two curves meet, gets no grip
            // either.
            if (tangentGrips && j > 0)
            {
                const AcGeLineSeg2d tangent = pvi->tangentBefore(0);
                if (tangent.length() > 0.0)
                    offer(GripData::kTangentMiddle, j, tangent.midPoint());
            }
            switch (pvi->curveType())
            {
            case VdRsProfilePVI::kCurveAsymmetric:
                // This grip does not depend on any of the style's grip switches.
                offer(GripData::kAsymmetricMiddle, j, pvi->curveAsymmetric2().basePoint());
                break;
            case VdRsProfilePVI::kCurveCircular:
            case VdRsProfilePVI::kCurveParabolic:
                // A curve held by a through point offers that point and nothing else. Start, end
                // and middle grips are left out even when the style has them switched on.
                if (pvi->curveCondition() == VdRsProfilePVI::kConditionThroughPoint)
                {
                    if (throughGrips)
                        offer(GripData::kThroughPoint, j, pvi->curveConditionalThroughPoint());
                    break;
                }
                // A curve that begins exactly at the profile's start gets no start grip, and the
                // same goes for one that finishes at the profile's end.
                if (startEndGrips && pvi->curveStartStation() != profileStart)
                    offer(GripData::kCurveStart, j, pvi->curveStartPoint());
                if (startEndGrips && pvi->curveEndStation() != profileEnd)
                    offer(GripData::kCurveEnd, j, pvi->curveEndPoint());
                if (middleGrips)
                    offer(GripData::kCurveMiddle, j, pvi->curveMidPoint());
                break;
            default:
                break;
            }
        }
        view->close();
    }
    gripStyle->close();
    return Acad::eOk;
}

// Ties a grip to its record: the grip carries it as app data for the callbacks, while the store
// m_grips owns it and deletes it later. The same dimension callback serves both hovering and the
// hot grip.
AcDbGripData* VdDbProfile::grip_create(const AcGePoint3d& point, GripData* record) const
{
    using namespace vdDbProfileGrips;
    auto* grip = new AcDbGripData(point, record, grip_hotGripFunc, grip_hoverFunc, grip_rtClk, grip_worldDraw,
                                  grip_viewportDraw, grip_gripOpStatFunc, grip_toolTipFunc, dim_gripDimensionFunc,
                                  dim_gripDimensionFunc, 0, nullptr);
    m_grips.records.append(record);
    return grip;
}

// ---------------------------------------------------------------------------------------------
// Grip callbacks
// ---------------------------------------------------------------------------------------------

AcDbGripOperations::ReturnValue VdDbProfile::grip_hotGripFunc(AcDbGripData*, const AcDbObjectId&, int)
{
    using namespace vdDbProfileGrips;
    return AcDbGripOperations::eOk;
}

AcDbGripOperations::ReturnValue VdDbProfile::grip_hoverFunc(AcDbGripData*, const AcDbObjectId&, int)
{
    using namespace vdDbProfileGrips;
    return AcDbGripOperations::eOk;
}

AcDbGripOperations::ReturnValue VdDbProfile::grip_rtClk(AcDbGripDataPtrArray&, const AcDbObjectIdArray&, ACHAR*&,
                                                        HMENU&, ContextMenuItemIndexPtr&)
{
    using namespace vdDbProfileGrips;
    return AcDbGripOperations::eOk;
}

void VdDbProfile::grip_contextMenuItemIndexFunc(unsigned)
{
    using namespace vdDbProfileGrips;
}

void VdDbProfile::grip_gripOpStatFunc(AcDbGripData*, const AcDbObjectId&, AcDbGripOperations::GripStatus)
{
    using namespace vdDbProfileGrips;
}

bool VdDbProfile::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                 AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    using namespace vdDbProfileGrips;
    // The record says which glyph to draw. Without a grip, a record, a known type or a drawing
    // context the callback returns early.
    const auto* record = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    const int glyph = record != nullptr ? glyphOf(record->gripType) : -1;
    if (glyph < 0 || worldDraw == nullptr)
        return true;
    // The drawing routine gets a local copy, so members it sets do not change the grip that
    // AutoCAD holds.
    AcDbGripData copy(*grip);
    return vdobGripWorldDraw(glyph, &copy, worldDraw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d::kXAxis);
}

void VdDbProfile::grip_viewportDraw(AcDbGripData*, AcGiViewportDraw*, const AcDbObjectId&,
                                    AcDbGripOperations::DrawType, AcGePoint3d*, int)
{
    using namespace vdDbProfileGrips;
}

const ACHAR* VdDbProfile::grip_toolTipFunc(AcDbGripData*)
{
    using namespace vdDbProfileGrips;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

void VdDbProfile::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                        AcDbDimDataPtrArray& dimData)
{
    using namespace vdDbProfileGrips;
    // Builds the dimensions for one grip: a radius for curve points, the grades in and out for a
    // PVI. The profile is opened for read here and closed by its object pointer on leaving; style
    // and view need their own close on each path.
    auto* record = grip != nullptr ? static_cast<GripData*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return;
    // Kept in the record because subMoveGripPointsAt is not given a scale, yet must place the
    // grade dimensions at the same gap.
    record->dimScale = dimScale;
    AcDbObjectPointer<VdDbProfile> profile(entityId, AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return;
    VdDbProfileStyle* dimStyle = profile->style();
    if (dimStyle == nullptr)
        return;
    VdDbProfileView* view = profile->viewAt(record->viewPosition, AcDb::kForRead);
    if (view == nullptr)
    {
        dimStyle->close();
        return;
    }
    const bool showRadius = dimStyle->showDimRadius() != 0;
    const bool showGrade = dimStyle->showDimGrade() != 0;
    dimStyle->close();
    const VdRsProfilePVI* pvi =
        record->pviIndex >= 0 && record->pviIndex < profile->pviCount() ? profile->pviAt(record->pviIndex) : nullptr;
    const AcDbDatabase* db = profile->database();
    // Wraps a dimension and registers it twice: in the caller's array for display and in the grip
    // store, which deletes it. The record travels as app data, and dim_setDimValueFunc reads it
    // back when a value is typed.
    const auto hand = [&](AcDbDimension* dimension, bool editable, bool hideIfZero) {
        auto* made = new AcDbDimData(dimension, entityId, 0, record, nullptr);
        made->setDimFocal(true);
        made->setDimHideIfValueIsZero(hideIfZero);
        if (editable)
        {
            made->setDimEditable(true);
            made->setDimValueFunc(dim_setDimValueFunc);
        }
        dimData.append(made);
        profile->m_grips.dimensions.append(made);
        return made;
    };

    if (pvi != nullptr && showRadius && isCurvePoint(record->gripType) && hasRadius(*pvi))
    {
        auto* radial = new AcDbRadialDimension;
        prepareDimension(radial, db);
        setRadiusDimension(*radial, view->transToAcad(pvi->curveCenter(), 0), grip->gripPoint(), pvi->curveRadius(),
                           db);
        // The radius at a through point is shown but cannot be typed, matching
        // dim_setDimValueFunc, which takes a radius for the start, middle and end grips. A radius
        // of zero is hidden.
        record->dimRadius = hand(radial, record->gripType != GripData::kThroughPoint, true);
    }
    if (pvi != nullptr && showGrade && record->gripType == GripData::kPVI)
    {
        // The gap follows the display scale: a dimScale of 2.5 puts the grade texts 0.5 drawing
        // units off the tangent.
        const double gap = 0.2 * dimScale;
        const AcGePoint3d here = view->transToAcad(pvi->position(), 0);
        // The first PVI has no predecessor and the last no successor, so an end PVI shows one
        // grade. Grades are not hidden at zero, so a level tangent still shows its value and can
        // be edited.
        if (const VdRsProfilePVI* prev = pvi->prevPVI())
        {
            AcDbAlignedDimension* aligned = newGradeDimension(db);
            setGradeDimension(*aligned, view->transToAcad(prev->position(), 0), here, pvi->gradeIn(0), gap);
            record->dimGradeIn = hand(aligned, true, false);
        }
        if (const VdRsProfilePVI* next = pvi->nextPVI())
        {
            AcDbAlignedDimension* aligned = newGradeDimension(db);
            setGradeDimension(*aligned, here, view->transToAcad(next->position(), 0), pvi->gradeOut(0), gap);
            record->dimGradeOut = hand(aligned, true, false);
        }
    }
    view->close();
}

AcGeVector3d VdDbProfile::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                              const AcGeVector3d& offset)
{
    using namespace vdDbProfileGrips;
    // Applies a typed value to the PVI behind the dimension. Each way out returns the drag offset
    // unchanged, since the value goes straight into the PVI and not into the drag.
    VdDbProfile* profile = VdDbProfile::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripData*>(dimData->appData()) : nullptr;
    if (profile == nullptr || record == nullptr)
        return offset;
    profile->assertWriteEnabled();
    VdDbProfileView* view = profile->viewAt(record->viewPosition, AcDb::kForRead);
    if (view == nullptr)
        return offset;
    // The view is opened just to learn that it still exists; nothing is read from it, so it is
    // closed at once.
    view->close();
    if (record->pviIndex < 0 || record->pviIndex >= profile->pviCount())
        return offset;
    VdRsProfilePVI* pvi = profile->pviAt(record->pviIndex);
    // The two grade dimensions share one record, so comparing pointers tells which was edited. For
    // a curve grip the sign of the typed radius is dropped: -250 sets 250.
    if (record->gripType == GripData::kPVI)
    {
        if (dimData == record->dimGradeIn)
            pvi->setGradeIn(newValue, 1);
        else if (dimData == record->dimGradeOut)
            pvi->setGradeOut(newValue, 1);
    }
    else if (record->gripType >= GripData::kCurveStart && record->gripType <= GripData::kCurveEnd && hasRadius(*pvi))
        pvi->setCurveConditionalRadius(std::fabs(newValue));
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Moving grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfile::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int /*bitflags*/)
{
    using namespace vdDbProfileGrips;
    // Moves the PVI behind each grip in turn and then brings its dynamic dimensions up to date.
    // The style is read and closed before the loop, so the later exits have just the view to look
    // after.
    assertWriteEnabled();
    VdDbProfileStyle* gripStyle = style();
    if (gripStyle == nullptr)
        return Acad::eNotImplementedYet;
    const bool showRadius = gripStyle->showDimRadius() != 0;
    const bool showGrade = gripStyle->showDimGrade() != 0;
    gripStyle->close();
    m_dragPVIIndexes.setLogicalLength(0);
    // Dimensions follow the drag when a single grip is moved; with several they are made
    // invisible.
    const bool single = gripAppData.length() == 1;
    const AcDbDatabase* db = database();

    // A local profile serves as the container for the saved PVIs, filled before the first change.
    // It lives until the function returns, so a refusal at a later grip also undoes the earlier
    // ones.
    VdDbProfile saved;
    saved.loadPVIs(this);
    // Declared outside the loop because refuse captures it by reference and closes whichever view
    // is open at that moment.
    VdDbProfileView* view = nullptr;
    // Puts every PVI back as before the move and answers the refusal.
    const auto refuse = [&](Acad::ErrorStatus status) {
        if (view != nullptr)
            view->close();
        loadPVIs(&saved);
        return status;
    };

    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<GripData*>(gripAppData[i]);
        if (record == nullptr || record->pviIndex < 0 || record->pviIndex >= m_pvis.length())
            return refuse(Acad::eNotImplementedYet);
        view = viewAt(record->viewPosition, AcDb::kForRead);
        if (view == nullptr)
            return refuse(Acad::eNotImplementedYet);
        // The conversion uses the grip's own view, since the same drag in the drawing can mean
        // another station and elevation offset in another view.
        const AcGeVector2d delta = vdpfGetStElVector(offset, m_viewIds[record->viewPosition]);
        if (delta.length() == 0.0)
        {
            view->close();
            return Acad::eOk;
        }
        const int k = record->pviIndex;
        // The neighbours belong to the list because their tangents and curves depend on this PVI.
        // Moving PVI 3 of 6 lists 2, 3 and 4; moving PVI 0 lists 0 and 1. An index shared by two
        // grips is entered once.
        for (int index : {k, k - 1, k + 1})
            if (index >= 0 && index < m_pvis.length() && !m_dragPVIIndexes.contains(index))
                m_dragPVIIndexes.append(index);
        std::sort(m_dragPVIIndexes.begin(), m_dragPVIIndexes.end());

        VdRsProfilePVI* pvi = m_pvis[k];
        AcGePoint3d chord;
        switch (record->gripType)
        {
        case GripData::kPVI:
        {
            // The PVI is moved in drawing coordinates and tested against the view's frame before
            // it is turned back into station and elevation. A position that setPosition rejects is
            // refused as well.
            const AcGePoint3d moved = view->transToAcad(pvi->position(), 0) + offset;
            if (!inside(view->acadBound(), moved) || pvi->setPosition(view->transToStEl(moved, 0), 1) == 0)
                return refuse(Acad::eNotImplementedYet);
            break;
        }
        case GripData::kTangentMiddle:
        {
            if (k < 1)
                return refuse(Acad::eNotImplementedYet);
            // Moving a tangent shifts the PVIs at both its ends by the same offset, which keeps
            // its grade. Both must stay inside the view's station and elevation window.
            VdRsProfilePVI* before = m_pvis[k - 1];
            const AcGePoint2d movedBefore = before->position() + delta;
            const AcGePoint2d moved = pvi->position() + delta;
            const AcGeBoundBlock2d bound = view->bound();
            if (!inside(bound, movedBefore) || !inside(bound, moved))
                return refuse(Acad::eNotImplementedYet);
            before->setPosition(movedBefore, 0);
            pvi->setPosition(moved, 0);
            // The curves next to the moved pair are affected too. With k = 3 the PVIs 2 and 3 move
            // and 1 to 4 are reset. Validity is tested in a second loop, after all of them have
            // been reset, and one invalid PVI refuses the move.
            for (int index = k - 2; index <= k + 1; ++index)
                if (index >= 0 && index < m_pvis.length())
                    m_pvis[index]->resetCurve();
            for (int index = k - 2; index <= k + 1; ++index)
                if (index >= 0 && index < m_pvis.length() && m_pvis[index]->isValid(0) == 0)
                    return refuse(Acad::eNotImplementedYet);
            m_isRecalculated = 1;
            break;
        }
        case GripData::kCurveStart:
        case GripData::kCurveMiddle:
        case GripData::kCurveEnd:
        {
            const int type = record->gripType;
            const AcGePoint2d from = type == GripData::kCurveStart  ? pvi->curveStartPoint()
                                     : type == GripData::kCurveEnd ? pvi->curveEndPoint()
                                                                    : pvi->curveMidPoint();
            const AcGePoint2d moved = from + delta;
            if (!inside(view->bound(), moved))
                return refuse(Acad::eNotImplementedYet);
            const int set = type == GripData::kCurveStart  ? pvi->setCurveStartPoint(moved)
                            : type == GripData::kCurveEnd ? pvi->setCurveEndPoint(moved)
                                                           : pvi->setCurveMidPoint(moved);
            // Setting the point may succeed and the curve still not work out, so both results are
            // checked before the move is accepted.
            if (set == 0 || pvi->calculate() == 0)
                return refuse(Acad::eInvalidInput);
            // The point is read again after the calculation, so the radius dimension ends on the
            // curve as it now is and not where the cursor was.
            const AcGePoint2d now = type == GripData::kCurveStart  ? pvi->curveStartPoint()
                                    : type == GripData::kCurveEnd ? pvi->curveEndPoint()
                                                                   : pvi->curveMidPoint();
            chord = view->transToAcad(now, 0);
            break;
        }
        case GripData::kThroughPoint:
        {
            const AcGePoint3d moved = view->transToAcad(pvi->curveConditionalThroughPoint(), 0) + offset;
            if (!inside(view->acadBound(), moved))
                return refuse(Acad::eNotImplementedYet);
            if (pvi->setCurveConditionalThroughPoint(view->transToStEl(moved, 0)) == 0)
                return refuse(Acad::eInvalidInput);
            // A through point lies where it was dragged, so the moved point itself serves as the
            // chord point.
            chord = moved;
            break;
        }
        case GripData::kAsymmetricMiddle:
        {
            if (!inside(view->bound(), pvi->curveAsymmetric2().basePoint() + delta))
                return refuse(Acad::eNotImplementedYet);
            // Just the station part of the drag counts: a shift of 12 with a drag of (3, -1)
            // becomes 15. Condition and both projection lengths are passed back as they were.
            if (pvi->setCurveAsymmetric(pvi->curveCondition(), pvi->lengthProjectionAsymmetric1(),
                                        pvi->lengthProjectionAsymmetric2(),
                                        pvi->curveConditionalAsymmetricMidShift() + delta.x) == 0 ||
                pvi->calculate() == 0)
                return refuse(Acad::eInvalidInput);
            break;
        }
        default:
            return refuse(Acad::eNotImplementedYet);
        }

        if (record->gripType == GripData::kPVI && showGrade)
        {
            const double gap = 0.2 * record->dimScale;
            const AcGePoint3d here = view->transToAcad(pvi->position(), 0);
            // Updates one grade dimension in place. It is null when none was made, as at an end
            // PVI, and is then skipped. It is hidden when several grips move or the neighbour is
            // missing.
            const auto follow = [&](AcDbDimData* data, const VdRsProfilePVI* other, bool in) {
                if (data == nullptr)
                    return;
                auto* aligned = AcDbAlignedDimension::cast(data->dimension());
                if (!single || aligned == nullptr || other == nullptr)
                {
                    data->setDimInvisible(true);
                    return;
                }
                const AcGePoint3d there = view->transToAcad(other->position(), 0);
                // The points are given in the direction of the profile, from the previous PVI here
                // or from here to the next, so that the text keeps to the same side of both
                // tangents.
                if (in)
                    setGradeDimension(*aligned, there, here, pvi->gradeIn(0), gap);
                else
                    setGradeDimension(*aligned, here, there, pvi->gradeOut(0), gap);
            };
            follow(record->dimGradeIn, pvi->prevPVI(), true);
            follow(record->dimGradeOut, pvi->nextPVI(), false);
        }
        if (isCurvePoint(record->gripType) && showRadius && hasRadius(*pvi) && record->dimRadius != nullptr)
        {
            auto* radial = AcDbRadialDimension::cast(record->dimRadius->dimension());
            // The centre and radius are read after the move, so the dimension shows the new curve
            // and not the one the drag began with.
            if (single && radial != nullptr)
                setRadiusDimension(*radial, view->transToAcad(pvi->curveCenter(), 0), chord, pvi->curveRadius(), db);
            else
                record->dimRadius->setDimInvisible(true);
        }
        view->close();
        // Without the reset, a refusal at the next grip, before its view is opened, would close
        // this view a second time.
        view = nullptr;
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Releasing grips
// ---------------------------------------------------------------------------------------------

VdDbProfile::GripStore::~GripStore()
{
    releaseAll();
}

// Deletes the dimension data and clears the pointers to them in the records. The records outlive
// this call, and a later move tests those pointers for null before using them.
void VdDbProfile::GripStore::releaseDimensions()
{
    using namespace vdDbProfileGrips;
    for (AcDbDimData* data : dimensions)
        delete data;
    dimensions.setLogicalLength(0);
    for (GripData* record : records)
    {
        record->dimRadius = nullptr;
        record->dimGradeIn = nullptr;
        record->dimGradeOut = nullptr;
    }
}

void VdDbProfile::GripStore::releaseAll()
{
    using namespace vdDbProfileGrips;
    // The dimension data point at the records: they go first.
    releaseDimensions();
    for (GripData* record : records)
        delete record;
    records.setLogicalLength(0);
}

void VdDbProfile::subGripStatus(const AcDb::GripStat status)
{
    using namespace vdDbProfileGrips;
    // The two notices come separately: when the dimensions go, the grips may still be in use, so
    // their records must stay. When the grips go, both are released. Other statuses change
    // nothing.
    if (status == AcDb::kDimDataToBeDeleted)
        m_grips.releaseDimensions();
    else if (status == AcDb::kGripsToBeDeleted)
        m_grips.releaseAll();
}
