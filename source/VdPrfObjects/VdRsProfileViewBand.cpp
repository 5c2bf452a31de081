/*
 * Keeps the settings of one band of a profile view, files them to and from a drawing, and computes
 * where the band lies. Placement combines three sources: the style gives the height, the owning
 * view gives the frame line, and the chain of previous bands gives the offset, each box being
 * built on the box before it. The owner decides what can be answered: under a profile view
 * everything resolves, under a band set only profile aliases do, and without an owner neither.
 * Writing and reading share one field order, with a leading version number that tells the reader
 * which fields to expect.
 */
#include "VdRsProfileViewBand.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdPfConstants.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"

namespace vdRsProfileViewBand
{
int readFlag(AcDbDwgFiler* filer)
{
    // The preset value is what comes back if the filer stores nothing. The status of the single
    // read is dropped here, and readFields reports the filer's status at its end.
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

double readDouble(AcDbDwgFiler* filer)
{
    double value = 0.0;
    filer->readDouble(&value);
    return value;
}

AcDbObjectId readSoftPointer(AcDbDwgFiler* filer)
{
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    return id;
}

// The id when it is null or opens for read as an object of the class T; else the null id.
template <class T> AcDbObjectId idOpeningAs(const AcDbObjectId& id)
{
    if (id.isNull())
        return id;
    // Any failure to open, such as an erased object or one of another class, gives the null id.
    // The pointer object closes what it opened when the function returns, so callers receive an id
    // and never an open object.
    AcDbObjectPointer<T> object(id, AcDb::kForRead);
    return object.openStatus() == Acad::eOk ? id : AcDbObjectId::kNull;
}
} // namespace vdRsProfileViewBand

VdRsProfileViewBand::VdRsProfileViewBand(BandType type) : VdRsObject(nullptr), m_type(type) {}

// The copy starts without an owner and outside any chain of bands: copyFields leaves the previous
// and next links alone.
VdRsProfileViewBand::VdRsProfileViewBand(const VdRsProfileViewBand& source) : VdRsObject(nullptr)
{
    copyFields(source);
}

VdRsProfileViewBand& VdRsProfileViewBand::operator=(const VdRsProfileViewBand& source)
{
    // Self-assignment returns before the write assertion, so it asks for no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    copyFields(source);
    return *this;
}

VdRsProfileViewBand::~VdRsProfileViewBand() = default;

// Copies the settings, including type and location, and the collected errors. The owner and the
// links to neighbouring bands are left out because they describe where this band sits, not what it
// holds. A new member must be added here as well as in dwgOutFields and readFields if it is to be
// filed.
void VdRsProfileViewBand::copyFields(const VdRsProfileViewBand& source)
{
    m_location = source.m_location;
    m_type = source.m_type;
    m_bVisibility = source.m_bVisibility;
    m_styleId = source.m_styleId;
    m_description = source.m_description;
    m_gap = source.m_gap;
    m_alignmentId = source.m_alignmentId;
    m_profile1Id = source.m_profile1Id;
    m_bUseAliasProfile1 = source.m_bUseAliasProfile1;
    m_aliasProfile1 = source.m_aliasProfile1;
    m_profile2Id = source.m_profile2Id;
    m_bUseAliasProfile2 = source.m_bUseAliasProfile2;
    m_aliasProfile2 = source.m_aliasProfile2;
    m_bUseStartStation = source.m_bUseStartStation;
    m_startStation = source.m_startStation;
    m_bUseEndStation = source.m_bUseEndStation;
    m_endStation = source.m_endStation;
    m_weeding = source.m_weeding;
    m_stationDataNames = source.m_stationDataNames;
    // The selector's own assignment keeps its owner.
    m_styleSelector = source.m_styleSelector;
    // Ties the selector to this band's owner, which is null when the copy constructor is running.
    m_styleSelector.setOwnerDbObject(ownerDbObject());
    m_errorGsMarkers = source.m_errorGsMarkers;
    m_errorStrings = source.m_errorStrings;
}

// The selector is a part of the band with an owner pointer of its own, so both must change
// together.
void VdRsProfileViewBand::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_styleSelector.setOwnerDbObject(owner);
}

