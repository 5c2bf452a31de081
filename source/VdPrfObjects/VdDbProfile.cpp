// The profile's fields, construction, copying, filing and erasing.

#include "VdDbProfile.h"

#include "VdAg.h"
#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfilePVI.h"
#include "VdStValue.h"
#include "vdagCallbacks.h"
#include "vdagFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"
#include "rx/AcRxMembers.h"

// The factory goes through the default constructor, so a profile made for reading already owns its
// label set and station data set, which the filing code uses without a null test.
VD_ACRX_DEFINE_DESC(VdDbProfile)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfile, VdDbStyleEntity, 29, 6, 0, []() -> AcRxObject* { return new VdDbProfile(); },
    ACRX_T("VDDBPROFILE"), VDPF_PROXY_DESCRIPTION(L"Профиль"))

namespace vdDbProfile
{
// The least a stored view entry (its id and the override record's version) and a stored PVI
// (its version and number) take of the filer.
constexpr int kItemsPerView = 2;
constexpr int kItemsPerPVI = 2;
// An offset part is filed as three doubles: start station, end station and offset.
constexpr int kItemsPerOffsetPart = 3;

// Reads a list's length and refuses one the filer cannot hold, before a caller loops or allocates
// by it. The refusal is also set on the filer, so a later look at the filer status sees it as
// well.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry)
{
    count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

// The read's own status is not returned. Callers rely on dwgInFields, which looks at the filer
// status after the whole record before it takes anything over.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    return flag ? 1 : 0;
}

// Replaces the list once the count has been accepted. A failure part way leaves a partial list,
// which is dropped together with the staged profile that dwgInFields reads into.
Acad::ErrorStatus readSoftPointerIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = readCount(filer, count, 1); es != Acad::eOk)
        return es;
    ids.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbSoftPointerId id;
        if (const Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk)
            return es;
        ids.append(id);
    }
    return Acad::eOk;
}

// Writes the count and then the ids, the layout readSoftPointerIds expects.
void writeSoftPointerIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids)
{
    filer->writeInt32(ids.length());
    for (int i = 0; i < ids.length(); ++i)
        filer->writeSoftPointerId(ids[i]);
}

AcDbObjectId readHardPointer(AcDbDwgFiler* filer)
{
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    return id;
}

// "ВУ" followed by the token of the running number of the middle PVIs.
CString defaultMidPVIDescription()
{
    // Without a default value the description stays at the two letters alone. The value object
    // belongs to this function once returned and is deleted after its text is taken.
    CString description(L"ВУ");
    if (VdStValue* value = vdstDefaultValue(VdSt::kValueInteger, L"Следующий счетчик", nullptr);
        value != nullptr)
    {
        description += value->formatString();
        delete value;
    }
    return description;
}

// Removes this profile from the alignment's profile list, or adds it back, with the alignment
// module's reactor off so that the alignment does not answer its own change.
void relinkAlignment(const AcDbObjectId& alignmentId, const AcDbObjectId& self, Adesk::Boolean erasing)
{
    vdagSetAlignmentRactorActive(0);
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
    if (alignment.openStatus() == Acad::eOk)
    {
        // Set before the list changes, on the open alignment. An alignment that cannot be opened
        // is passed over, and the reactor is still switched on again below.
        alignment->skipNextModified = 1;
        if (erasing)
            alignment->profileRemove(self);
        else
            alignment->profileAppend(self);
    }
    // Closed by hand because notifications go out when a written object is closed. Left to the
    // destructor, the close would come after the reactor is back on, and the alignment would
    // answer this change.
    alignment.close();
    vdagSetAlignmentRactorActive(1);
}
} // namespace vdDbProfile

// Allocates the two owned sets that the rest of the class dereferences freely; they are replaced
// as whole objects in dwgInFields and freed in the destructor. Both need this profile as their
// owner object.
VdDbProfile::VdDbProfile()
    : m_labelSet(new VdDbProfileLabelSet), m_stationDataSet(new VdDbProfileStationDataSet),
      m_startPVIDescription(L"НП"), m_endPVIDescription(L"КП"),
      m_midPVIDescription(vdDbProfile::defaultMidPVIDescription())
{
    m_labelSet->setOwnerDbObject(this);
    m_stationDataSet->setOwnerDbObject(this);
}

// Delegates to the default constructor first, because the assignment copies into existing label
// and station data sets and empties the PVI and override lists before filling them.
VdDbProfile::VdDbProfile(const VdDbProfile& source) : VdDbProfile()
{
    *this = source;
}

