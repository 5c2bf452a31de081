/*
 * Holds a building as an outline polyline with wall, blind-area, storey and roof settings plus a
 * list of openings, and files it to DWG. Positions along the wall are parameters on the wall axis,
 * which is derived from the outline, the justification and the scaled wall width. Two parallel
 * lists of colour texts shadow the colours of the openings, and it is the texts that get filed.
 * Reading checks the version, picks one of two layouts, fills a staging building and copies it
 * over only after every check has passed, so a bad record leaves the members declared here
 * unchanged.
 */
#include "VdDbBuilding.h"

#include "BuildingGripRecord.h"
#include "vdcvFiling.h"

#include "vdobFunctions.h"
#include "vdedColors.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcGeDwgIO.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <cmath>
#include <memory>

ACRX_DXF_DEFINE_MEMBERS(VdDbBuilding, VdDbCurve, 29, 6, 3071, VDDBBUILDING, VdCivObjects | Object of VdDbBuilding)

namespace vdDbBuilding
{
// A wall or blind-area width: a finite number of 0 or more.
bool soundWidth(double width)
{
    // The finiteness test turns away NaN and both infinities. Zero is accepted on purpose:
    // GetWorkPoly() takes it to mean that the axis is the outline itself.
    return std::isfinite(width) && width >= 0.0;
}

// The id of a linetype of the working drawing, null when there is none of that name.
AcDbObjectId linetypeId(const ACHAR* name)
{
    // Without a working database, or when its linetype table can't be opened, the answer is the
    // same null id as for an unknown name, so callers can't tell these cases apart.
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return AcDbObjectId::kNull;
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId::kNull;
    // The table was opened for reading and has to be closed whether or not the name was found; a
    // table left open would block later attempts to open it for writing.
    table->close();
    return id;
}

// The entries of a list read from a record, or a refusal when its length is not the record's
// number of openings.
template <class Array> Acad::ErrorStatus readList(AcDbDwgFiler* filer, Array& list, int count)
{
    // A negative count accepts a list of whatever length. The readers use that for the first list
    // of a record, whose length then becomes the required count for the lists after it.
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, list); es != Acad::eOk)
        return es;
    if (count >= 0 && list.length() != count)
    {
        // The mismatch is also set on the filer, so code that looks only at filerStatus() sees the
        // refusal as well.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return filer->filerStatus();
}

// Turns a filed Boolean into the 0 or 1 kept in the int members. A failed read is not reported
// here, so callers have to look at filerStatus() before they rely on the result.
Adesk::Int32 readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

// Colours filed as an Int32 count and the colour records (a record holds at least three
// items).
Acad::ErrorStatus readColors(AcDbDwgFiler* filer, AcArray<AcCmColor>& colors)
{
    // Colours are appended as they are read, so after an error the array may hold the first few.
    // Callers return on an error and let the partial array go.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, 3); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcCmColor color;
        if (const Acad::ErrorStatus es = color.dwgIn(filer); es != Acad::eOk)
            return es;
        colors.append(color);
    }
    return filer->filerStatus();
}

// Raw colour values (versions 1 to 3) made colours.
AcArray<AcCmColor> rawColors(const AcGeIntArray& values)
{
    // The result has the same length and order as the input, so index i still belongs to opening
    // i.
    AcArray<AcCmColor> colors;
    for (int i = 0; i < values.length(); ++i)
    {
        AcCmColor color;
        color.setColor(static_cast<Adesk::UInt32>(values[i]));
        colors.append(color);
    }
    return colors;
}
} // namespace vdDbBuilding

VdDbBuilding::VdDbBuilding()
{
    // Colour index 256 is ByLayer in AutoCAD: until a colour is set, the blind area and the roof
    // follow the layer of the building.
    m_otmostkaColor.setColorIndex(256);
    m_roofColor.setColorIndex(256);
}

VdDbBuilding::~VdDbBuilding()
{
    // The grip records are held as raw pointers owned by the building, so they are deleted one by
    // one. The staging buildings used while reading pass through here too, on their early returns
    // as well.
    clearExplodeEntities();
    clearPorchOutlines();
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
}

Acad::ErrorStatus VdDbBuilding::subGetClassID(CLSID* pClsid) const
{
    // A null output pointer is refused before anything is written through it. The id itself
    // identifies the class to COM clients and so has to stay the same.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{C7AC2A19-BF48-4A49-BA15-3848A0921D7A}", pClsid);
    return Acad::eOk;
}

// --- Building accessors ---

Acad::ErrorStatus VdDbBuilding::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    // The house colour is a second copy of the entity colour, filed separately. This override and
    // setHouseColor() both write the two together; setting just one would let them drift apart.
    m_houseColor = color;
    return AcDbEntity::setColor(color, doSubents);
}

void VdDbBuilding::setHouseColor(AcCmColor color)
{
    assertWriteEnabled();
    m_houseColor = color;
    // The qualified call goes straight to the base class, so the override above is not run and the
    // member is set only once. Unlike setColor(), this passes true for the subentities.
    AcDbEntity::setColor(color, true);
}

AcCmColor VdDbBuilding::houseColor() const
{
    assertReadEnabled();
    return m_houseColor;
}

void VdDbBuilding::setClosed(int closed)
{
    assertWriteEnabled();
    m_outline.setClosed(closed != 0);
}

Adesk::Boolean VdDbBuilding::isClosed() const
{
    assertReadEnabled();
    return m_outline.isClosed();
}

