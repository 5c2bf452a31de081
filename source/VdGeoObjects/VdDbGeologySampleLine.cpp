/*
 * Keeps the plan polyline of a sample line together with the object ids that link it to its site,
 * views, label style and extended data. updateLine or setVertices fills m_polyline, and the
 * length, point, direction and station methods work from whatever it then holds. Linked objects
 * are opened only for the moment they are needed, and one that does not open is passed over
 * without an error. Setting the extended data does not move the line: updateLine has to follow.
 * Erasing runs from the line to its extended data and views, and dwgOutFields and dwgInFields must
 * keep the same item order.
 */
#include "VdDbGeologySampleLine.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySite.h"
#include "VdGo.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsGeologySamplePoint.h"
#include "vdgeFunctions.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "win/WinGuid.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySampleLine)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySampleLine, VdDbStyleEntity, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySampleLine(); }, ACRX_T("VDDBGEOLOGYSAMPLELINE"),
    VDGO_APP_TEXT_NO_BLANK(L"Линия геологического разреза"))

namespace vdDbGeologySampleLine
{
// Erases (or unerases) the object with the line as its parent for erase.
void eraseWith(VdDbGeologySampleLine* line, const AcDbObjectId& id, Adesk::Boolean erasing)
{
    // Unerasing has to open an object that is still erased, so the open-erased flag is the
    // opposite of erasing.
    AcDbObjectPointer<VdDbStyleEntity> child(id, AcDb::kForWrite, !erasing);
    // A child already in the wanted state is left alone, so erasing twice does no harm to it.
    if (child.openStatus() != Acad::eOk || child->isErased() == erasing)
        return;
    // The parent is set only around the erase call, so that the child can tell who erases it, just
    // as subErase here compares its own parent with the site.
    child->setParentForErase(line);
    child->erase(erasing);
    child->resetParentForErase();
}

// The highest suffix number viewNextName tries.
constexpr int kLastNameNumber = 999999;

// The plan of a polyline, built afresh for one conversion and thrown away.
void planOf(const AcDbPolyline& polyline, VdRsAlignmentPlan& plan)
{
    AcGePoint2dArray points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint2d point;
        polyline.getPointAt(i, point);
        points.append(point);
    }
    // Only positions are handed on. The polyline is filled in this code with bulge 0, so straight
    // segments are its whole shape.
    plan.append(AcGePolyline2d(points));
}

// The vector is not normalized: on a segment from (0,0) to (30,40) it is (30,40), of length 50.
// Callers that need a unit direction must normalize it. A failed query gives the X axis, the same
// answer the direction methods give for an invalid line.
AcGeVector2d derivativeAt(const AcDbPolyline& polyline, double param)
{
    AcGeVector3d derivative;
    if (polyline.getFirstDeriv(param, derivative) != Acad::eOk)
        return AcGeVector2d(1.0, 0.0);
    return AcGeVector2d(derivative.x, derivative.y);
}
} // namespace vdDbGeologySampleLine

VdDbGeologySampleLine::VdDbGeologySampleLine() = default;

