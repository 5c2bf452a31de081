/*
 * Keeps a surface boundary as an entity made of the inherited polyline with its elevations, plus a
 * type, a number, a description and a surface name. Offsets and splits are worked out on the flat
 * plan polyline; each curve that comes back is put into a new copy of this boundary, and
 * elevations are then read off this boundary by position. Snapping and exploding go through
 * sampledLine, which replaces arcs with chords. Clones are cut loose from the surface by
 * forgetSurface. The DWG and DXF readers and writers handle the base class data first and depend
 * on one fixed field order.
 */
#include "VdDbBoundary.h"

#include "VdObSettingsDrawing.h"
#include "VdSfObjectsApp.h"
#include "vdobFunctions.h"
#include "vdsfEntityHelpers.h"
#include "vdsfFunctions.h"
#include "vdutNumbers.h"
#include "vdutView.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <climits>

// Registers the class with the ObjectARX runtime under VdDb3dPolyline, which is what makes
// VdDbBoundary::cast work. VDDBBOUNDARY is the entity's name in DXF files, so changing it would
// cut the class off from DXF files already written.
ACRX_DXF_DEFINE_MEMBERS(VdDbBoundary, VdDb3dPolyline, 29, 6, 3071, VDDBBOUNDARY,
                        VdSrfObjects | Object of VdDbBoundary)

VdDbBoundary::VdDbBoundary(int type) : VdDb3dPolyline(1.0, 0.0), m_boundaryType(static_cast<Adesk::UInt8>(type & 0xFF))
{
}

// m_number and m_surfaceName are not in the list, so their in-class initialisers apply.
// takeSplitPieces therefore has to set both again on its pieces, while the results of
// getOffsetCurves stay without a surface.
VdDbBoundary::VdDbBoundary(const VdDbBoundary& source)
    : VdDb3dPolyline(source), m_boundaryType(source.m_boundaryType), m_description(source.m_description)
{
}

VdDbBoundary::~VdDbBoundary() = default;

// Unlike the copy constructor, this also takes over the number and the surface name, so the target
// refers to the same surface as the source.
void VdDbBoundary::loadData(const VdDbBoundary& source)
{
    assertWriteEnabled();
    VdDb3dPolyline::loadData(source);
    m_number = source.m_number;
    m_boundaryType = source.m_boundaryType;
    m_description = source.m_description;
    m_surfaceName = source.m_surfaceName;
}

Adesk::Int32 VdDbBoundary::number() const
{
    assertReadEnabled();
    return m_number;
}

// Takes any value unchecked. In this class -1 stands for no number and INT_MIN marks the later
// pieces of a split; takeSplitPieces acts on numbers above 0.
Acad::ErrorStatus VdDbBoundary::setNumber(Adesk::Int32 number)
{
    assertWriteEnabled();
    m_number = number;
    return Acad::eOk;
}

CString VdDbBoundary::description() const
{
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus VdDbBoundary::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
    return Acad::eOk;
}

CString VdDbBoundary::surfaceName() const
{
    assertReadEnabled();
    return m_surfaceName;
}

Acad::ErrorStatus VdDbBoundary::setSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_surfaceName = name;
    return Acad::eOk;
}

Adesk::UInt8 VdDbBoundary::boundaryType() const
{
    assertReadEnabled();
    return m_boundaryType;
}

Acad::ErrorStatus VdDbBoundary::setBoundaryType(Adesk::UInt8 type)
{
    assertWriteEnabled();
    // Zeroing overwrites the stored elevations, so it cannot be undone by setting the type back:
    // vertices at 10 and 12 become 0 and 0 under type 0 and stay 0 and 0 when type 1 follows. The
    // constructors, loadData and the file readers assign the member directly and skip this step.
    if (type == kWithoutElevations || type == kWithoutElevationsOther)
    {
        for (int i = 0; i < numVerts(); ++i)
            setElevationAt(static_cast<unsigned int>(i), 0.0);
    }
    m_boundaryType = type;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Offsets and splits
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBoundary::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray planCurves;
    // The offset is taken from the flat plan polyline. On failure, curves already put into the
    // array are released and offsetCurves is left as it was.
    if (polyline()->getOffsetCurves(offsetDist, planCurves) != Acad::eOk)
    {
        vdsf::deleteEntities(planCurves);
        return Acad::eInvalidInput; // status 1
    }
    AcDbVoidPtrArray boundaries;
    for (int i = 0; i < planCurves.length(); ++i)
    {
        auto* plan = AcDbPolyline::cast(static_cast<AcRxObject*>(planCurves[i]));
        if (plan == nullptr)
            continue;
        auto* boundary = new VdDbBoundary(*this);
        boundary->setPolyline(plan);
        // Elevations are derived anew when vertices no longer match one to one. For a boundary of
        // 4 vertices, a single result with 4 vertices skips the loop, while a result with 5
        // vertices, or two results, goes through it.
        if (boundary->m_boundaryType == kWithElevations &&
            (planCurves.length() > 1 || boundary->numVerts() != numVerts()))
        {
            for (int j = 0; j < boundary->numVerts(); ++j)
            {
                AcGePoint3d vertex;
                boundary->getPointAt(j, vertex);
                AcGePoint3d nearest;
                // The search point is set to the plan polyline's own elevation so that the vertex
                // height does not sway the result, and kFalse keeps the nearest point on the curve
                // instead of an extension of it. When the search fails, the vertex keeps the
                // elevation it has.
                if (polyline()->getClosestPointTo(AcGePoint3d(vertex.x, vertex.y, polyline()->elevation()), nearest,
                                                  Adesk::kFalse) == Acad::eOk)
                    boundary->setElevationAt(static_cast<unsigned int>(j), elevationAtPoint(nearest));
            }
        }
        boundary->setPropertiesFrom(this);
        boundaries.append(boundary);
    }
    // The plan curves are temporary and released here, so this must come after the last
    // setPolyline call. The new boundaries pass to the caller.
    vdsf::deleteEntities(planCurves);
    offsetCurves.append(boundaries);
    return Acad::eOk;
}

