// The section view's grips: five whole-entity grips that move the view and stretch its window,
// and the sub-entity grips of its labels and intertrack dimensions (negative markers: label i
// is -(i + 1), intertrack j is -(labelCount + j + 1)), with the sub-entity paths, their
// deletion and the grip records the view keeps until the host lets them go.

#include "VdDbSectionView.h"

#include "VdSc.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "vdobGripGlyphs.h"
#include "vdscGripCreate.h"
#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"

#include <climits>
#include <cstdlib>

namespace vdDbSectionViewGrips
{
// Excluded by name because the index arithmetic would accept it: -(-2147483648) - 1 gives
// 2147483647, which looks like an annotation index.
constexpr Adesk::GsMarker kNoMarker = INT_MIN;

// View corners are 2D while grips and drag offsets are 3D; the view lies in the plane z = 0.
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// The annotation index of a negative marker (|m| - 1); -1 for 0, a positive marker or the
// marker that means no sub-entity.
int annotationIndex(Adesk::GsMarker marker)
{
    if (marker >= 0 || marker == kNoMarker)
        return -1;
    // Marker -1 gives 0 and marker -5 gives 4. The result runs through labels and intertracks
    // together, so with 3 labels index 4 is intertrack 1; callers subtract the label count
    // themselves.
    return static_cast<int>(-marker - 1);
}
} // namespace vdDbSectionViewGrips

// Maps a grip kind to the glyph it is drawn with. The limit 12 is the length of the table, so a
// new kind must extend both; a kind outside 0 to 11 gives -1, which grip_worldDraw takes as
// nothing to draw.
int VdDbSectionView::gripGlyph(int kind)
{
    static const int glyphs[] = {0, 8, 10, 3, 7, 9, 2, 1, 2, 0, 2, 6};
    return kind >= 0 && kind < 12 ? glyphs[kind] : -1;
}

AcDbGripData* VdDbSectionView::grip_create(const AcGePoint3d& point, GripData* data)
{
    return vdscCreateGrip<VdDbSectionView>(point, data);
}

// Works only from the record attached to the grip, not from the view. A missing grip, a missing
// record and an unknown kind all end up as glyph -1 and leave without drawing.
bool VdDbSectionView::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                     AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    const auto* data = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    const int glyph = data != nullptr ? gripGlyph(data->kind) : -1;
    if (glyph < 0)
        return true;
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

int VdDbSectionView::gripDataCount() const
{
    return m_gripData.length();
}

int VdDbSectionView::subentGripDataCount() const
{
    return m_subentGripData.length();
}

// ---------------------------------------------------------------------------------------------
// Whole-entity grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbSectionView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                    const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                    const int /*bitflags*/) const
{
    using vdDbSectionViewGrips::flat;
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    // The view owns the record through m_gripData, and the host's grip only refers to it. It must
    // therefore outlive this call, until subGripStatus frees it; the drag gets the same record
    // back as app data.
    const auto add = [&](int kind, const AcGePoint3d& point) {
        auto* data = new GripData;
        data->kind = kind;
        m_gripData.append(data);
        grips.append(grip_create(point, data));
    };
    // Anchors 9, 3, 11 and 5 stand for lower left, upper left, lower right and upper right.
    // subMoveGripPointsAt uses the same numbers, so the two must change together.
    const auto corner = [this](int anchor) {
        return flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(anchor)));
    };
    add(kGripOrigin, position());
    add(kGripLowerLeft, corner(9));
    add(kGripUpperLeft, corner(3));
    add(kGripLowerRight, corner(11));
    add(kGripUpperRight, corner(5));
    return Acad::eOk;
}