VdRsProfileViewBand::BandLocation VdRsProfileViewBand::location() const
{
    assertReadEnabled();
    return m_location;
}

VdRsProfileViewBand::BandType VdRsProfileViewBand::type() const
{
    assertReadEnabled();
    return m_type;
}

int VdRsProfileViewBand::visibility() const
{
    assertReadEnabled();
    return m_bVisibility;
}

void VdRsProfileViewBand::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_bVisibility = visibility;
}

AcDbObjectId VdRsProfileViewBand::style() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsProfileViewBand::setStyle(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_styleId = styleId;
}

CString VdRsProfileViewBand::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsProfileViewBand::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

double VdRsProfileViewBand::gap() const
{
    assertReadEnabled();
    return m_gap;
}

void VdRsProfileViewBand::setGap(double gap)
{
    assertWriteEnabled();
    m_gap = gap;
}

AcDbObjectId VdRsProfileViewBand::alignment() const
{
    assertReadEnabled();
    // The stored id is tested on each call and stays stored even when it does not open, so the
    // getter can answer null now and the id again once the object opens. The two profile getters
    // work the same way.
    return vdRsProfileViewBand::idOpeningAs<VdDbAlignment>(m_alignmentId);
}

void VdRsProfileViewBand::setAlignment(const AcDbObjectId& alignmentId)
{
    assertWriteEnabled();
    m_alignmentId = alignmentId;
}

AcDbObjectId VdRsProfileViewBand::profile1() const
{
    assertReadEnabled();
    return vdRsProfileViewBand::idOpeningAs<VdDbProfile>(m_profile1Id);
}

void VdRsProfileViewBand::setProfile1(const AcDbObjectId& profileId)
{
    assertWriteEnabled();
    m_profile1Id = profileId;
}

AcDbObjectId VdRsProfileViewBand::profile2() const
{
    assertReadEnabled();
    return vdRsProfileViewBand::idOpeningAs<VdDbProfile>(m_profile2Id);
}

void VdRsProfileViewBand::setProfile2(const AcDbObjectId& profileId)
{
    assertWriteEnabled();
    m_profile2Id = profileId;
}

int VdRsProfileViewBand::useAliasProfile1() const
{
    assertReadEnabled();
    return m_bUseAliasProfile1;
}

void VdRsProfileViewBand::setUseAliasProfile1(int use)
{
    assertWriteEnabled();
    m_bUseAliasProfile1 = use;
}

CString VdRsProfileViewBand::aliasProfile1() const
{
    assertReadEnabled();
    return m_aliasProfile1;
}

void VdRsProfileViewBand::setAliasProfile1(const CString& alias)
{
    assertWriteEnabled();
    m_aliasProfile1 = alias;
}

int VdRsProfileViewBand::useAliasProfile2() const
{
    assertReadEnabled();
    return m_bUseAliasProfile2;
}

void VdRsProfileViewBand::setUseAliasProfile2(int use)
{
    assertWriteEnabled();
    m_bUseAliasProfile2 = use;
}

CString VdRsProfileViewBand::aliasProfile2() const
{
    assertReadEnabled();
    return m_aliasProfile2;
}

void VdRsProfileViewBand::setAliasProfile2(const CString& alias)
{
    assertWriteEnabled();
    m_aliasProfile2 = alias;
}

// The profile the band really works with: the directly stored one, or, with the alias flag set,
// the one the owning band set lists under the alias. With the flag set, the stored profile is
// ignored even if the alias leads nowhere, and a band without a band set gives the null id.
AcDbObjectId VdRsProfileViewBand::profile1Work() const
{
    if (useAliasProfile1() == 0)
        return profile1();
    const VdDbProfileViewBandSet* set = ownerBandSet();
    return set != nullptr ? set->aliasProfileAt(m_aliasProfile1) : AcDbObjectId::kNull;
}

AcDbObjectId VdRsProfileViewBand::profile2Work() const
{
    if (useAliasProfile2() == 0)
        return profile2();
    const VdDbProfileViewBandSet* set = ownerBandSet();
    return set != nullptr ? set->aliasProfileAt(m_aliasProfile2) : AcDbObjectId::kNull;
}