VdDbProfile& VdDbProfile::operator=(const VdDbProfile& source)
{
    // Without this test, assigning a profile to itself would remove its PVIs and overrides before
    // they could be copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbStyleEntity::operator=(source);
    // Copied here on its own, since copyFields leaves it out; dwgOutFields does not write it
    // either.
    m_markerFactory = source.m_markerFactory;
    pviRemoveAll();
    for (const VdRsProfilePVI* pvi : source.m_pvis)
    {
        VdRsProfilePVI* copy = new VdRsProfilePVI(*pvi);
        // The copied links still point into the source's chain. They are cleared before pviLinkIn
        // puts the copy at the end of this profile's own list, so that no PVI here refers to one
        // owned by the source.
        copy->m_pPrevPVI = copy->m_pNextPVI = nullptr;
        pviLinkIn(m_pvis.length(), copy, true);
    }
    overrideRemoveAll();
    for (const VdRsProfileOverride* record : source.m_overrides)
    {
        // Deep copies in the source's order. The order has to be kept, because an override belongs
        // to the view id at the same index of m_viewIds, which copyFields brings over below.
        VdRsProfileOverride* copy = new VdRsProfileOverride(*record);
        copy->setOwnerDbObject(this);
        m_overrides.append(copy);
    }
    *m_labelSet = *source.m_labelSet;
    *m_stationDataSet = *source.m_stationDataSet;
    copyFields(source);
    return *this;
}

// Frees the owned records; the views, alignment and other profiles are held by id and are not
// touched.
VdDbProfile::~VdDbProfile()
{
    delete m_stationDataSet;
    delete m_labelSet;
    pviRemoveAll();
    overrideRemoveAll();
}

// The copy is not in a database and belongs to the caller. It holds the same alignment, view and
// source ids as this profile, but those objects are not told about it.
AcRxObject* VdDbProfile::clone() const
{
    assertReadEnabled();
    return new VdDbProfile(*this);
}

// Every field but the owned records, the next PVI number, the recalculated flag and the drag
// indexes.
void VdDbProfile::copyFields(const VdDbProfile& s)
{
    // Used in three places: by assignment, to start the staged profile in dwgInFields, and to take
    // its result back. A new filed field has to be added here as well as to dwgOutFields and
    // readFields; missed here, it would be read into the staged profile and then lost.
    m_alignmentId = s.m_alignmentId;
    m_profileType = s.m_profileType;
    m_profileNumber = s.m_profileNumber;
    m_viewIds = s.m_viewIds;
    m_driverId = s.m_driverId;
    m_showTooltip = s.m_showTooltip;
    m_profileOtherId = s.m_profileOtherId;
    m_showTooltipProfileOther = s.m_showTooltipProfileOther;
    m_showTooltipProfileDifference = s.m_showTooltipProfileDifference;
    m_surfaceName = s.m_surfaceName;
    m_updateDynamic = s.m_updateDynamic;
    m_tableFixingNumber = s.m_tableFixingNumber;
    m_useRangeStation = s.m_useRangeStation;
    m_rangeStartStation = s.m_rangeStartStation;
    m_rangeEndStation = s.m_rangeEndStation;
    m_outBorderMode = s.m_outBorderMode;
    m_outBorderElevation = s.m_outBorderElevation;
    m_profileSourceId = s.m_profileSourceId;
    m_superimposedIds = s.m_superimposedIds;
    m_superimposedCurveStep = s.m_superimposedCurveStep;
    m_superimposedStartStation = s.m_superimposedStartStation;
    m_superimposedEndStation = s.m_superimposedEndStation;
    m_isAddPointsStations = s.m_isAddPointsStations;
    m_isAddPointsStartEnd = s.m_isAddPointsStartEnd;
    m_isAddPointsByStep = s.m_isAddPointsByStep;
    m_pointsStep = s.m_pointsStep;
    m_isAddPointsIntersect = s.m_isAddPointsIntersect;
    m_isAddPointsFixingTable = s.m_isAddPointsFixingTable;
    m_isAddPointsVGP = s.m_isAddPointsVGP;
    m_profileVGPNumber = s.m_profileVGPNumber;
    m_isRoundElevation = s.m_isRoundElevation;
    m_roundPrecitionElevation = s.m_roundPrecitionElevation;
    m_alignmentOffset = s.m_alignmentOffset;
    m_recreateProfile = s.m_recreateProfile;
    m_offset = s.m_offset;
    m_offsetParts = s.m_offsetParts;
    m_offsetStartStation = s.m_offsetStartStation;
    m_offsetEndStation = s.m_offsetEndStation;
    m_offsetIds = s.m_offsetIds;
    m_workStationDataName = s.m_workStationDataName;
    m_superimposedSampleType = s.m_superimposedSampleType;
    m_superimposedStationStep = s.m_superimposedStationStep;
    m_isCreatedModeAdvanced = s.m_isCreatedModeAdvanced;
    m_advancedCurveStep = s.m_advancedCurveStep;
    m_startPVIDescription = s.m_startPVIDescription;
    m_endPVIDescription = s.m_endPVIDescription;
    m_midPVIDescription = s.m_midPVIDescription;
    m_skipUserPVIDescription = s.m_skipUserPVIDescription;
    m_isAddPointsHGP = s.m_isAddPointsHGP;
    m_isClearGradePoints = s.m_isClearGradePoints;
    m_isClearOffsetPoints = s.m_isClearOffsetPoints;
    m_clearGradeValue = s.m_clearGradeValue;
    m_clearOffsetValue = s.m_clearOffsetValue;
}

