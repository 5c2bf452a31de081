/*
 * Implements the drawn column of one borehole. The view stores its insertion point, the borehole's
 * id, a vertical scale and an owned column set; mouth and depth are fetched from the borehole when
 * needed, so they are never stale. The insertion point's y stands for the mouth, and the two trans
 * methods convert between elevation and drawing y on that basis. Drawing runs the style's title
 * and then each column, which is handed the segment arrays to fill. Erasing and restoring the view
 * keeps the borehole's list of views in step.
 */
#include "VdDbGeologyBoreholeView.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcGeDwgIO.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "win/WinGuid.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeView)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyBoreholeView, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbGeologyBoreholeView(); },
    ACRX_T("VDDBGEOLOGYBOREHOLEVIEW"), VDGO_APP_TEXT(L"Колонка"))

namespace vdDbGeologyBoreholeView
{
// Stands for "no value" in the level and depth methods. Callers must test for it before
// calculating with the result.
constexpr double kUndefined = -1e20;
// Absorbs rounding, so an elevation computed to lie exactly at the mouth or the bottom is not
// refused.
constexpr double kTolerance = 1e-10;
} // namespace vdDbGeologyBoreholeView

// The set exists from construction on, which lets the other methods use m_columnSet without a null
// check. It is told its owner here because it is created before the view's body runs.
VdDbGeologyBoreholeView::VdDbGeologyBoreholeView() : m_columnSet(std::make_unique<VdDbGeologyBoreholeViewColumnSet>())
{
    m_segmentStarts.setGrowLength(8);
    m_segmentEnds.setGrowLength(8);
    m_columnSet->setOwnerDbObject(this);
}

// Delegates to the default constructor because the assignment writes into *m_columnSet, which must
// exist by then.
VdDbGeologyBoreholeView::VdDbGeologyBoreholeView(const VdDbGeologyBoreholeView& source)
    : VdDbGeologyBoreholeView()
{
    *this = source;
}

VdDbGeologyBoreholeView& VdDbGeologyBoreholeView::operator=(const VdDbGeologyBoreholeView& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbStyleEntity::operator=(source);
    m_position = source.m_position;
    m_boreholeId = source.m_boreholeId;
    m_scaleVertical = source.m_scaleVertical;
    *m_columnSet = *source.m_columnSet;
    // The columns are copied by value into this view's own set, and the owner is set again so that
    // it is this view and not the source.
    m_columnSet->setOwnerDbObject(this);
    return *this;
}

VdDbGeologyBoreholeView::~VdDbGeologyBoreholeView() = default;

AcGePoint3d VdDbGeologyBoreholeView::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbGeologyBoreholeView::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

AcDbObjectId VdDbGeologyBoreholeView::boreholeId() const
{
    assertReadEnabled();
    return m_boreholeId;
}

void VdDbGeologyBoreholeView::setBoreholeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeId = id;
}

double VdDbGeologyBoreholeView::scaleVertical() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

void VdDbGeologyBoreholeView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    m_scaleVertical = scale;
}

VdDbGeologyBoreholeViewColumnSet& VdDbGeologyBoreholeView::columnSet()
{
    // The set stays owned by the view; the reference is valid only as long as the view is.
    return *m_columnSet;
}

const VdDbGeologyBoreholeViewColumnSet& VdDbGeologyBoreholeView::columnSet() const
{
    return *m_columnSet;
}

const AcGePoint2dArray& VdDbGeologyBoreholeView::segmentStarts() const
{
    assertReadEnabled();
    // Holds what the last full draw collected or what was read from the drawing. A draw while
    // dragging leaves it alone.
    return m_segmentStarts;
}

const AcGePoint2dArray& VdDbGeologyBoreholeView::segmentEnds() const
{
    assertReadEnabled();
    return m_segmentEnds;
}

bool VdDbGeologyBoreholeView::boreholeLevels(double& mouth, double& depth) const
{
    // The borehole is open for reading only within this method. When the id is null or the
    // borehole does not open, the answer is false and both outputs keep the caller's values.
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeId, AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return false;
    mouth = borehole->elevation();
    depth = borehole->depth();
    return true;
}

double VdDbGeologyBoreholeView::transElevationToAcad(double elevation) const
{
    using namespace vdDbGeologyBoreholeView;
    assertReadEnabled();
    double mouth = 0.0;
    double depth = 0.0;
    if (!boreholeLevels(mouth, depth))
        return kUndefined;
    // Accepts elevations from the bottom to the mouth, ends included. With the mouth at 100 and a
    // depth of 20, 80 passes and 79 is undefined.
    if (elevation - mouth > kTolerance || elevation - (mouth - depth) < -kTolerance)
        return kUndefined;
    // Drawing y falls as depth grows. With the insertion point at y 50, the mouth at 100 and a
    // scale of 10, elevation 95 gives 50 - 5 * 10 = 0.
    return m_position.y - (mouth - elevation) * m_scaleVertical;
}