int VdRsProfileViewBand::useStartStation() const
{
    assertReadEnabled();
    return m_bUseStartStation;
}

void VdRsProfileViewBand::setUseStartStation(int use)
{
    assertWriteEnabled();
    m_bUseStartStation = use;
}

double VdRsProfileViewBand::startStation() const
{
    assertReadEnabled();
    return m_startStation;
}

void VdRsProfileViewBand::setStartStation(double station)
{
    assertWriteEnabled();
    m_startStation = station;
}

int VdRsProfileViewBand::useEndStation() const
{
    assertReadEnabled();
    return m_bUseEndStation;
}

void VdRsProfileViewBand::setUseEndStation(int use)
{
    assertWriteEnabled();
    m_bUseEndStation = use;
}

double VdRsProfileViewBand::endStation() const
{
    assertReadEnabled();
    return m_endStation;
}

void VdRsProfileViewBand::setEndStation(double station)
{
    assertWriteEnabled();
    m_endStation = station;
}

double VdRsProfileViewBand::weeding() const
{
    assertReadEnabled();
    return m_weeding;
}

void VdRsProfileViewBand::setWeeding(double weeding)
{
    assertWriteEnabled();
    m_weeding = weeding;
}

AcArray<CString>& VdRsProfileViewBand::stationDataNameArray()
{
    assertReadEnabled();
    return m_stationDataNames;
}

const AcArray<CString>& VdRsProfileViewBand::stationDataNameArray() const
{
    assertReadEnabled();
    return m_stationDataNames;
}

// Answers a name just when the list holds exactly one. An empty list and a list of two names both
// give an empty string.
CString VdRsProfileViewBand::stationDataName() const
{
    assertReadEnabled();
    return m_stationDataNames.length() == 1 ? m_stationDataNames[0] : CString();
}

void VdRsProfileViewBand::setStationDataName(const CString& name)
{
    assertWriteEnabled();
    // The new name replaces the whole list. An empty name leaves the list empty rather than
    // holding one blank entry, which lets stationDataNameString show its placeholder.
    m_stationDataNames.setLogicalLength(0);
    if (!name.IsEmpty())
        m_stationDataNames.append(name);
}

CString VdRsProfileViewBand::stationDataNameString() const
{
    assertReadEnabled();
    if (m_stationDataNames.isEmpty())
        return CString(L"<НЕТ ЗНАЧЕНИЯ>");
    // A band of this type shows a single name, so several names give empty text here. Other types
    // join them: "A" and "B" become "A; B".
    if (m_type == kTypeStationData)
        return stationDataName();
    CString text;
    for (int i = 0; i < m_stationDataNames.length(); ++i)
    {
        if (i > 0)
            text += L"; ";
        text += m_stationDataNames[i];
    }
    return text;
}

CString VdRsProfileViewBand::typeString() const
{
    assertReadEnabled();
    constexpr int kTypes = static_cast<int>(sizeof(g_arrPfBandTypes) / sizeof(g_arrPfBandTypes[0]));
    const int type = m_type;
    // readFields casts whatever byte was filed to a band type, so the value can lie past the end
    // of the table. Such a type gives an empty string instead of an out-of-range access.
    return type < kTypes ? *g_arrPfBandTypes[type] : CString();
}

VdRsStyleSelector& VdRsProfileViewBand::styleSelector()
{
    return m_styleSelector;
}

const VdRsStyleSelector& VdRsProfileViewBand::styleSelector() const
{
    return m_styleSelector;
}

// The error markers and strings are handed out for direct changes without an access assertion.
// They travel with a copy but are not filed, so they do not survive a save.
AcArray<int>& VdRsProfileViewBand::errorGsMarkerArray()
{
    return m_errorGsMarkers;
}

AcArray<CString>& VdRsProfileViewBand::errorStringArray()
{
    return m_errorStrings;
}

// The neighbour links are neither copied nor filed. acadBound relies on the previous link, so it
// must be right before a position is asked for.
VdRsProfileViewBand* VdRsProfileViewBand::prevBand() const
{
    return m_pPrevBand;
}

