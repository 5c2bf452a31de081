/*
 * Holds the data a section view keeps for one alignment: its position in the section, names,
 * linked alignment and profile objects, label style and intertrack settings. An offset or
 * elevation can be undefined, marked by one reserved number that isValid and elevationDifference
 * test for. Most setters simply store, but the name setters refuse some texts and report whether
 * they changed anything, and setUseIntertrack also resets the intertrack number. Reading runs from
 * dwgInFields through readWhole to readFields and bypasses the setters, so filed values arrive
 * without those side effects.
 */
#include "VdRsSectionViewAlignment.h"

#include "VdDbSectionView.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsSectionViewAlignment
{
// Marks an offset or elevation that has no value. It is compared with ==, which works only while
// the number is stored and passed on unchanged; a scaled or shifted value no longer counts as
// undefined.
constexpr double kUndefined = -1e20;

// 0 for an empty text or the current one in any letter case; else stores it: 1.
int setText(CString& field, const CString& text)
{
    // An empty text never clears the field, and a change of letter case alone is not stored: with
    // "Axis" in the field, "AXIS" returns 0 and "Axis" stays.
    if (text.IsEmpty() || isStringEqual(field, text, 1) != 0)
        return 0;
    field = text;
    return 1;
}
} // namespace vdRsSectionViewAlignment

VdRsSectionViewAlignment::VdRsSectionViewAlignment(double offset, double elevation, AcDbObject* owner)
    : VdRsObject(owner), m_offset(offset), m_elevation(elevation)
{
}

// The base is copied along with the fields, as operator= does too, so both ways of copying treat
// the base part alike.
VdRsSectionViewAlignment::VdRsSectionViewAlignment(const VdRsSectionViewAlignment& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsSectionViewAlignment& VdRsSectionViewAlignment::operator=(const VdRsSectionViewAlignment& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsSectionViewAlignment::~VdRsSectionViewAlignment() = default;

// The one list of copied fields, used by the copy constructor and operator=. It assigns the
// members directly: going through setUseIntertrack after the number was copied would reset that
// number to -1.
void VdRsSectionViewAlignment::copyFields(const VdRsSectionViewAlignment& source)
{
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_profileName = source.m_profileName;
    m_profileOtherName = source.m_profileOtherName;
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_profileOtherElevation = source.m_profileOtherElevation;
    m_visibility = source.m_visibility;
    m_labelStyleId = source.m_labelStyleId;
    m_alignmentType = source.m_alignmentType;
    m_alignmentEntityId = source.m_alignmentEntityId;
    m_profileEntityId = source.m_profileEntityId;
    m_profileOtherEntityId = source.m_profileOtherEntityId;
    m_useIntertrack = source.m_useIntertrack;
    m_intertrackNumber = source.m_intertrackNumber;
}

int VdRsSectionViewAlignment::number() const
{
    assertReadEnabled();
    return m_number;
}

CString VdRsSectionViewAlignment::name() const
{
    assertReadEnabled();
    return m_name;
}

// Returns 1 only when the name was really replaced, so a caller can tell whether anything
// depending on it needs updating. The two profile name setters work the same way.
int VdRsSectionViewAlignment::setName(const CString& name)
{
    assertWriteEnabled();
    return vdRsSectionViewAlignment::setText(m_name, name);
}

CString VdRsSectionViewAlignment::description() const
{
    assertReadEnabled();
    return m_description;
}

// Unlike the names, the description is stored as given, so an empty text clears it.
void VdRsSectionViewAlignment::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

CString VdRsSectionViewAlignment::profileName() const
{
    assertReadEnabled();
    return m_profileName;
}

int VdRsSectionViewAlignment::setProfileName(const CString& name)
{
    assertWriteEnabled();
    return vdRsSectionViewAlignment::setText(m_profileName, name);
}

CString VdRsSectionViewAlignment::profileOtherName() const
{
    assertReadEnabled();
    return m_profileOtherName;
}

int VdRsSectionViewAlignment::setProfileOtherName(const CString& name)
{
    assertWriteEnabled();
    return vdRsSectionViewAlignment::setText(m_profileOtherName, name);
}

double VdRsSectionViewAlignment::offset() const
{
    assertReadEnabled();
    return m_offset;
}

void VdRsSectionViewAlignment::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
}

double VdRsSectionViewAlignment::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdRsSectionViewAlignment::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

double VdRsSectionViewAlignment::profileOtherElevation() const
{
    assertReadEnabled();
    return m_profileOtherElevation;
}

void VdRsSectionViewAlignment::setProfileOtherElevation(double elevation)
{
    assertWriteEnabled();
    m_profileOtherElevation = elevation;
}

// Offset is x and elevation is y; setPosition uses the same order, so the two can be used in turn
// without swapping.
AcGePoint2d VdRsSectionViewAlignment::position() const
{
    assertReadEnabled();
    return AcGePoint2d(m_offset, m_elevation);
}

void VdRsSectionViewAlignment::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_offset = position.x;
    m_elevation = position.y;
}

int VdRsSectionViewAlignment::isValid() const
{
    assertReadEnabled();
    using vdRsSectionViewAlignment::kUndefined;
    // Both parts of the position are needed: offset 0 with elevation -1e20 gives 0, while offset 0
    // with elevation 0 is valid and gives 1. The other profile's elevation plays no part.
    return m_offset != kUndefined && m_elevation != kUndefined ? 1 : 0;
}