unsigned int VdDbBuilding::numVerts() const
{
    assertReadEnabled();
    return m_outline.numVerts();
}

void VdDbBuilding::setPolyline(AcDbPolyline* polyline)
{
    // Copies the contents into the building's own outline and leaves the argument with the caller.
    // A null pointer changes nothing, and no other member, such as the opening parameters, is
    // adjusted to the new shape.
    assertWriteEnabled();
    if (polyline != nullptr)
        m_outline.copyFrom(polyline);
}

AcDbPolyline* VdDbBuilding::polyline()
{
    // The pointer leads to a member of the building, so it must not be deleted and is valid only
    // as long as the building is.
    return &m_outline;
}

const AcDbPolyline* VdDbBuilding::polyline() const
{
    return &m_outline;
}

void VdDbBuilding::setJustLine(JustLine just)
{
    assertWriteEnabled();
    m_justLine = just;
}

VdDbBuilding::JustLine VdDbBuilding::justLine() const
{
    assertReadEnabled();
    return static_cast<JustLine>(m_justLine);
}

void VdDbBuilding::setHouseType(TypeBuilding type)
{
    assertWriteEnabled();
    // The line type has to be in the working drawing already; nothing is loaded here. If
    // G_BUILDING_LINE is not found, the former linetype stays while the house type still changes.
    // For other types the lookup of CONTINUOUS is stored as it comes, even when it is null.
    if (type == kBuildingLine)
    {
        const AcDbObjectId id = vdDbBuilding::linetypeId(L"G_BUILDING_LINE");
        if (!id.isNull())
            m_lineTypeId = id;
    }
    else
    {
        m_lineTypeId = vdDbBuilding::linetypeId(L"CONTINUOUS");
    }
    m_houseType = type;
}

VdDbBuilding::TypeBuilding VdDbBuilding::typeBuilding() const
{
    assertReadEnabled();
    return static_cast<TypeBuilding>(m_houseType);
}

void VdDbBuilding::setHouseWidth(double width)
{
    assertWriteEnabled();
    // A width that is no finite number, or below 0, is refused: the old width stays.
    if (vdDbBuilding::soundWidth(width))
        m_houseWidth = width;
}

double VdDbBuilding::houseWidth() const
{
    assertReadEnabled();
    return m_houseWidth;
}

void VdDbBuilding::setHouseElevation(double elevation)
{
    assertWriteEnabled();
    m_houseElevation = elevation;
}

double VdDbBuilding::houseElevation() const
{
    assertReadEnabled();
    return m_houseElevation;
}

void VdDbBuilding::setShowOtmostka(int show)
{
    assertWriteEnabled();
    // Stored as 0 or 1, since the value decides whether dwgOutFields() files a blind-area outline
    // after it and the reader expects one on the same flag.
    m_showOtmostka = show != 0 ? 1 : 0;
}

int VdDbBuilding::isShowOtmostka() const
{
    assertReadEnabled();
    return m_showOtmostka;
}

void VdDbBuilding::setOtmostkaType(TypeOtmostka type)
{
    assertWriteEnabled();
    // The type picks the side of the wall: buildOtmostkaOutline() offsets towards the positive
    // side for kOtmostkaPositive and towards the other side for the remaining values.
    m_otmostkaType = type;
}

VdDbBuilding::TypeOtmostka VdDbBuilding::getOtmostkaType() const
{
    assertReadEnabled();
    return static_cast<TypeOtmostka>(m_otmostkaType);
}

void VdDbBuilding::setOtmostkaColor(AcCmColor color)
{
    assertWriteEnabled();
    m_otmostkaColor = color;
}

AcCmColor VdDbBuilding::otmostkaColor() const
{
    assertReadEnabled();
    return m_otmostkaColor;
}

void VdDbBuilding::setOtmostkaWidth(double width)
{
    assertWriteEnabled();
    // A width that is no finite number, or below 0, is refused: the old width stays.
    if (vdDbBuilding::soundWidth(width))
        m_otmostkaWidth = width;
}

double VdDbBuilding::otmotstkaWidth() const
{
    assertReadEnabled();
    return m_otmostkaWidth;
}

void VdDbBuilding::set3dVis(int visible)
{
    assertWriteEnabled();
    m_vis3d = visible != 0 ? 1 : 0;
}

int VdDbBuilding::is3dVis() const
{
    assertReadEnabled();
    return m_vis3d;
}

void VdDbBuilding::setFloorHeight(double height)
{
    assertWriteEnabled();
    m_floorHeight = height;
}

double VdDbBuilding::floorHeight() const
{
    assertReadEnabled();
    return m_floorHeight;
}

void VdDbBuilding::setFloorNum(int count)
{
    assertWriteEnabled();
    m_floorNum = count;
}

int VdDbBuilding::floorNum() const
{
    assertReadEnabled();
    return m_floorNum;
}

void VdDbBuilding::setDrawRoof(int draw)
{
    assertWriteEnabled();
    m_drawRoof = draw != 0 ? 1 : 0;
}

int VdDbBuilding::isDrawRoof() const
{
    assertReadEnabled();
    return m_drawRoof;
}

void VdDbBuilding::setRoofColor(AcCmColor color)
{
    assertWriteEnabled();
    m_roofColor = color;
}

AcCmColor VdDbBuilding::roofColor() const
{
    assertReadEnabled();
    return m_roofColor;
}

