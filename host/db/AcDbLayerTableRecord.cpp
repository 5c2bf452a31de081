/*
 * Holds a layer's properties behind accessors that first assert that the object is open for
 * reading or writing, and files them to and from a drawing filer. The base class files its part
 * first, then come a version number, one word of flags, the colour, linetype, line weight and
 * description. dwgInFields and dwgOutFields must keep the same order and types, since the stream
 * does not name its fields. Values read are held in locals until the filer reports success.
 */
#include "db/AcDbLayerTableRecord.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "win/WinString.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, LAYER, ObjectDBX Classes)

namespace
{
// Raise this when the filed sequence changes; dwgInFields refuses a greater number than the one it
// knows.
constexpr Adesk::UInt32 kLayerVersion = 1;

// The flags word of the filing.
enum : Adesk::UInt32
{
    // These bits are stored in filed data, so changing a value would make existing data read back
    // wrongly. A new layer, which is only plottable, files 8; switched off as well, it files 9.
    kOff = 1,
    kFrozen = 2,
    kLocked = 4,
    kPlottable = 8,
    kHidden = 16
};
} // namespace

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
    // The flags and line weight get their defaults from the member initialisers; the colour gets
    // its own here.
    m_color.setColorIndex(7);
}

AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

bool AcDbLayerTableRecord::isOff() const
{
    assertReadEnabled();
    return m_off;
}

void AcDbLayerTableRecord::setIsOff(bool off)
{
    assertWriteEnabled();
    m_off = off;
}

bool AcDbLayerTableRecord::isFrozen() const
{
    assertReadEnabled();
    return m_frozen;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    assertWriteEnabled();
    m_frozen = frozen;
    return Acad::eOk;
}

bool AcDbLayerTableRecord::isLocked() const
{
    assertReadEnabled();
    return m_locked;
}

void AcDbLayerTableRecord::setIsLocked(bool locked)
{
    assertWriteEnabled();
    m_locked = locked;
}

bool AcDbLayerTableRecord::isPlottable() const
{
    assertReadEnabled();
    return m_plottable;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable)
{
    assertWriteEnabled();
    m_plottable = plottable;
    return Acad::eOk;
}

bool AcDbLayerTableRecord::isHidden() const
{
    assertReadEnabled();
    return m_hidden;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool hidden)
{
    assertWriteEnabled();
    m_hidden = hidden;
    return Acad::eOk;
}

AcCmColor AcDbLayerTableRecord::color() const
{
    assertReadEnabled();
    return m_color;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}

AcCmEntityColor AcDbLayerTableRecord::entityColor() const
{
    assertReadEnabled();
    return m_color.entityColor();
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const
{
    assertReadEnabled();
    return m_linetype;
}

void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_linetype = id;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight)
{
    // A layer's weight is a real one or the default; ByLayer and ByBlock mean nothing here.
    if (!AcDbDatabase::isValidLineWeight(weight) || weight == AcDb::kLnWtByLayer ||
        weight == AcDb::kLnWtByBlock)
        return Acad::eInvalidInput;
    // Asserted only after the weight is accepted, so a refused call does not touch the object.
    assertWriteEnabled();
    m_lineWeight = weight;
    return Acad::eOk;
}

ACHAR* AcDbLayerTableRecord::description() const
{
    assertReadEnabled();
    return acutNewString(m_description.c_str());
}

Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const ACHAR* text)
{
    assertWriteEnabled();
    // A null text clears the description, as a std::wstring cannot be assigned from a null
    // pointer.
    m_description = text != nullptr ? text : L"";
    return Acad::eOk;
}

ACHAR* AcDbLayerTableRecord::plotStyleName() const
{
    assertReadEnabled();
    return acutNewString(L"Normal");
}

Acad::ErrorStatus AcDbLayerTableRecord::setPlotStyleName(const ACHAR* name)
{
    if (name == nullptr || name[0] == 0)
        return Acad::eInvalidInput;
    // The name is compared and then dropped: there is no field for it, and plotStyleName returns a
    // constant.
    if (!vdhost::equalsNoCase(name, L"Normal"))
        return Acad::eKeyNotFound;
    assertWriteEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer layout of fields is not interpreted; eMakeMeProxy asks the caller to keep
    // the object as a proxy.
    if (version > kLayerVersion)
        return Acad::eMakeMeProxy;
    // The reads below are not checked one by one; the filer's status is tested once after the last
    // of them.
    Adesk::UInt32 flags = 0;
    filer->readUInt32(&flags);
    AcCmColor color;
    color.dwgIn(filer);
    AcDbHardPointerId linetype;
    filer->readHardPointerId(&linetype);
    Adesk::Int32 weight = AcDb::kLnWtByLwDefault;
    filer->readInt32(&weight);
    ACHAR* text = nullptr;
    filer->readString(&text);
    // Members change only when the whole sequence was read, so a failed read leaves this class's
    // fields as they were, although the base class has already read its part.
    if (filer->filerStatus() == Acad::eOk)
    {
        m_off = (flags & kOff) != 0;
        m_frozen = (flags & kFrozen) != 0;
        m_locked = (flags & kLocked) != 0;
        m_plottable = (flags & kPlottable) != 0;
        m_hidden = (flags & kHidden) != 0;
        m_color = color;
        m_linetype = linetype;
        // A number that isValidLineWeight rejects becomes the default weight, so it does not make
        // the whole layer unreadable.
        m_lineWeight = AcDbDatabase::isValidLineWeight(weight) ? static_cast<AcDb::LineWeight>(weight)
                                                               : AcDb::kLnWtByLwDefault;
        m_description = text != nullptr ? text : L"";
    }
    // Outside the status test because the filer may have allocated the string before a failure.
    acutDelString(text);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kLayerVersion);
    const Adesk::UInt32 flags = (m_off ? kOff : 0u) | (m_frozen ? kFrozen : 0u) | (m_locked ? kLocked : 0u) |
                                (m_plottable ? kPlottable : 0u) | (m_hidden ? kHidden : 0u);
    filer->writeUInt32(flags);
    m_color.dwgOut(filer);
    // Filed as a hard pointer, which marks the linetype as needed by this layer and so protects it
    // from a purge.
    filer->writeHardPointerId(m_linetype);
    filer->writeInt32(m_lineWeight);
    filer->writeString(m_description.c_str());
    return filer->filerStatus();
}
