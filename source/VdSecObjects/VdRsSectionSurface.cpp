/*
 * Describes one surface of an old section: which points belong to it, by code or by surface name,
 * and the settings stored with it. getPointIndexArray joins it to the section, reaching the points
 * through the owner object, so it needs an owner that is a VdDbSection. Filing goes through
 * dwgOutFields and, for reading, dwgInFields, readWhole and readFields, with the two helpers for
 * code lists shared by point codes and link codes. The format grew in groups, and each group is
 * read only when the record's version reaches it.
 */
#include "VdRsSectionSurface.h"

#include "VdDbSection.h"
#include "VdRsSectionPoint.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsSectionSurface
{
// The count goes first because readTexts needs it to know how many strings follow. An empty list
// is filed as a bare 0.
void writeTexts(AcDbDwgFiler* filer, const std::vector<CString>& texts)
{
    filer->writeInt32(static_cast<Adesk::Int32>(texts.size()));
    for (const CString& text : texts)
        filer->writeString(text);
}

// A count the record cannot hold fails at once; entries are read one by one.
Acad::ErrorStatus readTexts(AcDbDwgFiler* filer, std::vector<CString>& texts)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Tested before the loop, so a damaged count such as 2000000000 does not start a long run of
    // reads. A zero or negative count skips both this test and the loop, and the list ends up
    // empty.
    if (count > 0 && !vdstFilerHolds(filer, count, 1))
    {
        // Set on the filer as well as returned, so code that looks only at filerStatus() sees the
        // failure too.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Entries gather in a local list that is swapped in only once all are read. If the third of
    // five fails, texts still holds its former content.
    std::vector<CString> read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        read.push_back(vdstReadString(filer));
        // vdstReadString returns just the text, so a failed read shows only in the filer's status
        // and has to be looked up after each entry.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
    }
    texts.swap(read);
    return Acad::eOk;
}

bool readFlag(AcDbDwgFiler* filer)
{
    // Starts as false so the result is defined even if the filer stores nothing.
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value;
}
} // namespace vdRsSectionSurface

VdRsSectionSurface::VdRsSectionSurface(AcDbObject* owner) : VdRsObject(owner)
{
    m_color.setColorMethod(AcCmEntityColor::kByLayer);
}

// The base is default-built, so the owner is not taken from the source. Until an owner is set,
// getPointIndexArray finds no section and appends nothing.
VdRsSectionSurface::VdRsSectionSurface(const VdRsSectionSurface& source) : VdRsObject()
{
    copyFields(source);
}

VdRsSectionSurface& VdRsSectionSurface::operator=(const VdRsSectionSurface& source)
{
    if (this != &source)
    {
        // The base operator= is not called: an assigned surface takes the source's fields but
        // stays with its own owner.
        assertWriteEnabled();
        copyFields(source);
    }
    return *this;
}

VdRsSectionSurface::~VdRsSectionSurface() = default;

// Serves both the copy constructor and operator=. A field missing here would keep its default in a
// copy and its old value in an assigned surface, with no error to show it.
void VdRsSectionSurface::copyFields(const VdRsSectionSurface& source)
{
    m_name = source.m_name;
    m_secondText = source.m_secondText;
    m_pointCodes = source.m_pointCodes;
    m_flag = source.m_flag;
    m_color = source.m_color;
    m_autoUpdate = source.m_autoUpdate;
    m_updateOnlyInterpolation = source.m_updateOnlyInterpolation;
    m_reliefSurfaceName = source.m_reliefSurfaceName;
    m_objectId = source.m_objectId;
    m_sourceType = source.m_sourceType;
    m_linkCodes = source.m_linkCodes;
    m_number = source.m_number;
    m_addAlignmentPoint = source.m_addAlignmentPoint;
    m_markPointType = source.m_markPointType;
    m_outBorderMode = source.m_outBorderMode;
    m_outBorderElevation = source.m_outBorderElevation;
    m_roundElevation = source.m_roundElevation;
    m_elevationPrecision = source.m_elevationPrecision;
}

CString VdRsSectionSurface::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsSectionSurface::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

CString VdRsSectionSurface::secondText() const
{
    assertReadEnabled();
    return m_secondText;
}

void VdRsSectionSurface::setSecondText(const CString& text)
{
    assertWriteEnabled();
    m_secondText = text;
}

int VdRsSectionSurface::pointCodeCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_pointCodes.size());
}