void VdDbProfile::setName(const CString& name)
{
    VdDbStyleEntity::setName(name);
}

AcDbObjectId VdDbProfile::alignmentId() const
{
    return m_alignmentId;
}

void VdDbProfile::setAlignmentId(const AcDbObjectId& id)
{
    m_alignmentId = id;
}

// Opens the alignment for read; the caller has to close it. A failed open is reported and gives
// null, so the result needs a test before use.
VdDbAlignment* VdDbProfile::alignment() const
{
    assertReadEnabled();
    VdDbAlignment* alignment = nullptr;
    if (const Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignmentId, AcDb::kForRead);
        es != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdDbProfile", __LINE__, es);
        return nullptr;
    }
    return alignment;
}

// Opened for read and closed by the caller, like alignment(), but a style that cannot be opened
// gives null without a report.
VdDbProfileStyle* VdDbProfile::style() const
{
    assertReadEnabled();
    VdDbProfileStyle* style = nullptr;
    if (acdbOpenObject(style, styleId(), AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return style;
}

// The reference is good only until the next dwgInFields, which swaps in another set and lets the
// former one be deleted with the staged profile. The same holds for stationDataSet().
VdDbProfileLabelSet& VdDbProfile::labelSet() const
{
    return *m_labelSet;
}

VdDbProfileStationDataSet& VdDbProfile::stationDataSet() const
{
    return *m_stationDataSet;
}

// Hands out a changeable reference from a const method, so changes made through it pass no write
// check and record no undo here.
VdRsLabelMarkerFactory& VdDbProfile::markerFactory() const
{
    return m_markerFactory;
}

// Asks the host to regenerate each view through its entity name. A view without a name is reported
// and passed over, and the others are still updated.
void VdDbProfile::viewUpdateAll() const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        ads_name name;
        if (const Acad::ErrorStatus es = acdbGetAdsName(name, m_viewIds[i]); es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbProfile", __LINE__, es);
            continue;
        }
        acdbEntUpd(name);
    }
}

// Accessors of plain fields: getters check read access, setters write access.
#define VDDBPROFILE_GET(TYPE, NAME, FIELD)                                                                   \
    TYPE VdDbProfile::NAME() const                                                                           \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return FIELD;                                                                                        \
    }
// The write check stands before the assignment because it also records the object's state for
// undo; after it, the new value would be recorded as the old one.
#define VDDBPROFILE_SET(TYPE, NAME, FIELD)                                                                   \
    void VdDbProfile::NAME(TYPE value)                                                                       \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        FIELD = value;                                                                                       \
    }
#define VDDBPROFILE_FIELD(TYPE, GETTER, SETTER, FIELD)                                                       \
    VDDBPROFILE_GET(TYPE, GETTER, FIELD)                                                                     \
    VDDBPROFILE_SET(TYPE, SETTER, FIELD)

// Id and string fields use the getter and setter macros apart, since the getter returns a copy and
// the setter takes a const reference, while VDDBPROFILE_FIELD gives both the same type. Fields
// with a getter alone are written by the hand-made setters below, which mostly set a switch
// together with its number.
VDDBPROFILE_FIELD(int, profileNumber, setProfileNumber, m_profileNumber)
VDDBPROFILE_GET(AcDbObjectId, driverId, m_driverId)
VDDBPROFILE_SET(const AcDbObjectId&, setDriverId, m_driverId)
VDDBPROFILE_GET(AcDbObjectId, profileOtherId, m_profileOtherId)
VDDBPROFILE_SET(const AcDbObjectId&, setProfileOtherId, m_profileOtherId)
VDDBPROFILE_FIELD(VdPf::ProfileType, profileType, setProfileType, m_profileType)
VDDBPROFILE_GET(AcDbObjectId, profileSourceId, m_profileSourceId)
VDDBPROFILE_SET(const AcDbObjectId&, setProfileSourceId, m_profileSourceId)
VDDBPROFILE_FIELD(int, showTooltip, setShowTooltip, m_showTooltip)
VDDBPROFILE_FIELD(int, showTooltipProfileOther, setShowTooltipProfileOther, m_showTooltipProfileOther)
VDDBPROFILE_FIELD(int, showTooltipProfileDifference, setShowTooltipProfileDifference,
                  m_showTooltipProfileDifference)
