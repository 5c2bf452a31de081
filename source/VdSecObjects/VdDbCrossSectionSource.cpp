// The cross-section source: its settings, filing, registration with its container and erase.

#include "VdDbCrossSectionSource.h"
#include "VdScStyleManager.h"

#include "VdAg.h"
#include "VdAgObjectManager.h"
#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsSectionSurface.h"
#include "vdagFunctions.h"
#include "vddbServices.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

// Stores the settings by which one source produces cross sections, and ties that source to its
// container and to the sections made from it. The link to the container is only an id:
// updateReferences enters the source in the container's list, and subErase takes it out or puts it
// back. Sections are not stored here but found by way of the container, its sample lines and each
// line's section for this source. Accessors check the open state before touching a field. A new
// persistent field has to be added to copyFields, dwgOutFields and readFields alike, with the
// filing order matching in the last two.
VD_ACRX_DEFINE_DESC(VdDbCrossSectionSource)
VD_ACRX_DEFINE_RXINIT(VdDbCrossSectionSource, VdDbStyleEntity, 29, 6, 3071,
                      []() -> AcRxObject* { return new VdDbCrossSectionSource(); }, ACRX_T("VDDBCROSSSECTIONSOURCE"),
                      L"VdStyles|Product Desc:\tИсточник сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

VdDbCrossSectionSource::VdDbCrossSectionSource()
{
    // The starting name; a later setName, assignment or read can replace it.
    VdDbStyleEntity::setName(L"Сечение");
}

VdDbCrossSectionSource::VdDbCrossSectionSource(const VdDbCrossSectionSource& source) : VdDbCrossSectionSource()
{
    *this = source;
}

VdDbCrossSectionSource& VdDbCrossSectionSource::operator=(const VdDbCrossSectionSource& source)
{
    // Self-assignment ends before the write check, so it needs no open for write.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    // The base part is assigned first, then the fields of this class.
    copyFields(source);
    return *this;
}

VdDbCrossSectionSource::~VdDbCrossSectionSource() = default;

void VdDbCrossSectionSource::copyFields(const VdDbCrossSectionSource& source)
{
    // The copy names the same container but is not entered in its list here; that takes a call of
    // updateReferences.
    m_sectionsId = source.m_sectionsId;
    m_sourceNumber = source.m_sourceNumber;
    m_sourceType = source.m_sourceType;
    m_autoUpdate = source.m_autoUpdate;
    m_updateOnlyInterpolation = source.m_updateOnlyInterpolation;
    m_reliefSurfaceName = source.m_reliefSurfaceName;
    m_isAddThisAlignPoint = source.m_isAddThisAlignPoint;
    m_isMarkPointType = source.m_isMarkPointType;
    m_outBorderMode = source.m_outBorderMode;
    m_outBorderElevation = source.m_outBorderElevation;
    m_isRoundElevation = source.m_isRoundElevation;
    m_precitionElevation = source.m_precitionElevation;
    // The link codes are copied as a whole array, so the two sources do not share later changes.
    m_linkCodes = source.m_linkCodes;
    m_corridorSurfaceAdditionalCondition = source.m_corridorSurfaceAdditionalCondition;
    m_sectionLayer = source.m_sectionLayer;
    m_sectionStyleId = source.m_sectionStyleId;
    m_sectionLabelSetId = source.m_sectionLabelSetId;
    m_isClearGradePoints = source.m_isClearGradePoints;
    m_isClearOffsetPoints = source.m_isClearOffsetPoints;
    m_clearGradeValue = source.m_clearGradeValue;
    m_clearOffsetValue = source.m_clearOffsetValue;
}

// Generates a getter and setter pair for a field passed by value. The getter needs the source open
// for read and the setter needs it open for write; the value is stored as given, without a range
// check.
#define VDSC_SOURCE_GETSET(TYPE, GETTER, SETTER, FIELD)                                                       \
    TYPE VdDbCrossSectionSource::GETTER() const                                                              \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return FIELD;                                                                                        \
    }                                                                                                        \
    void VdDbCrossSectionSource::SETTER(TYPE value)                                                          \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        FIELD = value;                                                                                       \
    }

