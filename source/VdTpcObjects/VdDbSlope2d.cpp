/*
 * Implements a slope drawn between an upper and a lower edge, with its parameters and a stored
 * hachure of strokes, dots and region outlines. The parameters are the slope's own or are copied
 * from a style; evaluateSlope loads them first and then recomputes the hachure. Filing writes one
 * layout and reads the older ones too: dwgInFields resets the slope, lets readVersion fill it,
 * corrects the values and recomputes the hachure for old versions. Copying and transforming carry
 * the stored hachure along with the edges. A static id and edge flag, set by SetCurClass, tell
 * RecalcSlope which slope and edge an edited polyline belongs to.
 */
#include "VdDbSlope2d.h"

#include "VdDb3dPolylineParam.h"
#include "VdDbSlope2dStyle.h"
#include "VdGiWorldDraw.h"
#include "vdstStoreFunctions.h"
#include "vdutGeometry.h"
#include "vdutNumbers.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbFace.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPoint.h"
#include "db/AcGeDwgIO.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcRxMembers.h"
#include "rx/acrxAbort.h"
#include "win/WinGuid.h"

#include <cmath>
#include <memory>

ACRX_DXF_DEFINE_MEMBERS(VdDbSlope2d, VdDbEntity, 29, 6, 3071, VDDBSLOPE2D, VdTpcObjects | Object of VdDbSlope2d)

AcDbObjectId VdDbSlope2d::m_idSlope2d;
// Goes with m_idSlope2d: true makes RecalcSlope replace the upper edge, false the lower one. Both
// are static, so there is one target at a time for all slopes.
bool VdDbSlope2d::m_bUp = true;

namespace vdDbSlope2d
{
// 30 degrees, the largest angle setWeedAngle accepts, the limit itself included.
constexpr double kMaxWeedAngle = 0.5235987755982988; // pi / 6

// Null when the host services or the working drawing are missing. Default linetypes, the output
// scale and the LIST precision are taken from this database and not from the one the slope lives
// in.
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

// May answer the null id, so the default linetypes set by reset and dwgInFieldsCorrect can still
// be null when no drawing is current.
AcDbObjectId continuousLinetype()
{
    AcDbDatabase* db = workingDatabase();
    return db != nullptr ? db->continuousLinetype() : AcDbObjectId();
}

// The id of the linetype of the name in the working database (erased records not found);
// eNullObjectPointer without a working database.
Acad::ErrorStatus linetypeByName(const wchar_t* name, AcDbObjectId& id)
{
    return getLinetypeIdByName(id, name, workingDatabase());
}

// The array owns its strokes through untyped pointers, so the cast must name the type they were
// created with. Setting the length to zero lets a second call find nothing, which happens when the
// slope's destructor clears the hachure and the record's own destructor clears it again.
void deleteLines(AcGeVoidPointerArray& lines)
{
    for (int i = lines.length() - 1; i >= 0; --i)
        delete static_cast<AcGeLineSeg3d*>(lines[i]);
    lines.setLogicalLength(0);
}

// As deleteLines, for arrays that own AcDbPolyline outlines. Nothing checks the element type, so
// an array of strokes must not be passed here.
void deleteRegions(AcGeVoidPointerArray& regions)
{
    for (int i = regions.length() - 1; i >= 0; --i)
        delete static_cast<AcDbPolyline*>(regions[i]);
    regions.setLogicalLength(0);
}

// The layout readStrokes expects: a count, then the start and end point of each stroke. The result
// is the filer's status after the last write.
Acad::ErrorStatus writeStrokes(AcDbDwgFiler* filer, const AcGeVoidPointerArray& strokes)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(strokes.length()));
    for (const void* p : strokes)
    {
        const auto* stroke = static_cast<const AcGeLineSeg3d*>(p);
        filer->writePoint3d(stroke->startPoint());
        filer->writePoint3d(stroke->endPoint());
    }
    return filer->filerStatus();
}

// Strokes as a count and point pairs; false when the count is beyond the stream.
bool readStrokes(AcDbDwgFiler* filer, AcGeVoidPointerArray& strokes)
{
    Adesk::UInt32 count = 0;
    // The count is tested before the loop, so a damaged count cannot start a long run of
    // allocations.
    if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count, 2))
        return false;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        AcGePoint3d start, end;
        filer->readPoint3d(&start);
        filer->readPoint3d(&end);
        // Tested before the append, so a stroke built from a failed read is not kept. Strokes read
        // earlier stay in the array, which owns them and frees them on the next clear.
        if (filer->filerStatus() != Acad::eOk)
            return false;
        strokes.append(new AcGeLineSeg3d(start, end));
    }
    return true;
}

// Region outlines as a count and polyline records; with dropShort an outline of fewer than
// two vertices is deleted instead of kept.
bool readRegions(AcDbDwgFiler* filer, AcGeVoidPointerArray& regions, bool dropShort)
{
    Adesk::UInt32 count = 0;
    if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count, 1))
        return false;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        // The unique_ptr holds the outline until the array takes it over, so an early return or a
        // dropped short outline deletes it.
        auto region = std::make_unique<AcDbPolyline>();
        if (region->dwgInFields(filer) != Acad::eOk || filer->filerStatus() != Acad::eOk)
            return false;
        // A short outline has already been read in full here, so dropping it does not shift the
        // position of the next one. With dropShort a one-vertex outline goes and a two-vertex one
        // stays.
        if (!dropShort || region->numVerts() >= 2)
            regions.append(region.release());
    }
    return true;
}

// For versions 1 and 2, whose edges are plain polyline records and not VdDb3dPolyline records. On
// a failed read the target is left untouched.
bool readPlainPolyline(AcDbDwgFiler* filer, VdDb3dPolyline& target)
{
    AcDbPolyline polyline;
    if (polyline.dwgInFields(filer) != Acad::eOk)
        return false;
    target.setPolyline(&polyline);
    return true;
}

// Real line weights are hundredths of a millimetre, so 25 gives "0.25". The three special values
// are negative codes, not widths, and need their own texts.
CString lineWeightText(AcDb::LineWeight weight)
{
    switch (weight)
    {
    case AcDb::kLnWtByLayer:
        return L"BYLAYER";
    case AcDb::kLnWtByBlock:
        return L"BYBLOCK";
    case AcDb::kLnWtByLwDefault:
        return L"Default";
    default:
    {
        CString text;
        text.Format(L"%.2f", static_cast<int>(weight) / 100.0);
        return text;
    }
    }
}

// Names the length that a percentage refers to; a value outside the four cases gives an empty
// text.
const wchar_t* percentText(VdDbSlope2d::PercentMethod method)
{
    switch (method)
    {
    case VdDbSlope2d::kPercentCurrentFull:
        return L"от текущей длины полного штриха";
    case VdDbSlope2d::kPercentMaxPolygon:
        return L"от макс.длины штриха по полигону";
    case VdDbSlope2d::kPercentMaxRegion:
        return L"от макс.длины штриха по области";
    case VdDbSlope2d::kPercentMeanMaxRegion:
        return L"от средн.макс.длины штриха по области";
    }
    return L"";
}