VDDBPROFILE_GET(CString, workStationDataName, m_workStationDataName)
VDDBPROFILE_SET(const CString&, setWorkStationDataName, m_workStationDataName)
VDDBPROFILE_GET(CString, surfaceName, m_surfaceName)
VDDBPROFILE_SET(const CString&, setSurfaceName, m_surfaceName)
VDDBPROFILE_FIELD(int, updateDynamic, setUpdateDynamic, m_updateDynamic)
VDDBPROFILE_GET(int, tableFixingNumber, m_tableFixingNumber)
VDDBPROFILE_FIELD(int, useRangeStation, setUseRangeStation, m_useRangeStation)
VDDBPROFILE_GET(double, rangeStartStation, m_rangeStartStation)
VDDBPROFILE_GET(double, rangeEndStation, m_rangeEndStation)
VDDBPROFILE_GET(int, outBorderMode, m_outBorderMode)
VDDBPROFILE_FIELD(double, outBorderElevation, setOutBorderElevation, m_outBorderElevation)
VDDBPROFILE_FIELD(int, isAddPointsStations, setIsAddPointsStations, m_isAddPointsStations)
VDDBPROFILE_FIELD(int, isAddPointsStartEnd, setIsAddPointsStartEnd, m_isAddPointsStartEnd)
VDDBPROFILE_GET(int, isAddPointsByStep, m_isAddPointsByStep)
VDDBPROFILE_GET(double, pointsStep, m_pointsStep)
VDDBPROFILE_FIELD(int, isAddPointsIntersect, setIsAddPointsIntersect, m_isAddPointsIntersect)
VDDBPROFILE_GET(int, isAddPointsFixingTable, m_isAddPointsFixingTable)
VDDBPROFILE_GET(int, isAddPointsVGP, m_isAddPointsVGP)
VDDBPROFILE_GET(int, profileVGPNumber, m_profileVGPNumber)
VDDBPROFILE_GET(int, isRoundElevation, m_isRoundElevation)
VDDBPROFILE_GET(int, roundPrecitionElevation, m_roundPrecitionElevation)
VDDBPROFILE_FIELD(double, alignmentOffset, setAlignmentOffset, m_alignmentOffset)
VDDBPROFILE_FIELD(int, recreateProfile, setRecreateProfile, m_recreateProfile)
VDDBPROFILE_FIELD(int, isCreatedModeAdvanced, setIsCreatedModeAdvanced, m_isCreatedModeAdvanced)
VDDBPROFILE_FIELD(double, advancedCurveStep, setAdvancedCurveStep, m_advancedCurveStep)
VDDBPROFILE_FIELD(int, isAddPointsHGP, setIsAddPointsHGP, m_isAddPointsHGP)
VDDBPROFILE_FIELD(int, isClearGradePoints, setIsClearGradePoints, m_isClearGradePoints)
VDDBPROFILE_FIELD(int, isClearOffsetPoints, setIsClearOffsetPoints, m_isClearOffsetPoints)
VDDBPROFILE_FIELD(double, clearGradeValue, setClearGradeValue, m_clearGradeValue)
VDDBPROFILE_FIELD(double, clearOffsetValue, setClearOffsetValue, m_clearOffsetValue)
VDDBPROFILE_GET(CString, startPVIDescription, m_startPVIDescription)
VDDBPROFILE_SET(const CString&, setStartPVIDescription, m_startPVIDescription)
VDDBPROFILE_GET(CString, endPVIDescription, m_endPVIDescription)
VDDBPROFILE_SET(const CString&, setEndPVIDescription, m_endPVIDescription)
VDDBPROFILE_GET(CString, midPVIDescription, m_midPVIDescription)
VDDBPROFILE_SET(const CString&, setMidPVIDescription, m_midPVIDescription)
VDDBPROFILE_FIELD(int, skipUserPVIDescription, setSkipUserPVIDescription, m_skipUserPVIDescription)
VDDBPROFILE_FIELD(double, superimposedCurveStep, setSuperimposedCurveStep, m_superimposedCurveStep)
VDDBPROFILE_FIELD(double, superimposedStartStation, setSuperimposedStartStation, m_superimposedStartStation)
VDDBPROFILE_FIELD(double, superimposedEndStation, setSuperimposedEndStation, m_superimposedEndStation)
VDDBPROFILE_FIELD(VdPf::ProfileSamplePointType, superimposedSampleType, setSuperimposedSampleType,
                  m_superimposedSampleType)
VDDBPROFILE_FIELD(double, superimposedStationStep, setSuperimposedStationStep, m_superimposedStationStep)
VDDBPROFILE_FIELD(double, offset, setOffset, m_offset)
VDDBPROFILE_FIELD(double, offsetStartStation, setOffsetStartStation, m_offsetStartStation)
VDDBPROFILE_FIELD(double, offsetEndStation, setOffsetEndStation, m_offsetEndStation)

#undef VDDBPROFILE_FIELD
#undef VDDBPROFILE_SET
#undef VDDBPROFILE_GET

void VdDbProfile::setRangeStation(double start, double end)
{
    // The limits are stored as given: neither their order nor their place on the alignment is
    // tested. m_useRangeStation is a separate switch and is not turned on here.
    assertWriteEnabled();
    m_rangeStartStation = start;
    m_rangeEndStation = end;
}

void VdDbProfile::setOutBorderMode(int mode)
{
    assertWriteEnabled();
    // The mode is kept and filed as one byte, so a value outside 0 to 255 wraps: 256 would be
    // stored as 0.
    m_outBorderMode = static_cast<Adesk::UInt8>(mode);
}

void VdDbProfile::setIsAddPointsByStep(int add, double step)
{
    assertWriteEnabled();
    // The step is stored even when the switch is off, so it is still there when the switch is
    // turned on without asking for a new one. It is not tested for zero or a negative value.
    m_isAddPointsByStep = add;
    m_pointsStep = step;
}

