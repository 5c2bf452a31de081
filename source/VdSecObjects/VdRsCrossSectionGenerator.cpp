// The cross-section label generator: fields, minors, names, feature registration and filing.

#include "VdRsCrossSectionGenerator.h"

#include "VdDbCrossSection.h"
#include "VdDbLabelStyle.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileLabel.h"
#include "VdStFeatureData.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

// The callbacks get no argument that tells them which feature is being labelled, so the drawing
// routines leave it here for them. A new drawing overwrites the fields it uses and leaves the
// others as the last one set them.
VdRsCrossSectionGenerator::LayoutData VdRsCrossSectionGenerator::layout_data;

namespace vdRsCrossSectionGenerator
{
// Entry of a value table. The name is a key as well as a caption: layout_FeatureGetValue compares
// it literally, so a name changed on one side alone leaves its value unset.
struct Feature
{
    const wchar_t* name;
    VdSt::ValueType type;
};
// Entry of an anchor table. The number is what layout_FeatureGetLocation switches on; numbers 100
// to 103 are the dimension anchors, which it also places by the generator's dimension value.
struct Anchor
{
    const wchar_t* caption;
    unsigned long number;
};

// The anchors of offset and break-point labels.
const Anchor kPointAnchors[] = {{L"Точка вставки", 20},
                                {L"Точка вставки - размер", 100},
                                {L"Верх окна сечения", 21},
                                {L"Низ окна сечения", 22}};

// Makes the style's feature data match one pair of tables, in table order, and installs the three
// callbacks. disconnectFromLabelStyle is the counterpart.
void connect(VdDbLabelStyle* style, const Feature* features, size_t featureCount, const Anchor* anchors,
             size_t anchorCount, VdStFeatureData::FeatureGetValueFunc value,
             VdStFeatureData::FeatureGetLocationFunc location, VdStFeatureData::FeatureGetDirectionFunc direction)
{
    VdStFeatureData& data = style->layout().featureData();
    // Emptied first, so that connecting a style twice replaces its entries instead of doubling
    // them.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetDirectionFunc(direction);
    for (size_t i = 0; i < featureCount; ++i)
        data.valueAppend(vdstDefaultValue(features[i].type, features[i].name, nullptr), 1);
    for (size_t i = 0; i < anchorCount; ++i)
        data.locationAppend(anchors[i].caption, anchors[i].number);
}
} // namespace vdRsCrossSectionGenerator

VdRsCrossSectionGenerator::VdRsCrossSectionGenerator(AcDbObject* owner) : VdRsLabelGenerator(owner)
{
    // Buckets for 1000 keys up front: the map does not rehash until it holds more override labels
    // than that. Copies and minor generators reserve the same amount.
    m_overrideLabels.reserve(1000);
}

// Delegation completes the object before the assignment runs, so if copying a minor throws, the
// destructor still deletes the minors copied so far. The copy has no major link until minorAppend
// sets it.
VdRsCrossSectionGenerator::VdRsCrossSectionGenerator(const VdRsCrossSectionGenerator& source)
    : VdRsCrossSectionGenerator(nullptr)
{
    *this = source;
}

VdRsCrossSectionGenerator& VdRsCrossSectionGenerator::operator=(const VdRsCrossSectionGenerator& source)
{
    // Without this check a self-assignment would delete the very minors that the loop below copies
    // from.
    if (this == &source)
        return *this;
    VdRsLabelGenerator::operator=(source);
    m_generatorType = source.m_generatorType;
    m_sectionId = source.m_sectionId;
    m_stationDataName = source.m_stationDataName;
    m_dimensionType = source.m_dimensionType;
    m_dimensionValue = source.m_dimensionValue;
    deleteMinors();
    // The copy constructor comes back to this operator for each minor, so nested minors are copied
    // in depth and the two generators share none.
    for (const VdRsCrossSectionGenerator* minor : source.m_minors)
        minorAppend(new VdRsCrossSectionGenerator(*minor));
    return *this;
}

