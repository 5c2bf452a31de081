/*
 * Keeps the hachure, outline and fill parameters that 2-D slopes take from a shared style, files
 * them in the drawing and passes changes on to the slopes. A setter alters only the style;
 * referenceUpdate then makes the slopes that use it reload the values, recompute and redraw. The
 * same set of fields is listed in copyParameters, dwgOutFields and dwgInFields, so a new field has
 * to be added to all three. Plan components are known by position: the constructor appends them in
 * a fixed order and the accessors fetch them by the indexes 0 to 3.
 */
#include "VdDbSlope2dStyle.h"

#include "VdDb3dPolylineParam.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxMembers.h"

#include <vector>

// Registers the class at run time under VdDbObjectStyle. The cast in copyFrom depends on this
// registration.
ACRX_DXF_DEFINE_MEMBERS(VdDbSlope2dStyle, VdDbObjectStyle, 29, 6, 0, VDDBSLOPE2DSTYLE,
                        VdTpcObjects | Стиль 2D откоса)

namespace vdDbSlope2dStyle
{
// Inclusive upper limit for setWeedAngle, 30 degrees in radians.
constexpr double kMaxWeedAngle = 0.5235987755982988; // pi / 6

// The position in this array becomes the component's index in the plan list, so reordering the
// names would make display2dUpperBorder and the other accessors return the wrong component.
const wchar_t* const kComponentNames[VdDbSlope2dStyle::kComponentCount] = {L"Бровка", L"Подошва",
                                                                           L"Короткие штрихи", L"Длинные штрихи"};

// Null when the host has installed no services or has no current drawing, so the result has to be
// tested before it is used.
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}
} // namespace vdDbSlope2dStyle

VdDbSlope2dStyle::VdDbSlope2dStyle()
{
    // Both outlines start as continuous lines. Without a working database the two linetype ids
    // stay null until a setter or dwgInFields fills them.
    if (AcDbDatabase* db = vdDbSlope2dStyle::workingDatabase())
        m_linetypeUp = m_linetypeDown = db->continuousLinetype();
    // Appending in array order gives the crest index 0, the toe 1, the short strokes 2 and the
    // long strokes 3.
    for (const wchar_t* name : vdDbSlope2dStyle::kComponentNames)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(name, this, 1, 0));
}

// The base part is default-constructed and then assigned, and the parameters follow through
// copyParameters. No plan components are appended here, so those of the copy are whatever the base
// class supplies; appending them as the default constructor does could double them.
VdDbSlope2dStyle::VdDbSlope2dStyle(const VdDbSlope2dStyle& source) : VdDbObjectStyle()
{
    VdDbObjectStyle::operator=(source);
    copyParameters(source);
}

VdDbSlope2dStyle& VdDbSlope2dStyle::operator=(const VdDbSlope2dStyle& source)
{
    // Assigning a style to itself ends here, before the object is marked as modified.
    if (this == &source)
        return *this;
    // Has to come before the first change, because this call is what lets the database record the
    // old state for undo.
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    copyParameters(source);
    return *this;
}

VdDbSlope2dStyle::~VdDbSlope2dStyle() = default;

// Reads the source through its getters, so the source must be open for read, but writes the
// members directly without the setters' checks. It makes no write assertion itself: operator= does
// that first, and the copy constructor fills an object that is still being built.
void VdDbSlope2dStyle::copyParameters(const VdDbSlope2dStyle& source)
{
    m_slopeType = source.slopeType();
    m_buildMethod = source.buildMethod();
    m_shadeDirection = source.shadeDirection();
    m_shadeDeadMethod = source.shadeDeadMethod();
    m_percentMethodLong = source.percentMethodLong();
    m_percentMethodShort = source.percentMethodShort();
    m_stepShading = source.stepShading();
    m_lengthLong = source.lengthLong();
    m_lengthShort = source.lengthShort();
    m_lineWeightUp = source.lineWeightUp();
    m_lineWeightDown = source.lineWeightDown();
    m_lineWeightLong = source.lineWeightLong();
    m_lineWeightShort = source.lineWeightShort();
    m_linetypeUp = source.linetypeUp();
    m_linetypeDown = source.linetypeDown();
    m_backgroundFill = source.backgroundFill();
    m_weedAngle = source.weedAngle();
}