const AcDbPolyline* VdDbBuilding::porchOutlineAt(int i) const
{
    // An index out of range gives null. The polyline belongs to the building's list, so callers
    // may look at it but not delete it.
    return i >= 0 && i < m_porchOutlines.length() ? m_porchOutlines[i] : nullptr;
}

const AcDbEntity* VdDbBuilding::explodeEntityAt(int i) const
{
    return i >= 0 && i < m_explodeEntities.length() ? m_explodeEntities[i] : nullptr;
}

// --- Opening accessors ---

int VdDbBuilding::apertureCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_apertures.GetSize());
}

const VdDbBuilding::Aperture* VdDbBuilding::apertureAt(int i) const
{
    // Points into the storage of the array. Adding or removing openings can move that storage, so
    // the pointer should not be kept across such a change.
    return i >= 0 && i < m_apertures.GetSize() ? &m_apertures[i] : nullptr;
}

// Generates the getter and setter of one opening field. With an index out of range the getter
// returns the `invalid` argument and the setter does nothing. The setter checks the range itself
// because apertureAt() hands out a pointer to const. Values are stored unchecked, and the cast in
// the getter lets an enum be kept as a plain integer.
#define VD_BUILDING_APERTURE_FIELD(getter, setter, Type, field, invalid)                                               \
    Type VdDbBuilding::getter(int i) const                                                                             \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        const Aperture* aperture = apertureAt(i);                                                                      \
        return aperture != nullptr ? static_cast<Type>(aperture->field) : (invalid);                                  \
    }                                                                                                                  \
    void VdDbBuilding::setter(int i, Type value)                                                                       \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        if (i >= 0 && i < m_apertures.GetSize())                                                                       \
            m_apertures[i].field = value;                                                                              \
    }

// The numeric getters answer -1 for a missing opening. The justification getter answers
// kJustApertureCenter, which is also a real setting, so check the index against apertureCount()
// when the difference matters.
VD_BUILDING_APERTURE_FIELD(justAperture, setApertureJust, VdDbBuilding::JustAperture, just, kJustApertureCenter)
VD_BUILDING_APERTURE_FIELD(apertureWidth, setApertureWidth, double, width, -1.0)
VD_BUILDING_APERTURE_FIELD(aperturePorchLen, setAperturePorchLen, double, porchLen, -1.0)
VD_BUILDING_APERTURE_FIELD(aperturePorchWidht, setAperturePorchWidth, double, porchWidth, -1.0)
VD_BUILDING_APERTURE_FIELD(aperturePorchHeight, setAperturePorchHeight, double, porchHeight, -1.0)
VD_BUILDING_APERTURE_FIELD(aperturePorchLineWidht, setAperturePorchLineWidht, double, porchLineWidth, -1.0)
VD_BUILDING_APERTURE_FIELD(isAperturePorch, setAperturePorchShow, int, porchShow, -1)
VD_BUILDING_APERTURE_FIELD(apertureRiskLen, setApertureRiskLen, double, riskLen, -1.0)
VD_BUILDING_APERTURE_FIELD(apertureRiskWidht, setApertureRiskWidth, double, riskWidth, -1.0)
VD_BUILDING_APERTURE_FIELD(apertureRiskHeight, setApertureRiskHeight, double, riskHeight, -1.0)
VD_BUILDING_APERTURE_FIELD(isApertureRisk, setApertureRiskShow, int, riskShow, -1)
VD_BUILDING_APERTURE_FIELD(isApertureLine, setApertureLine, int, line, -1)

#undef VD_BUILDING_APERTURE_FIELD

AcCmEntityColor VdDbBuilding::aperturePorchColor(int i) const
{
    assertReadEnabled();
    const Aperture* aperture = apertureAt(i);
    // A missing opening gives the colour of a default-constructed AcCmColor, which looks the same
    // as an opening whose colour was never set.
    return aperture != nullptr ? aperture->porchColor.entityColor() : AcCmColor().entityColor();
}

void VdDbBuilding::setAperturePorchColor(int i, AcCmColor color)
{
    assertWriteEnabled();
    if (i < 0 || i >= m_apertures.GetSize())
        return;
    m_apertures[i].porchColor = color;
    // The texts are what is filed: the colour survives a save only through them.
    if (i < m_porchColorNames.GetSize())
        m_porchColorNames[i] = vdedColorToString(color);
}

AcCmEntityColor VdDbBuilding::apertureRiskColor(int i) const
{
    assertReadEnabled();
    const Aperture* aperture = apertureAt(i);
    return aperture != nullptr ? aperture->riskColor.entityColor() : AcCmColor().entityColor();
}

void VdDbBuilding::setApertureRiskColor(int i, AcCmColor color)
{
    assertWriteEnabled();
    if (i < 0 || i >= m_apertures.GetSize())
        return;
    m_apertures[i].riskColor = color;
    // dwgOutFields() builds the filed risk colours from these texts, so the entry has to change
    // together with the colour. The size check is needed because a record may bring fewer texts
    // than openings.
    if (i < m_riskColorNames.GetSize())
        m_riskColorNames[i] = vdedColorToString(color);
}

AcGePoint3d VdDbBuilding::apertureInsertPoint(int i) const
{
    assertReadEnabled();
    const Aperture* aperture = apertureAt(i);
    if (aperture == nullptr)
        return AcGePoint3d::kOrigin;
    // The point is worked out from the parameter on the present axis, not taken from the stored
    // `point`, so it follows later changes to the outline, wall width or justification.
    // GetWorkPoly() hands over a new polyline, which the unique_ptr frees.
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    AcGePoint3d point;
    // A parameter that is not on the axis gives the origin, as a bad index does; callers can't
    // tell either from an opening that really lies at the origin.
    if (axis->getPointAtParam(aperture->param, point) != Acad::eOk)
        return AcGePoint3d::kOrigin;
    return point;
}