AcDbObjectId VdDbCrossSectionSource::sectionsId() const
{
    assertReadEnabled();
    return m_sectionsId;
}

void VdDbCrossSectionSource::setSectionsId(const AcDbObjectId& id)
{
    // Changes the id only. Neither the old container's list nor the new one's is updated here.
    assertWriteEnabled();
    m_sectionsId = id;
}

// Fields that need more than a plain by-value pair, such as strings, ids and values set two at a
// time, have their accessors written out below.
VDSC_SOURCE_GETSET(long, sourceNumber, setSourceNumber, m_sourceNumber)
VDSC_SOURCE_GETSET(VdSc::SectionSourceType, sourceType, setSourceType, m_sourceType)
VDSC_SOURCE_GETSET(int, autoUpdate, setAutoUpdate, m_autoUpdate)
VDSC_SOURCE_GETSET(int, updateOnlyInterpolation, setUpdateOnlyInterpolation, m_updateOnlyInterpolation)
VDSC_SOURCE_GETSET(int, isAddThisAlignPoint, setIsAddThisAlignPoint, m_isAddThisAlignPoint)
VDSC_SOURCE_GETSET(int, isMarkPointType, setIsMarkPointType, m_isMarkPointType)
VDSC_SOURCE_GETSET(long, corridorSurfaceAdditionalCondition, setCorridorSurfaceAdditionalCondition,
                   m_corridorSurfaceAdditionalCondition)
VDSC_SOURCE_GETSET(int, isClearGradePoints, setIsClearGradePoints, m_isClearGradePoints)
VDSC_SOURCE_GETSET(int, isClearOffsetPoints, setIsClearOffsetPoints, m_isClearOffsetPoints)
VDSC_SOURCE_GETSET(double, clearGradeValue, setClearGradeValue, m_clearGradeValue)
VDSC_SOURCE_GETSET(double, clearOffsetValue, setClearOffsetValue, m_clearOffsetValue)

#undef VDSC_SOURCE_GETSET

CString VdDbCrossSectionSource::reliefSurfaceName() const
{
    assertReadEnabled();
    return m_reliefSurfaceName;
}

void VdDbCrossSectionSource::setReliefSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_reliefSurfaceName = name;
}

int VdDbCrossSectionSource::outBorderMode() const
{
    assertReadEnabled();
    return m_outBorderMode;
}

double VdDbCrossSectionSource::outBorderElevation() const
{
    assertReadEnabled();
    return m_outBorderElevation;
}

void VdDbCrossSectionSource::setOutBorderMode(int mode, double elevation)
{
    // Mode and elevation are set in one call, so one cannot be changed through this class's
    // setters without stating the other.
    assertWriteEnabled();
    m_outBorderMode = mode;
    m_outBorderElevation = elevation;
}

int VdDbCrossSectionSource::isRoundElevation() const
{
    assertReadEnabled();
    return m_isRoundElevation;
}

VdSt::PrecisionType VdDbCrossSectionSource::precitionElevation() const
{
    assertReadEnabled();
    return m_precitionElevation;
}

void VdDbCrossSectionSource::setRoundElevation(int round, VdSt::PrecisionType precision)
{
    // The rounding flag and its precision are likewise replaced together.
    assertWriteEnabled();
    m_isRoundElevation = round;
    m_precitionElevation = precision;
}

AcArray<CString>& VdDbCrossSectionSource::linkCodes()
{
    // Asks for write access although it may only be read from, because the caller gets a reference
    // to the stored array and can change it with no further check. Use getLinkCodeArray when the
    // source is open for read.
    assertWriteEnabled();
    return m_linkCodes;
}

void VdDbCrossSectionSource::getLinkCodeArray(AcArray<CString>& codes) const
{
    assertReadEnabled();
    // The caller's array is overwritten, not extended.
    codes = m_linkCodes;
}

void VdDbCrossSectionSource::setLinkCodeArray(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_linkCodes = codes;
}