// The base is default-constructed and all copying is left to operator=, so the legacy fields keep
// their initial values in the copy.
VdDbGeologySampleLine::VdDbGeologySampleLine(const VdDbGeologySampleLine& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbGeologySampleLine& VdDbGeologySampleLine::operator=(const VdDbGeologySampleLine& source)
{
    // Needed for more than speed: copyVertices empties m_polyline before it reads the source, so
    // self-assignment would lose the vertices.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbStyleEntity::operator=(source);
    // Only the id is copied. The site's list is not touched here; updateReferences enters the copy
    // once it has an object id of its own.
    m_siteId = source.m_siteId;
    copyVertices(source.m_polyline);
    // The copy names the same views and the same extended data as the source; the objects behind
    // the ids are not duplicated.
    m_viewIds = source.m_viewIds;
    m_labelStyleId = source.m_labelStyleId;
    m_extendedDataId = source.m_extendedDataId;
    return *this;
}

VdDbGeologySampleLine::~VdDbGeologySampleLine() = default;

AcRxObject* VdDbGeologySampleLine::clone() const
{
    assertReadEnabled();
    // The new object is not in a database and belongs to the caller.
    return new VdDbGeologySampleLine(*this);
}

Acad::ErrorStatus VdDbGeologySampleLine::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    const VdDbGeologySampleLine* line = VdDbGeologySampleLine::cast(source);
    if (line == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *line;
    return Acad::eOk;
}

// Vertex positions only: bulge 0, start and end width -1.
void VdDbGeologySampleLine::copyVertices(const AcDbPolyline& source)
{
    // With false the old vertices are dropped; the count merely reserves room, so each vertex
    // still has to be added.
    m_polyline.reset(false, source.numVerts());
    for (unsigned int i = 0; i < source.numVerts(); ++i)
    {
        AcGePoint2d point;
        source.getPointAt(i, point);
        m_polyline.addVertexAt(i, point, 0.0, -1.0, -1.0);
    }
}

AcDbObjectId VdDbGeologySampleLine::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

void VdDbGeologySampleLine::setGeologySiteId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // A line belongs to one site: the previous one lets it go.
    if (!m_siteId.isNull() && m_siteId != id)
    {
        // Opened for write because the site's own list changes. If the site cannot be opened, for
        // instance because a caller holds it open, its list stays as it was.
        AcDbObjectPointer<VdDbGeologySite> previous(m_siteId, AcDb::kForWrite);
        if (previous.openStatus() == Acad::eOk)
            previous->sampleLineRemove(objectId());
    }
    // The id must be stored before updateReferences, which opens the site through m_siteId. With a
    // null id that open fails, so passing null just detaches the line from its previous site.
    m_siteId = id;
    updateReferences();
}

// Passes the line's own object id to the site, so the line must already be in the database: before
// that objectId() is null. The line itself is not changed, hence read access is enough.
void VdDbGeologySampleLine::updateReferences()
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
    if (site.openStatus() == Acad::eOk)
        site->sampleLineAppend(objectId());
}

AcDbObjectId VdDbGeologySampleLine::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdDbGeologySampleLine::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

AcDbObjectId VdDbGeologySampleLine::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_extendedDataId;
}

// Stores the link only. The polyline keeps its old vertices until updateLine is called.
void VdDbGeologySampleLine::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_extendedDataId = id;
}

void VdDbGeologySampleLine::updateLine()
{
    assertWriteEnabled();
    // Emptied before the extended data is opened, so that a failed open cannot leave vertices of
    // an earlier state.
    m_polyline.reset(false, 0);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return;
    for (int i = 0; i < data->boreholeCount(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(i), AcDb::kForRead);
        if (borehole.openStatus() != Acad::eOk)
            continue;
        const AcGePoint3d position = borehole->position();
        // The index is the current vertex count, not i, because skipped boreholes would otherwise
        // leave gaps. If borehole 1 of 0, 1, 2 does not open, borehole 2 becomes vertex 1. The
        // elevation is dropped: the line lives in plan.
        m_polyline.addVertexAt(m_polyline.numVerts(), AcGePoint2d(position.x, position.y), 0.0, -1.0, -1.0);
    }
}

void VdDbGeologySampleLine::setVertices(const AcGePoint2dArray& points)
{
    assertWriteEnabled();
    m_polyline.reset(false, points.length());
    for (int i = 0; i < points.length(); ++i)
        m_polyline.addVertexAt(i, points[i], 0.0, -1.0, -1.0);
}

int VdDbGeologySampleLine::vertexCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_polyline.numVerts());
}

// Returned by reference, so a later updateLine or setVertices changes what the caller sees; copy
// it if it has to last.
const AcDbPolyline& VdDbGeologySampleLine::polyline() const
{
    assertReadEnabled();
    return m_polyline;
}

// The point and direction methods ask this first, which keeps them from querying a polyline
// without a segment.
int VdDbGeologySampleLine::isValid() const
{
    assertReadEnabled();
    return m_polyline.numVerts() > 1 ? 1 : 0;
}