// Applies a drag to the view itself. The origin grip shifts the position and leaves the window
// alone; a lower corner changes only its side edge, an upper corner its side edge and the top. The
// datum elevation is not changed by any grip.
Acad::ErrorStatus VdDbSectionView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                       const AcGeVector3d& offset, const int /*bitflags*/)
{
    using vdDbSectionViewGrips::flat;
    assertWriteEnabled();
    // The corner's new place in section coordinates; every corner is read before it moves.
    const auto moved = [&](int anchor) {
        // The offset is in drawing units, so it is added before the conversion, which then
        // accounts for the view's position and scales.
        return transToOfEl(flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(anchor))) + offset);
    };
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* data = static_cast<const GripData*>(gripAppData[i]);
        if (data == nullptr)
            continue;
        switch (data->kind)
        {
        case kGripOrigin:
            m_position += offset;
            break;
        case kGripLowerLeft:
        case kGripLowerRight:
        {
            // Only q.x is used for a lower corner; the vertical part of the drag has no effect.
            const AcGePoint2d q = moved(data->kind == kGripLowerLeft ? 9 : 11);
            // The left edge may not pass offset 0, nor may the right edge from its side, so the
            // centre stays inside the window. With a left offset of -20, a drag to -25 is taken,
            // while a drag to 3 leaves -20.
            if (data->kind == kGripLowerLeft && q.x <= 0.0)
                m_leftOffset = q.x;
            else if (data->kind == kGripLowerRight && q.x >= 0.0)
                m_rightOffset = q.x;
            // A refused edge stays, but the window is the user's from now on.
            m_offsetDynamic = 0;
            break;
        }
        case kGripUpperLeft:
        case kGripUpperRight:
        {
            const AcGePoint2d q = moved(data->kind == kGripUpperLeft ? 3 : 5);
            if (data->kind == kGripUpperLeft && q.x <= 0.0)
                m_leftOffset = q.x;
            else if (data->kind == kGripUpperRight && q.x >= 0.0)
                m_rightOffset = q.x;
            // The top may come down to the datum but not below it, which keeps the window's height
            // from turning negative.
            if (q.y >= m_datumElevation)
                m_maximumElevation = q.y;
            // subWorldDraw runs the dynamic updates while these flags are set, so leaving them on
            // would let the next redraw replace the dragged limits.
            m_offsetDynamic = 0;
            m_elevationDynamic = 0;
            break;
        }
        default:
            break;
        }
    }
    return Acad::eOk;
}

// Deletes the records whose path equals the given one, or all of them when the path is null. Order
// is not kept: if only A matches in [A, B, C], the list becomes [C, B]. Walking from the end makes
// this work, since the record moved into the freed slot has already been examined.
void VdDbSectionView::freeGripData(AcArray<GripData*>& list, const AcDbFullSubentPath* path)
{
    for (int i = list.length() - 1; i >= 0; --i)
    {
        if (path != nullptr && !(list[i]->path == *path))
            continue;
        delete list[i];
        // The last record takes the freed slot.
        list[i] = list[list.length() - 1];
        list.setLogicalLength(list.length() - 1);
    }
}

void VdDbSectionView::subGripStatus(const AcDb::GripStat status)
{
    // Other statuses leave the records alone, because the host still holds grips that point to
    // them. This call names no grip, so the whole list goes.
    if (status == AcDb::kGripsToBeDeleted)
        freeGripData(m_gripData, nullptr);
}

void VdDbSectionView::subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    subentGripStatusImpl(status, &subentity);
}

void VdDbSectionView::subentGripStatusImpl(const AcDb::GripStat status, const AcDbFullSubentPath* subentity)
{
    if (status != AcDb::kGripsToBeDeleted)
        return;
    // An empty path (no ids) lets go of every sub-entity grip.
    const bool all = subentity == nullptr || subentity->objectIds().isEmpty();
    // Matching is by the full path that subGetGripPointsAtSubentPath stored in each record, so
    // letting go of one annotation leaves the grips of the others alive.
    freeGripData(m_subentGripData, all ? nullptr : subentity);
}