// Positive when the alignment's elevation lies above the other profile's. A caller must compare
// the result with the undefined number before using it.
double VdRsSectionViewAlignment::elevationDifference() const
{
    assertReadEnabled();
    using vdRsSectionViewAlignment::kUndefined;
    // Either elevation undefined leaves the difference undefined, never a huge number.
    if (m_elevation == kUndefined || m_profileOtherElevation == kUndefined)
        return kUndefined;
    // With both defined, 105.5 and 103.0 give 2.5. Without the test above, 103.0 less an undefined
    // elevation would be about +1e20, which no longer matches the undefined mark, and two
    // undefined ones would give 0, as if the elevations were equal.
    return m_elevation - m_profileOtherElevation;
}

int VdRsSectionViewAlignment::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionViewAlignment::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsSectionViewAlignment::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsSectionViewAlignment::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

VdSc::AlignmentType VdRsSectionViewAlignment::alignmentType() const
{
    assertReadEnabled();
    return m_alignmentType;
}

void VdRsSectionViewAlignment::setAlignmentType(VdSc::AlignmentType type)
{
    assertWriteEnabled();
    m_alignmentType = type;
}

AcDbObjectId VdRsSectionViewAlignment::alignmentEntityId() const
{
    assertReadEnabled();
    return m_alignmentEntityId;
}

void VdRsSectionViewAlignment::setAlignmentEntityId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentEntityId = id;
}

AcDbObjectId VdRsSectionViewAlignment::profileEntityId() const
{
    assertReadEnabled();
    return m_profileEntityId;
}

void VdRsSectionViewAlignment::setProfileEntityId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileEntityId = id;
}

AcDbObjectId VdRsSectionViewAlignment::profileOtherEntityId() const
{
    assertReadEnabled();
    return m_profileOtherEntityId;
}

void VdRsSectionViewAlignment::setProfileOtherEntityId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileOtherEntityId = id;
}

int VdRsSectionViewAlignment::useIntertrack() const
{
    assertReadEnabled();
    return m_useIntertrack;
}

void VdRsSectionViewAlignment::setUseIntertrack(int use)
{
    assertWriteEnabled();
    m_useIntertrack = use;
    // Every call drops the number, even when the switch keeps its value. Call setUseIntertrack
    // first and setIntertrackNumber after it; in the other order a number such as 2 is lost and -1
    // remains.
    m_intertrackNumber = -1;
}

int VdRsSectionViewAlignment::intertrackNumber() const
{
    assertReadEnabled();
    return m_intertrackNumber;
}

void VdRsSectionViewAlignment::setIntertrackNumber(int number)
{
    assertWriteEnabled();
    m_intertrackNumber = number;
}

// Null when the owner is not a section view, so the result needs a test before use.
VdDbSectionView* VdRsSectionViewAlignment::ownerSectionView() const
{
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewAlignment::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because readFields decides by it whether to read on. A failure here
    // ends the write before any field is filed.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeString(m_profileName);
    filer->writeString(m_profileOtherName);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_profileOtherElevation);
    filer->writeBoolean(m_visibility != 0);
    // The label style is a hard pointer, which keeps it from being purged; the alignment and
    // profile ids below are soft pointers and give no such protection.
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeInt32(m_alignmentType);
    filer->writeSoftPointerId(m_alignmentEntityId);
    filer->writeSoftPointerId(m_profileEntityId);
    filer->writeSoftPointerId(m_profileOtherEntityId);
    filer->writeBoolean(m_useIntertrack != 0);
    filer->writeInt32(m_intertrackNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionViewAlignment::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields overwrites members before it knows that the whole record is good, so reads go
    // through readWhole, which is given the writer as well as the reader.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionViewAlignment::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this class is refused before any field is touched, since its layout is
    // not known here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // These locals take values whose filed type differs from the member's: Booleans become 0 or 1,
    // the Int32 becomes the enum and the typed pointers become plain object ids. Each has a
    // starting value in case the filer stores nothing.
    Adesk::Boolean visibility = true;
    Adesk::Boolean useIntertrack = false;
    Adesk::Int32 type = 0;
    AcDbHardPointerId style;
    AcDbSoftPointerId alignment;
    AcDbSoftPointerId profile;
    AcDbSoftPointerId profileOther;
    // The reads follow the order of dwgOutFields exactly. There are no version steps here: every
    // version from 1 up to the current one is read with this same layout.
    filer->readInt32(&m_number);
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    m_profileName = vdstReadString(filer);
    m_profileOtherName = vdstReadString(filer);
    filer->readDouble(&m_offset);
    filer->readDouble(&m_elevation);
    filer->readDouble(&m_profileOtherElevation);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    filer->readInt32(&type);
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&profile);
    filer->readSoftPointerId(&profileOther);
    filer->readBoolean(&useIntertrack);
    filer->readInt32(&m_intertrackNumber);
    m_visibility = visibility ? 1 : 0;
    m_labelStyleId = style;
    m_alignmentType = static_cast<VdSc::AlignmentType>(type);
    m_alignmentEntityId = alignment;
    m_profileEntityId = profile;
    m_profileOtherEntityId = profileOther;
    // Stored directly rather than by setUseIntertrack, which would replace the intertrack number
    // just read with -1.
    m_useIntertrack = useIntertrack ? 1 : 0;
    // None of the field reads is tested on its own; the filer's status reports a failure among
    // them, and readWhole receives it from here.
    return filer->filerStatus();
}