// Empty when the id is null or cannot be opened as a linetype record. The name belongs to the
// record, so it is copied into the result before the pointer object closes the record.
CString linetypeName(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbLinetypeTableRecord> record(id, AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (record.openStatus() != Acad::eOk || record->getName(name) != Acad::eOk || name == nullptr)
        return CString();
    return CString(name);
}

// One LIST line: the label right-aligned to 32 characters and the value. The line goes out as
// text, never as a format.
void printItem(const wchar_t* label, const CString& value)
{
    CString padded, line;
    padded.Format(L"%32s", label);
    line.Format(L"\n%s %s", static_cast<const wchar_t*>(padded), static_cast<const wchar_t*>(value));
    acutPrintf(L"%s", static_cast<const wchar_t*>(line));
}

// The format is built at run time and must hold exactly one floating-point field, such as "%.4f"
// from subList.
CString number(const CString& format, double value)
{
    CString text;
    text.Format(static_cast<const wchar_t*>(format), value);
    return text;
}
} // namespace vdDbSlope2d

// ---- Hachure record ----------------------------------------------------------------------------

VdDbSlope2d::ModelShade::ModelShade() = default;

// The record owns its strokes and outlines through raw pointers, so a member-wise copy would
// delete them twice. Assignment makes the deep copy; its clear first sets the flags of the new
// record.
VdDbSlope2d::ModelShade::ModelShade(const ModelShade& other)
{
    *this = other;
}

VdDbSlope2d::ModelShade::~ModelShade()
{
    clear();
}

// Frees what the arrays own and marks the hachure as not calculated. The upper border is not
// touched here.
void VdDbSlope2d::ModelShade::clear()
{
    isCalculated = 0;
    crossingError = 0;
    vdDbSlope2d::deleteLines(longTouches);
    vdDbSlope2d::deleteLines(shortTouches);
    dots.setLogicalLength(0);
    vdDbSlope2d::deleteRegions(regions);
}

VdDbSlope2d::ModelShade& VdDbSlope2d::ModelShade::operator=(const ModelShade& other)
{
    // Without this test, clear would delete the very strokes that are about to be copied.
    if (this == &other)
        return *this;
    clear();
    isCalculated = other.isCalculated;
    crossingError = other.crossingError;
    upperBorder.copyFrom(&other.upperBorder);
    // Each stroke is duplicated, so the two records can be cleared independently of each other.
    for (const void* p : other.longTouches)
        longTouches.append(new AcGeLineSeg3d(*static_cast<const AcGeLineSeg3d*>(p)));
    for (const void* p : other.shortTouches)
        shortTouches.append(new AcGeLineSeg3d(*static_cast<const AcGeLineSeg3d*>(p)));
    dots.append(other.dots);
    for (const void* p : other.regions)
        regions.append(static_cast<const AcDbPolyline*>(p)->clone());
    return *this;
}

// ---- Construction ------------------------------------------------------------------------------

VdDbSlope2d::VdDbSlope2d()
{
    reset();
}

VdDbSlope2d::~VdDbSlope2d()
{
    m_modelShade.clear();
    clearGrips();
}

// Sets the defaults for a new slope and for one about to be read, so a field that an old version
// does not file keeps its value from here. The edges are not touched. Setting the style to null
// means the parameters are the slope's own.
void VdDbSlope2d::reset()
{
    m_slopeType = kSlopeLongShortDots;
    m_buildMethod = kBuildPartition;
    m_shadeDirection = kShadeForward;
    m_shadeDeadMethod = kShadeDeadNarrow;
    m_percentMethodLong = kPercentCurrentFull;
    m_percentMethodShort = kPercentCurrentFull;
    m_stepShading = 2.0;
    // A positive length is in drawing units; a negative one would be a percentage.
    m_lengthLong = 1e10;
    m_lengthShort = 1.5;
    m_lineWeightUp = m_lineWeightDown = m_lineWeightLong = m_lineWeightShort = AcDb::kLnWtByLayer;
    m_linetypeUp = m_linetypeDown = vdDbSlope2d::continuousLinetype();
    m_modelShade.clear();
    m_backgroundFill = 0;
    m_weedAngle = vdutDegToRad(0.0);
    m_dragEnded = 0;
    m_styleId = AcDbObjectId();
}

// Deletes entities the array owns, through the virtual destructor of AcDbEntity. They must not
// belong to a database, since the database deletes its own objects.
void VdDbSlope2d::CleanArray(AcGeVoidPointerArray& entities)
{
    for (int i = entities.length() - 1; i >= 0; --i)
        delete static_cast<AcDbEntity*>(entities[i]);
    entities.setLogicalLength(0);
}

// ---- Accessors ---------------------------------------------------------------------------------

#define VD_SLOPE_ENUM_ACCESSORS(TYPE, GETTER, SETTER, MEMBER, MAX)                                           \
    VdDbSlope2d::TYPE VdDbSlope2d::GETTER() const                                                            \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus VdDbSlope2d::SETTER(TYPE value)                                                        \
    {                                                                                                        \
        if (static_cast<int>(value) > (MAX))                                                                 \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

// The last argument is the highest value the setter takes: slope type 2 is stored, 3 answers
// eInvalidInput and changes nothing. A setter does not recompute the hachure. On a styled slope
// evaluateSlope copies the style over these values again, so a value set here lasts only until
// then.
VD_SLOPE_ENUM_ACCESSORS(SlopeType, slopeType, setSlopeType, m_slopeType, 2)
VD_SLOPE_ENUM_ACCESSORS(BuildMethod, buildMethod, setBuildMethod, m_buildMethod, 1)
VD_SLOPE_ENUM_ACCESSORS(ShadeDirection, shadeDirection, setShadeDirection, m_shadeDirection, 1)
VD_SLOPE_ENUM_ACCESSORS(ShadeDeadMethod, shadeDeadMethod, setShadeDeadMethod, m_shadeDeadMethod, 2)
VD_SLOPE_ENUM_ACCESSORS(PercentMethod, percentMethodLong, setPercentMethodLong, m_percentMethodLong, 3)
VD_SLOPE_ENUM_ACCESSORS(PercentMethod, percentMethodShort, setPercentMethodShort, m_percentMethodShort, 3)
#undef VD_SLOPE_ENUM_ACCESSORS

double VdDbSlope2d::stepShading() const
{
    assertReadEnabled();
    return m_stepShading;
}

Acad::ErrorStatus VdDbSlope2d::setStepShading(double step)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_stepShading = step;
    return Acad::eOk;
}

double VdDbSlope2d::lengthLong() const
{
    assertReadEnabled();
    return m_lengthLong;
}