void VdDbProfile::setIsAddPointsFixingTable(int add, int number)
{
    assertWriteEnabled();
    // Also replaces the table number when add is 0; a caller that only wants to switch the points
    // off has to pass the present number to keep it.
    m_isAddPointsFixingTable = add;
    m_tableFixingNumber = number;
}

void VdDbProfile::setIsAddPointsVGP(int add, int number)
{
    assertWriteEnabled();
    m_isAddPointsVGP = add;
    m_profileVGPNumber = number;
}

void VdDbProfile::setIsRoundElevation(int round, int precision)
{
    assertWriteEnabled();
    m_isRoundElevation = round;
    // Narrowed to one byte like the out-of-border mode, which matches the byte written by
    // dwgOutFields.
    m_roundPrecitionElevation = static_cast<Adesk::UInt8>(precision);
}

int VdDbProfile::isRecalculated() const
{
    return m_isRecalculated;
}

void VdDbProfile::setRecalcualted(int recalculated)
{
    // The flag is neither filed nor copied, so it is set without a write check and does not mark
    // the profile as changed.
    m_isRecalculated = recalculated;
}

// Leaves both output arguments unset; callers have to look at the status.
Acad::ErrorStatus VdDbProfile::getPlane(AcGePlane&, AcDb::Planarity&) const
{
    return Acad::eNotApplicable;
}

