/*
 * Keeps the settings for marking corridor slopes with strokes and boundary lines, and carries them
 * through copying and filing; nothing is drawn here. Ten plain fields hold the settings, and three
 * components in each list hold the appearance. Reading collects the fields in locals, checks the
 * filer and the component counts, and only then assigns, after which a version-0 record is brought
 * up to three components. A new field has to be added to the assignment, the writer and the reader
 * alike, with a new version number for the changed record.
 */
#include "VdDbCorridorSlopeStyle.h"

#include "VdRsDisplayStyle.h"
#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbCorridorSlopeStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorSlopeStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorSlopeStyle(); }, ACRX_T("VDDBCORRIDORSLOPESTYLE"),
                      ACRX_T("VdCrObjects|Стиль откоса коридора "))

const unsigned long VdDbCorridorSlopeStyle::kCurrentVersionNumber = 1;

namespace vdDbCorridorSlopeStyle
{
// Shared by the constructor and the version-0 upgrade, so the boundary component has the same name
// whichever way it came about.
const wchar_t* const kBoundaries = L"Границы откоса";
} // namespace vdDbCorridorSlopeStyle

// The prefix is the one field set here; the other nine take the initial values given in the class.
VdDbCorridorSlopeStyle::VdDbCorridorSlopeStyle() : m_layerNamePrefix(L"_Откос")
{
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
    {
        // The position counts, not the name: displayShortLines returns index 0 and
        // displayLongLines index 1. Swapping these appends would swap the appearance of the
        // strokes.
        list->append(new VdRsDisplayStyle(L"Длинные штрихи", this, 1));
        list->append(new VdRsDisplayStyle(L"Короткие штрихи", this, 1));
        list->append(new VdRsDisplayStyle(vdDbCorridorSlopeStyle::kBoundaries, this, 1));
    }
}

// Runs through operator=, so the list of copied fields is kept in one place. The base is
// default-constructed and no default components are appended first.
VdDbCorridorSlopeStyle::VdDbCorridorSlopeStyle(const VdDbCorridorSlopeStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbCorridorSlopeStyle& VdDbCorridorSlopeStyle::operator=(const VdDbCorridorSlopeStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_longLinesLengthType = source.m_longLinesLengthType;
    m_longLinesLength = source.m_longLinesLength;
    m_longLinesPercent = source.m_longLinesPercent;
    m_shortLinesLengthType = source.m_shortLinesLengthType;
    m_shortLinesLength = source.m_shortLinesLength;
    m_shortLinesPercent = source.m_shortLinesPercent;
    m_slopeDirectionType = source.m_slopeDirectionType;
    m_clearLayer = source.m_clearLayer;
    m_layerNamePrefix = source.m_layerNamePrefix;
    m_createIn2DMode = source.m_createIn2DMode;
    return *this;
}

VdDbCorridorSlopeStyle::~VdDbCorridorSlopeStyle() = default;

AcRxObject* VdDbCorridorSlopeStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorSlopeStyle(*this);
}

Acad::ErrorStatus VdDbCorridorSlopeStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

Acad::ErrorStatus VdDbCorridorSlopeStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The current version is written whatever version the style was read from. An upgraded
    // version-0 style is therefore filed as version 1, with its third component in the base part.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_longLinesLengthType);
    filer->writeDouble(m_longLinesLength);
    filer->writeDouble(m_longLinesPercent);
    filer->writeInt32(m_shortLinesLengthType);
    filer->writeDouble(m_shortLinesLength);
    filer->writeDouble(m_shortLinesPercent);
    filer->writeInt32(m_slopeDirectionType);
    // The two int flags are filed as Booleans, so a non-zero value such as 5 comes back as 1.
    filer->writeBoolean(m_clearLayer != 0);
    filer->writeString(m_layerNamePrefix);
    filer->writeBoolean(m_createIn2DMode != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorSlopeStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Locals keep a record that breaks off partway from leaving the ten fields half old and half
    // new.
    Adesk::Int32 longType = 0;
    double longLength = 0.0;
    double longPercent = 0.0;
    Adesk::Int32 shortType = 0;
    double shortLength = 0.0;
    double shortPercent = 0.0;
    Adesk::Int32 direction = 0;
    Adesk::Boolean clear = false;
    Adesk::Boolean flat = false;
    // The reads repeat the order of dwgOutFields exactly; the prefix string stands between the two
    // Booleans.
    filer->readInt32(&longType);
    filer->readDouble(&longLength);
    filer->readDouble(&longPercent);
    filer->readInt32(&shortType);
    filer->readDouble(&shortLength);
    filer->readDouble(&shortPercent);
    filer->readInt32(&direction);
    filer->readBoolean(&clear);
    const CString prefix = vdstReadString(filer);
    filer->readBoolean(&flat);
    // One check stands for the whole run of reads, whose separate results are not looked at.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The accessors address three components in the plan list (two in a version-0 record).
    const int stored = version == 0 ? kComponentCount - 1 : kComponentCount;
    // The required count follows the version: a version-0 record passes with 2 components in each
    // list, a version-1 record needs 3. Demanding 3 throughout would refuse the older records.
    if (displayStyle2dCount() < stored || displayStyle3dCount() < stored)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // From here on nothing can fail, so the fields change together.
    m_longLinesLengthType = longType;
    m_longLinesLength = longLength;
    m_longLinesPercent = longPercent;
    m_shortLinesLengthType = shortType;
    m_shortLinesLength = shortLength;
    m_shortLinesPercent = shortPercent;
    m_slopeDirectionType = direction;
    m_clearLayer = clear ? 1 : 0;
    m_layerNamePrefix = prefix;
    m_createIn2DMode = flat ? 1 : 0;
    // Version 0 was filed with the two stroke components only.
    if (version == 0)
    {
        // Raises a version-0 list from two components to three, which makes index 2 valid for
        // displayBoundaries. It has to follow the count check, which expects the lists as they
        // were filed.
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(vdDbCorridorSlopeStyle::kBoundaries, this, 1));
        m_arrDisplayStyles3d.append(new VdRsDisplayStyle(vdDbCorridorSlopeStyle::kBoundaries, this, 1));
    }
    return Acad::eOk;
}