// The sign carries the meaning: 3.0 is a length in drawing units, while -50.0 is 50 percent of the
// length chosen by the long percent method. The setter takes any number; percentages beyond -100
// are cut when a drawing is read.
Acad::ErrorStatus VdDbSlope2d::setLengthLong(double length)
{
    assertWriteEnabled();
    m_lengthLong = length;
    return Acad::eOk;
}

double VdDbSlope2d::lengthShort() const
{
    assertReadEnabled();
    return m_lengthShort;
}

// Uses the same sign rule as setLengthLong, with the short percent method naming the base of a
// percentage.
Acad::ErrorStatus VdDbSlope2d::setLengthShort(double length)
{
    assertWriteEnabled();
    m_lengthShort = length;
    return Acad::eOk;
}

// The weight is checked before assertWriteEnabled, because that call marks the object as modified
// and records undo data, which a refused value should not cause.
#define VD_SLOPE_WEIGHT_ACCESSORS(GETTER, SETTER, MEMBER)                                                    \
    AcDb::LineWeight VdDbSlope2d::GETTER() const                                                             \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus VdDbSlope2d::SETTER(AcDb::LineWeight weight)                                           \
    {                                                                                                        \
        if (!AcDbDatabase::isValidLineWeight(weight))                                                        \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = weight;                                                                                     \
        return Acad::eOk;                                                                                    \
    }

VD_SLOPE_WEIGHT_ACCESSORS(lineWeightUp, setLineWeightUp, m_lineWeightUp)
VD_SLOPE_WEIGHT_ACCESSORS(lineWeightDown, setLineWeightDown, m_lineWeightDown)
VD_SLOPE_WEIGHT_ACCESSORS(lineWeightLong, setLineWeightLong, m_lineWeightLong)
VD_SLOPE_WEIGHT_ACCESSORS(lineWeightShort, setLineWeightShort, m_lineWeightShort)
#undef VD_SLOPE_WEIGHT_ACCESSORS

AcDbObjectId VdDbSlope2d::linetypeUp() const
{
    assertReadEnabled();
    return m_linetypeUp;
}