int VdDbGeologySampleLine::getSampleLineForSection(AcGePoint2dArray& points) const
{
    // Checked before anything is appended, so a 0 result leaves the caller's array as it was.
    // Points already in the array are kept in front of the new ones.
    if (isValid() == 0)
        return 0;
    for (unsigned int i = 0; i < m_polyline.numVerts(); ++i)
    {
        AcGePoint2d point;
        m_polyline.getPointAt(i, point);
        points.append(point);
    }
    return 1;
}

int VdDbGeologySampleLine::getSampleLineForSection(AcGePoint3dArray& points) const
{
    AcGePoint2dArray plan;
    // Collected in a local array first, so the 3-D array is touched only after the line proved
    // valid.
    if (getSampleLineForSection(plan) == 0)
        return 0;
    for (int i = 0; i < plan.length(); ++i)
        points.append(AcGePoint3d(plan[i].x, plan[i].y, 0.0));
    return 1;
}

// Takes the distance at the end parameter, which is the whole length. For (0,0), (3,4), (3,10) the
// end parameter is 2 and the result is 5 + 6 = 11.
double VdDbGeologySampleLine::length() const
{
    assertReadEnabled();
    double end = 0.0;
    double distance = 0.0;
    if (m_polyline.numVerts() == 0 || m_polyline.getEndParam(end) != Acad::eOk ||
        m_polyline.getDistAtParam(end, distance) != Acad::eOk)
        return 0.0;
    return distance;
}

AcGePoint2d VdDbGeologySampleLine::startPoint() const
{
    if (isValid() == 0)
        return AcGePoint2d(0.0, 0.0);
    AcGePoint2d point;
    m_polyline.getPointAt(0, point);
    return point;
}

AcGePoint2d VdDbGeologySampleLine::endPoint() const
{
    if (isValid() == 0)
        return AcGePoint2d(0.0, 0.0);
    AcGePoint2d point;
    m_polyline.getPointAt(m_polyline.numVerts() - 1, point);
    return point;
}

AcGePoint2d VdDbGeologySampleLine::middlePoint() const
{
    if (isValid() == 0)
        return AcGePoint2d(0.0, 0.0);
    double end = 0.0;
    AcGePoint3d point;
    // A polyline's parameter grows by 1 per segment. Three vertices end at 2, and half of that is
    // vertex 1; four end at 3, and 1.5 lies halfway along the second segment, however long the
    // others are.
    if (m_polyline.getEndParam(end) != Acad::eOk || m_polyline.getPointAtParam(end / 2.0, point) != Acad::eOk)
        return AcGePoint2d(0.0, 0.0);
    return AcGePoint2d(point.x, point.y);
}

AcGeVector2d VdDbGeologySampleLine::startDirection() const
{
    if (isValid() == 0)
        return AcGeVector2d(1.0, 0.0);
    return vdDbGeologySampleLine::derivativeAt(m_polyline, 0.0);
}

AcGeVector2d VdDbGeologySampleLine::middleDirection() const
{
    if (isValid() == 0)
        return AcGeVector2d(1.0, 0.0);
    double end = 0.0;
    m_polyline.getEndParam(end);
    return vdDbGeologySampleLine::derivativeAt(m_polyline, end / 2.0);
}

AcGeVector2d VdDbGeologySampleLine::endDirection() const
{
    if (isValid() == 0)
        return AcGeVector2d(1.0, 0.0);
    double end = 0.0;
    m_polyline.getEndParam(end);
    return vdDbGeologySampleLine::derivativeAt(m_polyline, end);
}

// The plan is rebuilt from the current vertices on each call, so there is no cached plan to keep
// in step. Every call therefore costs a pass over all vertices.
void VdDbGeologySampleLine::stationOffset(const AcGePoint2d& point, double& station, double& offset) const
{
    assertReadEnabled();
    VdRsAlignmentPlan plan;
    vdDbGeologySampleLine::planOf(m_polyline, plan);
    plan.stationOffset(point, station, offset);
}

AcGePoint2d VdDbGeologySampleLine::stationOffset(const AcGePoint2d& point) const
{
    double station = 0.0;
    double offset = 0.0;
    stationOffset(point, station, offset);
    // The point is only a carrier: x is the station and y the offset, not drawing coordinates. The
    // one-argument pointLocation unpacks the same pair.
    return AcGePoint2d(station, offset);
}