CString VdDbCrossSectionSource::sectionLayer() const
{
    assertReadEnabled();
    return m_sectionLayer;
}

void VdDbCrossSectionSource::setSectionLayer(const CString& layer)
{
    assertWriteEnabled();
    m_sectionLayer = layer;
}

AcDbObjectId VdDbCrossSectionSource::sectionStyle() const
{
    assertReadEnabled();
    return m_sectionStyleId;
}

void VdDbCrossSectionSource::setSectionStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionStyleId = id;
}

AcDbObjectId VdDbCrossSectionSource::sectionLabelSet() const
{
    assertReadEnabled();
    return m_sectionLabelSetId;
}

void VdDbCrossSectionSource::setSectionLabelSet(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionLabelSetId = id;
}

VdDbSections* VdDbCrossSectionSource::sections(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    // A container that does not open (erased, held open elsewhere, never set) answers null:
    // every caller then does nothing that needs it, rather than ending the process.
    VdDbSections* container = nullptr;
    // On success the container is returned open in the requested mode, and the caller has to close
    // it, as updateReferences and getSectionObjectIdArray do.
    if (acdbOpenObject(container, m_sectionsId, mode) != Acad::eOk)
        return nullptr;
    return container;
}

int VdDbCrossSectionSource::updateReferences(VdDbSections* container)
{
    // Stays null when the caller supplies the container, and so records who has to close it: only
    // a container opened here is closed here, while a supplied one stays open for its caller.
    VdDbSections* own = nullptr;
    if (container == nullptr)
    {
        own = sections(AcDb::kForWrite);
        // Without a container nothing is registered, and the result 0 tells the caller so.
        if (own == nullptr)
            return 0;
        container = own;
    }
    container->sourceAppend(objectId());
    if (own != nullptr)
        own->close();
    return 1;
}

void VdDbCrossSectionSource::getSectionObjectIdArray(AcDbObjectIdArray& ids) const
{
    // Cleared before anything can fail, so a container that does not open gives an empty result
    // and not the caller's old ids.
    ids.setLogicalLength(0);
    AcDbObjectIdArray lines;
    {
        // Only the line ids are needed, so the container is closed again before any line is
        // opened.
        VdDbSections* container = sections(AcDb::kForRead);
        if (container == nullptr)
            return;
        container->lineGetObjectIdArray(lines);
        container->close();
    }
    const AcDbObjectId self = objectId();
    for (const AcDbObjectId& lineId : lines)
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        // A line that does not open, or has no section for this source, adds nothing. The result
        // can therefore be shorter than the list of lines, and its positions do not match theirs:
        // with five lines of which two lack a section, it holds three ids.
        if (line.openStatus() != Acad::eOk)
            continue;
        const AcDbObjectId section = line->sectionAtSource(self);
        if (!section.isNull())
            ids.append(section);
    }
}

void VdDbCrossSectionSource::createDefault()
{
    assertWriteEnabled();
    // The drawing's default section style and section label set, from its section settings.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The style, the label set and the layer are all looked up in the working drawing; the other
    // settings keep their values.
    m_sectionStyleId = VdScStyleManager::styleDefault(VdSc::kStyleSectionObjectSection, db);
    m_sectionLabelSetId = VdScStyleManager::styleDefault(VdSc::kStyleSectionLabelSet, db);
    const VdAgObjectManager* manager = vdagObjectManager();
    // Without an object manager the section goes to layer "0", the layer that every drawing has.
    m_sectionLayer = manager != nullptr ? manager->objectLayer(VdAg::kObjectSection, db) : CString(L"0");
}