// The field is an int taken from the file without a range check, so the cast may yield a value
// that the enumeration does not name.
VdCr::SlopeLinesLengthType VdDbCorridorSlopeStyle::longLinesLengthType() const
{
    assertReadEnabled();
    return static_cast<VdCr::SlopeLinesLengthType>(m_longLinesLengthType);
}

void VdDbCorridorSlopeStyle::setLongLinesLengthType(VdCr::SlopeLinesLengthType type)
{
    assertWriteEnabled();
    m_longLinesLengthType = type;
}

double VdDbCorridorSlopeStyle::longLinesLength() const
{
    assertReadEnabled();
    return m_longLinesLength;
}

void VdDbCorridorSlopeStyle::setLongLinesLength(double length)
{
    assertWriteEnabled();
    m_longLinesLength = length;
}

double VdDbCorridorSlopeStyle::longLinesPercent() const
{
    assertReadEnabled();
    return m_longLinesPercent;
}

// Stored as given. The value is a fraction, so 95 % is passed as 0.95, not 95.
void VdDbCorridorSlopeStyle::setLongLinesPercent(double percent)
{
    assertWriteEnabled();
    m_longLinesPercent = percent;
}

VdCr::SlopeLinesLengthType VdDbCorridorSlopeStyle::shortLinesLengthType() const
{
    assertReadEnabled();
    return static_cast<VdCr::SlopeLinesLengthType>(m_shortLinesLengthType);
}

void VdDbCorridorSlopeStyle::setShortLinesLengthType(VdCr::SlopeLinesLengthType type)
{
    assertWriteEnabled();
    m_shortLinesLengthType = type;
}

double VdDbCorridorSlopeStyle::shortLinesLength() const
{
    assertReadEnabled();
    return m_shortLinesLength;
}

void VdDbCorridorSlopeStyle::setShortLinesLength(double length)
{
    assertWriteEnabled();
    m_shortLinesLength = length;
}

double VdDbCorridorSlopeStyle::shortLinesPercent() const
{
    assertReadEnabled();
    return m_shortLinesPercent;
}

void VdDbCorridorSlopeStyle::setShortLinesPercent(double percent)
{
    assertWriteEnabled();
    m_shortLinesPercent = percent;
}

VdCr::SlopeDirectionType VdDbCorridorSlopeStyle::slopeDirectionType() const
{
    assertReadEnabled();
    return static_cast<VdCr::SlopeDirectionType>(m_slopeDirectionType);
}

void VdDbCorridorSlopeStyle::setSlopeDirectionType(VdCr::SlopeDirectionType type)
{
    assertWriteEnabled();
    m_slopeDirectionType = type;
}

// Returns the int as set; after a read it is 0 or 1.
int VdDbCorridorSlopeStyle::clearLayer() const
{
    assertReadEnabled();
    return m_clearLayer;
}

void VdDbCorridorSlopeStyle::setClearLayer(int clear)
{
    assertWriteEnabled();
    m_clearLayer = clear;
}

CString VdDbCorridorSlopeStyle::layerNamePrefix() const
{
    assertReadEnabled();
    return m_layerNamePrefix;
}

// The text is stored unaltered; an empty prefix is accepted as well.
void VdDbCorridorSlopeStyle::setLayerNamePrefix(const CString& prefix)
{
    assertWriteEnabled();
    m_layerNamePrefix = prefix;
}

int VdDbCorridorSlopeStyle::createIn2DMode() const
{
    assertReadEnabled();
    return m_createIn2DMode;
}

void VdDbCorridorSlopeStyle::setCreateIn2DMode(int flat)
{
    assertWriteEnabled();
    m_createIn2DMode = flat;
}

// This and the two accessors below reach the plan list alone, so a change made through them leaves
// the matching component of the other-views list as it was.
VdRsDisplayStyle* VdDbCorridorSlopeStyle::displayShortLines() const
{
    assertReadEnabled();
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbCorridorSlopeStyle::displayLongLines() const
{
    assertReadEnabled();
    return displayStyle2dAt(1);
}

// Relies on the third component, which the constructor or the version-0 upgrade supplies.
VdRsDisplayStyle* VdDbCorridorSlopeStyle::displayBoundaries() const
{
    assertReadEnabled();
    return displayStyle2dAt(2);
}