AcGePoint2d VdDbGeologySampleLine::pointLocation(double station, double offset) const
{
    assertReadEnabled();
    VdRsAlignmentPlan plan;
    vdDbGeologySampleLine::planOf(m_polyline, plan);
    return plan.pointLocation(station, offset);
}

AcGePoint2d VdDbGeologySampleLine::pointLocation(const AcGePoint2d& stationOffset) const
{
    return pointLocation(stationOffset.x, stationOffset.y);
}

void VdDbGeologySampleLine::drawTestPlan() const
{
    assertReadEnabled();
    VdRsAlignmentPlan plan;
    vdDbGeologySampleLine::planOf(m_polyline, plan);
    for (int i = 0; i < plan.count(); ++i)
    {
        AcDbEntity* entity = plan.at(i)->acadEntity();
        if (entity != nullptr && vddbAppendEntity(entity, 1) == Acad::eOk)
            entity->close();
    }
}

// Only the first dash separates: "A-B-C" gives "A" and "B-C". A name that starts or ends with its
// only dash still returns 1, with an empty first or second part.
int VdDbGeologySampleLine::splitName(CString& first, CString& second) const
{
    const CString text = name();
    const int dash = text.Find(L'-');
    if (dash < 0)
        return 0;
    first = text.Left(dash);
    second = text.Mid(dash + 1);
    return 1;
}

int VdDbGeologySampleLine::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

void VdDbGeologySampleLine::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Keeps an id from being added twice; viewRemove takes out a single occurrence, so a duplicate
    // would survive it.
    if (!m_viewIds.contains(id))
        m_viewIds.append(id);
}

void VdDbGeologySampleLine::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void VdDbGeologySampleLine::viewRemoveAll()
{
    assertWriteEnabled();
    // Only the list is emptied. The views themselves are neither opened nor erased.
    m_viewIds.setLogicalLength(0);
}

void VdDbGeologySampleLine::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_viewIds;
}

void VdDbGeologySampleLine::viewUpdateAll() const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // Write access is needed to mark graphics as modified, although the line itself is only
        // read. A view that is open elsewhere is skipped and not marked.
        AcDbObjectPointer<AcDbEntity> view(m_viewIds[i], AcDb::kForWrite);
        if (view.openStatus() == Acad::eOk)
            view->recordGraphicsModified();
    }
}

// Views are named objects of the styled kind; each is opened for read in turn.
int VdDbGeologySampleLine::viewIsNameExist(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // A view that a caller holds open for write does not open here, so its name counts as
        // free.
        AcDbObjectPointer<VdDbStyleEntity> view(m_viewIds[i], AcDb::kForRead);
        if (view.openStatus() == Acad::eOk && isStringEqual(view->name(), name, 1) != 0)
            return 1;
    }
    return 0;
}

// The number is added to the full name given, without looking for one already in it. With "Cut"
// and "Cut (1)" taken, "Cut" gives "Cut (2)", while asking for "Cut (1)" gives "Cut (1) (1)". Each
// candidate is compared with all views again.
CString VdDbGeologySampleLine::viewNextName(const CString& name) const
{
    if (viewIsNameExist(name) == 0)
        return name;
    CString candidate;
    for (int i = 1; i <= vdDbGeologySampleLine::kLastNameNumber; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(name), i);
        if (viewIsNameExist(candidate) == 0)
            break;
    }
    return candidate;
}

int VdDbGeologySampleLine::getChildObjects(int objectType, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Cleared first, so ids left by an earlier call cannot be taken for a result when the kind
    // does not match.
    ids.setLogicalLength(0);
    if (objectType == VdGo::kObjectSectionView)
        ids = m_viewIds;
    return ids.isEmpty() ? 0 : 1;
}

// Like the other legacy values, set only when dwgInFields reads a version below 4; otherwise it
// keeps its initial value.
AcDbObjectIdArray VdDbGeologySampleLine::legacyBoreholeIds() const
{
    assertReadEnabled();
    return m_legacyBoreholeIds;
}