// ---------------------------------------------------------------------------------------------
// Sub-entities: labels and intertrack dimensions
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbSectionView::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                               const AcGePoint3d& /*pickPoint*/,
                                                               const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                               AcDbFullSubentPath*& subentPaths, int numInserts,
                                                               AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Cleared before any check, so every early return leaves the caller with no paths and nothing
    // to free.
    numPaths = 0;
    subentPaths = nullptr;
    if (numInserts == 0 && entAndInsertStack == nullptr && !ownerId().isNull())
    {
        // Only a view placed in model or paper space itself has sub-entities.
        // The abort may return (a test's handler): then there is nothing to compare with.
        AcDbDatabase* db = database();
        if (db == nullptr)
        {
            vdstAbortOnStatus(L"VdDbSectionView", 1495, Acad::eNoDatabase);
            return Acad::eNoDatabase;
        }
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        AcDbObjectId model;
        AcDbObjectId paper;
        Acad::ErrorStatus es = table.openStatus();
        if (es == Acad::eOk)
            es = table->getAt(ACRX_T("*Model_Space"), model);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbSectionView", 1495, es);
            return es;
        }
        es = table->getAt(ACRX_T("*Paper_Space"), paper);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbSectionView", 1497, es);
            return es;
        }
        if (ownerId() != model && ownerId() != paper)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // Positive markers belong to the lines of the frame and the bands, which cannot be picked as
    // sub-entities.
    if (gsMark >= 0 || gsMark == vdDbSectionViewGrips::kNoMarker)
        return Acad::eInvalidIndex;
    // Allocated with new[] because the host takes over the array and releases it.
    subentPaths = new AcDbFullSubentPath[1];
    AcDbObjectIdArray ids;
    ids.append(objectId());
    // The marker itself serves as the sub-entity index, sign included; annotationIndex decodes it
    // later for grips and deletion.
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(VdDbSectionView::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSectionView::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                               AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // The reverse of subGetSubentPathsAtGsMarker: the index is the marker, so it goes back
    // unchanged.
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSectionView::subDeleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    assertWriteEnabled();
    AcArray<int> indices;
    for (int i = 0; i < paths.length(); ++i)
    {
        const int index = vdDbSectionViewGrips::annotationIndex(paths[i].subentId().index());
        if (index >= 0)
            indices.append(index);
    }
    if (indices.isEmpty())
        return Acad::eOk;
    // Both loops need ascending order: it puts equal indices side by side and lets removal run
    // from the top. With 3 labels, markers -2, -5, -2 give 1, 4, 1, sorted 1, 1, 4: intertrack 1
    // is removed, then label 1 once.
    vdutQSort(indices.asArrayPtr(), indices.length());
    // Taken once, before anything is removed, because the markers were numbered with this count.
    const int labelCount = m_labelSet->count();
    // Intertracks first, then labels, each from the highest index down so the lower indices
    // stay valid; an index named twice goes once.
    for (int i = indices.length() - 1; i >= 0; --i)
    {
        if (i < indices.length() - 1 && indices[i] == indices[i + 1])
            continue;
        const int intertrack = indices[i] - labelCount;
        // An index beyond the last intertrack is skipped without an error.
        if (intertrack >= 0 && intertrack < m_intertrackSet->count())
            m_intertrackSet->removeAt(intertrack);
    }
    for (int i = indices.length() - 1; i >= 0; --i)
    {
        if (i < indices.length() - 1 && indices[i] == indices[i + 1])
            continue;
        if (indices[i] < labelCount)
            m_labelSet->removeAt(indices[i]);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSectionView::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                AcDbGripDataPtrArray& grips,
                                                                const double /*curViewUnitSize*/,
                                                                const int /*gripSize*/,
                                                                const AcGeVector3d& /*curViewDir*/,
                                                                const int /*bitflags*/) const
{
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    const int d = vdDbSectionViewGrips::annotationIndex(subPath.subentId().index());
    const int labelCount = m_labelSet->count();
    // A path can outlast its annotation; an index past the last intertrack gets no grips.
    if (d < 0 || d >= labelCount + m_intertrackSet->count())
        return Acad::eNotImplementedYet;
    const auto add = [&](int kind, int index, const AcGePoint3d& point) {
        auto* data = new GripData;
        data->kind = kind;
        data->index = index;
        // An intertrack drag starts from this stored point, while label drags read the label's own
        // position again.
        data->point = point;
        data->path = subPath;
        m_subentGripData.append(data);
        grips.append(grip_create(point, data));
    };
    if (d >= labelCount)
    {
        // Each middle point gets a grip, but all of them carry the same kind and index, so a drag
        // treats them as one.
        const AcGePoint2dArray middles = m_intertrackSet->at(d - labelCount)->dimensionPointMidArray();
        for (int i = 0; i < middles.length(); ++i)
            add(kGripIntertrack, d - labelCount, transToAcad(middles[i], 0));
        return Acad::eOk;
    }
    const VdRsSectionViewLabel* label = m_labelSet->at(d);
    // Labels of any other type get no grips, and the call still succeeds.
    if (label->type() == VdSc::kStyleViewLabelOffsetElevation)
    {
        add(kGripLabelPoint, d, transToAcad(label->positionOE(), 0));
    }
    else if (label->type() == VdSc::kStyleViewLabelGrade)
    {
        add(kGripGradeStart, d, transToAcad(label->startOE(), 0));
        add(kGripGradeMiddle, d, transToAcad(label->middleOE(), 0));
        add(kGripGradeEnd, d, transToAcad(label->endOE(), 0));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSectionView::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                                  const AcDbVoidPtrArray& appData,
                                                                  const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    // The drag redraw shows only these annotations; the base empties the list when it ends.
    for (int i = 0; i < subPaths.length(); ++i)
        gsMarkerAppend(static_cast<long>(subPaths[i].subentId().index()));
    const AcGeBoundBlock2d window = bound();
    // A section point moved by the drag; false when it would leave the window.
    const auto movedPoint = [&](const AcGePoint3d& drawn, AcGePoint2d& result) {
        // A point that would land outside is refused as a whole, not clamped to the edge, so the
        // annotation stays where it was.
        result = transToOfEl(drawn + offset);
        return window.contains(result);
    };
    // Several grips can stand for the same thing, and each kind and index is applied once. Label
    // positions are read afresh for each record, so a repeated record would move the label by
    // twice the offset.
    AcArray<const GripData*> handled;
    for (int i = 0; i < appData.length(); ++i)
    {
        const auto* data = static_cast<const GripData*>(appData[i]);
        if (data == nullptr)
            continue;
        bool seen = false;
        for (int j = 0; j < handled.length() && !seen; ++j)
            seen = handled[j]->kind == data->kind && handled[j]->index == data->index;
        if (seen)
            continue;
        handled.append(data);
        AcGePoint2d first;
        AcGePoint2d second;
        if (data->kind == kGripIntertrack)
        {
            // Only the elevation of the moved point is used, yet its offset must also lie within
            // the window for the drag to count.
            if (data->index >= 0 && data->index < m_intertrackSet->count() && movedPoint(data->point, first))
                m_intertrackSet->at(data->index)->setDimensionElevation(first.y);
            continue;
        }
        if (data->index < 0 || data->index >= m_labelSet->count())
            continue;
        VdRsSectionViewLabel* label = m_labelSet->at(data->index);
        switch (data->kind)
        {
        case kGripLabelPoint:
        case kGripLabelPointOther:
            if (movedPoint(transToAcad(label->positionOE(), 0), first))
                label->setPositionOE(first);
            break;
        case kGripGradeStart:
            if (movedPoint(transToAcad(label->startOE(), 0), first))
            {
                label->setStartOE(first);
                // The start is kept at the smaller offset. With the start at -2 and the end at 5,
                // dragging the start by 9 puts it at 7, so the ends are swapped.
                if (label->startOE().x > label->endOE().x)
                    label->swap();
            }
            break;
        // Both ends are tested before either is set, so the label moves whole or not at all. They
        // share one offset and keep their order, hence no swap here.
        case kGripGradeMiddle:
            if (movedPoint(transToAcad(label->startOE(), 0), first) &&
                movedPoint(transToAcad(label->endOE(), 0), second))
            {
                label->setStartOE(first);
                label->setEndOE(second);
            }
            break;
        case kGripGradeEnd:
            if (movedPoint(transToAcad(label->endOE(), 0), first))
            {
                // The mirror of the start grip: an end dragged to the left of the start also swaps
                // the two.
                label->setEndOE(first);
                if (label->startOE().x > label->endOE().x)
                    label->swap();
            }
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}