VdRsProfileViewBand* VdRsProfileViewBand::nextBand() const
{
    return m_pNextBand;
}

// The owner may be the band set itself or a profile view, whose own band set is then used. The
// cast also accepts derived classes, and any other owner gives null.
VdDbProfileViewBandSet* VdRsProfileViewBand::ownerBandSet() const
{
    AcDbObject* owner = ownerDbObject();
    if (owner == nullptr)
        return nullptr;
    if (auto* set = VdDbProfileViewBandSet::cast(owner))
        return set;
    if (auto* view = VdDbProfileView::cast(owner))
        return &view->bandSet();
    return nullptr;
}

// Stricter than ownerBandSet: the owner's class must be exactly the profile view, which is what
// justifies the static_cast. A band owned by a band set gets null, and so has no bounds or station
// range.
VdDbProfileView* VdRsProfileViewBand::ownerProfileView() const
{
    AcDbObject* owner = ownerDbObject();
    if (owner == nullptr || owner->isA() != VdDbProfileView::desc())
        return nullptr;
    return static_cast<VdDbProfileView*>(owner);
}

// The height belongs to the style, not the band. A style that cannot be opened counts as 0.0, so
// the band still takes up its gap when bands are stacked.
double VdRsProfileViewBand::height() const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileViewBandStyle> style(m_styleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return 0.0;
    return style->height();
}

// Recurses through the previous bands to the first one, which is placed from the view's frame. The
// chain must therefore end in a null link, and its bands must share one location, because each
// band offsets the previous box in its own direction. Without a profile view the result is a
// default-constructed block.
AcGeBoundBlock2d VdRsProfileViewBand::acadBound() const
{
    assertReadEnabled();
    const VdDbProfileView* view = ownerProfileView();
    if (view == nullptr)
        return AcGeBoundBlock2d();
    const double own = height();
    AcGePoint2d lower;
    AcGePoint2d upper;
    if (m_pPrevBand == nullptr)
    {
        // The first band stands on the frame's top line, or hangs from its bottom line.
        const double elevation = m_location == kLocationTop ? view->endElevation() : view->startElevation();
        const AcGePoint3d left = view->transToAcad(view->leftStation(), elevation, 0);
        const AcGePoint3d right = view->transToAcad(view->rightStation(), elevation, 0);
        lower.set(left.x, left.y);
        upper.set(right.x, right.y);
        if (m_location == kLocationTop)
        {
            // With the line at y 100, a gap of 2 and a height of 10, the band spans 102 to 112.
            lower.y += m_gap;
            upper.y += m_gap + own;
        }
        else
        {
            // Below the line the gap comes off the upper edge and gap plus height off the lower:
            // with the line at y 0, a gap of 2 and a height of 10, the band spans -12 to -2.
            lower.y -= own + m_gap;
            upper.y -= m_gap;
        }
    }
    else
    {
        const AcGeBoundBlock2d before = m_pPrevBand->acadBound();
        const double previous = m_pPrevBand->height();
        lower = before.minPoint();
        upper = before.maxPoint();
        if (m_location == kLocationTop)
        {
            // Each edge moves by a different height. After a band from 102 to 112, a gap of 1 and
            // a height of 5 give 102 + 10 + 1 = 113 and 112 + 5 + 1 = 118.
            lower.y += previous + m_gap;
            upper.y += own + m_gap;
        }
        else
        {
            // The heights swap roles when stacking downwards. After a band from -12 to -2 (height
            // 10), a gap of 1 and a height of 5 give -12 - 6 = -18 and -2 - 11 = -13.
            lower.y -= own + m_gap;
            upper.y -= previous + m_gap;
        }
    }
    return AcGeBoundBlock2d(lower, upper);
}

double VdRsProfileViewBand::bottom() const
{
    return acadBound().minPoint().y;
}

// Returns 0 and leaves both outputs untouched without an owning profile view. Each end is chosen
// independently: an own start of 100 with no own end, in a view ending at 500, gives 100 to 500.
// The ends are not put in order.
int VdRsProfileViewBand::stationRange(double& startStation, double& endStation) const
{
    const VdDbProfileView* view = ownerProfileView();
    if (view == nullptr)
        return 0;
    startStation = m_bUseStartStation != 0 ? m_startStation : view->startStation();
    endStation = m_bUseEndStation != 0 ? m_endStation : view->endStation();
    return 1;
}