// The index must lie between 0 and pointCodeCount() - 1; the vector's operator[] does not test it.
CString VdRsSectionSurface::pointCodeAt(int index) const
{
    assertReadEnabled();
    return m_pointCodes[static_cast<size_t>(index)];
}

// Duplicates are not filtered out. contains() answers the same with them, but the count and the
// filed list grow.
void VdRsSectionSurface::pointCodeAppend(const CString& code)
{
    assertWriteEnabled();
    m_pointCodes.push_back(code);
}

// Flag, colour, object id and number have getters but no setters: after construction they change
// only by reading a record or by assignment.
int VdRsSectionSurface::flag() const
{
    assertReadEnabled();
    return m_flag;
}

AcCmColor VdRsSectionSurface::color() const
{
    assertReadEnabled();
    return m_color;
}

int VdRsSectionSurface::autoUpdate() const
{
    assertReadEnabled();
    return m_autoUpdate;
}

void VdRsSectionSurface::setAutoUpdate(int update)
{
    assertWriteEnabled();
    m_autoUpdate = update;
}

int VdRsSectionSurface::updateOnlyInterpolation() const
{
    assertReadEnabled();
    return m_updateOnlyInterpolation;
}

void VdRsSectionSurface::setUpdateOnlyInterpolation(int only)
{
    assertWriteEnabled();
    m_updateOnlyInterpolation = only;
}

CString VdRsSectionSurface::reliefSurfaceName() const
{
    assertReadEnabled();
    return m_reliefSurfaceName;
}

void VdRsSectionSurface::setReliefSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_reliefSurfaceName = name;
}

AcDbObjectId VdRsSectionSurface::objectId() const
{
    assertReadEnabled();
    return m_objectId;
}

VdSc::SectionSourceType VdRsSectionSurface::sourceType() const
{
    assertReadEnabled();
    return m_sourceType;
}

void VdRsSectionSurface::setSourceType(VdSc::SectionSourceType type)
{
    assertWriteEnabled();
    m_sourceType = type;
}

int VdRsSectionSurface::linkCodeCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_linkCodes.size());
}

// The same rule as for pointCodeAt: the index must be from 0 to linkCodeCount() - 1.
CString VdRsSectionSurface::linkCodeAt(int index) const
{
    assertReadEnabled();
    return m_linkCodes[static_cast<size_t>(index)];
}

void VdRsSectionSurface::linkCodeAppend(const CString& code)
{
    assertWriteEnabled();
    m_linkCodes.push_back(code);
}

int VdRsSectionSurface::number() const
{
    assertReadEnabled();
    return m_number;
}

int VdRsSectionSurface::addAlignmentPoint() const
{
    assertReadEnabled();
    return m_addAlignmentPoint;
}

void VdRsSectionSurface::setAddAlignmentPoint(int add)
{
    assertWriteEnabled();
    m_addAlignmentPoint = add;
}

int VdRsSectionSurface::markPointType() const
{
    assertReadEnabled();
    return m_markPointType;
}

void VdRsSectionSurface::setMarkPointType(int mark)
{
    assertWriteEnabled();
    m_markPointType = mark;
}

Adesk::Int8 VdRsSectionSurface::outBorderMode() const
{
    assertReadEnabled();
    return m_outBorderMode;
}

void VdRsSectionSurface::setOutBorderMode(Adesk::Int8 mode)
{
    assertWriteEnabled();
    m_outBorderMode = mode;
}

double VdRsSectionSurface::outBorderElevation() const
{
    assertReadEnabled();
    return m_outBorderElevation;
}

void VdRsSectionSurface::setOutBorderElevation(double elevation)
{
    assertWriteEnabled();
    m_outBorderElevation = elevation;
}

int VdRsSectionSurface::roundElevation() const
{
    assertReadEnabled();
    return m_roundElevation;
}

void VdRsSectionSurface::setRoundElevation(int round)
{
    assertWriteEnabled();
    m_roundElevation = round;
}

Adesk::Int8 VdRsSectionSurface::elevationPrecision() const
{
    assertReadEnabled();
    return m_elevationPrecision;
}

void VdRsSectionSurface::setElevationPrecision(Adesk::Int8 precision)
{
    assertWriteEnabled();
    m_elevationPrecision = precision;
}