// --- Wall axis and side ---

AcDbPolyline* VdDbBuilding::GetWorkPoly() const
{
    // Returns a new polyline that the caller must delete. It begins as a copy of the outline, and
    // that copy is also the result when no offset is needed or when offsetting fails, so the
    // result is not null.
    auto* axis = new AcDbPolyline;
    axis->copyFrom(&m_outline);
    if (m_justLine == kJustLineAxis || m_houseWidth == 0.0)
        return axis;
    // Half the wall width in drawing units. At an output scale of 2 and a width of 0.5 the axis
    // lies 2 * 0.5 * 0.5 = 0.5 from the outline, or -0.5 with kJustLineNegative.
    double distance = vdobGetOutputScale(vddbGetDb()) * m_houseWidth * 0.5;
    if (m_justLine == kJustLineNegative)
        distance = -distance;
    AcDbVoidPtrArray curves;
    if (m_outline.getOffsetCurves(distance, curves) == Acad::eOk && !curves.isEmpty())
    {
        // An offset may break up into several curves; only the first is taken, and only if it is a
        // polyline.
        if (auto* first = AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])))
            axis->copyFrom(first);
    }
    // getOffsetCurves() returns newly made curves that belong to the caller. They are all deleted,
    // including the first, whose contents were copied before.
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcRxObject*>(curves[i]);
    return axis;
}

int VdDbBuilding::checkPointPosition(const double& param, const AcGePoint3d& point) const
{
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    // The whole part of the parameter names the segment: 2.75 lies on segment 2, between vertices
    // 2 and 3.
    const double segment = std::trunc(param);
    AcGePoint3d a;
    AcGeVector3d r;
    // The range is tested before the cast to unsigned, where a negative number would turn into a
    // huge index.
    if (segment >= 0.0 && segment < axis->numVerts() &&
        axis->segType(static_cast<unsigned>(segment)) == AcDbPolyline::kArc)
    {
        // On an arc the direction changes along the segment, so the tangent at the parameter
        // itself is used. It is negated to match the straight case, where r also points against
        // the direction of travel.
        AcGeCircArc2d arc;
        axis->getArcSegAt(static_cast<unsigned>(segment), arc);
        axis->getPointAtParam(param, a);
        AcGeLine2d tangent;
        arc.tangent(AcGePoint2d(a.x, a.y), tangent);
        const AcGeVector2d dir = tangent.direction();
        r = AcGeVector3d(-dir.x, -dir.y, 0.0);
    }
    else
    {
        AcGePoint3d b;
        axis->getPointAtParam(segment, a);
        axis->getPointAtParam(segment + 1.0, b);
        r = a - b;
    }
    // Both vectors are reversed, r against the travel and v from the tested point back to the
    // axis, so the two signs cancel in the cross product. Travelling from (0,0) to (10,0) with the
    // point (3,2): r = (-10,0), v = (-3,-2), cross = (-10)(-2) - 0 * (-3) = 20, so the answer is
    // 1. The point (3,-2) gives -20 and 0.
    const AcGeVector3d v = a - point;
    // Without a direction, or with the point lying exactly on `a`, there is no side to measure,
    // and 1 is returned, as for a point on the line.
    if (r.length() == 0.0 || v.length() == 0.0)
        return 1;
    // Counter-clockwise from r to v at most pi: X lies left of the direction of travel (or on it).
    const double cross = r.x * v.y - r.y * v.x;
    return cross >= 0.0 ? 1 : 0;
}

// --- Linetype ---

void VdDbBuilding::setBuildingLineTypeId(const AcDbObjectId& id)
{
    m_lineTypeId = id;
}

AcDbObjectId VdDbBuilding::getBuildingLineTypeId() const
{
    return m_lineTypeId;
}

// --- DWG filing ---

bool VdDbBuilding::buildOtmostkaOutline(AcDbPolyline& result, double wallWidth) const
{
    // The blind area starts at the wall's outer face on its side, wherever the outline lies in
    // the wall: the axis sits at `axis` from the outline, the faces half a wall to each side.
    double axisOffset = 0.0;
    if (m_justLine != kJustLineAxis && m_houseWidth != 0.0)
        axisOffset = m_justLine == kJustLineNegative ? -wallWidth * 0.5 : wallWidth * 0.5;
    // With a wall of 0.4 and a blind area of 1.0: on the axis justification the offset is 0 + 0.2
    // + 1.0 = 1.2 or -1.2. With the outline on the face where axisOffset is +0.2, it is 0.2 + 0.2
    // + 1.0 = 1.4 on the positive side and 0.2 - 1.2 = -1.0 on the other, because there the
    // outline is itself the outer face.
    const double distance = m_otmostkaType == kOtmostkaPositive ? axisOffset + wallWidth * 0.5 + m_otmostkaWidth
                                                                : axisOffset - (m_otmostkaWidth + wallWidth * 0.5);
    // Returns false and leaves `result` as it was when the outline has fewer than two vertices,
    // the offset fails, or the first curve is not a polyline.
    AcDbVoidPtrArray curves;
    bool built = false;
    if (m_outline.numVerts() >= 2 && m_outline.getOffsetCurves(distance, curves) == Acad::eOk && !curves.isEmpty())
    {
        if (auto* first = AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])))
        {
            result.copyFrom(first);
            result.setClosed(first->isClosed());
            // The offset curve is given the elevation of the house and a constant width of zero,
            // so neither is taken over from the outline.
            result.setElevation(m_houseElevation);
            result.setConstantWidth(0.0);
            built = true;
        }
    }
    // The curves are owned here, whether or not one of them was used.
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcRxObject*>(curves[i]);
    return built;
}