VdRsCrossSectionGenerator::~VdRsCrossSectionGenerator()
{
    deleteMinors();
}

// Has no write check of its own, since the destructor calls it too, whatever the open state of the
// owner.
void VdRsCrossSectionGenerator::deleteMinors()
{
    for (VdRsCrossSectionGenerator* minor : m_minors)
        delete minor;
    // Drops the pointers that were just deleted, so that a later append or loop starts from an
    // empty list.
    m_minors.setLogicalLength(0);
}

void VdRsCrossSectionGenerator::setOwnerDbObject(AcDbObject* owner)
{
    VdRsLabelGenerator::setOwnerDbObject(owner);
    // Minors check their open state against their own owner pointer, so the whole tree has to
    // follow when the owner changes.
    for (VdRsCrossSectionGenerator* minor : m_minors)
        minor->setOwnerDbObject(owner);
}

VdRsCrossSectionGenerator::GeneratorType VdRsCrossSectionGenerator::generatorType() const
{
    assertReadEnabled();
    return m_generatorType;
}

// Leaves the minors alone: they stay owned and filed under any type, but are drawn only while the
// type is kOffsetMajor.
void VdRsCrossSectionGenerator::setGeneratorType(GeneratorType type)
{
    assertWriteEnabled();
    m_generatorType = type;
}

VdRsCrossSectionGenerator::DimensionType VdRsCrossSectionGenerator::dimensionType() const
{
    assertReadEnabled();
    return m_dimensionType;
}

void VdRsCrossSectionGenerator::setDimensionType(DimensionType type)
{
    assertWriteEnabled();
    m_dimensionType = type;
}

double VdRsCrossSectionGenerator::dimensionValue() const
{
    assertReadEnabled();
    return m_dimensionValue;
}

void VdRsCrossSectionGenerator::setDimensionValue(double value)
{
    assertWriteEnabled();
    m_dimensionValue = value;
}

CString VdRsCrossSectionGenerator::stationDataName() const
{
    assertReadEnabled();
    return m_stationDataName;
}

void VdRsCrossSectionGenerator::setStationDataName(const CString& name)
{
    assertWriteEnabled();
    m_stationDataName = name;
}

AcDbObjectId VdRsCrossSectionGenerator::section() const
{
    assertReadEnabled();
    if (m_sectionId.isNull())
        return m_sectionId;
    // Opened just to test it; the pointer object closes it on return. Any failure to open gives
    // the null id, while m_sectionId keeps its value and is still filed.
    AcDbObjectPointer<VdDbCrossSection> section(m_sectionId, AcDb::kForRead);
    return section.openStatus() == Acad::eOk ? m_sectionId : AcDbObjectId::kNull;
}

void VdRsCrossSectionGenerator::setSection(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionId = id;
}

int VdRsCrossSectionGenerator::minorCount() const
{
    assertReadEnabled();
    return m_minors.length();
}

// The index must lie in 0 to minorCount() - 1. The minor remains owned here, so the pointer ends
// with minorRemoveAt, an assignment to this generator or its destruction.
VdRsCrossSectionGenerator* VdRsCrossSectionGenerator::minorAt(int index) const
{
    assertReadEnabled();
    return m_minors[index];
}

// The minor must come from new and belong to no other list, because deleteMinors or minorRemoveAt
// will delete it.
void VdRsCrossSectionGenerator::minorAppend(VdRsCrossSectionGenerator* minor)
{
    assertWriteEnabled();
    minor->setOwnerDbObject(ownerDbObject());
    minor->m_majorGenerator = this;
    m_minors.append(minor);
}

void VdRsCrossSectionGenerator::minorRemoveAt(int index)
{
    assertWriteEnabled();
    // Deleted before its slot goes, as the list holds the owning pointer. Later minors move down
    // by one index.
    delete m_minors[index];
    m_minors.removeAt(index);
}

// The link is not filed; reading and copying restore it through minorAppend.
VdRsCrossSectionGenerator* VdRsCrossSectionGenerator::majorGenerator() const
{
    return m_majorGenerator;
}