AcDbObjectId VdDbGeologySampleLine::legacySectionId() const
{
    assertReadEnabled();
    return m_legacySectionId;
}

int VdDbGeologySampleLine::legacySampleObjectType() const
{
    assertReadEnabled();
    return m_legacySampleObjectType;
}

AcDbObjectId VdDbGeologySampleLine::legacySampleObjectId() const
{
    assertReadEnabled();
    return m_legacySampleObjectId;
}

AcDbObjectId VdDbGeologySampleLine::legacyProfileId() const
{
    assertReadEnabled();
    return m_legacyProfileId;
}

// Also empty for version 1, which did not store the name.
CString VdDbGeologySampleLine::legacySurfaceName() const
{
    assertReadEnabled();
    return m_legacySurfaceName;
}

// Stays 1 for versions 1 and 2, which did not store the flag, because dwgInFields starts its local
// value at true.
int VdDbGeologySampleLine::legacyRecalculate() const
{
    assertReadEnabled();
    return m_legacyRecalculate;
}

Acad::ErrorStatus VdDbGeologySampleLine::subErase(Adesk::Boolean erasing)
{
    // The base goes first: if it refuses, neither the site's list nor the children have been
    // changed.
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    // When the site itself erases the line it is the parent for erase, and its list must not be
    // changed from here. A line without a site and without a parent compares null with null and
    // skips the block too.
    if (idParenForErase() != m_siteId)
    {
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
        if (site.openStatus() == Acad::eOk)
        {
            if (erasing)
                site->sampleLineRemove(objectId());
            else
                site->sampleLineAppend(objectId());
        }
    }
    vdDbGeologySampleLine::eraseWith(this, m_extendedDataId, erasing);
    // This method does not take the ids out of m_viewIds, so a later unerase finds the same views
    // to bring back.
    for (int i = 0; i < m_viewIds.length(); ++i)
        vdDbGeologySampleLine::eraseWith(this, m_viewIds[i], erasing);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySampleLine::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // The id must stay fixed, since COM finds the registered class by it.
    CLSIDFromString(L"{79CD5062-44E9-4E25-BD60-2B72A2B6D50A}", pClsid);
    return Acad::eOk;
}

// The order is a contract with the version 4 branch of dwgInFields. Adding, removing or moving an
// item needs a higher kCurrentVersionNumber and a reading branch of its own, or existing drawings
// will be misread.
Acad::ErrorStatus VdDbGeologySampleLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Hard pointers keep the referenced objects from being purged and let cloning and wblock
    // follow them.
    filer->writeHardPointerId(m_siteId);
    filer->writeUInt32(m_polyline.numVerts());
    // The count written just before tells the reader whether a polyline record follows. A single
    // vertex is stored as count 1 without its position and comes back as an empty line.
    if (m_polyline.numVerts() > 1)
        m_polyline.dwgOutFields(filer);
    filer->writeInt32(m_viewIds.length());
    for (int i = 0; i < m_viewIds.length(); ++i)
        filer->writeHardPointerId(m_viewIds[i]);
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeHardPointerId(m_extendedDataId);
    // The single writes are not checked one by one; an error among them shows up in the filer's
    // status.
    return filer->filerStatus();
}