Acad::ErrorStatus VdDbBuilding::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Reader and writer both start with the filing of AcDbEntity. They have to call the same base
    // class, or every field after it would be read from the wrong place.
    if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version comes before the fields because dwgInFields() chooses the layout by it. The
    // order and types below are matched by readCurrentLayout(); a change here needs a new version
    // number and a branch there.
    filer->writeUInt16(kCurrentVersion);
    m_outline.dwgOutFields(filer);
    filer->writeInt32(m_justLine);
    filer->writeInt32(m_houseType);
    filer->writeInt32(m_otmostkaType);
    filer->writeInt32(m_reservedValue);
    filer->writeDouble(m_houseWidth);
    filer->writeDouble(m_houseElevation);
    m_houseColor.dwgOut(filer);
    filer->writeBoolean(m_showOtmostka != 0);
    m_otmostkaColor.dwgOut(filer);
    filer->writeDouble(m_otmostkaWidth);
    if (m_showOtmostka != 0)
    {
        // The blind area of the outline as it is now, not of whatever pass drew last.
        AcDbPolyline current;
        // If no new outline can be built, the one held from before is filed instead. Something has
        // to be written either way, since the reader expects an outline whenever the flag is set.
        if (buildOtmostkaOutline(current, vdobGetOutputScale(vddbGetDb()) * m_houseWidth))
            m_otmostkaOutline.copyFrom(&current);
        m_otmostkaOutline.dwgOutFields(filer);
    }
    filer->writeBoolean(m_vis3d != 0);
    filer->writeDouble(m_floorHeight);
    filer->writeInt32(m_floorNum);
    m_roofColor.dwgOut(filer);
    filer->writeBoolean(m_drawRoof != 0);
    // Risk colours go first, then porch colours, each as a count and its colour records. The
    // counts come from the text lists, not from the number of openings, so the two can differ.
    for (const CStringArray* names : {&m_riskColorNames, &m_porchColorNames})
    {
        filer->writeInt32(static_cast<Adesk::Int32>(names->GetSize()));
        for (INT_PTR i = 0; i < names->GetSize(); ++i)
            vdedStringToColor((*names)[i]).dwgOut(filer);
    }
    // A hard pointer keeps the linetype from being purged while the building refers to it.
    filer->writeHardPointerId(AcDbHardPointerId(m_lineTypeId));

    // Openings are filed field by field, as parallel lists in which entry i belongs to opening i.
    // Each list gets one entry per opening, which is what the reader checks them against.
    AcGePoint3dArray points;
    AcGeIntArray sides, justs, riskShows, porchShows, lines;
    AcGeDoubleArray params, widths, riskLens, riskWidths, riskHeights, porchLens, porchWidths, porchLineWidths,
        porchHeights;
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        const Aperture& a = m_apertures[i];
        points.append(a.point);
        sides.append(a.side);
        params.append(a.param);
        widths.append(a.width);
        justs.append(a.just);
        riskLens.append(a.riskLen);
        riskWidths.append(a.riskWidth);
        riskHeights.append(a.riskHeight);
        porchLens.append(a.porchLen);
        porchWidths.append(a.porchWidth);
        porchLineWidths.append(a.porchLineWidth);
        porchHeights.append(a.porchHeight);
        riskShows.append(a.riskShow);
        porchShows.append(a.porchShow);
        lines.append(a.line);
    }
    AcGeDwgIO::outFields(filer, points);
    AcGeDwgIO::outFields(filer, sides);
    AcGeDwgIO::outFields(filer, params);
    AcGeDwgIO::outFields(filer, widths);
    AcGeDwgIO::outFields(filer, justs);
    // The order within these lists is part of the format: risk length, width and height, then
    // porch length, width, line width and height.
    for (const AcGeDoubleArray* list : {&riskLens, &riskWidths, &riskHeights, &porchLens, &porchWidths,
                                        &porchLineWidths, &porchHeights})
        AcGeDwgIO::outFields(filer, *list);
    for (const AcGeIntArray* list : {&riskShows, &porchShows, &lines})
        AcGeDwgIO::outFields(filer, *list);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbBuilding::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt16(&version); es != Acad::eOk)
        return es;
    // A record from a newer version can't be interpreted here. eMakeMeProxy asks the host to keep
    // the object as a proxy instead of treating the drawing as damaged.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Version 0 has no fields that are read here, so the building keeps its present values.
    if (version == 0)
        return filer->filerStatus();
    // Versions 1 to 4 share the old order of fields; from 5 on the order is that of
    // dwgOutFields(), with small differences in 5 and 6 handled by the reader.
    return version <= 4 ? readOldLayout(filer, version) : readCurrentLayout(filer, version);
}