// A label already stored under the key is replaced. The assignment to a plain VdRsLabel keeps just
// that part of the profile label, and the key is narrowed to 32 bits.
void VdRsCrossSectionGenerator::setOverrideLabel(unsigned long key, const VdRsProfileLabel& label)
{
    VdRsLabel copy(nullptr);
    copy = label;
    m_overrideLabels.insert_or_assign(static_cast<Adesk::UInt32>(key), copy);
}

// Concerns the override labels alone; the minor generators stay.
void VdRsCrossSectionGenerator::removeAll()
{
    m_overrideLabels.clear();
}

void VdRsCrossSectionGenerator::cleanUp()
{
    assertWriteEnabled();
}

CString VdRsCrossSectionGenerator::generatorName() const
{
    switch (generatorType())
    {
    case kOffsetMajor:
        return L"Главные смещения";
    case kOffsetMinor:
        return L"     Вспомогательные смещения";
    case kBreakPoints:
        return L"Точки перелома сечения";
    case kSegments:
        return L"Прямые";
    // Reachable, because readFields casts the stored byte without a range check: a filed type of
    // 7, for example, has no name, connects nothing and draws nothing.
    default:
        return CString();
    }
}

void VdRsCrossSectionGenerator::connectToLabelStyle(VdDbLabelStyle* style) const
{
    switch (generatorType())
    {
    case kOffsetMajor:
    case kOffsetMinor:
        connectToLabelStyleOffset(style);
        break;
    case kBreakPoints:
        connectToLabelStylePoint(style);
        break;
    case kSegments:
        connectToLabelStyleTangent(style);
        break;
    // An unknown type leaves the style's feature data as it is, not emptied.
    default:
        break;
    }
}