// The order of the writes is the file format, so any change here needs a new version number and a
// matching branch in readFields. The stored ids are written directly, not through the getters, so
// a reference that does not open at the moment is not lost.
Acad::ErrorStatus VdRsProfileViewBand::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    filer->writeBoolean(m_bVisibility != 0);
    // A hard pointer keeps the style from being purged while the band refers to it. The alignment
    // and the profiles are soft pointers and get no such protection.
    filer->writeHardPointerId(m_styleId);
    filer->writeString(m_description);
    filer->writeDouble(m_gap);
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profile1Id);
    filer->writeBoolean(m_bUseAliasProfile1 != 0);
    filer->writeString(m_aliasProfile1);
    filer->writeSoftPointerId(m_profile2Id);
    filer->writeBoolean(m_bUseAliasProfile2 != 0);
    filer->writeString(m_aliasProfile2);
    filer->writeBoolean(m_bUseStartStation != 0);
    filer->writeDouble(m_startStation);
    filer->writeBoolean(m_bUseEndStation != 0);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_weeding);
    filer->writeInt32(m_stationDataNames.length());
    for (const CString& name : m_stationDataNames)
        filer->writeString(name);
    if (const Acad::ErrorStatus es = m_styleSelector.dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// The reading itself is in readFields. dwgOutFields is passed along as its counterpart, so the two
// must agree field by field.
Acad::ErrorStatus VdRsProfileViewBand::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Assigns members as it goes, so an error return can leave the fields read so far already changed.
// Fields that an older version lacks keep their present values. Version 3, for example, brings the
// alignment and the style selector but no station limits, and a single series name.
Acad::ErrorStatus VdRsProfileViewBand::readFields(AcDbDwgFiler* filer)
{
    using vdRsProfileViewBand::readDouble;
    using vdRsProfileViewBand::readFlag;
    using vdRsProfileViewBand::readSoftPointer;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any member is touched, since the layout of a newer version is unknown.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The names are appended below, so without this a second read into the same band would add to
    // the old list. Version 0 also ends with an empty list.
    m_stationDataNames.setLogicalLength(0);
    if (version == 0)
        return filer->filerStatus();

    Adesk::UInt8 location = 0;
    Adesk::UInt8 type = 0;
    filer->readUInt8(&location);
    filer->readUInt8(&type);
    m_location = static_cast<BandLocation>(location);
    m_type = static_cast<BandType>(type);
    m_bVisibility = readFlag(filer);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    m_styleId = style;
    m_description = vdstReadString(filer);
    m_gap = readDouble(filer);
    if (version >= 2)
        m_alignmentId = readSoftPointer(filer);
    m_profile1Id = readSoftPointer(filer);
    m_bUseAliasProfile1 = readFlag(filer);
    m_aliasProfile1 = vdstReadString(filer);
    m_profile2Id = readSoftPointer(filer);
    m_bUseAliasProfile2 = readFlag(filer);
    m_aliasProfile2 = vdstReadString(filer);
    if (version >= 4)
    {
        m_bUseStartStation = readFlag(filer);
        m_startStation = readDouble(filer);
        m_bUseEndStation = readFlag(filer);
        m_endStation = readDouble(filer);
    }
    m_weeding = readDouble(filer);
    if (version <= 4)
    {
        // Up to version 4 a band named exactly one series.
        m_stationDataNames.append(vdstReadString(filer));
    }
    else
    {
        Adesk::Int32 count = 0;
        if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
            return es;
        // The count comes from the file and drives the loop, so it is checked first. The error is
        // set on the filer as well as returned, so callers that look only at the filer's status
        // see it too.
        if (!vdstFilerHolds(filer, count, 1))
        {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        for (Adesk::Int32 i = 0; i < count; ++i)
            m_stationDataNames.append(vdstReadString(filer));
    }
    if (version >= 3)
        if (const Acad::ErrorStatus es = m_styleSelector.dwgInFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}