void VdDbCrossSectionSource::setFromOldSurface(const VdRsSectionSurface& surface)
{
    assertWriteEnabled();
    // Goes through the setters, so each field gets its usual write check. The container id, source
    // number, section style, label set, layer and point-clearing settings are not taken from the
    // surface and keep their values.
    setName(surface.name());
    setSourceType(surface.sourceType());
    setAutoUpdate(surface.autoUpdate());
    setReliefSurfaceName(surface.reliefSurfaceName());
    setUpdateOnlyInterpolation(surface.updateOnlyInterpolation());
    setIsAddThisAlignPoint(surface.addAlignmentPoint());
    setIsMarkPointType(surface.markPointType());
    setOutBorderMode(surface.outBorderMode(), surface.outBorderElevation());
    setRoundElevation(surface.roundElevation(), static_cast<VdSt::PrecisionType>(surface.elevationPrecision()));
    // Collected in a local array and set in one step, which replaces the old codes and does not
    // add to them.
    AcArray<CString> codes;
    for (int i = 0; i < surface.linkCodeCount(); ++i)
        codes.append(surface.linkCodeAt(i));
    setLinkCodeArray(codes);
    setCorridorSurfaceAdditionalCondition(0);
}

Acad::ErrorStatus VdDbCrossSectionSource::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version precedes the fields because readFields decides by it how far to read.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // A soft pointer, as the source refers to its container without owning it. The section style
    // and label set below are hard pointers, which protect the objects they name from being
    // purged.
    filer->writeSoftPointerId(m_sectionsId);
    filer->writeInt32(m_sourceNumber);
    filer->writeString(name());
    filer->writeInt32(m_sourceType);
    // Flags are held as int but filed as Boolean, so any nonzero value comes back as 1: a stored 5
    // is read as 1.
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeString(m_reliefSurfaceName);
    filer->writeBoolean(m_updateOnlyInterpolation != 0);
    filer->writeBoolean(m_isAddThisAlignPoint != 0);
    filer->writeBoolean(m_isMarkPointType != 0);
    // Filed in one signed byte, so the mode has to lie in -128 .. 127 to survive; 200 would come
    // back as -56. The same holds for the precision below.
    filer->writeInt8(static_cast<Adesk::Int8>(m_outBorderMode));
    filer->writeDouble(m_outBorderElevation);
    filer->writeBoolean(m_isRoundElevation != 0);
    filer->writeInt8(static_cast<Adesk::Int8>(m_precitionElevation));
    // The count comes first and exactly that many strings follow; the reader relies on it to find
    // the next field.
    filer->writeInt32(m_linkCodes.length());
    for (const CString& code : m_linkCodes)
        filer->writeString(code);
    filer->writeInt32(m_corridorSurfaceAdditionalCondition);
    filer->writeHardPointerId(m_sectionStyleId);
    filer->writeHardPointerId(m_sectionLabelSetId);
    filer->writeString(m_sectionLayer);
    // These four values are read only from version 2 on, so they have to stay at the end of the
    // record.
    filer->writeBoolean(m_isClearGradePoints != 0);
    filer->writeBoolean(m_isClearOffsetPoints != 0);
    filer->writeDouble(m_clearGradeValue);
    filer->writeDouble(m_clearOffsetValue);
    // The single writes above are not tested one by one; a failure among them is reported through
    // the filer's status.
    return filer->filerStatus();
}