// Shared tail of both getSplitCurves overloads. It uses up the pieces, which are released at the
// end, and appends one new boundary to curveSegments for each piece that is a polyline.
Acad::ErrorStatus VdDbBoundary::takeSplitPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curveSegments) const
{
    // Boundaries numbered -1 or INT_MIN leave the application's record of the last split
    // untouched.
    if (m_number > 0 && pieces.length() > 0)
    {
        if (VdSfObjectsApp* app = vdsfGetApplication())
        {
            app->m_nLastSplitBoundaryNumber = m_number;
            // Breakline splits write this same flag, so it describes the latest recorded split of
            // either kind.
            app->m_bLastSplitClosed = isClosed() ? 1 : 0;
        }
    }
    int made = 0;
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* plan = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
        if (plan == nullptr)
            continue;
        auto* boundary = new VdDbBoundary(*this);
        // The test is on made and not on i, so a skipped piece does not use up the number: if
        // piece 0 is no polyline, piece 1 gets m_number and piece 2 gets INT_MIN.
        boundary->setNumber(made == 0 ? m_number : INT_MIN);
        boundary->setSurfaceName(m_surfaceName);
        boundary->setPolyline(plan);
        for (int j = 0; j < boundary->numVerts(); ++j)
        {
            AcGePoint3d vertex;
            boundary->getPointAt(j, vertex);
            // Elevations are read from this boundary, the unsplit one, at the position of the
            // piece's vertex. This has to follow setPolyline, which brings in the vertices of the
            // piece.
            boundary->setElevationAt(static_cast<unsigned int>(j), elevationAtPoint(vertex));
        }
        boundary->setLayer(layerId());
        boundary->setColor(color());
        // A piece is closed even where the split gave an open curve, so each one bounds an area of
        // its own.
        boundary->setClosed(1);
        curveSegments.append(boundary);
        ++made;
    }
    vdsf::deleteEntities(pieces);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBoundary::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    // The split is made on the plan polyline at curve parameters; the other overload differs only
    // in passing points.
    if (polyline()->getSplitCurves(params, pieces) != Acad::eOk)
    {
        vdsf::deleteEntities(pieces);
        return Acad::eInvalidInput;
    }
    return takeSplitPieces(pieces, curveSegments);
}

Acad::ErrorStatus VdDbBoundary::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    if (polyline()->getSplitCurves(points, pieces) != Acad::eOk)
    {
        vdsf::deleteEntities(pieces);
        return Acad::eInvalidInput;
    }
    return takeSplitPieces(pieces, curveSegments);
}

// ---------------------------------------------------------------------------------------------
// Drawing, snapping, explode
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbBoundary::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    VdDb3dPolyline::subWorldDraw(worldDraw);
    const AcGiRegenType regen = worldDraw->regenType();
    // The polyline itself is already drawn at this point; regeneration types outside this range
    // just go without labels. Returning kTrue tells AutoCAD that no drawing per viewport is
    // needed.
    if (regen < kAcGiStandardDisplay || regen > kAcGiSaveWorldDrawForProxy)
        return Adesk::kTrue;
    const VdObSettingsDrawing settings = vdsf::drawingSettings(database());
    if (settings.bBndShowText == 0)
        return Adesk::kTrue;
    const vdsf::ElevationLabels labels =
        vdsf::elevationLabels(database(), settings.strBndTextStyle, settings.dBndTextHeight, settings.strBndTextColor,
                              settings.dBndTextSpaceX, settings.dBndTextSpaceY);
    // Set after the base class has drawn, so the label colour does not reach the polyline.
    worldDraw->subEntityTraits().setTrueColor(labels.color.entityColor());
    AcGePoint3d normalPoint;
    vdutGetUcsNormal(normalPoint);
    const AcGeVector3d normal = normalPoint.asVector();
    for (int i = 0; i < numVerts(); ++i)
    {
        const AcGePoint3d vertex = positionAt(i);
        const CString text = vdutDoubleToStr(vertex.z, labels.precision, TRUE);
        // Length -1 means that the text runs to its terminating null, and the kTrue after it has
        // the text drawn raw, without reading %% codes.
        worldDraw->geometry().text(vertex + labels.offset, normal, labels.direction, text, -1, Adesk::kTrue,
                                   labels.style);
    }
    return Adesk::kTrue;
}