double VdDbGeologyBoreholeView::transAcadToElevation(double y) const
{
    using namespace vdDbGeologyBoreholeView;
    assertReadEnabled();
    // Above the mouth there is no borehole. This needs no borehole data, so it is tested before
    // the borehole is opened.
    if (y > m_position.y)
        return kUndefined;
    double mouth = 0.0;
    double depth = 0.0;
    if (!boreholeLevels(mouth, depth))
        return kUndefined;
    // The inverse of transElevationToAcad: y 0 under an insertion point at y 50 with a scale of 10
    // is 5 below the mouth, so a mouth at 100 gives 95. At a scale of 0 the quotient is infinite
    // or NaN, and the negated comparison below refuses both.
    const double below = (m_position.y - y) / m_scaleVertical;
    if (!(below <= depth)) // deeper than the borehole, or no finite depth (a scale of 0)
        return kUndefined;
    return mouth - below;
}

double VdDbGeologyBoreholeView::boreholeDepth() const
{
    assertReadEnabled();
    double mouth = 0.0;
    double depth = 0.0;
    return boreholeLevels(mouth, depth) ? depth : vdDbGeologyBoreholeView::kUndefined;
}

AcGePoint2d VdDbGeologyBoreholeView::acadLocationPoint(VdSt::AnchorLocationType location) const
{
    AcDbExtents extents;
    // The status needs no check: the method always answers eOk and always adds the insertion
    // point, so the extents are valid even without columns.
    subGetGeomExtents(extents);
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    const double midX = (low.x + high.x) / 2.0;
    const double midY = (low.y + high.y) / 2.0;
    // Values 0 to 2 and 9 to 11 run along the bottom edge, 3 to 5 along the top and 6 to 8 along
    // the middle, each from left to right. For extents from (0, 0) to (40, 100), 4 gives (20,
    // 100), 7 gives (20, 50) and 10 gives (20, 0).
    switch (static_cast<int>(location))
    {
    case 0:
    case 9:
        return AcGePoint2d(low.x, low.y);
    case 1:
    case 10:
        return AcGePoint2d(midX, low.y);
    case 2:
    case 11:
        return AcGePoint2d(high.x, low.y);
    case 3:
        return AcGePoint2d(low.x, high.y);
    case 4:
        return AcGePoint2d(midX, high.y);
    case 5:
        return AcGePoint2d(high.x, high.y);
    case 6:
        return AcGePoint2d(low.x, midY);
    case 7:
        return AcGePoint2d(midX, midY);
    case 8:
        return AcGePoint2d(high.x, midY);
    default:
        return AcGePoint2d(0.0, 0.0);
    }
}

void VdDbGeologyBoreholeView::updateReferences()
{
    assertWriteEnabled();
    // The borehole is opened for writing, so it must not be open elsewhere at that moment; if it
    // does not open, nothing is registered. The view needs its object id first, so it has to be in
    // the database before this call.
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeId, AcDb::kForWrite);
    if (borehole.openStatus() == Acad::eOk)
        borehole->viewAppend(objectId());
}

void VdDbGeologyBoreholeView::setName(const CString& name)
{
    assertWriteEnabled();
    // The comparison ignores case, so a name that differs only in case leaves the stored one as it
    // is.
    if (name.CompareNoCase(VdDbStyleEntity::name()) != 0)
        VdDbStyleEntity::setName(name);
}

AcRxObject* VdDbGeologyBoreholeView::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeView(*this);
}