// Searches the list from the front and stops at the first match; an empty list gives 0. Link codes
// are not searched.
int VdRsSectionSurface::contains(const CString& code) const
{
    assertReadEnabled();
    for (const CString& listed : m_pointCodes)
        if (isStringEqual(listed, code, 1) != 0)
            return 1;
    return 0;
}

// The array is not cleared first, so a caller that wants the points of this surface alone must
// pass an empty one.
void VdRsSectionSurface::getPointIndexArray(AcGeIntArray& indexes) const
{
    assertReadEnabled();
    const VdDbSection* section = VdDbSection::cast(ownerDbObject());
    if (section == nullptr)
        return;
    for (int i = 0; i < section->pointCount(); ++i)
    {
        const VdRsSectionPoint* point = section->pointAt(i);
        // One test with two ways in, so a point that matches both is still appended once. With
        // codes {"EG"} and the name "Ground", points (code "eg"), (code "X", surface "Road") and
        // (code "X", surface "GROUND") give indexes 0 and 2.
        if (contains(point->code()) != 0 || isStringEqual(point->surfaceName(), m_name, 1) != 0)
            indexes.append(i);
    }
}

Acad::ErrorStatus VdRsSectionSurface::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdRsSectionSurface;
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_secondText);
    writeTexts(filer, m_pointCodes);
    // The int switches are filed as Booleans, here and below, so any non-zero value comes back as
    // 1.
    filer->writeBoolean(m_flag != 0);
    m_color.dwgOut(filer);
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeBoolean(m_updateOnlyInterpolation != 0);
    filer->writeString(m_reliefSurfaceName);
    // A soft pointer refers to the object without keeping it from being purged.
    filer->writeSoftPointerId(m_objectId);
    filer->writeInt32(m_sourceType);
    writeTexts(filer, m_linkCodes);
    filer->writeInt32(m_number);
    filer->writeBoolean(m_addAlignmentPoint != 0);
    filer->writeBoolean(m_markPointType != 0);
    filer->writeInt8(m_outBorderMode);
    filer->writeDouble(m_outBorderElevation);
    filer->writeBoolean(m_roundElevation != 0);
    filer->writeInt8(m_elevationPrecision);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionSurface::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields changes members one after another and can fail halfway, for instance in the link
    // codes after the name is already replaced. Restoring the surface is left to readWhole, so
    // reads must enter here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionSurface::readFields(AcDbDwgFiler* filer)
{
    using namespace vdRsSectionSurface;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    m_name = vdstReadString(filer);
    m_secondText = vdstReadString(filer);
    if (const Acad::ErrorStatus es = readTexts(filer, m_pointCodes); es != Acad::eOk)
        return es;
    // From here each group depends on the version, and the tests add up: a version 3 record runs
    // this block and the next, then skips the rest. Fields of skipped groups keep the values they
    // had before the read.
    if (version >= 2)
    {
        m_flag = readFlag(filer) ? 1 : 0;
        if (const Acad::ErrorStatus es = m_color.dwgIn(filer); es != Acad::eOk)
            return es;
    }
    if (version >= 3)
    {
        m_autoUpdate = readFlag(filer) ? 1 : 0;
        m_updateOnlyInterpolation = readFlag(filer) ? 1 : 0;
        m_reliefSurfaceName = vdstReadString(filer);
        // The filer reads into the typed pointer id, which is then stored as a plain object id.
        // The type must match the soft pointer written by dwgOutFields.
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        m_objectId = id;
    }
    if (version >= 4)
    {
        Adesk::Int32 type = 0;
        filer->readInt32(&type);
        m_sourceType = static_cast<VdSc::SectionSourceType>(type);
        if (const Acad::ErrorStatus es = readTexts(filer, m_linkCodes); es != Acad::eOk)
            return es;
    }
    if (version >= 5)
    {
        // Read through a local that starts at 0 and is then stored, so m_number never keeps its
        // old value once this group is reached.
        Adesk::Int32 number = 0;
        filer->readInt32(&number);
        m_number = number;
    }
    if (version >= 6)
    {
        m_addAlignmentPoint = readFlag(filer) ? 1 : 0;
        m_markPointType = readFlag(filer) ? 1 : 0;
        filer->readInt8(&m_outBorderMode);
        filer->readDouble(&m_outBorderElevation);
        m_roundElevation = readFlag(filer) ? 1 : 0;
        filer->readInt8(&m_elevationPrecision);
    }
    return filer->filerStatus();
}