Acad::ErrorStatus VdDbSlope2d::setLinetypeUp(const AcDbObjectId& id)
{
    // The id is stored unchecked, null included; on the next read of the drawing
    // dwgInFieldsCorrect puts the continuous linetype in place of a null id.
    assertWriteEnabled();
    m_linetypeUp = id;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2d::setLinetypeUp(const wchar_t* name)
{
    AcDbObjectId id;
    // The name is looked up in the working drawing. When the lookup fails, its status is returned
    // and the old linetype stays.
    const Acad::ErrorStatus es = vdDbSlope2d::linetypeByName(name, id);
    if (es != Acad::eOk)
        return es;
    return setLinetypeUp(id);
}

AcDbObjectId VdDbSlope2d::linetypeDown() const
{
    assertReadEnabled();
    return m_linetypeDown;
}

Acad::ErrorStatus VdDbSlope2d::setLinetypeDown(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_linetypeDown = id;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2d::setLinetypeDown(const wchar_t* name)
{
    // The lookup fills a local id, so an unknown name leaves the lower edge's linetype as it was.
    AcDbObjectId id;
    const Acad::ErrorStatus es = vdDbSlope2d::linetypeByName(name, id);
    if (es != Acad::eOk)
        return es;
    return setLinetypeDown(id);
}

int VdDbSlope2d::backgroundFill() const
{
    assertReadEnabled();
    return m_backgroundFill;
}

// Stores any nonzero value as 1, the same form dwgInFieldsCorrect enforces on read.
void VdDbSlope2d::setBackgroundFill(int fill)
{
    assertWriteEnabled();
    m_backgroundFill = fill != 0 ? 1 : 0;
}

double VdDbSlope2d::weedAngle() const
{
    assertReadEnabled();
    return m_weedAngle;
}

// An angle in radians outside 0 to pi / 6 is ignored without any report, unlike the setters that
// return a status. For example 0.5 is stored, while 0.6, about 34 degrees, leaves the old angle.
// NaN fails the comparison and is ignored too.
void VdDbSlope2d::setWeedAngle(const double& angle)
{
    if (!(angle >= 0.0 && angle <= vdDbSlope2d::kMaxWeedAngle))
        return;
    assertWriteEnabled();
    m_weedAngle = angle;
}

AcDbObjectId VdDbSlope2d::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

Acad::ErrorStatus VdDbSlope2d::setStyleId(const AcDbObjectId& id)
{
    // A null id is refused, so this setter cannot detach a slope from its style. The style's
    // values are not copied here; they arrive with LoadFromStyle.
    if (id.isNull())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_styleId = id;
    return Acad::eOk;
}

// The style comes back open for read and the caller must close it. Null means there is no style or
// it could not be opened.
VdDbSlope2dStyle* VdDbSlope2d::style() const
{
    VdDbSlope2dStyle* opened = nullptr;
    if (m_styleId.isNull() || acdbOpenObject(opened, m_styleId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return opened;
}

// Copies the style's parameters over the slope's own. Without a style that can be opened the
// present values stay, so an unstyled slope keeps its settings. Write access is the caller's duty,
// as in evaluateSlope.
void VdDbSlope2d::LoadFromStyle()
{
    VdDbSlope2dStyle* source = style();
    if (source == nullptr)
        return;
    m_slopeType = static_cast<SlopeType>(source->slopeType());
    m_buildMethod = static_cast<BuildMethod>(source->buildMethod());
    m_shadeDirection = static_cast<ShadeDirection>(source->shadeDirection());
    m_shadeDeadMethod = static_cast<ShadeDeadMethod>(source->shadeDeadMethod());
    m_percentMethodLong = static_cast<PercentMethod>(source->percentMethodLong());
    m_percentMethodShort = static_cast<PercentMethod>(source->percentMethodShort());
    m_lengthLong = source->lengthLong();
    m_lengthShort = source->lengthShort();
    m_stepShading = source->stepShading();
    m_lineWeightUp = source->lineWeightUp();
    m_lineWeightDown = source->lineWeightDown();
    m_lineWeightLong = source->lineWeightLong();
    m_lineWeightShort = source->lineWeightShort();
    m_linetypeUp = source->linetypeUp();
    m_linetypeDown = source->linetypeDown();
    m_backgroundFill = source->backgroundFill();
    m_weedAngle = source->weedAngle();
    // A style left open for read could not be opened for write elsewhere.
    source->close();
}

// ---- Edges -------------------------------------------------------------------------------------

void VdDbSlope2d::SetPolyline(AcDbPolyline* polyline, bool up)
{
    // A null polyline is ignored. The stored hachure still belongs to the old edge until it is
    // recomputed, as RecalcSlope does right after this call.
    assertWriteEnabled();
    if (polyline != nullptr)
        (up ? m_polylineUp : m_polylineDown).setPolyline(polyline);
}

void VdDbSlope2d::SetPolyline(VdDb3dPolyline* polyline, bool up)
{
    // Replaces an edge from the slope's own polyline type, with the same rules as the overload for
    // AcDbPolyline: null changes nothing and the hachure is not recomputed.
    assertWriteEnabled();
    if (polyline != nullptr)
        (up ? m_polylineUp : m_polylineDown).copyFrom(polyline);
}

// The caller owns the returned copy and must delete it. Changes to it reach the slope only through
// SetPolyline.
VdDb3dPolyline* VdDbSlope2d::GetPolyline(bool up) const
{
    assertReadEnabled();
    return new VdDb3dPolyline(up ? m_polylineUp : m_polylineDown);
}

// Builds one closed outline in plan: the upper edge in its own order, then the lower edge in the
// direction that continues from the upper edge's end. The result belongs to m_contourPolyline and
// is rebuilt by the next call, so a caller must neither delete it nor keep it across calls.
AcDbPolyline* VdDbSlope2d::GetContour()
{
    assertReadEnabled();
    m_contourPolyline.reset(0);
    AcDbPolyline* contour = m_contourPolyline.polyline();
    contour->reset(false, 0);
    const int nUp = m_polylineUp.numVerts();
    for (int i = 0; i < nUp; ++i)
    {
        // Heights are dropped, and arcs are turned into bulges, because the outline is a flat
        // polyline.
        AcGePoint3d point;
        m_polylineUp.getPointAt(i, point);
        double bulge = 0.0;
        AcGeCircArc3d arc;
        if (m_polylineUp.segType(i) == VdDb3dPolyline::kArc && m_polylineUp.getArcSegAt(i, arc) == Acad::eOk)
            vdutGetBulgeFromCurve3d(&arc, bulge);
        contour->addVertexAt(contour->numVerts(), AcGePoint2d(point.x, point.y), bulge);
    }
    const int nDown = m_polylineDown.numVerts();
    if (nDown > 0)
    {
        // These points start at the origin, so with an empty upper edge the direction is chosen by
        // the distance from the origin.
        AcGePoint3d last, first, end;
        if (nUp > 0)
            m_polylineUp.getPointAt(nUp - 1, last);
        m_polylineDown.getPointAt(0, first);
        m_polylineDown.getPointAt(nDown - 1, end);
        const AcGePoint2d last2d(last.x, last.y);
        // The lower edge starts at whichever end is nearer, or the outline would cross itself.
        // With the upper edge ending at (10,0) and a lower edge from (0,5) to (10,5), the
        // distances are about 11.2 and 5, so the lower edge is walked backwards. Equal distances
        // also mean backwards.
        const bool forwards = last2d.distanceTo(AcGePoint2d(first.x, first.y)) <
                              last2d.distanceTo(AcGePoint2d(end.x, end.y));
        for (int k = 0; k < nDown; ++k)
        {
            // Walked backwards, three vertices come in the order 2, 1, 0.
            const int b = forwards ? k : nDown - 1 - k;
            AcGePoint3d point;
            m_polylineDown.getPointAt(b, point);
            double bulge = 0.0;
            // A bulge sits on the vertex where its segment starts. Forwards that is the vertex's
            // own bulge; backwards the segment leaving vertex b is segment b - 1, whose arc has to
            // be reversed.
            if (forwards)
                m_polylineDown.getBulgeAt(b, bulge);
            else if (b > 0 && m_polylineDown.segType(b - 1) == VdDb3dPolyline::kArc)
            {
                // The arc of segment b - 1 taken backwards: from its end through its middle to its start.
                AcGeCircArc3d arc;
                if (m_polylineDown.getArcSegAt(b - 1, arc) == Acad::eOk)
                {
                    const AcGePoint3d s = arc.startPoint(), e = arc.endPoint();
                    // The middle parameter gives a point on the arc itself, and this point decides
                    // to which side the reversed arc bends.
                    const AcGePoint3d middle = arc.evalPoint((arc.paramOf(e) + arc.paramOf(s)) / 2.0);
                    vdutGetBulgeFrom3Point(e, middle, s, bulge);
                }
            }
            // The last lower vertex starts the segment that closes the outline towards the upper
            // edge, and that one is straight. Backwards, the last vertex is 0, and the bulge is
            // already zero there.
            if (forwards && k == nDown - 1)
                bulge = 0.0;
            contour->addVertexAt(contour->numVerts(), AcGePoint2d(point.x, point.y), bulge);
        }
    }
    contour->setClosed(true);
    return contour;
}

// ---- Computation entry points ------------------------------------------------------------------

int VdDbSlope2d::evaluateSlope()
{
    // Answers 1 when the hachure was calculated and no crossing error was found, otherwise 0. The
    // style is loaded first so that the computation uses its current values.
    assertWriteEnabled();
    LoadFromStyle();
    calculateModelShade();
    return m_modelShade.isCalculated == 1 && m_modelShade.crossingError == 0 ? 1 : 0;
}

// Remembers the id and not the pointer, so the slope may be closed before RecalcSlope opens it
// again. Passing null clears the target and makes RecalcSlope do nothing.
void VdDbSlope2d::SetCurClass(VdDbSlope2d* slope, bool up)
{
    m_idSlope2d = slope != nullptr ? slope->objectId() : AcDbObjectId();
    m_bUp = up;
}

// Puts an edited polyline into the slope chosen by SetCurClass, on the edge chosen there, and
// recomputes the hachure. If the slope cannot be opened for write, for instance because it is
// still open, nothing happens and nothing is reported.
void VdDbSlope2d::RecalcSlope(AcDbPolyline& polyline)
{
    if (m_idSlope2d.isNull())
        return;
    VdDbSlope2d* slope = nullptr;
    if (acdbOpenObject(slope, m_idSlope2d, AcDb::kForWrite) != Acad::eOk)
        return;
    slope->SetPolyline(&polyline, m_bUp);
    // The style is not read again here, unlike in evaluateSlope; the parameters the slope holds at
    // this moment are used.
    slope->calculateModelShade();
    slope->close();
}

double VdDbSlope2d::paperScale() const
{
    // The entity's linetype scale is a factor, so an output scale of 0.5 and a linetype scale of 3
    // give 1.5.
    return vdobGetOutputScale(vdDbSlope2d::workingDatabase()) * linetypeScale();
}

// ---- Filing ------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbSlope2d::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version precedes all of the slope's own data, because readVersion chooses the layout by
    // it. A change to the fields below needs a new version number and a matching branch there.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_styleId);
    m_polylineUp.dwgOutFields(filer);
    m_polylineDown.dwgOutFields(filer);
    // A styled slope files no parameters, since the style holds them. After reading, its members
    // have the defaults from reset until LoadFromStyle copies the style's values.
    if (m_styleId.isNull())
    {
        // This order is the one readVersion reads back by index, so both places must change
        // together.
        filer->writeUInt8(m_slopeType);
        filer->writeUInt8(m_buildMethod);
        filer->writeUInt8(m_shadeDirection);
        filer->writeUInt8(m_shadeDeadMethod);
        filer->writeUInt8(m_percentMethodLong);
        filer->writeUInt8(m_percentMethodShort);
        filer->writeDouble(m_lengthLong);
        filer->writeDouble(m_lengthShort);
        filer->writeDouble(m_stepShading);
        filer->writeInt32(m_lineWeightUp);
        filer->writeInt32(m_lineWeightDown);
        filer->writeInt32(m_lineWeightLong);
        filer->writeInt32(m_lineWeightShort);
        filer->writeHardPointerId(m_linetypeUp);
        filer->writeHardPointerId(m_linetypeDown);
        filer->writeInt32(m_backgroundFill);
        filer->writeDouble(m_weedAngle);
    }
    // The hachure is filed with the slope, so drawings of version 9 and later need no computation
    // on loading.
    filer->writeInt32(m_modelShade.isCalculated);
    filer->writeInt32(m_modelShade.crossingError);
    m_modelShade.upperBorder.dwgOutFields(filer);
    vdDbSlope2d::writeStrokes(filer, m_modelShade.longTouches);
    vdDbSlope2d::writeStrokes(filer, m_modelShade.shortTouches);
    AcGeDwgIO::outFields(filer, m_modelShade.dots);
    // Count first, then the records, as readRegions expects.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_modelShade.regions.length()));
    for (const void* p : m_modelShade.regions)
        static_cast<const AcDbPolyline*>(p)->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSlope2d::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Refused before anything of the slope changes; the host's whole-object read restores the
    // entity part.
    if (version > kCurrentVersionNumber || version == 0)
        return Acad::eMakeMeProxy;
    // Must come before readVersion, which appends strokes, dots and outlines to the stored hachure
    // and would otherwise add them to the old ones. It also supplies the defaults for fields the
    // version does not file.
    reset();
    if ((es = readVersion(filer, version)) != Acad::eOk)
        return es;
    // Corrected before the recomputation below, so that it does not start from a zero step or an
    // unknown build method.
    dwgInFieldsCorrect();
    // Versions 1 and 2 file no hachure, and versions 3 to 8 file no calculation flags, so for all
    // of them the hachure is computed again.
    if (version <= 8)
        calculateModelShade();
    return filer->filerStatus();
}

// The layout of one stored version after its version number (the slope was reset before).
Acad::ErrorStatus VdDbSlope2d::readVersion(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using namespace vdDbSlope2d;
    // The branches read parameters into locals and, in versions 2 to 10, move them to the members
    // after the filer's status was tested, so a failed read does not leave half a set of values.
    ModelShade& shade = m_modelShade;
    const Acad::ErrorStatus damaged = Acad::eFilerError;
    // Versions 2 to 4 file weights as millimetres in doubles, while the host counts hundredths:
    // 0.25 becomes 25 before the conversion to a line weight.
    auto millimetres = [this](double value) { return getLineWeightValue(static_cast<int>(value * 100.0)); };

    if (version == 1)
    {
        double step = 0.0, lengthShort = 0.0;
        Adesk::Int16 type = 0, ignored = 0;
        // Version 1 files the lower edge first, while version 2 and later file the upper edge
        // first.
        if (!readPlainPolyline(filer, m_polylineDown) || !readPlainPolyline(filer, m_polylineUp))
            return damaged;
        filer->readDouble(&step);
        filer->readDouble(&lengthShort);
        filer->readInt16(&type);
        // Has no use now but has to be read, as it stands in the record.
        filer->readInt16(&ignored);
        m_stepShading = step;
        m_lengthShort = lengthShort;
        // The low byte holds the slope type; dwgInFieldsCorrect later replaces a value that is out
        // of range.
        m_slopeType = static_cast<SlopeType>(type & 0xff);
        return filer->filerStatus();
    }
    if (version == 2)
    {
        Adesk::Int32 type = 0, ignored = 0;
        double lengthShort = 0.0, step = 0.0, weights[4] = {};
        if (!readPlainPolyline(filer, m_polylineUp) || !readPlainPolyline(filer, m_polylineDown))
            return damaged;
        filer->readInt32(&type);
        filer->readInt32(&ignored);
        filer->readDouble(&lengthShort);
        filer->readDouble(&step);
        for (double& weight : weights)
            filer->readDouble(&weight);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_slopeType = static_cast<SlopeType>(type & 0xff);
        m_lengthShort = lengthShort;
        m_stepShading = step;
        // Version 2 files the weights as short, long, upper, lower; versions from 3 on use upper,
        // lower, long, short.
        m_lineWeightShort = millimetres(weights[0]);
        m_lineWeightLong = millimetres(weights[1]);
        m_lineWeightUp = millimetres(weights[2]);
        m_lineWeightDown = millimetres(weights[3]);
        return Acad::eOk;
    }
    // Version 10 puts the style id before the edges; a styled slope files no parameters.
    AcDbHardPointerId styleId;
    if (version == 10 && filer->readHardPointerId(&styleId) != Acad::eOk)
        return filer->filerStatus();
    if (m_polylineUp.dwgInFields(filer) != Acad::eOk || m_polylineDown.dwgInFields(filer) != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : damaged;
    // Null for versions before 10, which makes their slopes unstyled.
    m_styleId = styleId;
    if (version == 3 || version == 4)
    {
        double weights[4] = {}, lengthShort = 0.0, step = 0.0;
        Adesk::UInt32 packed = 0;
        Adesk::Boolean ignored = false;
        for (double& weight : weights)
            filer->readDouble(&weight);
        filer->readDouble(&lengthShort);
        filer->readDouble(&step);
        filer->readUInt32(&packed);
        filer->readBoolean(&ignored);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_lineWeightUp = millimetres(weights[0]);
        m_lineWeightDown = millimetres(weights[1]);
        m_lineWeightLong = millimetres(weights[2]);
        m_lineWeightShort = millimetres(weights[3]);
        m_lengthShort = lengthShort;
        m_stepShading = step;
        // Two enumerations share this number: the low byte is the slope type and bits 16 to 23 are
        // the build method. 0x00010002 gives slope type 2 and build method 1. Version 3 takes the
        // slope type alone and keeps the default build method.
        m_slopeType = static_cast<SlopeType>(packed & 0xff);
        if (version == 4)
            m_buildMethod = static_cast<BuildMethod>((packed >> 16) & 0xff);
    }
    if (version == 3)
    {
        // Long strokes as line records; short strokes and dots as pairs of a line and a point
        // record, counted two entries a pair; the dividing lines and faces are not kept.
        Adesk::UInt32 count = 0;
        if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count, 1))
            return damaged;
        for (Adesk::UInt32 i = 0; i < count; ++i)
        {
            AcDbLine line;
            if (line.dwgInFields(filer) != Acad::eOk)
                return damaged;
            shade.longTouches.append(new AcGeLineSeg3d(line.startPoint(), line.endPoint()));
        }
        // The count is of entries and not of pairs: 6 entries are three pairs, so half the count
        // is tested and the loop steps by two.
        if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count / 2, 1))
            return damaged;
        for (Adesk::UInt32 pair = 0; pair < count; pair += 2)
        {
            AcDbLine line;
            AcDbPoint point;
            if (line.dwgInFields(filer) != Acad::eOk || point.dwgInFields(filer) != Acad::eOk)
                return damaged;
            shade.shortTouches.append(new AcGeLineSeg3d(line.startPoint(), line.endPoint()));
            shade.dots.append(point.position());
        }
        if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count, 1))
            return damaged;
        for (Adesk::UInt32 i = 0; i < count; ++i)
        {
            // Read and dropped, to move the filer past the dividing lines to the faces.
            AcDbLine line;
            if (line.dwgInFields(filer) != Acad::eOk)
                return damaged;
        }
        if (filer->readUInt32(&count) != Acad::eOk || !vdstFilerHolds(filer, count, 1))
            return damaged;
        for (Adesk::UInt32 i = 0; i < count; ++i)
        {
            // Read and dropped like the dividing lines, so that the filer ends behind the record.
            AcDbFace face;
            if (face.dwgInFields(filer) != Acad::eOk)
                return damaged;
        }
        // Version 3 ends here; the stroke and region lists read further down belong to version 4
        // and later.
        return filer->filerStatus();
    }
    if (version == 5)
    {
        Adesk::UInt32 packed = 0;
        double lengthShort = 0.0, step = 0.0;
        Adesk::Int32 weights[4] = {};
        filer->readUInt32(&packed);
        filer->readDouble(&lengthShort);
        filer->readDouble(&step);
        for (Adesk::Int32& weight : weights)
            filer->readInt32(&weight);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_slopeType = static_cast<SlopeType>(packed & 0xff);
        m_buildMethod = static_cast<BuildMethod>((packed >> 16) & 0xff);
        m_lengthShort = lengthShort;
        m_stepShading = step;
        // Version 5 files weights as the host's own integer values, so no conversion from
        // millimetres is needed.
        m_lineWeightUp = static_cast<AcDb::LineWeight>(weights[0]);
        m_lineWeightDown = static_cast<AcDb::LineWeight>(weights[1]);
        m_lineWeightLong = static_cast<AcDb::LineWeight>(weights[2]);
        m_lineWeightShort = static_cast<AcDb::LineWeight>(weights[3]);
    }
    // The condition mirrors dwgOutFields: a styled slope of version 10 has no parameter block, and
    // reading one would take the calculation flags and the upper border for parameters.
    if (version >= 6 && (version < 10 || styleId.isNull()))
    {
        Adesk::UInt8 kinds[6] = {};
        double lengthLong = 0.0, lengthShort = 0.0, step = 0.0;
        Adesk::Int32 weights[4] = {};
        AcDbHardPointerId up, down;
        Adesk::Int32 fill = 0;
        double weed = 0.0;
        for (Adesk::UInt8& kind : kinds)
            filer->readUInt8(&kind);
        filer->readDouble(&lengthLong);
        filer->readDouble(&lengthShort);
        filer->readDouble(&step);
        for (Adesk::Int32& weight : weights)
            filer->readInt32(&weight);
        filer->readHardPointerId(&up);
        filer->readHardPointerId(&down);
        // The background fill came with version 7 and the weed angle with version 8. Reading
        // either from an older record would consume the data that follows it.
        if (version >= 7)
            filer->readInt32(&fill);
        if (version >= 8)
            filer->readDouble(&weed);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        m_slopeType = static_cast<SlopeType>(kinds[0]);
        m_buildMethod = static_cast<BuildMethod>(kinds[1]);
        m_shadeDirection = static_cast<ShadeDirection>(kinds[2]);
        m_shadeDeadMethod = static_cast<ShadeDeadMethod>(kinds[3]);
        m_percentMethodLong = static_cast<PercentMethod>(kinds[4]);
        m_percentMethodShort = static_cast<PercentMethod>(kinds[5]);
        m_lengthLong = lengthLong;
        m_lengthShort = lengthShort;
        m_stepShading = step;
        m_lineWeightUp = static_cast<AcDb::LineWeight>(weights[0]);
        m_lineWeightDown = static_cast<AcDb::LineWeight>(weights[1]);
        m_lineWeightLong = static_cast<AcDb::LineWeight>(weights[2]);
        m_lineWeightShort = static_cast<AcDb::LineWeight>(weights[3]);
        m_linetypeUp = up;
        m_linetypeDown = down;
        // In older versions the locals were not filled from the file, so the members keep the
        // values from reset.
        if (version >= 7)
            m_backgroundFill = fill;
        if (version >= 8)
            m_weedAngle = weed;
    }
    if (version >= 9)
    {
        Adesk::Int32 calculated = 0, crossing = 0;
        filer->readInt32(&calculated);
        filer->readInt32(&crossing);
        if (filer->filerStatus() != Acad::eOk || shade.upperBorder.dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : damaged;
        if (!readStrokes(filer, shade.longTouches) || !readStrokes(filer, shade.shortTouches) ||
            AcGeDwgIO::inFields(filer, shade.dots) != Acad::eOk || !readRegions(filer, shade.regions, true))
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : damaged;
        // Set last, so a hachure whose lists failed to read is not marked as calculated.
        shade.isCalculated = calculated;
        shade.crossingError = crossing;
        return filer->filerStatus();
    }
    // Versions 4 to 8: strokes, dots, an unused point array, regions (short outlines kept).
    AcGePoint3dArray ignored;
    // The unused array still has to be read, because the regions stand behind it.
    if (!readStrokes(filer, shade.longTouches) || !readStrokes(filer, shade.shortTouches) ||
        AcGeDwgIO::inFields(filer, shade.dots) != Acad::eOk || AcGeDwgIO::inFields(filer, ignored) != Acad::eOk ||
        !readRegions(filer, shade.regions, false))
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : damaged;
    if (version == 5)
    {
        // Version 5 files no linetypes. The lower edge gets the dotted one when the working
        // drawing has it by this name; otherwise the continuous linetype from reset stays.
        AcDbDatabase* db = workingDatabase();
        AcDbLinetypeTable* table = nullptr;
        if (db != nullptr && db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk)
        {
            AcDbObjectId dot;
            if (table->getAt(L"slope2d_dot", dot) == Acad::eOk)
                m_linetypeDown = dot;
            table->close();
        }
    }
    return filer->filerStatus();
}

