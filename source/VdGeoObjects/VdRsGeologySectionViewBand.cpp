/*
 * Construction, copying, access and filing of a section view band; placing and drawing it are left
 * to other methods of the class. The getters and setters shown go through the owner's read or
 * write check before they touch a field, while the copy constructor and assignment share
 * copyFields, which makes no such check. The height is fetched from the style object on request,
 * so a band holds no size of its own. Writing and reading mirror each other field by field, and a
 * read runs through readWhole, which is handed both directions.
 */
#include "VdRsGeologySectionViewBand.h"

#include "VdDbGeologySectionViewBandStyle.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

// The type is narrowed to one byte, the form in which it is filed; the remaining fields take their
// defaults from the class definition.
VdRsGeologySectionViewBand::VdRsGeologySectionViewBand(BandType type) : m_type(static_cast<Adesk::UInt8>(type)) {}

VdRsGeologySectionViewBand::VdRsGeologySectionViewBand(const VdRsGeologySectionViewBand& source) : VdRsObject()
{
    copyFields(source);
}

VdRsGeologySectionViewBand& VdRsGeologySectionViewBand::operator=(const VdRsGeologySectionViewBand& source)
{
    if (this != &source)
        copyFields(source);
    return *this;
}

VdRsGeologySectionViewBand::~VdRsGeologySectionViewBand() = default;

// The links m_prev and m_next are left out on purpose: they describe a place in one particular
// list, and a copy carrying them would point into a list that does not hold it.
void VdRsGeologySectionViewBand::copyFields(const VdRsGeologySectionViewBand& source)
{
    m_location = source.m_location;
    m_type = source.m_type;
    m_visibility = source.m_visibility;
    m_description = source.m_description;
    m_style = source.m_style;
    m_gap = source.m_gap;
    m_weeding = source.m_weeding;
}

void VdRsGeologySectionViewBand::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
}

VdRsGeologySectionViewBand::BandType VdRsGeologySectionViewBand::type() const
{
    assertReadEnabled();
    return static_cast<BandType>(m_type);
}

VdRsGeologySectionViewBand::BandLocation VdRsGeologySectionViewBand::location() const
{
    assertReadEnabled();
    return static_cast<BandLocation>(m_location);
}

CString VdRsGeologySectionViewBand::typeString() const
{
    assertReadEnabled();
    // readFields stores the type byte as it comes, so a value other than kSection can reach this
    // test.
    return m_type == kSection ? CString(L"Данные разреза") : CString();
}

AcDbObjectId VdRsGeologySectionViewBand::style() const
{
    assertReadEnabled();
    return m_style;
}

void VdRsGeologySectionViewBand::setStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_style = style;
}

double VdRsGeologySectionViewBand::gap() const
{
    assertReadEnabled();
    return m_gap;
}

void VdRsGeologySectionViewBand::setGap(double gap)
{
    assertWriteEnabled();
    m_gap = gap;
}

double VdRsGeologySectionViewBand::weeding() const
{
    assertReadEnabled();
    return m_weeding;
}

void VdRsGeologySectionViewBand::setWeeding(double weeding)
{
    assertWriteEnabled();
    m_weeding = weeding;
}

int VdRsGeologySectionViewBand::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsGeologySectionViewBand::setVisibility(int visible)
{
    assertWriteEnabled();
    m_visibility = visible;
}

CString VdRsGeologySectionViewBand::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsGeologySectionViewBand::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

double VdRsGeologySectionViewBand::height() const
{
    // The style is closed again when the pointer goes out of scope. With a height of 0.0 acadBound
    // still counts the gap: a top band with gap 5 over a frame edge at 100 gets a box from 105 to
    // 105.
    AcDbObjectPointer<VdDbGeologySectionViewBandStyle> style(m_style, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? style->height() : 0.0;
}

Acad::ErrorStatus VdRsGeologySectionViewBand::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because readFields decides by it whether anything follows. The later
    // writes are not tested one by one; the filer's status at the end answers for them.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    // Visibility is an int in memory but a Boolean in the record, so a value of 2 is filed as true
    // and comes back as 1.
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_style);
    filer->writeString(m_description);
    filer->writeDouble(m_gap);
    filer->writeDouble(m_weeding);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionViewBand::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields writes straight into the members and could stop halfway, so it is not called
    // directly: readWhole gets it together with dwgOutFields, which can record the band's state.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionViewBand::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // A version 0 record ends here, and the fields keep the values they had before the read.
    if (version == 0)
        return filer->filerStatus();
    // These two pass through locals because the filer's types differ from the members': a Boolean
    // against an int, a hard pointer id against a plain object id.
    Adesk::Boolean visibility = true;
    AcDbHardPointerId style;
    // The order must match dwgOutFields exactly, since the stream carries no field names; a new
    // field needs a higher version number and a branch on it.
    filer->readUInt8(&m_location);
    filer->readUInt8(&m_type);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    m_description = vdstReadString(filer);
    filer->readDouble(&m_gap);
    filer->readDouble(&m_weeding);
    m_visibility = visibility ? 1 : 0;
    m_style = style;
    return filer->filerStatus();
}