// Generates a getter and a setter for one enum parameter. MAX is the highest value accepted: with
// 2, the value 2 is stored and 3 is answered with eInvalidInput. The test stands before
// assertWriteEnabled so that a refused value does not mark the style as modified.
#define VD_STYLE_ENUM_ACCESSORS(TYPE, GETTER, SETTER, MEMBER, MAX)                                           \
    VdDbSlope2d::TYPE VdDbSlope2dStyle::GETTER() const                                                       \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus VdDbSlope2dStyle::SETTER(VdDbSlope2d::TYPE value)                                      \
    {                                                                                                        \
        if (static_cast<int>(value) > (MAX))                                                                 \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

// The last argument has to follow the enum: if an enumerator is added above it, the setter refuses
// the new value until the number is raised.
VD_STYLE_ENUM_ACCESSORS(SlopeType, slopeType, setSlopeType, m_slopeType, 2)
VD_STYLE_ENUM_ACCESSORS(BuildMethod, buildMethod, setBuildMethod, m_buildMethod, 1)
VD_STYLE_ENUM_ACCESSORS(ShadeDirection, shadeDirection, setShadeDirection, m_shadeDirection, 1)
VD_STYLE_ENUM_ACCESSORS(ShadeDeadMethod, shadeDeadMethod, setShadeDeadMethod, m_shadeDeadMethod, 2)
VD_STYLE_ENUM_ACCESSORS(PercentMethod, percentMethodLong, setPercentMethodLong, m_percentMethodLong, 3)
VD_STYLE_ENUM_ACCESSORS(PercentMethod, percentMethodShort, setPercentMethodShort, m_percentMethodShort, 3)
#undef VD_STYLE_ENUM_ACCESSORS

double VdDbSlope2dStyle::stepShading() const
{
    assertReadEnabled();
    return m_stepShading;
}

Acad::ErrorStatus VdDbSlope2dStyle::setStepShading(double step)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // steps; a plain step <= 0.0 would let NaN through.
    if (!(step > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_stepShading = step;
    return Acad::eOk;
}

double VdDbSlope2dStyle::lengthLong() const
{
    assertReadEnabled();
    return m_lengthLong;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLengthLong(double length)
{
    assertWriteEnabled();
    m_lengthLong = length;
    return Acad::eOk;
}

double VdDbSlope2dStyle::lengthShort() const
{
    assertReadEnabled();
    return m_lengthShort;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLengthShort(double length)
{
    assertWriteEnabled();
    m_lengthShort = length;
    return Acad::eOk;
}

// Generates a getter and a setter for one lineweight. The database class decides which weights are
// valid, and as with the enums the check runs before the object is marked as modified.
#define VD_STYLE_WEIGHT_ACCESSORS(GETTER, SETTER, MEMBER)                                                    \
    AcDb::LineWeight VdDbSlope2dStyle::GETTER() const                                                        \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus VdDbSlope2dStyle::SETTER(AcDb::LineWeight weight)                                      \
    {                                                                                                        \
        if (!AcDbDatabase::isValidLineWeight(weight))                                                        \
            return Acad::eInvalidInput;                                                                      \
        assertWriteEnabled();                                                                                \
        MEMBER = weight;                                                                                     \
        return Acad::eOk;                                                                                    \
    }

VD_STYLE_WEIGHT_ACCESSORS(lineWeightUp, setLineWeightUp, m_lineWeightUp)
VD_STYLE_WEIGHT_ACCESSORS(lineWeightDown, setLineWeightDown, m_lineWeightDown)
VD_STYLE_WEIGHT_ACCESSORS(lineWeightLong, setLineWeightLong, m_lineWeightLong)
VD_STYLE_WEIGHT_ACCESSORS(lineWeightShort, setLineWeightShort, m_lineWeightShort)
#undef VD_STYLE_WEIGHT_ACCESSORS

AcDbObjectId VdDbSlope2dStyle::linetypeUp() const
{
    assertReadEnabled();
    return m_linetypeUp;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLinetypeUp(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_linetypeUp = id;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLinetypeUp(const wchar_t* name)
{
    AcDbObjectId id;
    // The name is resolved to an id before anything is written. If the lookup fails, its error
    // goes back to the caller and the previous linetype stays; otherwise the id overload stores
    // the result.
    const Acad::ErrorStatus es = getLinetypeIdByName(id, name, vdDbSlope2dStyle::workingDatabase());
    return es != Acad::eOk ? es : setLinetypeUp(id);
}

AcDbObjectId VdDbSlope2dStyle::linetypeDown() const
{
    assertReadEnabled();
    return m_linetypeDown;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLinetypeDown(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_linetypeDown = id;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2dStyle::setLinetypeDown(const wchar_t* name)
{
    AcDbObjectId id;
    // Works as for the crest linetype: a failed lookup returns its own error and leaves the toe
    // linetype as it was.
    const Acad::ErrorStatus es = getLinetypeIdByName(id, name, vdDbSlope2dStyle::workingDatabase());
    return es != Acad::eOk ? es : setLinetypeDown(id);
}

int VdDbSlope2dStyle::backgroundFill() const
{
    assertReadEnabled();
    return m_backgroundFill;
}

void VdDbSlope2dStyle::setBackgroundFill(int fill)
{
    assertWriteEnabled();
    // Stored as a flag, so any non-zero argument, 5 or -1 for instance, becomes 1.
    m_backgroundFill = fill != 0 ? 1 : 0;
}

double VdDbSlope2dStyle::weedAngle() const
{
    assertReadEnabled();
    return m_weedAngle;
}

void VdDbSlope2dStyle::setWeedAngle(const double& angle)
{
    // The negated range test also turns away NaN. There is no status to return, so a caller learns
    // of a refusal only by reading the value back: 0.5 is stored, while 0.6 lies above the limit
    // and leaves the old angle.
    if (!(angle >= 0.0 && angle <= vdDbSlope2dStyle::kMaxWeedAngle))
        return;
    assertWriteEnabled();
    m_weedAngle = angle;
}

VdRsDisplayStyle* VdDbSlope2dStyle::display2dUpperBorder() const
{
    // The count is tested first because the list belongs to the base class and may hold fewer
    // components than this class appends; a short list gives null here and in the three accessors
    // below.
    return displayStyle2dCount() > 0 ? displayStyle2dAt(0) : nullptr;
}

VdRsDisplayStyle* VdDbSlope2dStyle::display2dBottomBorder() const
{
    return displayStyle2dCount() > 1 ? displayStyle2dAt(1) : nullptr;
}

VdRsDisplayStyle* VdDbSlope2dStyle::display2dShortTouches() const
{
    return displayStyle2dCount() > 2 ? displayStyle2dAt(2) : nullptr;
}

VdRsDisplayStyle* VdDbSlope2dStyle::display2dLongTouches() const
{
    return displayStyle2dCount() > 3 ? displayStyle2dAt(3) : nullptr;
}

VdRsDisplayStyle* VdDbSlope2dStyle::displayComponent(int index, AcGiWorldDraw* worldDraw) const
{
    // The view picks the list and the index is then checked against that list's own count. An
    // index valid in plan can therefore give null in a 3-D view, since this class appends
    // components to the plan list only. Callers have to handle null.
    if (isView2D(worldDraw) != 0)
        return index >= 0 && index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
    return index >= 0 && index < displayStyle3dCount() ? displayStyle3dAt(index) : nullptr;
}

VdRsDisplayStyle* VdDbSlope2dStyle::displayUpperBorder(AcGiWorldDraw* worldDraw) const
{
    // The same index serves both lists, so a 3-D list must keep the plan order of crest, toe,
    // short strokes and long strokes.
    return displayComponent(0, worldDraw);
}

VdRsDisplayStyle* VdDbSlope2dStyle::displayBottomBorder(AcGiWorldDraw* worldDraw) const
{
    return displayComponent(1, worldDraw);
}

VdRsDisplayStyle* VdDbSlope2dStyle::displayShortTouches(AcGiWorldDraw* worldDraw) const
{
    return displayComponent(2, worldDraw);
}

VdRsDisplayStyle* VdDbSlope2dStyle::displayLongTouches(AcGiWorldDraw* worldDraw) const
{
    return displayComponent(3, worldDraw);
}

AcRxObject* VdDbSlope2dStyle::clone() const
{
    assertReadEnabled();
    // The caller owns the new style, which is not yet in any database.
    return new VdDbSlope2dStyle(*this);
}

Acad::ErrorStatus VdDbSlope2dStyle::copyFrom(const AcRxObject* other)
{
    // The cast gives null for a null pointer as well as for an object of another class, so both
    // end in eWrongObjectType. An object of a derived class passes, but only the part known to
    // this class is copied.
    const auto* source = VdDbSlope2dStyle::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbSlope2dStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes ahead of the fields so that dwgInFields can decide whether it understands
    // the record before reading any of them.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // The order and width of these writes are the file format and must match the reads in
    // dwgInFields step by step. Each enum takes one byte. The two lengths come before the step,
    // unlike the order of the members in the class.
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
    // Filed as hard pointers, so the linetypes cannot be purged while the style refers to them,
    // and the ids are translated when the style is cloned into another drawing.
    filer->writeHardPointerId(m_linetypeUp);
    filer->writeHardPointerId(m_linetypeDown);
    filer->writeInt32(m_backgroundFill);
    filer->writeDouble(m_weedAngle);
    // The single field writes are not checked one by one; the filer keeps its error state, and
    // this status reports a failure in any of them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSlope2dStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Checked before any field is read, because a newer layout is unknown here. The status makes
    // the database keep the record as a proxy, so its data is not lost.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Fields are read into locals first, so a record that breaks off midway leaves this class's
    // parameters as they were. The base part has already been read by then.
    Adesk::UInt8 kinds[6] = {};
    double lengthLong = 0.0, lengthShort = 0.0, step = 0.0, weed = 0.0;
    Adesk::Int32 weights[4] = {}, fill = 0;
    AcDbHardPointerId up, down;
    for (Adesk::UInt8& kind : kinds)
        filer->readUInt8(&kind);
    filer->readDouble(&lengthLong);
    filer->readDouble(&lengthShort);
    filer->readDouble(&step);
    for (Adesk::Int32& weight : weights)
        filer->readInt32(&weight);
    filer->readHardPointerId(&up);
    filer->readHardPointerId(&down);
    filer->readInt32(&fill);
    filer->readDouble(&weed);
    // One test covers all the reads above; the members are assigned only after it passes.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The array positions follow the write order: 0 slope type, 1 build method, 2 shade direction,
    // 3 dead-zone method, 4 long-stroke percentage, 5 short-stroke percentage.
    m_slopeType = static_cast<VdDbSlope2d::SlopeType>(kinds[0]);
    m_buildMethod = static_cast<VdDbSlope2d::BuildMethod>(kinds[1]);
    m_shadeDirection = static_cast<VdDbSlope2d::ShadeDirection>(kinds[2]);
    m_shadeDeadMethod = static_cast<VdDbSlope2d::ShadeDeadMethod>(kinds[3]);
    m_percentMethodLong = static_cast<VdDbSlope2d::PercentMethod>(kinds[4]);
    m_percentMethodShort = static_cast<VdDbSlope2d::PercentMethod>(kinds[5]);
    m_lengthLong = lengthLong;
    m_lengthShort = lengthShort;
    m_stepShading = step;
    // Weights come in the written order: crest, toe, long strokes, short strokes. Long precedes
    // short here, while in the component list short is 2 and long is 3.
    m_lineWeightUp = static_cast<AcDb::LineWeight>(weights[0]);
    m_lineWeightDown = static_cast<AcDb::LineWeight>(weights[1]);
    m_lineWeightLong = static_cast<AcDb::LineWeight>(weights[2]);
    m_lineWeightShort = static_cast<AcDb::LineWeight>(weights[3]);
    m_linetypeUp = up;
    m_linetypeDown = down;
    m_backgroundFill = fill;
    m_weedAngle = weed;
    return Acad::eOk;
}

// The slopes are found in the style's own drawing, every block of it, whichever drawing is
// current.
void VdDbSlope2dStyle::referenceUpdate() const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    // A style that is not in a drawing has no blocks to search, and one without references needs
    // no scan of the whole drawing.
    if (db == nullptr || referenceCount() <= 0)
        return;
    // Ids are only collected during the scan. The slopes are opened for write afterwards, when the
    // block table and its records are closed again.
    std::vector<AcDbObjectId> slopes;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Acad::eOk)
    {
        for (; !blocks->done(); blocks->step())
        {
            AcDbObjectId blockId;
            AcDbBlockTableRecord* block = nullptr;
            // A block that cannot be opened is skipped and the scan goes on with the next one.
            if (blocks->getRecordId(blockId) != Acad::eOk ||
                acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
                continue;
            AcDbBlockTableRecordIterator* entities = nullptr;
            if (block->newIterator(entities) == Acad::eOk)
            {
                for (; !entities->done(); entities->step())
                {
                    AcDbObjectId id;
                    // The class is read from the id, so entities need not be opened to be sorted
                    // out. Classes derived from VdDbSlope2d count too, and an id without a class
                    // is passed over.
                    if (entities->getEntityId(id) == Acad::eOk && id.objectClass() != nullptr &&
                        id.objectClass()->isDerivedFrom(VdDbSlope2d::desc()))
                        slopes.push_back(id);
                }
                // The iterator was allocated by newIterator and belongs to this method, as does
                // the block iterator deleted further down.
                delete entities;
            }
            block->close();
        }
        delete blocks;
    }
    table->close();
    for (const AcDbObjectId& id : slopes)
    {
        VdDbSlope2d* slope = nullptr;
        // A slope that cannot be opened for write, for example on a locked layer, keeps its old
        // hachure and does not stop the others.
        if (acdbOpenObject(slope, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // The scan gathers slopes of every style, so the style is compared here. The answer is
        // kept in a variable because it is needed again after close, when the pointer may no
        // longer be used.
        const bool ours = slope->styleId() == objectId();
        if (ours)
        {
            // The order matters: the hachure is computed from the parameters just loaded, and the
            // graphics are marked as changed once both are up to date.
            slope->LoadFromStyle();
            slope->calculateModelShade();
            slope->recordGraphicsModified(true);
        }
        slope->close();
        ads_name name;
        // The redraw is asked for by entity name after the slope is closed, since an entity still
        // open for write cannot be regenerated.
        if (ours && acdbGetAdsName(name, id) == Acad::eOk)
            acdbEntUpd(name);
    }
    // The screen is refreshed once after the loop, not once for each slope.
    acedUpdateDisplay();
}