// The vertex count and, from two on, the polyline's record, read into `polyline`.
Acad::ErrorStatus VdDbGeologySampleLine::readPolyline(AcDbDwgFiler* filer, AcDbPolyline& polyline) const
{
    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    // No record follows in this case. The caller's polyline is left as passed in, which for
    // dwgInFields means empty.
    if (count <= 1)
        return filer->filerStatus();
    // The record goes into a temporary polyline, from which only the positions are taken. The
    // vertex count also comes from that record; the count read above only decides whether there is
    // one.
    AcDbPolyline read;
    if (const Acad::ErrorStatus es = read.dwgInFields(filer); es != Acad::eOk)
        return es;
    polyline.reset(false, read.numVerts());
    for (unsigned int i = 0; i < read.numVerts(); ++i)
    {
        AcGePoint2d point;
        read.getPointAt(i, point);
        polyline.addVertexAt(i, point, 0.0, -1.0, -1.0);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologySampleLine::readViews(AcDbDwgFiler* filer, AcDbObjectIdArray& views) const
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // A view takes one item, an id. The check comes before the loop so that a damaged count cannot
    // make it append ids without end.
    if (!vdgoCountFits(filer, count, 1))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if (const Acad::ErrorStatus es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        views.append(id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologySampleLine::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // The version decides the layout of all that follows, so a failure here has to stop the
    // reading.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
    {
        // The polyline is emptied; nothing more is stored.
        m_polyline.reset(false, 0);
        return filer->filerStatus();
    }
    // Everything is read into locals and taken only when the whole record was read.
    AcDbHardPointerId site;
    AcDbPolyline polyline;
    AcDbObjectIdArray views;
    AcDbHardPointerId labelStyle;
    AcDbHardPointerId extendedData;
    AcDbObjectIdArray legacyBoreholes;
    AcDbHardPointerId legacySection;
    Adesk::Int32 legacyType = 0;
    AcDbHardPointerId legacyObject;
    AcDbHardPointerId legacyProfile;
    CString legacySurface;
    Adesk::Boolean legacyRecalculate = true;
    filer->readHardPointerId(&site);
    if (const Acad::ErrorStatus es = readPolyline(filer, polyline); es != Acad::eOk)
        return es;
    if (version >= 4)
    {
        if (const Acad::ErrorStatus es = readViews(filer, views); es != Acad::eOk)
            return es;
        filer->readHardPointerId(&labelStyle);
        filer->readHardPointerId(&extendedData);
    }
    else
    {
        // Starts at 0, so a failed read gives an empty loop and the error is caught by a later
        // status check.
        Adesk::Int32 points = 0;
        filer->readInt32(&points);
        // A sample point block is five items.
        if (!vdgoCountFits(filer, points, 5))
            return Acad::eFilerError;
        for (Adesk::Int32 i = 0; i < points; ++i)
        {
            VdRsGeologySamplePoint point;
            if (const Acad::ErrorStatus es = point.dwgInFields(filer); es != Acad::eOk)
                return es;
            // Of each old sample point only the borehole id is kept, in stored order. The block
            // must still be read whole, because the filer is sequential.
            legacyBoreholes.append(point.boreholeId());
        }
        filer->readHardPointerId(&legacySection);
        if (const Acad::ErrorStatus es = readViews(filer, views); es != Acad::eOk)
            return es;
        filer->readHardPointerId(&labelStyle);
        filer->readInt32(&legacyType);
        filer->readHardPointerId(&legacyObject);
        filer->readHardPointerId(&legacyProfile);
        // The plan the old format kept is read past and dropped.
        VdRsAlignmentPlan plan;
        if (const Acad::ErrorStatus es = plan.dwgInFields(filer); es != Acad::eOk)
            return es;
        // The tail grew with the versions: 1 ends after the plan, 2 adds the surface name, 3 adds
        // the flag after it. Reading an item that the version lacks would shift everything behind
        // it.
        if (version >= 2)
            legacySurface = vdstReadString(filer);
        if (version >= 3)
            filer->readBoolean(&legacyRecalculate);
    }
    // Catches the reads above whose own status was not looked at. Up to here only the styled
    // entity's part has changed, so a failure leaves the line's own members as they were.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_siteId = site;
    // Replaces the former vertices even when the record held none, which matters when an existing
    // object is read again, as on undo.
    copyVertices(polyline);
    m_viewIds = views;
    m_labelStyleId = labelStyle;
    // Null after reading versions 1 to 3. Calling updateLine before extended data has been set
    // would then empty the polyline just read.
    m_extendedDataId = extendedData;
    if (version < 4)
    {
        m_legacyBoreholeIds = legacyBoreholes;
        m_legacySectionId = legacySection;
        m_legacySampleObjectType = legacyType;
        m_legacySampleObjectId = legacyObject;
        m_legacyProfileId = legacyProfile;
        m_legacySurfaceName = legacySurface;
        m_legacyRecalculate = legacyRecalculate ? 1 : 0;
    }
    return filer->filerStatus();
}