// Brings values read from a drawing into the ranges the rest of the class expects, since
// readVersion stores them directly and not through the checking setters.
void VdDbSlope2d::dwgInFieldsCorrect()
{
    if (m_slopeType > kSlopeLongOnly)
        m_slopeType = kSlopeLongShortDots;
    if (m_buildMethod > kBuildGuideCurve)
        m_buildMethod = kBuildPartition;
    if (m_shadeDeadMethod > kShadeDeadNarrow)
        m_shadeDeadMethod = kShadeDeadNarrow;
    // A step near zero or above 1e10 falls back to 2.0. NaN makes both comparisons false, so
    // isfinite has to catch it, and negative infinity as well.
    if (std::fabs(m_stepShading) <= AcGeContext::gTol.equalPoint() || m_stepShading > 1e10 ||
        !std::isfinite(m_stepShading))
        m_stepShading = 2.0;
    // A negative length is a percentage, and only then is its method checked here. -250 is cut to
    // -100, the full length, while -40 stays.
    if (m_lengthLong < 0.0)
    {
        if (m_percentMethodLong > kPercentMeanMaxRegion)
            m_percentMethodLong = kPercentCurrentFull;
        if (m_lengthLong < -100.0)
            m_lengthLong = -100.0;
    }
    // The same correction for short strokes, with their own percent method.
    if (m_lengthShort < 0.0)
    {
        if (m_percentMethodShort > kPercentMeanMaxRegion)
            m_percentMethodShort = kPercentCurrentFull;
        if (m_lengthShort < -100.0)
            m_lengthShort = -100.0;
    }
    // A null linetype can come from the file; the slope then falls back to the continuous one, if
    // a working drawing supplies it.
    if (m_linetypeUp.isNull())
        m_linetypeUp = vdDbSlope2d::continuousLinetype();
    if (m_linetypeDown.isNull())
        m_linetypeDown = vdDbSlope2d::continuousLinetype();
    // Negated so that NaN is replaced as well. An angle of 7.0, more than a full turn of about
    // 6.28, becomes 0.
    if (!(m_weedAngle >= 0.0 && m_weedAngle < 2.0 * M_PI))
        m_weedAngle = 0.0;
    if (m_backgroundFill != 0)
        m_backgroundFill = 1;
}