Adesk::Boolean VdDbGeologyBoreholeView::isPlanar() const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdDbGeologyBoreholeView::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    if (draw == nullptr)
        return Adesk::kTrue;
    if (draw->isDragging())
    {
        // While dragged: the rectangle of the extents, no markers.
        AcDbExtents extents;
        subGetGeomExtents(extents);
        const AcGePoint3d low = extents.minPoint();
        const AcGePoint3d high = extents.maxPoint();
        const AcGePoint3d corners[5] = {AcGePoint3d(low.x, low.y, 0.0), AcGePoint3d(low.x, high.y, 0.0),
                                        AcGePoint3d(high.x, high.y, 0.0), AcGePoint3d(high.x, low.y, 0.0),
                                        AcGePoint3d(low.x, low.y, 0.0)};
        // Each pass draws one side from corner i to corner i + 1. The fifth corner repeats the
        // first, so the last pass closes the rectangle without reading past the array.
        for (int i = 0; i < 4; ++i)
            draw->geometry().polyline(2, corners + i, nullptr, -1);
        return Adesk::kTrue;
    }
    {
        // The inner block limits the style pointer's life: the style is closed again before the
        // columns draw.
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        style->drawTitle(draw, this);
    }
    // The arrays are emptied before each full draw; otherwise segments would pile up with every
    // regeneration.
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    int marker = 1;
    for (int i = 0; i < m_columnSet->count(); ++i)
        if (VdRsGeologyBoreholeViewColumn* column = m_columnSet->at(i))
            column->worldDraw(draw, marker, m_segmentStarts, m_segmentEnds);
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subErase(Adesk::Boolean erasing)
{
    assertWriteEnabled();
    // The base class goes first, so a refused erase leaves the borehole's list unchanged.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // The borehole erasing its views has them in hand already.
    if (!m_boreholeId.isNull() && idParenForErase() == m_boreholeId)
        return Acad::eOk;
    // A borehole that is missing or cannot be opened does not make the erase fail; only the list
    // update is dropped.
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeId, AcDb::kForWrite);
    if (borehole.openStatus() != Acad::eOk)
        return Acad::eOk;
    // The same method serves erasing and its undoing, so both directions have to be handled.
    if (erasing)
        borehole->viewRemove(objectId());
    else
        borehole->viewAppend(objectId()); // back in the list it left
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{F79F5FC1-B517-4443-BB26-9609B2435C6D}", pClsid);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Only the insertion point follows the transformation. Scaling by 2 about the origin moves
    // (10, 5) to (20, 10) but leaves m_scaleVertical alone, and a rotation does not turn the view.
    m_position.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                            const double /*curViewUnitSize*/, const int /*gripSize*/,
                                                            const AcGeVector3d& /*curViewDir*/,
                                                            const int /*bitflags*/) const
{
    assertReadEnabled();
    // The grip carries no application data, and subMoveGripPointsAt recognises it by that null.
    // The host takes over the object once it is in the array, so it is not deleted here.
    auto* grip = new AcDbGripData();
    grip->setGripPoint(m_position);
    grips.append(grip);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                               const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    // Only a null first entry moves the view; an empty array changes nothing. A further grip would
    // need application data of its own to be told apart.
    if (!gripAppData.isEmpty() && gripAppData[0] == nullptr)
        m_position += offset;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Added first, so a view without columns still has extents. The given extents are widened, not
    // reset, so a caller wanting this view alone passes fresh ones.
    extents.addPoint(m_position);
    for (int i = 0; i < m_columnSet->count(); ++i)
    {
        const VdRsGeologyBoreholeViewColumn* column = m_columnSet->at(i);
        if (column == nullptr)
            continue;
        AcGePoint2d minimum;
        AcGePoint2d maximum;
        // Each column reports a flat bound; its two opposite corners are enough to cover it and
        // are placed at z 0.
        column->acadBoundFull().getMinMaxPoints(minimum, maximum);
        extents.addPoint(AcGePoint3d(minimum.x, minimum.y, 0.0));
        extents.addPoint(AcGePoint3d(maximum.x, maximum.y, 0.0));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version precedes the fields so that the reader can decide how to go on. The order from
    // here must match dwgInFields exactly, since the record holds no field names.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeHardPointerId(m_boreholeId);
    filer->writeDouble(m_scaleVertical);
    if (const Acad::ErrorStatus es = m_columnSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    AcGeDwgIO::outFields(filer, m_segmentStarts);
    AcGeDwgIO::outFields(filer, m_segmentEnds);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeView::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Nothing follows in a version 0 record, so the view keeps its present values.
    if (version == 0)
        return filer->filerStatus();
    AcGePoint3d position;
    AcDbHardPointerId borehole;
    double scale = 0.0;
    filer->readPoint3d(&position);
    filer->readHardPointerId(&borehole);
    filer->readDouble(&scale);
    // Checked before the column set is read, so that its reader does not start on a filer that has
    // already failed.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The set is read into a copy of its own and taken only when the whole record was read.
    VdDbGeologyBoreholeViewColumnSet columns;
    if (const Acad::ErrorStatus es = columns.dwgInFields(filer); es != Acad::eOk)
        return es;
    AcGePoint2dArray starts;
    AcGePoint2dArray ends;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, starts); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, ends); es != Acad::eOk)
        return es;
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // From here nothing can fail, so the view's own fields change together or not at all.
    m_position = position;
    m_boreholeId = borehole;
    m_scaleVertical = scale;
    *m_columnSet = columns;
    // The set was filled from a local that is about to be destroyed, so the owner is set to this
    // view again.
    m_columnSet->setOwnerDbObject(this);
    m_segmentStarts = starts;
    m_segmentEnds = ends;
    return filer->filerStatus();
}