// Bulge 0 makes each segment straight, so an arc becomes chords between its samples. Points are
// inserted from index 0, so the line passed in has to be empty, as it is in both callers.
void VdDbBoundary::sampledLine(VdDb3dPolyline& line) const
{
    AcGePoint3dArray points;
    getSamplePoints(points);
    for (int i = 0; i < points.length(); ++i)
        line.addVertexAt(i, points[i], 0.0);
}

Acad::ErrorStatus VdDbBoundary::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // With the setting on, the base class snaps on the entity itself; otherwise a temporary
    // polyline of chords answers.
    if (vdsf::drawingSettings(database()).bBndUsePlanOsnap != 0)
        return VdDb3dPolyline::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                                 snapPoints, geomIds);
    VdDb3dPolyline chords(1.0, 0.0);
    sampledLine(chords);
    return chords.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus VdDbBoundary::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // The new polyline is appended to entitySet and belongs to the caller from then on.
    auto* line = new VdDb3dPolyline(1.0, 0.0);
    sampledLine(*line);
    entitySet.append(line);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Identity and cloning
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBoundary::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // This is the ID of the COM class that AutoCAD uses to wrap the entity.
    CLSIDFromString(L"{5ED3B7F0-C43B-4499-AA55-5A9CD336ECE6}", pClsid);
    return Acad::eOk;
}

// Without this a copy would claim the same surface and number as its source. The setters need the
// clone open for write; a clone of another class is left alone.
void VdDbBoundary::forgetSurface(AcDbObject* clone)
{
    if (auto* boundary = VdDbBoundary::cast(clone))
    {
        boundary->setSurfaceName(CString());
        boundary->setNumber(-1);
    }
}

Acad::ErrorStatus VdDbBoundary::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
    VdDb3dPolyline::subDeepClone(owner, clone, idMap, isPrimary);
    // The base class may leave clone null, for instance when the object is not to be cloned in
    // this operation.
    if (clone != nullptr)
        forgetSurface(clone);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBoundary::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
    VdDb3dPolyline::subWblockClone(owner, clone, idMap, isPrimary);
    if (clone != nullptr)
        forgetSurface(clone);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbBoundary::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes first in the own part because dwgInFields decides by it whether and how to
    // read the rest. The order of the writes below must match the reads there.
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeUInt8(m_boundaryType);
    filer->writeString(m_description);
    filer->writeString(m_surfaceName);
    return filer->filerStatus();
}

// The own part is read into locals and taken only when whole.
Acad::ErrorStatus VdDbBoundary::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if ((es = filer->readUInt16(&version)) != Acad::eOk)
        return es;
    // Data of a newer version is refused with eMakeMeProxy, which makes AutoCAD keep the object as
    // a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no own fields, so the members keep their present values.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 number = 0;
    Adesk::UInt8 type = 0;
    filer->readInt32(&number);
    filer->readUInt8(&type);
    const CString description = vdsf::readDwgString(filer);
    const CString surfaceName = vdsf::readDwgString(filer);
    // The filer holds on to a read error, so one check after the four reads covers them all.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_number = number;
    m_boundaryType = type;
    m_description = description;
    m_surfaceName = surfaceName;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBoundary::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The marker opens the own part, and dxfInFields looks for the same text. The fields after it
    // are read back in exactly this order.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbBoundary");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writeInt32(AcDb::kDxfInt32, m_number);
    filer->writeUInt8(AcDb::kDxfInt8, m_boundaryType);
    filer->writeString(AcDb::kDxfText, m_description);
    filer->writeString(AcDb::kDxfShapeName, m_surfaceName);
    return Acad::eOk;
}

// The record is taken whole or not at all.
Acad::ErrorStatus VdDbBoundary::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDb3dPolyline::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbBoundary"))
        return filer->filerStatus();
    vdsf::DxfItem item;
    // Each step expects one group code, in the order 70, 90, 280, 1, 2. A missing one ends the
    // reading before any own member is changed.
    if (!item.next(filer, AcDb::kDxfInt16, true))
        return filer->filerStatus();
    if (item.item().resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    if (!item.next(filer, AcDb::kDxfInt32))
        return filer->filerStatus();
    const Adesk::Int32 number = item.item().resval.rlong;
    if (!item.next(filer, AcDb::kDxfInt8))
        return filer->filerStatus();
    const auto type = static_cast<Adesk::UInt8>(item.item().resval.rint);
    if (!item.next(filer, AcDb::kDxfText))
        return filer->filerStatus();
    const CString description = item.text();
    if (!item.next(filer, AcDb::kDxfShapeName))
        return filer->filerStatus();
    // Nothing can fail from here on, so the members change together.
    m_number = number;
    m_boundaryType = type;
    m_description = description;
    m_surfaceName = item.text();
    return filer->filerStatus();
}