// ---- Copies and edits --------------------------------------------------------------------------

AcRxObject* VdDbSlope2d::clone() const
{
    // The new slope is filled by copyFrom, so a member added to the class must be added there to
    // reach clones and exploded copies. On failure the half-filled object is deleted and null
    // returned.
    assertReadEnabled();
    auto* copy = new VdDbSlope2d;
    if (copy->copyFrom(this) != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus VdDbSlope2d::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // The cast gives null for a null argument as well as for an object of another class, and both
    // end in the abort.
    const auto* source = VdDbSlope2d::cast(other);
    if (source == nullptr)
    {
        acrx_abort(L"Class mismatch");
        return Acad::eNotThatKindOfClass;
    }
    // Copying onto itself is a success without any work.
    if (source == this)
        return Acad::eOk;
    const Acad::ErrorStatus es = VdDbEntity::copyFrom(other);
    if (es != Acad::eOk)
        return es;
    // Members are copied directly and not through the setters, since the setter for the style
    // would refuse the null id of an unstyled slope.
    m_styleId = source->m_styleId;
    m_slopeType = source->m_slopeType;
    m_buildMethod = source->m_buildMethod;
    m_shadeDirection = source->m_shadeDirection;
    m_shadeDeadMethod = source->m_shadeDeadMethod;
    m_percentMethodLong = source->m_percentMethodLong;
    m_percentMethodShort = source->m_percentMethodShort;
    m_lengthLong = source->m_lengthLong;
    m_lengthShort = source->m_lengthShort;
    m_stepShading = source->m_stepShading;
    m_lineWeightUp = source->m_lineWeightUp;
    m_lineWeightDown = source->m_lineWeightDown;
    m_lineWeightLong = source->m_lineWeightLong;
    m_lineWeightShort = source->m_lineWeightShort;
    m_polylineUp.copyFrom(&source->m_polylineUp);
    m_polylineDown.copyFrom(&source->m_polylineDown);
    // The assignment duplicates the strokes and outlines, so the copy has a complete hachure
    // without computing it.
    m_modelShade = source->m_modelShade;
    m_linetypeUp = source->m_linetypeUp;
    m_linetypeDown = source->m_linetypeDown;
    m_backgroundFill = source->m_backgroundFill;
    m_weedAngle = source->m_weedAngle;
    // The end of a drag concerns the source alone, so the copy must not recompute at its next
    // transformation.
    m_dragEnded = 0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2d::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The stored hachure below receives the same matrix as the edges, so it keeps its place
    // between them without being computed again.
    m_polylineUp.transformBy(xform);
    m_polylineDown.transformBy(xform);
    // The slope is a plan object, so a move along Z does not lift the polylines of its edges.
    m_polylineUp.polyline()->setElevation(0.0);
    m_polylineDown.polyline()->setElevation(0.0);
    m_modelShade.upperBorder.transformBy(xform);
    for (void* p : m_modelShade.longTouches)
        static_cast<AcGeLineSeg3d*>(p)->transformBy(xform);
    for (void* p : m_modelShade.shortTouches)
        static_cast<AcGeLineSeg3d*>(p)->transformBy(xform);
    for (AcGePoint3d& dot : m_modelShade.dots)
        dot.transformBy(xform);
    for (void* p : m_modelShade.regions)
        static_cast<AcDbPolyline*>(p)->transformBy(xform);
    // A nonzero m_dragEnded asks for a single recomputation with this transformation. It is
    // cleared afterwards, so later moves carry the hachure along unchanged.
    if (m_dragEnded != 0)
    {
        calculateModelShade();
        m_dragEnded = 0;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2d::setLinetypeScale(double scale, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::setLinetypeScale(scale, doSubents);
    if (es != Acad::eOk)
        return es;
    // The linetype scale enters paperScale, so the hachure is computed again once the base has
    // accepted the new scale.
    calculateModelShade();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2d::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A copy is drawn into the recorder, because drawing is not a const operation and this object
    // is open for read only. The copy is deleted on return.
    std::unique_ptr<AcRxObject> copy(clone());
    auto* slope = VdDbSlope2d::cast(copy.get());
    if (slope == nullptr)
        return Acad::eNotApplicable;
    VdGiWorldDraw recorder(const_cast<VdDbSlope2d*>(this));
    slope->worldDraw(&recorder);
    // The recorder hands the entities it collected from the drawing calls to the caller's set.
    recorder.entityArray(entitySet);
    return Acad::eOk;
}

// Gives at most one entity per edge, the upper edge first, and the caller owns them. The array is
// emptied without deleting, so pointers it held before must have another owner. The answer is true
// even when no edge yields a model.
bool VdDbSlope2d::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    entities.setLogicalLength(0);
    for (const VdDb3dPolyline* edge : {&m_polylineUp, &m_polylineDown})
    {
        AcArray<void*> models;
        edge->model2d(models);
        if (models.isEmpty())
            continue;
        auto* first = static_cast<AcDbEntity*>(models[0]);
        // The first model stands for the edge; the others would leak if they were not deleted
        // here.
        for (int i = 1; i < models.length(); ++i)
            delete static_cast<AcDbEntity*>(models[i]);
        first->setPropertiesFrom(this);
        // Must follow setPropertiesFrom, which copies the slope's linetype along with its other
        // properties and would undo this.
        first->setLinetype(vdDbSlope2d::continuousLinetype());
        entities.append(first);
    }
    return true;
}

// Works as model2d does, with the spatial models of the edges: one entity per edge at most, owned
// by the caller, and true even for an empty result.
bool VdDbSlope2d::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    entities.setLogicalLength(0);
    for (const VdDb3dPolyline* edge : {&m_polylineUp, &m_polylineDown})
    {
        AcArray<void*> models;
        edge->model3d(models);
        if (models.isEmpty())
            continue;
        auto* first = static_cast<AcDbEntity*>(models[0]);
        // Surplus models are deleted, since the caller receives the first one alone.
        for (int i = 1; i < models.length(); ++i)
            delete static_cast<AcDbEntity*>(models[i]);
        first->setPropertiesFrom(this);
        first->setLinetype(vdDbSlope2d::continuousLinetype());
        entities.append(first);
    }
    return true;
}

Acad::ErrorStatus VdDbSlope2d::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // The host uses this id to find the COM class that wraps the entity.
    CLSIDFromString(L"{44F5E297-341B-4C45-8C1D-4B1AD215D757}", pClsid);
    return Acad::eOk;
}