namespace vdDbBuilding
{
// What a record gives the building; taken only when the whole record was read.
struct Record
{
    AcDbPolyline outline;
    Adesk::Int32 justLine = 0;
    Adesk::Int32 houseType = 0;
    Adesk::Int32 otmostkaType = 0;
    Adesk::Int32 reservedValue = 0;
    double houseWidth = 0.0;
    double houseElevation = 0.0;
    AcCmColor houseColor;
    Adesk::Int32 showOtmostka = 0;
    AcCmColor otmostkaColor;
    double otmostkaWidth = 0.0;
    AcDbPolyline otmostkaOutline;
    Adesk::Int32 vis3d = 0;
    double floorHeight = 0.0;
    Adesk::Int32 floorNum = 0;
    AcCmColor roofColor;
    Adesk::Int32 drawRoof = 0;
    AcDbObjectId lineTypeId;
};
} // namespace vdDbBuilding

Acad::ErrorStatus VdDbBuilding::readOldLayout(AcDbDwgFiler* filer, Adesk::UInt16 version)
{
    using namespace vdDbBuilding;
    // The record goes into a staging building of its own: its wall axis places the openings.
    VdDbBuilding staged;
    // An old record has no fields for these members, so the staging building borrows them from
    // this one. They are not copied back at the end, which leaves them as they were.
    staged.m_houseColor = m_houseColor;
    staged.m_otmostkaType = m_otmostkaType;
    staged.m_reservedValue = m_reservedValue;
    staged.m_showOtmostka = m_showOtmostka;
    staged.m_otmostkaColor = m_otmostkaColor;
    staged.m_otmostkaWidth = m_otmostkaWidth;
    staged.m_otmostkaOutline.copyFrom(&m_otmostkaOutline);
    staged.m_lineTypeId = m_lineTypeId;

    // The fields follow in the order of the old layout, which differs from the current one: the
    // roof and 3D flags come early, and the elevation is before the width.
    if (const Acad::ErrorStatus es = staged.m_outline.dwgInFields(filer); es != Acad::eOk)
        return es;
    filer->readInt32(&staged.m_justLine);
    filer->readInt32(&staged.m_houseType);
    staged.m_drawRoof = readFlag(filer);
    staged.m_vis3d = readFlag(filer);
    filer->readDouble(&staged.m_houseElevation);
    filer->readDouble(&staged.m_houseWidth);
    filer->readInt32(&staged.m_floorNum);
    double unused = 0.0;
    // This value is not kept, but it has to be read to bring the filer to the floor height. The
    // flags whose result is dropped further down are read for the same reason.
    filer->readDouble(&unused);
    filer->readDouble(&staged.m_floorHeight);
    // Up to version 3 a colour is one raw 32-bit value; version 4 files a full colour record. The
    // lists of opening colours below change in the same way.
    if (version <= 3)
    {
        Adesk::Int32 raw = 0;
        filer->readInt32(&raw);
        staged.m_roofColor.setColor(static_cast<Adesk::UInt32>(raw));
    }
    else if (const Acad::ErrorStatus es = staged.m_roofColor.dwgIn(filer); es != Acad::eOk)
        return es;
    (void)readFlag(filer);
    double riskWidth = 0.0;
    double porchLineWidth = 0.0;
    // These versions file one risk width and one porch line width for the whole building. Both are
    // later given to each opening; a version 1 record leaves them at 0.
    if (version >= 2)
    {
        filer->readDouble(&riskWidth);
        filer->readDouble(&porchLineWidth);
        (void)readFlag(filer);
    }
    // The single reads above are not checked one by one. This test catches their failures before
    // the lists are read.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    AcGeDoubleArray params;
    if (const Acad::ErrorStatus es = readList(filer, params, -1); es != Acad::eOk)
        return es;
    // The parameter list sets the number of openings. All lists after it must have the same
    // length, which is what makes the indexing by i further down valid.
    const int n = params.length();
    // Reads one colour list in the form the version uses and holds it to n entries. For raw values
    // readList() does the length check; for colour records it is done here.
    auto readColorList = [&](AcArray<AcCmColor>& colors) -> Acad::ErrorStatus {
        if (version <= 3)
        {
            AcGeIntArray raw;
            if (const Acad::ErrorStatus es = readList(filer, raw, n); es != Acad::eOk)
                return es;
            colors = rawColors(raw);
            return Acad::eOk;
        }
        if (const Acad::ErrorStatus es = readColors(filer, colors); es != Acad::eOk)
            return es;
        if (colors.length() != n)
        {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        return Acad::eOk;
    };
    AcArray<AcCmColor> riskColors, porchColors;
    AcGeDoubleArray widths, riskHeights, riskLens, porchWidths, porchHeights, porchLens;
    AcGeIntArray riskShows, porchShows, justs;
    AcGePoint3dArray sidePoints;
    // From here on `es` keeps the first error, and each later read is skipped once it is set. The
    // order of the calls is the order in the record, so risk heights come before risk lengths, and
    // the porch colours stand between the two groups.
    Acad::ErrorStatus es = readColorList(riskColors);
    for (AcGeDoubleArray* list : {&widths, &riskHeights, &riskLens})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    if (es == Acad::eOk)
        es = readColorList(porchColors);
    for (AcGeDoubleArray* list : {&porchWidths, &porchHeights, &porchLens})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    for (AcGeIntArray* list : {&riskShows, &porchShows, &justs})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    if (es == Acad::eOk)
        es = readList(filer, sidePoints, n);
    if (es != Acad::eOk || filer->filerStatus() != Acad::eOk)
        return es != Acad::eOk ? es : filer->filerStatus();

    // Must come after the outline, justification and wall width have been staged, since
    // GetWorkPoly() derives the axis from all three.
    std::unique_ptr<AcDbPolyline> axis(staged.GetWorkPoly());
    for (int i = 0; i < n; ++i)
    {
        Aperture a;
        a.param = params[i];
        // Old records hold no insertion point, so it is computed from the parameter. An opening
        // whose parameter is not on the axis is kept, with the origin as its point.
        if (axis->getPointAtParam(a.param, a.point) != Acad::eOk)
            a.point = AcGePoint3d::kOrigin;
        a.width = widths[i];
        a.riskLen = riskLens[i];
        a.riskHeight = riskHeights[i];
        a.porchLen = porchLens[i];
        a.porchWidth = porchWidths[i];
        a.porchHeight = porchHeights[i];
        a.riskShow = riskShows[i];
        a.porchShow = porchShows[i];
        a.just = justs[i];
        a.riskWidth = riskWidth;
        a.porchLineWidth = porchLineWidth;
        a.riskColor = riskColors[i];
        a.porchColor = porchColors[i];
        a.line = 0;
        // Old records file a point beside the wall in place of a side number. The point is turned
        // into 1 for the left of the travel direction or on the line, and 0 for the right.
        a.side = staged.checkPointPosition(a.param, sidePoints[i]);
        staged.m_apertures.Add(a);
        // The colour texts are what the writer files: they follow the colours read.
        staged.m_riskColorNames.Add(vdedColorToString(a.riskColor));
        staged.m_porchColorNames.Add(vdedColorToString(a.porchColor));
    }

    // The widths a setter refuses are refused from a file too.
    if (!vdDbBuilding::soundWidth(staged.m_houseWidth) || !vdDbBuilding::soundWidth(staged.m_otmostkaWidth))
        return Acad::eInvalidInput;
    // No step below can refuse the record any more. The earlier returns leave these members
    // untouched, so a change that adds a check belongs above this line.
    m_outline.copyFrom(&staged.m_outline);
    m_justLine = staged.m_justLine;
    m_houseType = staged.m_houseType;
    m_drawRoof = staged.m_drawRoof;
    m_vis3d = staged.m_vis3d;
    m_houseElevation = staged.m_houseElevation;
    m_houseWidth = staged.m_houseWidth;
    m_floorNum = staged.m_floorNum;
    m_floorHeight = staged.m_floorHeight;
    m_roofColor = staged.m_roofColor;
    m_apertures.RemoveAll();
    for (INT_PTR i = 0; i < staged.m_apertures.GetSize(); ++i)
        m_apertures.Add(staged.m_apertures[i]);
    m_riskColorNames.Copy(staged.m_riskColorNames);
    m_porchColorNames.Copy(staged.m_porchColorNames);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbBuilding::readCurrentLayout(AcDbDwgFiler* filer, Adesk::UInt16 version)
{
    using namespace vdDbBuilding;
    // Two things may be absent from the record: the linetype id before version 7, and the
    // blind-area outline when its flag is off. Both are borrowed from this building first, so
    // copying the staged values back then keeps the present ones.
    VdDbBuilding staged;
    staged.m_lineTypeId = m_lineTypeId;
    staged.m_otmostkaOutline.copyFrom(&m_otmostkaOutline);

    if (const Acad::ErrorStatus es = staged.m_outline.dwgInFields(filer); es != Acad::eOk)
        return es;
    filer->readInt32(&staged.m_justLine);
    filer->readInt32(&staged.m_houseType);
    filer->readInt32(&staged.m_otmostkaType);
    filer->readInt32(&staged.m_reservedValue);
    filer->readDouble(&staged.m_houseWidth);
    filer->readDouble(&staged.m_houseElevation);
    if (const Acad::ErrorStatus es = staged.m_houseColor.dwgIn(filer); es != Acad::eOk)
        return es;
    staged.m_showOtmostka = readFlag(filer);
    if (const Acad::ErrorStatus es = staged.m_otmostkaColor.dwgIn(filer); es != Acad::eOk)
        return es;
    filer->readDouble(&staged.m_otmostkaWidth);
    // The outline is in the record only when the flag just read is set; reading it regardless
    // would take the following fields for a polyline.
    if (staged.m_showOtmostka != 0)
    {
        if (const Acad::ErrorStatus es = staged.m_otmostkaOutline.dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    staged.m_vis3d = readFlag(filer);
    filer->readDouble(&staged.m_floorHeight);
    filer->readInt32(&staged.m_floorNum);
    if (const Acad::ErrorStatus es = staged.m_roofColor.dwgIn(filer); es != Acad::eOk)
        return es;
    staged.m_drawRoof = readFlag(filer);
    // These lists are not compared with the number of openings yet, because that number is known
    // only once the points have been read.
    AcArray<AcCmColor> riskColors, porchColors;
    if (const Acad::ErrorStatus es = readColors(filer, riskColors); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readColors(filer, porchColors); es != Acad::eOk)
        return es;
    // Versions 5 and 6 end their single fields without a linetype id, so reading one there would
    // eat into the list of points.
    if (version >= 7)
    {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        staged.m_lineTypeId = id;
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    AcGePoint3dArray points, sidePoints;
    AcGeIntArray sides, justs, riskShows, porchShows, lines;
    AcGeDoubleArray params, widths, riskLens, riskWidths, riskHeights, porchLens, porchWidths, porchLineWidths,
        porchHeights;
    Acad::ErrorStatus es = readList(filer, points, -1);
    // Here the list of points sets the number of openings, and the other lists are held to it.
    const int n = points.length();
    // Version 5 files a point beside the wall for each opening, later versions the side number
    // itself. Either way exactly one list stands at this place in the record.
    if (es == Acad::eOk)
        es = version == 5 ? readList(filer, sidePoints, n) : readList(filer, sides, n);
    for (AcGeDoubleArray* list : {&params, &widths})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    if (es == Acad::eOk)
        es = readList(filer, justs, n);
    for (AcGeDoubleArray* list : {&riskLens, &riskWidths, &riskHeights, &porchLens, &porchWidths, &porchLineWidths,
                                  &porchHeights})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    for (AcGeIntArray* list : {&riskShows, &porchShows, &lines})
        if (es == Acad::eOk)
            es = readList(filer, *list, n);
    if (es != Acad::eOk || filer->filerStatus() != Acad::eOk)
        return es != Acad::eOk ? es : filer->filerStatus();

    // The texts are kept even when their number does not match the openings, so the next save
    // files the same number of colours again.
    for (int i = 0; i < riskColors.length(); ++i)
        staged.m_riskColorNames.Add(vdedColorToString(riskColors[i]));
    for (int i = 0; i < porchColors.length(); ++i)
        staged.m_porchColorNames.Add(vdedColorToString(porchColors[i]));
    // Colours are handed out only if both lists match the openings one to one. With 3 openings, 3
    // risk colours and 2 porch colours, none are assigned and the openings keep their default
    // colours.
    const bool colored = riskColors.length() == n && porchColors.length() == n;
    for (int i = 0; i < n; ++i)
    {
        Aperture a;
        a.point = points[i];
        a.param = params[i];
        a.width = widths[i];
        a.just = justs[i];
        a.riskLen = riskLens[i];
        a.riskWidth = riskWidths[i];
        a.riskHeight = riskHeights[i];
        a.porchLen = porchLens[i];
        a.porchWidth = porchWidths[i];
        a.porchLineWidth = porchLineWidths[i];
        a.porchHeight = porchHeights[i];
        a.riskShow = riskShows[i];
        a.porchShow = porchShows[i];
        a.line = lines[i];
        // For version 5 the side is worked out on the staged axis, which is ready because outline,
        // justification and wall width were read above.
        a.side = version == 5 ? staged.checkPointPosition(a.param, sidePoints[i]) : sides[i];
        if (colored)
        {
            // The colour goes through its text form, so the opening holds the same colour that
            // dwgOutFields() will later rebuild from that text.
            a.riskColor = vdedStringToColor(staged.m_riskColorNames[i]);
            a.porchColor = vdedStringToColor(staged.m_porchColorNames[i]);
        }
        staged.m_apertures.Add(a);
    }

    // The widths a setter refuses are refused from a file too.
    if (!vdDbBuilding::soundWidth(staged.m_houseWidth) || !vdDbBuilding::soundWidth(staged.m_otmostkaWidth))
        return Acad::eInvalidInput;
    // From here on nothing can refuse the record, so all members change together. A field added to
    // the class needs its line here as well as in the reading part above.
    m_outline.copyFrom(&staged.m_outline);
    m_justLine = staged.m_justLine;
    m_houseType = staged.m_houseType;
    m_otmostkaType = staged.m_otmostkaType;
    m_reservedValue = staged.m_reservedValue;
    m_houseWidth = staged.m_houseWidth;
    m_houseElevation = staged.m_houseElevation;
    m_houseColor = staged.m_houseColor;
    m_showOtmostka = staged.m_showOtmostka;
    m_otmostkaColor = staged.m_otmostkaColor;
    m_otmostkaWidth = staged.m_otmostkaWidth;
    m_otmostkaOutline.copyFrom(&staged.m_otmostkaOutline);
    m_vis3d = staged.m_vis3d;
    m_floorHeight = staged.m_floorHeight;
    m_floorNum = staged.m_floorNum;
    m_roofColor = staged.m_roofColor;
    m_drawRoof = staged.m_drawRoof;
    m_riskColorNames.Copy(staged.m_riskColorNames);
    m_porchColorNames.Copy(staged.m_porchColorNames);
    m_lineTypeId = staged.m_lineTypeId;
    // The openings are replaced, not added to, so reading into a building that already has some
    // does not duplicate them.
    m_apertures.RemoveAll();
    for (INT_PTR i = 0; i < staged.m_apertures.GetSize(); ++i)
        m_apertures.Add(staged.m_apertures[i]);
    return filer->filerStatus();
}

// --- DXF filing: the version only ---

Acad::ErrorStatus VdDbBuilding::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk)
        return es;
    // The subclass marker must be the same string that dxfInFields() looks for, and the version
    // must be the first group after it.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbBuilding");
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(kCurrentVersion));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbBuilding::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbBuilding"))
        return filer->filerStatus();
    resbuf item{};
    // The version has to be the very next group. The result of the test is saved before the value
    // of the item is released.
    const bool versionGroup = filer->readItem(&item) == Acad::eOk && item.restype == 70;
    vdhost::freeResbufValue(item);
    if (!versionGroup)
    {
        // A group that is not the version is handed back to the filer before the error is set, so
        // it is not lost to whoever reads next.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    // The same rule as for DWG: an object from a newer version is left to the host as a proxy.
    if (item.resval.rint > kCurrentVersion)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