// Writes the record in the current version's layout. The order of the calls is the file format:
// readFields has to read the same items in the same order and kind, so a new field goes at the
// end, with a higher version number and a matching version test there.
Acad::ErrorStatus VdDbProfile::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Stands directly after the base class's data, because dwgInFields needs the version before it
    // can interpret anything else.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_alignmentId);
    filer->writeInt32(m_profileType);
    filer->writeInt32(m_profileNumber);
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeHardPointerId(m_driverId);
    filer->writeUInt32(m_nextPVINumber);
    // One count serves both lists: a view's id is followed at once by its override record. This
    // needs an override for every view id, at the same index.
    filer->writeInt32(m_viewIds.length());
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        filer->writeSoftPointerId(m_viewIds[i]);
        if (const Acad::ErrorStatus es = m_overrides[i]->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    // The PVIs go out in list order, and readFields appends them in that order, so no position is
    // stored with them here.
    filer->writeInt32(m_pvis.length());
    for (const VdRsProfilePVI* pvi : m_pvis)
    {
        if (const Acad::ErrorStatus es = pvi->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_stationDataSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Versions 1 and 2 ended before this point, and readFields stops there for them.
    filer->writeHardPointerId(m_profileOtherId);
    filer->writeBoolean(m_showTooltipProfileOther != 0);
    filer->writeBoolean(m_showTooltipProfileDifference != 0);
    filer->writeString(m_workStationDataName);
    filer->writeString(m_surfaceName);
    filer->writeBoolean(m_updateDynamic != 0);
    filer->writeInt32(m_tableFixingNumber);
    filer->writeBoolean(m_useRangeStation != 0);
    filer->writeDouble(m_rangeStartStation);
    filer->writeDouble(m_rangeEndStation);
    filer->writeUInt8(m_outBorderMode);
    filer->writeDouble(m_outBorderElevation);
    filer->writeDouble(m_alignmentOffset);
    filer->writeHardPointerId(m_profileSourceId);
    vdDbProfile::writeSoftPointerIds(filer, m_superimposedIds);
    // This number and the station step two lines below were inserted in version 9 between older
    // fields, so their place here is fixed by the matching version tests in readFields.
    filer->writeInt32(m_superimposedSampleType);
    filer->writeDouble(m_superimposedCurveStep);
    filer->writeDouble(m_superimposedStationStep);
    filer->writeDouble(m_superimposedStartStation);
    filer->writeDouble(m_superimposedEndStation);
    filer->writeBoolean(m_isAddPointsStations != 0);
    filer->writeBoolean(m_isAddPointsStartEnd != 0);
    filer->writeBoolean(m_isAddPointsFixingTable != 0);
    filer->writeBoolean(m_isAddPointsByStep != 0);
    filer->writeDouble(m_pointsStep);
    filer->writeBoolean(m_isAddPointsIntersect != 0);
    filer->writeBoolean(m_isAddPointsVGP != 0);
    filer->writeInt32(m_profileVGPNumber);
    filer->writeBoolean(m_isRoundElevation != 0);
    filer->writeUInt8(m_roundPrecitionElevation);
    filer->writeBoolean(m_recreateProfile != 0);
    filer->writeDouble(m_offset);
    // Count first, then three doubles for a part; kItemsPerOffsetPart has to follow if a part gets
    // another field.
    filer->writeInt32(m_offsetParts.length());
    for (const VdPf::ProfileOffsetPart& part : m_offsetParts)
    {
        filer->writeDouble(part.startStation);
        filer->writeDouble(part.endStation);
        filer->writeDouble(part.offset);
    }
    filer->writeDouble(m_offsetStartStation);
    filer->writeDouble(m_offsetEndStation);
    vdDbProfile::writeSoftPointerIds(filer, m_offsetIds);
    filer->writeBoolean(m_isCreatedModeAdvanced != 0);
    filer->writeDouble(m_advancedCurveStep);
    filer->writeString(m_startPVIDescription);
    filer->writeString(m_endPVIDescription);
    filer->writeString(m_midPVIDescription);
    filer->writeBoolean(m_skipUserPVIDescription != 0);
    filer->writeBoolean(m_isAddPointsHGP != 0);
    filer->writeBoolean(m_isClearGradePoints != 0);
    filer->writeBoolean(m_isClearOffsetPoints != 0);
    filer->writeDouble(m_clearGradeValue);
    filer->writeDouble(m_clearOffsetValue);
    // The results of the simple writes above are not tested one by one; the filer's status reports
    // a failure among them.
    return filer->filerStatus();
}

// Reads in two steps, so that a failed read leaves this class's fields as they were: the record
// goes into a staged profile and is moved over once the filer status is good. The base class's
// data is read straight into this object before that.
Acad::ErrorStatus VdDbProfile::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record of a later version has an unknown layout. This status makes the host keep the
    // object as a proxy with its data intact instead of reading it wrongly.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries no fields to read, so the profile keeps what it has.
    if (version == 0)
        return filer->filerStatus();

    // The record is read into a profile outside the drawing that starts from this one's fields
    // (so a field the version lacks keeps its value), and taken over only when it was read whole.
    VdDbProfile staged;
    // Copies the fields but no PVIs or overrides, so the staged profile starts with those two
    // lists empty, as readFields needs.
    staged.copyFields(*this);
    staged.m_nextPVINumber = m_nextPVINumber;
    if (const Acad::ErrorStatus es = staged.readFields(filer, version); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    copyFields(staged);
    m_nextPVINumber = staged.m_nextPVINumber;
    pviRemoveAll();
    // Set once more after pviRemoveAll, so that the stored number stands whatever the removal does
    // to the counter.
    m_nextPVINumber = staged.m_nextPVINumber;
    // The array copy moves pointers, not records. Emptying the staged list right after it passes
    // the ownership on; otherwise the staged profile's destructor would remove PVIs that this
    // profile now holds.
    m_pvis = staged.m_pvis;
    staged.m_pvis.setLogicalLength(0);
    for (VdRsProfilePVI* pvi : m_pvis)
        pvi->setOwnerDbObject(this);
    // The overrides move in the same way. They arrive together with the view ids taken over by
    // copyFields, so the two lists match again by index.
    overrideRemoveAll();
    m_overrides = staged.m_overrides;
    staged.m_overrides.setLogicalLength(0);
    for (VdRsProfileOverride* record : m_overrides)
        record->setOwnerDbObject(this);
    // After the swap the staged profile holds the former sets and deletes them when it goes out of
    // scope. The new ones still name the staged profile as their owner, so the owner has to be set
    // anew.
    std::swap(m_labelSet, staged.m_labelSet);
    std::swap(m_stationDataSet, staged.m_stationDataSet);
    m_labelSet->setOwnerDbObject(this);
    m_stationDataSet->setOwnerDbObject(this);
    return filer->filerStatus();
}

// The fields of a stored version into this (staged) profile, whose lists it replaces.
Acad::ErrorStatus VdDbProfile::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using vdDbProfile::readCount;
    using vdDbProfile::readFlag;
    using vdDbProfile::readHardPointer;
    using vdDbProfile::readSoftPointerIds;

    // Version 1 had no alignment, type or number here and starts with the tooltip flag. Up to
    // version 4 the type is absent and the number follows the alignment directly.
    if (version >= 2)
    {
        m_alignmentId = readHardPointer(filer);
        if (version >= 5)
        {
            Adesk::Int32 type = 0;
            filer->readInt32(&type);
            m_profileType = static_cast<VdPf::ProfileType>(type);
        }
        Adesk::Int32 number = -1;
        filer->readInt32(&number);
        m_profileNumber = number;
    }
    m_showTooltip = readFlag(filer);
    m_driverId = readHardPointer(filer);
    filer->readUInt32(&m_nextPVINumber);

    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = readCount(filer, count, vdDbProfile::kItemsPerView); es != Acad::eOk)
        return es;
    // Emptied because copyFields filled it from the target profile. m_overrides and m_pvis are not
    // emptied in this function: it counts on a fresh profile, and on any other the stored records
    // would be added to the present ones.
    m_viewIds.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbObjectId viewId;
        // Version 1 filed the view as a hard pointer, later versions as a soft one. The read has
        // to be of the kind that was written, or the filer would take the wrong reference.
        if (version == 1)
            viewId = readHardPointer(filer);
        else
        {
            AcDbSoftPointerId id;
            filer->readSoftPointerId(&id);
            viewId = id;
        }
        VdRsProfileOverride* record = new VdRsProfileOverride(this);
        if (const Acad::ErrorStatus es = record->dwgInFields(filer); es != Acad::eOk)
        {
            delete record;
            return es;
        }
        // Both lists grow only after the override was read whole, so they keep the same length
        // even when a later entry fails.
        m_viewIds.append(viewId);
        m_overrides.append(record);
    }

    if (const Acad::ErrorStatus es = readCount(filer, count, vdDbProfile::kItemsPerPVI); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The zeros are placeholders that dwgInFields of the PVI replaces. Until it is linked in,
        // the PVI belongs to this loop, which is why the failure branch deletes it.
        VdRsProfilePVI* pvi = new VdRsProfilePVI(0.0, 0.0);
        pvi->setOwnerDbObject(this);
        if (const Acad::ErrorStatus es = pvi->dwgInFields(filer); es != Acad::eOk)
        {
            delete pvi;
            return es;
        }
        // Stored numbers are kept; the next PVI number is the stored one.
        pviLinkIn(m_pvis.length(), pvi, false);
    }

    if (const Acad::ErrorStatus es = m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_stationDataSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    // Older records end here. The fields below then keep the values the staged profile was started
    // with, and the same holds at the later version exits.
    if (version < 3)
        return filer->filerStatus();

    m_profileOtherId = readHardPointer(filer);
    m_showTooltipProfileOther = readFlag(filer);
    m_showTooltipProfileDifference = readFlag(filer);
    if (version == 3 || version == 4)
    {
        // The first releases kept a polyline of the line; it is read whole and dropped.
        AcDbPolyline dropped;
        // Though the polyline is not used, its data has to be read through, or the fields after it
        // would be read from the wrong position.
        if (const Acad::ErrorStatus es = dropped.dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    if (version < 4)
        return filer->filerStatus();

    // Inserted ahead of the surface name in version 8, so it is tested here and not at the end
    // with the other late fields.
    if (version >= 8)
        m_workStationDataName = vdstReadString(filer);
    m_surfaceName = vdstReadString(filer);
    m_updateDynamic = readFlag(filer);
    // Up to version 10 the two numbers and the two bytes were stored as Booleans.
    const bool booleans = version <= 10;
    // From an older record the number can only come back as 0 or 1: a flag that is set gives 1,
    // whatever number was meant. From version 11 the full integer is read.
    const auto readNumber = [filer, booleans]()
    {
        if (booleans)
            return readFlag(filer);
        Adesk::Int32 value = 0;
        filer->readInt32(&value);
        return static_cast<int>(value);
    };
    // Follows the same rule for the two one-byte fields, the out-of-border mode and the rounding
    // precision.
    const auto readByte = [filer, booleans]()
    {
        if (booleans)
            return static_cast<Adesk::UInt8>(readFlag(filer) & 0xFF);
        Adesk::UInt8 value = 0;
        filer->readUInt8(&value);
        return value;
    };
    m_tableFixingNumber = readNumber();
    m_useRangeStation = readFlag(filer);
    filer->readDouble(&m_rangeStartStation);
    filer->readDouble(&m_rangeEndStation);
    m_outBorderMode = readByte();
    filer->readDouble(&m_outBorderElevation);
    if (version < 5)
        return filer->filerStatus();

    filer->readDouble(&m_alignmentOffset);
    m_profileSourceId = readHardPointer(filer);
    if (const Acad::ErrorStatus es = readSoftPointerIds(filer, m_superimposedIds); es != Acad::eOk)
        return es;
    // The sample type and, below, the station step exist from version 9. An older record goes
    // straight from the id list to the curve step and from there to the start station.
    if (version >= 9)
    {
        Adesk::Int32 type = 0;
        filer->readInt32(&type);
        m_superimposedSampleType = static_cast<VdPf::ProfileSamplePointType>(type);
    }
    filer->readDouble(&m_superimposedCurveStep);
    if (version >= 9)
        filer->readDouble(&m_superimposedStationStep);
    filer->readDouble(&m_superimposedStartStation);
    filer->readDouble(&m_superimposedEndStation);
    m_isAddPointsStations = readFlag(filer);
    m_isAddPointsStartEnd = readFlag(filer);
    m_isAddPointsFixingTable = readFlag(filer);
    m_isAddPointsByStep = readFlag(filer);
    filer->readDouble(&m_pointsStep);
    m_isAddPointsIntersect = readFlag(filer);
    m_isAddPointsVGP = readFlag(filer);
    m_profileVGPNumber = readNumber();
    m_isRoundElevation = readFlag(filer);
    m_roundPrecitionElevation = readByte();
    if (version >= 6)
        m_recreateProfile = readFlag(filer);
    if (version >= 7)
    {
        filer->readDouble(&m_offset);
        if (const Acad::ErrorStatus es = readCount(filer, count, vdDbProfile::kItemsPerOffsetPart);
            es != Acad::eOk)
            return es;
        // Emptied for the same reason as the view ids: copyFields has already put the target's
        // parts into the list.
        m_offsetParts.setLogicalLength(0);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            VdPf::ProfileOffsetPart part;
            filer->readDouble(&part.startStation);
            filer->readDouble(&part.endStation);
            filer->readDouble(&part.offset);
            offsetPartAppend(part);
        }
        filer->readDouble(&m_offsetStartStation);
        filer->readDouble(&m_offsetEndStation);
        if (const Acad::ErrorStatus es = readSoftPointerIds(filer, m_offsetIds); es != Acad::eOk)
            return es;
    }
    if (version >= 10)
    {
        m_isCreatedModeAdvanced = readFlag(filer);
        filer->readDouble(&m_advancedCurveStep);
    }
    // From here on the later versions add their fields at the end in rising order, so a record of
    // version 12, for example, gives the descriptions and leaves the switches of 13 and 14 as they
    // were.
    if (version >= 12)
    {
        m_startPVIDescription = vdstReadString(filer);
        m_endPVIDescription = vdstReadString(filer);
        m_midPVIDescription = vdstReadString(filer);
        m_skipUserPVIDescription = readFlag(filer);
    }
    if (version >= 13)
        m_isAddPointsHGP = readFlag(filer);
    if (version >= 14)
    {
        m_isClearGradePoints = readFlag(filer);
        m_isClearOffsetPoints = readFlag(filer);
        filer->readDouble(&m_clearGradeValue);
        filer->readDouble(&m_clearOffsetValue);
    }
    // Versions 5 to 9 stored one switch for both kinds of added points.
    if (version <= 9)
        m_isAddPointsFixingTable = m_isAddPointsIntersect;
    // The plain reads above were not tested one by one, so this status decides whether dwgInFields
    // takes the staged profile over.
    return filer->filerStatus();
}

// Called for an erase (true) and an unerase (false). The base class goes first: if it refuses, no
// linked object has been touched.
Acad::ErrorStatus VdDbProfile::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // A non-zero flag leaves the alignment, views, source and dependants alone; the loop over the
    // comparing profiles below runs in either case.
    if (erasingByOwner == 0)
        eraseLinks(erasing);

    // Every profile of the project that compared itself with this one forgets it.
    const AcDbObjectId self = objectId();
    // Stays empty without an object manager, and the loop then does nothing.
    AcDbObjectIdArray profiles;
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->getObjectArray(VdAg::kObjectProfile, profiles, database());
    for (int i = 0; i < profiles.length(); ++i)
    {
        if (profiles[i] == self)
            continue;
        // Opened for read first and upgraded only when it does refer to this profile, so the other
        // profiles are not marked as changed. One that cannot be upgraded keeps its reference.
        AcDbObjectPointer<VdDbProfile> other(profiles[i], AcDb::kForRead);
        if (other.openStatus() != Acad::eOk || other->m_profileOtherId != self)
            continue;
        if (other->upgradeOpen() == Acad::eOk)
            other->setProfileOtherId(AcDbObjectId::kNull);
    }
    return Acad::eOk;
}