// ---- LIST --------------------------------------------------------------------------------------

void VdDbSlope2d::subList() const
{
    using namespace vdDbSlope2d;
    assertReadEnabled();
    VdDbEntity::subList();
    AcDbDatabase* db = workingDatabase();
    CString format;
    // The doubled percent sign leaves a format for later use: a LUPREC of 3 gives "%.3f". Four
    // decimals are used without a working drawing.
    format.Format(L"%%.%df", db != nullptr ? static_cast<int>(db->luprec()) : 4);

    auto lengthText = [&](double length, PercentMethod method) {
        // Follows the sign rule of the lengths: 1.5 prints as a plain number, while -50 prints as
        // 50 with a percent sign and the text naming its base. Zero takes the percentage form.
        if (length > 0.0)
            return number(format, length);
        CString text = number(format, std::fabs(length));
        text += L"% ";
        text += percentText(method);
        return text;
    };
    printItem(L"Шаг штриховки:", number(format, m_stepShading));
    printItem(L"Длина длинных штрихов:", lengthText(m_lengthLong, m_percentMethodLong));
    printItem(L"Длина коротких штрихов:", lengthText(m_lengthShort, m_percentMethodShort));
    printItem(L"Тип линии бровки:", linetypeName(m_linetypeUp));
    printItem(L"Тип линии подошвы:", linetypeName(m_linetypeDown));
    printItem(L"Вес линии бровки:", lineWeightText(m_lineWeightUp));
    printItem(L"Вес линии подошвы:", lineWeightText(m_lineWeightDown));
    printItem(L"Вес линии длинных штрихов:", lineWeightText(m_lineWeightLong));
    printItem(L"Вес линии коротких штрихов:", lineWeightText(m_lineWeightShort));
    acutPrintf(L"\n");
    acutPrintf(L"\nКоординаты точек бровки откоса:\n");
    list(m_polylineUp, format);
    acutPrintf(L"\n\nКоординаты точек подошвы откоса:\n");
    list(m_polylineDown, format);
}