void VdRsCrossSectionGenerator::connectToLabelStyleOffset(VdDbLabelStyle* style)
{
    using namespace vdRsCrossSectionGenerator;
    // The callback answers the first two from the offset and elevation in the label context, and
    // the grade from the section at that offset.
    static const Feature kFeatures[] = {{L"Смещение точки", VdSt::kValueDistance},
                                        {L"Отметка точки", VdSt::kValueElevation},
                                        {L"Уклон", VdSt::kValueGrade}};
    connect(style, kFeatures, std::size(kFeatures), kPointAnchors, std::size(kPointAnchors), &layout_FeatureGetValue,
            &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsCrossSectionGenerator::connectToLabelStylePoint(VdDbLabelStyle* style)
{
    using namespace vdRsCrossSectionGenerator;
    // Offset and elevation share their names with the offset table; the callback takes them from
    // the current point when the generator type is kBreakPoints.
    static const Feature kFeatures[] = {{L"Код точки", VdSt::kValueString},
                                        {L"Описание точки", VdSt::kValueString},
                                        {L"Смещение точки", VdSt::kValueDistance},
                                        {L"Отметка точки", VdSt::kValueElevation},
                                        {L"Название линии сечения", VdSt::kValueString},
                                        {L"Описание линии сечения", VdSt::kValueString},
                                        {L"Пикет линии сечения", VdSt::kValueStation}};
    connect(style, kFeatures, std::size(kFeatures), kPointAnchors, std::size(kPointAnchors), &layout_FeatureGetValue,
            &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsCrossSectionGenerator::connectToLabelStyleTangent(VdDbLabelStyle* style)
{
    using namespace vdRsCrossSectionGenerator;
    static const Feature kFeatures[] = {{L"Код поверхности", VdSt::kValueString},
                                        {L"Описание поверхности", VdSt::kValueString},
                                        {L"Длина горизонтальной проекции", VdSt::kValueDistance},
                                        {L"Длина уклона", VdSt::kValueDistance},
                                        {L"Уклон", VdSt::kValueGrade},
                                        {L"Смещение начала", VdSt::kValueDistance},
                                        {L"Отметка начала", VdSt::kValueElevation},
                                        {L"Смещение конца", VdSt::kValueDistance},
                                        {L"Отметка конца", VdSt::kValueElevation},
                                        {L"Изменение отметки", VdSt::kValueElevation},
                                        {L"Название линии сечения", VdSt::kValueString},
                                        {L"Описание линии сечения", VdSt::kValueString},
                                        {L"Пикет линии сечения", VdSt::kValueStation}};
    // Numbers 30 to 32 are points of the segment and 101 to 103 the same points as dimension
    // anchors. 33 to 35 and 36 to 38 keep the same x but take the section's top and bottom
    // elevation.
    static const Anchor kAnchors[] = {{L"Начало сегмента", 30},
                                      {L"Середина сегмента", 31},
                                      {L"Конец сегмента", 32},
                                      {L"Начало сегмента - размер", 101},
                                      {L"Середина сегмента - размер", 102},
                                      {L"Конец сегмента - размер", 103},
                                      {L"Верх - Начало сегмента", 33},
                                      {L"Верх - Середина сегмента", 34},
                                      {L"Верх - Конец сегмента", 35},
                                      {L"Низ - Начало сегмента", 36},
                                      {L"Низ - Середина сегмента", 37},
                                      {L"Низ - Конец сегмента", 38}};
    connect(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors), &layout_FeatureGetValue,
            &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

// Run when a drawing routine is done with the style, so that it no longer calls back into a label
// context whose object pointers have expired.
void VdRsCrossSectionGenerator::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(nullptr);
    data.setFeatureGetValueFunc(nullptr);
    data.setFeatureGetDirectionFunc(nullptr);
    data.setFeatureGetStationDataFunc(nullptr);
    data.setFeatureGetIsGraphReversedFunc(nullptr);
}

// The order and widths here must stay in step with readFields; a change to either needs a new
// version number.
Acad::ErrorStatus VdRsCrossSectionGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsLabelGenerator::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The results of these writes are not tested one by one; the filer's status is returned at the
    // end.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_generatorType));
    filer->writeSoftPointerId(m_sectionId);
    filer->writeString(m_stationDataName);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_dimensionType));
    filer->writeDouble(m_dimensionValue);
    filer->writeInt32(m_minors.length());
    // Each record carries its own minor count, so nested minors are filed by recursion and a minor
    // without minors ends with 0.
    for (const VdRsCrossSectionGenerator* minor : m_minors)
    {
        if (const Acad::ErrorStatus es = minor->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCrossSectionGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields overwrites members as it goes and undoes nothing itself, so leaving the generator
    // unchanged after a refused read rests on readWhole, which gets both the reader and the
    // writer.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsCrossSectionGenerator::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdRsLabelGenerator::dwgInFields(filer); es != Acad::eOk)
        return es;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Tested before anything else is read, since the layout after a newer version number is
    // unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The number is unsigned, so this is the one value below 1. The members of this class keep
    // what they had.
    if (version == 0)
        return filer->filerStatus();
    Adesk::UInt8 byte = 0;
    filer->readUInt8(&byte);
    m_generatorType = static_cast<GeneratorType>(byte);
    AcDbSoftPointerId section;
    filer->readSoftPointerId(&section);
    m_sectionId = section;
    m_stationDataName = vdstReadString(filer);
    filer->readUInt8(&byte);
    m_dimensionType = static_cast<DimensionType>(byte);
    filer->readDouble(&m_dimensionValue);
    Adesk::Int32 count = 0;
    // Checked at once, unlike the fields above, because the count drives the loop below.
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Minors are appended one by one (a stored count never sizes the list); the first that
    // fails ends the read with its status.
    deleteMinors();
    // A zero or negative count runs no pass and leaves the list empty.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdRsCrossSectionGenerator* minor = new VdRsCrossSectionGenerator(nullptr);
        if (const Acad::ErrorStatus es = minor->dwgInFields(filer); es != Acad::eOk)
        {
            // Not yet in the list, so nothing else would free it.
            delete minor;
            return es;
        }
        // Appended after a complete read; this also hands over the owner and sets the major link.
        minorAppend(minor);
    }
    return filer->filerStatus();
}