// The alignment, views, source and dependants follow this profile's erase or unerase.
void VdDbProfile::eraseLinks(Adesk::Boolean erasing)
{
    const AcDbObjectId self = objectId();
    vdDbProfile::relinkAlignment(m_alignmentId, self, erasing);

    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // A view that cannot be opened for write is skipped, so one locked view does not stop the
        // others from being told.
        AcDbObjectPointer<VdDbProfileView> view(m_viewIds[i], AcDb::kForWrite);
        if (view.openStatus() != Acad::eOk)
            continue;
        if (erasing)
            view->profileRemove(self);
        else
            view->profileAppend(self);
    }
    // The view's calls reached this profile's own lists; they stay as they were, so that an
    // unerase finds the views again.

    if (m_profileType == VdPf::kProfileSuperimposed || m_profileType == VdPf::kProfileOffset)
    {
        AcDbObjectPointer<VdDbProfile> source(m_profileSourceId, AcDb::kForWrite);
        if (source.openStatus() == Acad::eOk)
        {
            // The type decides in which of the source's two lists this profile stands. Removing or
            // adding has to go to the same list, or the source would keep an id of an erased
            // profile.
            const bool superimposed = m_profileType == VdPf::kProfileSuperimposed;
            if (erasing)
            {
                if (superimposed)
                    source->profileSuperimposedRemove(self);
                else
                    source->profileOffsetRemove(self);
            }
            else if (superimposed)
                source->profileSuperimposedAppend(self);
            else
                source->profileOffsetAppend(self);
        }
    }

    // A copy is walked because erasing a dependant runs its own eraseLinks, which may take it off
    // this profile's lists while the loop is still counting through them.
    AcDbObjectIdArray dependants = m_superimposedIds;
    dependants.append(m_offsetIds);
    for (int i = 0; i < dependants.length(); ++i)
    {
        VdDbProfile* dependant = nullptr;
        // The last argument also opens erased objects. An unerase needs it, since the dependants
        // were erased along with this profile and could not be opened otherwise.
        if (acdbOpenObject(dependant, dependants[i], AcDb::kForWrite, true) != Acad::eOk)
            continue;
        // With false this brings the dependant back. Its own dependants follow through the same
        // path, so a whole chain is erased or restored.
        dependant->erase(erasing);
        dependant->close();
    }
}