void VdDbSlope2d::list(const VdDb3dPolyline& polyline, const CString& format) const
{
    using namespace vdDbSlope2d;
    // LIST shows coordinates in the user's system. With the flag set the value is a direction: it
    // is rotated but not shifted by the origin of that system.
    auto ucs = [](const AcGePoint3d& point, bool vector) {
        ads_point in = {point.x, point.y, point.z}, out = {point.x, point.y, point.z};
        acdbWcs2Ucs(in, out, vector);
        return AcGePoint3d(out[0], out[1], out[2]);
    };
    auto label = [](const CString& text) {
        CString padded;
        // Right-aligned to 16 characters so that the values of all lines start in one column.
        padded.Format(L"%16s", static_cast<const wchar_t*>(text));
        return padded;
    };
    auto pointLine = [&](const CString& caption, const AcGePoint3d& world) {
        const AcGePoint3d p = ucs(world, false);
        CString line;
        line.Format(L"\n%s  X= %s  Y= %s  Z= %s", static_cast<const wchar_t*>(label(caption)),
                    static_cast<const wchar_t*>(number(format, p.x)), static_cast<const wchar_t*>(number(format, p.y)),
                    static_cast<const wchar_t*>(number(format, p.z)));
        // Passed as an argument and not as the format, so a percent sign in the text could do no
        // harm.
        acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    };
    auto scalarLine = [&](const wchar_t* caption, double value) {
        CString line;
        line.Format(L"\n%s  %s", static_cast<const wchar_t*>(label(caption)),
                    static_cast<const wchar_t*>(number(format, value)));
        acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    };
    auto ucsAngle = [&](const AcGeVector3d& direction) {
        // The angle is measured from the user's X axis and lies between -180 and 180 degrees. With
        // that axis along world Y, the world direction (0,1,0) becomes (1,0,0) and gives 0.
        const AcGePoint3d v = ucs(AcGePoint3d(direction.x, direction.y, direction.z), true);
        return vdutRadToDeg(std::atan2(v.y, v.x));
    };
    for (int i = 0; i < polyline.numVerts(); ++i)
    {
        CString caption;
        caption.Format(L"точка %d:", i + 1);
        AcGeCircArc3d arc;
        // An arc is listed at the vertex where it starts, with its bulge, centre, radius and
        // angles. When the arc cannot be obtained, the vertex is listed as a plain point, so no
        // vertex is left out.
        if (polyline.segType(i) == VdDb3dPolyline::kArc && polyline.getArcSegAt(i, arc) == Acad::eOk)
        {
            pointLine(caption, arc.startPoint());
            double bulge = 0.0;
            vdutGetBulgeFromCurve3d(&arc, bulge);
            scalarLine(L"кривизна:", bulge);
            pointLine(L"центр:", arc.center());
            scalarLine(L"радиус:", arc.radius());
            // Both angles are those of the directions from the centre to the ends of the arc,
            // shown in the user's system.
            scalarLine(L"начальный угол:", ucsAngle((arc.startPoint() - arc.center()).normal()));
            scalarLine(L"конечный угол:", ucsAngle((arc.endPoint() - arc.center()).normal()));
        }
        else
        {
            AcGePoint3d point;
            polyline.getPointAt(i, point);
            pointLine(caption, point);
        }
    }
}