// A refused read leaves the source as it was: the host reads an object whole or puts it back.
Acad::ErrorStatus VdDbCrossSectionSource::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this class knows is not interpreted; eMakeMeProxy asks the host to keep
    // the object as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has only the base part, so the fields of this class keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = readFields(filer, version); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCrossSectionSource::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    // Turns the filed Boolean into the int 0 or 1 that the fields hold. Each call consumes one
    // value, so the order of the calls is the file order.
    const auto readFlag = [filer]() {
        Adesk::Boolean flag = false;
        filer->readBoolean(&flag);
        return flag ? 1 : 0;
    };
    AcDbSoftPointerId sections;
    filer->readSoftPointerId(&sections);
    m_sectionsId = sections;
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_sourceNumber = number;
    const CString storedName = vdstReadString(filer);
    // Tested before the name is used, so a string from a failed read never becomes the source's
    // name.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The qualified call runs the base version directly, without virtual dispatch.
    VdDbStyleEntity::setName(storedName);
    Adesk::Int32 type = 0;
    filer->readInt32(&type);
    m_sourceType = static_cast<VdSc::SectionSourceType>(type);
    m_autoUpdate = readFlag();
    m_reliefSurfaceName = vdstReadString(filer);
    m_updateOnlyInterpolation = readFlag();
    m_isAddThisAlignPoint = readFlag();
    m_isMarkPointType = readFlag();
    Adesk::Int8 byte = 0;
    filer->readInt8(&byte);
    m_outBorderMode = byte;
    filer->readDouble(&m_outBorderElevation);
    m_isRoundElevation = readFlag();
    filer->readInt8(&byte);
    m_precitionElevation = static_cast<VdSt::PrecisionType>(byte);

    // Codes are appended one by one (a stored count never sizes the list); a negative count
    // gives an empty list and the first failing read ends it.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Emptied only after the count has been read, so a failure on the count leaves the old codes
    // in place.
    m_linkCodes.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        CString code = vdstReadString(filer);
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
        m_linkCodes.append(code);
    }
    filer->readInt32(&number);
    m_corridorSurfaceAdditionalCondition = number;
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_sectionStyleId = id;
    filer->readHardPointerId(&id);
    m_sectionLabelSetId = id;
    m_sectionLayer = vdstReadString(filer);
    // A version 1 record ends with the layer. Reading on would consume data that is not part of
    // it, so the four point-clearing settings keep their present values.
    if (version < 2)
        return filer->filerStatus();
    m_isClearGradePoints = readFlag();
    m_isClearOffsetPoints = readFlag();
    filer->readDouble(&m_clearGradeValue);
    filer->readDouble(&m_clearOffsetValue);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCrossSectionSource::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // Tells a direct erase (null) from one started by a parent object; the steps below depend on
    // which it is.
    const AcDbObjectId parent = idParenForErase();
    // The cross sections of this source on the container's lines; a container held open by
    // another command gives none (no abort inside an erase).
    AcDbObjectIdArray sections;
    // Sections are gathered only for a direct erase. When a parent drives the erase, or on
    // unerase, the list stays empty and the last loop does nothing.
    if (erasing && parent.isNull())
    {
        AcDbObjectIdArray lines;
        {
            // The inner scope closes the container before it is opened for write further down; an
            // open for read still in force would make that fail.
            AcDbObjectPointer<VdDbSections> container(m_sectionsId, AcDb::kForRead);
            if (container.openStatus() == Acad::eOk)
                container->lineGetObjectIdArray(lines);
        }
        for (const AcDbObjectId& lineId : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                continue;
            const AcDbObjectId section = line->sectionAtSource(objectId());
            if (!section.isNull())
                sections.append(section);
        }
    }
    if (erasing)
    {
        // Both lock tests come before the container's list and the sections are changed here, so
        // one locked section keeps all of them from being erased by this loop.
        if (vddbIsEntityLayerLocked(m_sectionsId) != 0)
            return Acad::eOnLockedLayer;
        for (const AcDbObjectId& id : sections)
        {
            if (vddbIsEntityLayerLocked(id) != 0)
                return Acad::eOnLockedLayer;
        }
    }
    // When the container itself is the parent of this erase, its list is left alone and it is not
    // opened a second time. In the other cases the source leaves the list on erase and enters it
    // again on unerase.
    if (parent != m_sectionsId || parent.isNull())
    {
        AcDbObjectPointer<VdDbSections> container(m_sectionsId, AcDb::kForWrite);
        if (container.openStatus() == Acad::eOk)
        {
            if (erasing)
                container->sourceRemove(objectId());
            else
                container->sourceAppend(objectId());
        }
    }
    for (const AcDbObjectId& id : sections)
    {
        VdDbCrossSection* section = nullptr;
        // The last argument also opens a section that is already erased. One that cannot be opened
        // is skipped and the rest are still handled.
        if (acdbOpenObject(section, id, AcDb::kForWrite, true) != Acad::eOk)
            continue;
        // Marks this source as the parent while the section is being erased, so the section can
        // tell this from a direct erase. The mark has to be reset before the close, or it would
        // still be set at a later erase.
        section->setParentForErase(this);
        section->erase(erasing);
        section->resetParentForErase();
        section->close();
    }
    return Acad::eOk;
}
