/*
 * Keeps one named table of station data: a set of columns and a list of owned values, edited in
 * memory and written to or read from a DWG filer. A column is spread over six parallel arrays that
 * share its index, with m_columnCount as their common length, so column edits change them together
 * and pass the change on to the values' entries. Values enter the list with this series as parent
 * and its owner as their owner, which is how their column lookups and access checks come back
 * here. Reading clears columns and values first, then rebuilds them according to the stored
 * version.
 */
#include "VdRsProfileStationData.h"

#include "VdRsProfileStationDataValue.h"
#include "VdStValue.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"

namespace vdRsProfileStationData
{
// The least a stored column (caption, type, format, three defaults) and a stored value (its
// version) take of the filer.
constexpr int kItemsPerColumn = 6;
// One is enough because a value's record of version 0 holds nothing after its version number.
constexpr int kItemsPerValue = 1;

// Turns the filed Boolean into the 1 or 0 that the int flag members use. The status of the read is
// dropped here, as in the three helpers below, so a caller learns of a failure from filerStatus();
// the local starts at 0 so that the result is defined even then.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

int readInt(AcDbDwgFiler* filer)
{
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    return value;
}

double readDouble(AcDbDwgFiler* filer)
{
    double value = 0.0;
    filer->readDouble(&value);
    return value;
}

// The type is filed as one unsigned byte, the counterpart of the UInt8 cast in dwgOutFields().
int readType(AcDbDwgFiler* filer)
{
    Adesk::UInt8 value = 0;
    filer->readUInt8(&value);
    return value;
}

// The format string of the working drawing's settings value of the type; "" when there is none.
CString drawingFormat(VdSt::ValueType type)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Without a working database there are no drawing settings to ask, and the caller gets an
    // empty format.
    if (db == nullptr)
        return CString();
    const VdStValue* value = vdstSettingsValue(type, db, nullptr);
    return value != nullptr ? value->formatString() : CString();
}
} // namespace vdRsProfileStationData

VdRsProfileStationData::VdRsProfileStationData(AcDbObject* owner) : VdRsObject(owner) {}

// Starts without an owner, so the values copied by the assignment have none either until
// setOwnerDbObject() is called on the copy.
VdRsProfileStationData::VdRsProfileStationData(const VdRsProfileStationData& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsProfileStationData& VdRsProfileStationData::operator=(const VdRsProfileStationData& source)
{
    // Needed for more than speed: removeAll() below would delete the very values the loop then
    // copies.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    m_name = source.m_name;
    m_description = source.m_description;
    m_bIsValueRange = source.m_bIsValueRange;
    m_bUseElevation = source.m_bUseElevation;
    m_elevationDefault = source.m_elevationDefault;
    m_bUseStartElevation = source.m_bUseStartElevation;
    m_startElevationDefault = source.m_startElevationDefault;
    m_bUseEndElevation = source.m_bUseEndElevation;
    m_endElevationDefault = source.m_endElevationDefault;
    m_columnCount = source.m_columnCount;
    m_captions = source.m_captions;
    m_valueTypes = source.m_valueTypes;
    m_formats = source.m_formats;
    m_defaultIntegers = source.m_defaultIntegers;
    m_defaultDoubles = source.m_defaultDoubles;
    m_defaultStrings = source.m_defaultStrings;
    // The old values go before the copies come in. Copying a value also copies its pointer to the
    // source series; takeValue() replaces it with this one, so the copies look up their columns
    // here.
    removeAll();
    for (const VdRsProfileStationDataValue* value : source.m_values)
        takeValue(new VdRsProfileStationDataValue(*value));
    return *this;
}

VdRsProfileStationData::~VdRsProfileStationData()
{
    removeAll();
}

// The values run their access checks against their own owner, so a new owner must be passed down
// to them. Values added later receive it when they are taken in.
void VdRsProfileStationData::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsProfileStationDataValue* value : m_values)
        value->setOwnerDbObject(owner);
}

CString VdRsProfileStationData::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsProfileStationData::setName(const CString& name)
{
    // Setting the same name again returns before the write check, so it needs no write access.
    if (name == m_name)
        return;
    assertWriteEnabled();
    m_name = name;
}

CString VdRsProfileStationData::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsProfileStationData::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsProfileStationData::isValueRange() const
{
    assertReadEnabled();
    return m_bIsValueRange;
}

// Converts nothing in the values, since a value stores a single station as well as a start and an
// end, and the flag tells which of them apply. The int is kept as given but filed as a Boolean, so
// 5 comes back as 1 after a save and load.
void VdRsProfileStationData::setIsValueRange(int range)
{
    assertWriteEnabled();
    m_bIsValueRange = range;
}

int VdRsProfileStationData::useElevation() const
{
    assertReadEnabled();
    return m_bUseElevation;
}

void VdRsProfileStationData::setUseElevation(int use)
{
    assertWriteEnabled();
    m_bUseElevation = use;
}

double VdRsProfileStationData::elevationDefault() const
{
    assertReadEnabled();
    return m_elevationDefault;
}

void VdRsProfileStationData::setElevationDefault(double elevation)
{
    assertWriteEnabled();
    m_elevationDefault = elevation;
}

int VdRsProfileStationData::useStartElevation() const
{
    assertReadEnabled();
    return m_bUseStartElevation;
}

void VdRsProfileStationData::setUseStartElevation(int use)
{
    assertWriteEnabled();
    m_bUseStartElevation = use;
}

double VdRsProfileStationData::startElevationDefault() const
{
    assertReadEnabled();
    return m_startElevationDefault;
}

void VdRsProfileStationData::setStartElevationDefault(double elevation)
{
    assertWriteEnabled();
    m_startElevationDefault = elevation;
}

int VdRsProfileStationData::useEndElevation() const
{
    assertReadEnabled();
    return m_bUseEndElevation;
}

void VdRsProfileStationData::setUseEndElevation(int use)
{
    assertWriteEnabled();
    m_bUseEndElevation = use;
}

double VdRsProfileStationData::endElevationDefault() const
{
    assertReadEnabled();
    return m_endElevationDefault;
}

void VdRsProfileStationData::setEndElevationDefault(double elevation)
{
    assertWriteEnabled();
    m_endElevationDefault = elevation;
}

int VdRsProfileStationData::columnCount() const
{
    assertReadEnabled();
    return m_columnCount;
}

// Appends one element to all six column arrays before the count goes up, which keeps the array
// lengths equal to m_columnCount.
int VdRsProfileStationData::columnAppend(const CString& caption, VdSt::ValueType type, const CString& format)
{
    // The caption is tested before the write check, so a refused column changes nothing and needs
    // read access at most.
    if (caption.IsEmpty() || columnIndex(caption) >= 0)
        return 0;
    assertWriteEnabled();
    m_captions.append(caption);
    m_valueTypes.append(type);
    m_formats.append(format.IsEmpty() ? vdRsProfileStationData::drawingFormat(type) : format);
    m_defaultIntegers.append(0);
    m_defaultDoubles.append(0.0);
    m_defaultStrings.append(CString());
    ++m_columnCount;
    // Existing values grow by the same entry, so entry i of a value goes on matching column i.
    // With two columns and five values, a third column gives each of the five an entry at index 2.
    for (VdRsProfileStationDataValue* value : m_values)
        value->appendEntry(0, 0.0, CString());
    return 1;
}

// Closes the gap in the column arrays and in the values at the same index. With columns Length,
// Width and Slope, removing index 1 moves Slope from 2 to 1, and the values' Slope entries move
// with it. Indexes a caller kept from before are then out of date.
void VdRsProfileStationData::columnRemoveAt(int index)
{
    assertWriteEnabled();
    if (m_columnCount <= 0 || index < 0 || index >= m_columnCount)
        return;
    m_captions.removeAt(index);
    m_valueTypes.removeAt(index);
    m_formats.removeAt(index);
    m_defaultIntegers.removeAt(index);
    m_defaultDoubles.removeAt(index);
    m_defaultStrings.removeAt(index);
    --m_columnCount;
    for (VdRsProfileStationDataValue* value : m_values)
        value->removeEntryAt(index);
}

// Searches from the front; as captions are kept unique, the first match is the column. A result of
// -1 is also what columnAppend() and setValueCaption() take as proof that a caption is still free.
int VdRsProfileStationData::columnIndex(const CString& caption) const
{
    assertReadEnabled();
    for (int i = 0; i < m_columnCount; ++i)
        if (m_captions[i] == caption)
            return i;
    return -1;
}

CString VdRsProfileStationData::valueCaption(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_columnCount ? m_captions[index] : CString();
}

// Renaming leaves the values alone, because their entries are tied to a column by its index and
// not by its caption.
int VdRsProfileStationData::setValueCaption(int index, const CString& caption)
{
    if (index < 0 || index >= m_columnCount || caption.IsEmpty() || columnIndex(caption) >= 0)
        return 0;
    assertWriteEnabled();
    m_captions[index] = caption;
    return 1;
}

VdSt::ValueType VdRsProfileStationData::valueType(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_columnCount ? static_cast<VdSt::ValueType>(m_valueTypes[index])
                                               : VdSt::kValueString;
}

// Returns the stored number instead of the enum so that -1 can mean a missing column. The overload
// by index has no such answer and gives kValueString for an index out of range.
int VdRsProfileStationData::valueType(const CString& caption) const
{
    const int index = columnIndex(caption);
    return index >= 0 ? m_valueTypes[index] : -1;
}

void VdRsProfileStationData::setValueType(int index, VdSt::ValueType type)
{
    // The range test must come first, since the type comparison indexes the array. Setting the
    // type a column already has returns here and so keeps its format and defaults.
    if (index < 0 || index >= m_columnCount || m_valueTypes[index] == type)
        return;
    assertWriteEnabled();
    m_valueTypes[index] = type;
    // The old format and defaults were chosen for the old type, so they are replaced along with
    // it. A caller that wants its own format must set it after the type, not before.
    m_formats[index] = vdRsProfileStationData::drawingFormat(type);
    m_defaultIntegers[index] = 0;
    m_defaultDoubles[index] = 0.0;
    m_defaultStrings[index] = CString();
}

CString VdRsProfileStationData::valueFormat(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_columnCount ? m_formats[index] : CString();
}

// An empty format is stored as it is here; the drawing's format is looked up in columnAppend() and
// setValueType().
void VdRsProfileStationData::setValueFormat(int index, const CString& format)
{
    if (index < 0 || index >= m_columnCount)
        return;
    assertWriteEnabled();
    m_formats[index] = format;
}

// A column holds an integer, a number and a text default side by side, and the overload picks the
// array by the argument's type, without looking at the column's value type or converting. On a bad
// index the argument stays as it was.
int VdRsProfileStationData::getDefaultValue(int index, int& value) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_columnCount)
        return 0;
    value = m_defaultIntegers[index];
    return 1;
}

int VdRsProfileStationData::getDefaultValue(int index, double& value) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_columnCount)
        return 0;
    value = m_defaultDoubles[index];
    return 1;
}

int VdRsProfileStationData::getDefaultValue(int index, CString& value) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_columnCount)
        return 0;
    value = m_defaultStrings[index];
    return 1;
}

// Changes what newValue() gives to values made from now on; entries of existing values stay. One
// of the three defaults is written, so setting the integer 7 leaves the number and text defaults
// of the column as they were.
int VdRsProfileStationData::setDefaultValue(int index, int value)
{
    if (index < 0 || index >= m_columnCount)
        return 0;
    assertWriteEnabled();
    m_defaultIntegers[index] = value;
    return 1;
}

int VdRsProfileStationData::setDefaultValue(int index, double value)
{
    if (index < 0 || index >= m_columnCount)
        return 0;
    assertWriteEnabled();
    m_defaultDoubles[index] = value;
    return 1;
}

int VdRsProfileStationData::setDefaultValue(int index, const CString& value)
{
    if (index < 0 || index >= m_columnCount)
        return 0;
    assertWriteEnabled();
    m_defaultStrings[index] = value;
    return 1;
}

// Relies on getDefaultValue() leaving its argument alone on a bad index: the 0 set here is then
// the answer. The number and text versions below work the same way with 0.0 and an empty text.
int VdRsProfileStationData::defaultValueInteger(int index) const
{
    int value = 0;
    getDefaultValue(index, value);
    return value;
}

double VdRsProfileStationData::defaultValueDouble(int index) const
{
    double value = 0.0;
    getDefaultValue(index, value);
    return value;
}

CString VdRsProfileStationData::defaultValueString(int index) const
{
    CString value;
    getDefaultValue(index, value);
    return value;
}

int VdRsProfileStationData::count() const
{
    assertReadEnabled();
    return m_values.length();
}

// The index goes straight to the array, so it must lie between 0 and count() - 1. The pointer
// stays property of the series and ends with removeAt(), removeAll(), an assignment to the series
// or a read.
VdRsProfileStationDataValue* VdRsProfileStationData::at(int index) const
{
    assertReadEnabled();
    return m_values[index];
}

// Makes the series the owner of a value and links it back, so that the value finds its column
// types and its access checks. It does no write check itself; the methods that call it have done
// theirs. The value must come from new, because the series later deletes it.
void VdRsProfileStationData::takeValue(VdRsProfileStationDataValue* value)
{
    value->m_pParent = this;
    value->setOwnerDbObject(ownerDbObject());
    m_values.append(value);
}

VdRsProfileStationDataValue* VdRsProfileStationData::newValue()
{
    assertWriteEnabled();
    auto* value = new VdRsProfileStationDataValue(nullptr);
    // One entry per column, in column order, which is the match between entries and columns that
    // the rest of the class keeps. The value has no owner yet, and appendEntry() makes no access
    // check.
    for (int i = 0; i < m_columnCount; ++i)
        value->appendEntry(m_defaultIntegers[i], m_defaultDoubles[i], m_defaultStrings[i]);
    takeValue(value);
    return value;
}

// The value's entries are taken as they are, so it should already hold one per column. It must not
// sit in another series at the same time, since both would delete it.
int VdRsProfileStationData::append(VdRsProfileStationDataValue* value)
{
    assertWriteEnabled();
    takeValue(value);
    return 1;
}

int VdRsProfileStationData::insertAt(int index, VdRsProfileStationDataValue* value)
{
    assertWriteEnabled();
    value->m_pParent = this;
    value->setOwnerDbObject(ownerDbObject());
    // An index outside the list is moved to the nearest end. With three values, index 7 becomes 3
    // and appends, and index -2 becomes 0 and puts the value first.
    const int at = index < 0 ? 0 : (index > m_values.length() ? m_values.length() : index);
    m_values.insertAt(at, value);
    return 1;
}

void VdRsProfileStationData::removeAt(int index)
{
    assertWriteEnabled();
    // Deleted first, while the array still holds the pointer. The index must be valid, as for
    // at().
    delete m_values[index];
    m_values.removeAt(index);
}

// Also runs from the destructor, from the assignment and at the start of a read.
void VdRsProfileStationData::removeAll()
{
    for (VdRsProfileStationDataValue* value : m_values)
        delete value;
    // Drops the pointers just deleted; the list can then be filled again by the assignment or a
    // read.
    m_values.setLogicalLength(0);
}

// The lengths are tested before anything is assigned, so a refusal leaves the series whole. The
// values are not resized to the new columns: a caller that changes their number must bring the
// entries in line too, for which a value has setColumnCount().
int VdRsProfileStationData::setData(const CString& name, const CString& description, int isValueRange,
                                    int useElevation, double elevationDefault, int useStartElevation,
                                    double startElevationDefault, int useEndElevation,
                                    double endElevationDefault, int columnCount,
                                    const AcArray<CString>& captions, const AcArray<int>& valueTypes,
                                    const AcArray<CString>& formats, const AcArray<int>& defaultIntegers,
                                    const AcArray<double>& defaultDoubles,
                                    const AcArray<CString>& defaultStrings)
{
    // The column arrays must describe the same columns, or the column accessors would read past
    // them.
    if (columnCount < 0 || captions.length() != columnCount || valueTypes.length() != columnCount ||
        formats.length() != columnCount || defaultIntegers.length() != columnCount ||
        defaultDoubles.length() != columnCount || defaultStrings.length() != columnCount)
        return 0;
    assertWriteEnabled();
    m_name = name;
    m_description = description;
    m_bIsValueRange = isValueRange;
    m_bUseElevation = useElevation;
    m_elevationDefault = elevationDefault;
    m_bUseStartElevation = useStartElevation;
    m_startElevationDefault = startElevationDefault;
    m_bUseEndElevation = useEndElevation;
    m_endElevationDefault = endElevationDefault;
    m_columnCount = columnCount;
    m_captions = captions;
    m_valueTypes = valueTypes;
    m_formats = formats;
    m_defaultIntegers = defaultIntegers;
    m_defaultDoubles = defaultDoubles;
    m_defaultStrings = defaultStrings;
    return 1;
}

// Hands out copies in the same order of arguments as setData(), so the result of one series can be
// passed to another.
void VdRsProfileStationData::getData(CString& name, CString& description, int& isValueRange,
                                     int& useElevation, double& elevationDefault, int& useStartElevation,
                                     double& startElevationDefault, int& useEndElevation,
                                     double& endElevationDefault, int& columnCount,
                                     AcArray<CString>& captions, AcArray<int>& valueTypes,
                                     AcArray<CString>& formats, AcArray<int>& defaultIntegers,
                                     AcArray<double>& defaultDoubles, AcArray<CString>& defaultStrings) const
{
    assertReadEnabled();
    name = m_name;
    description = m_description;
    isValueRange = m_bIsValueRange;
    useElevation = m_bUseElevation;
    elevationDefault = m_elevationDefault;
    useStartElevation = m_bUseStartElevation;
    startElevationDefault = m_startElevationDefault;
    useEndElevation = m_bUseEndElevation;
    endElevationDefault = m_endElevationDefault;
    columnCount = m_columnCount;
    captions = m_captions;
    valueTypes = m_valueTypes;
    formats = m_formats;
    defaultIntegers = m_defaultIntegers;
    defaultDoubles = m_defaultDoubles;
    defaultStrings = m_defaultStrings;
}

// Writes the newest layout whatever version the series was read from. The order of the writes must
// stay that of the newest branch in readFields(); a new field needs a higher version number there
// and here.
Acad::ErrorStatus VdRsProfileStationData::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeBoolean(m_bIsValueRange != 0);
    filer->writeBoolean(m_bUseElevation != 0);
    filer->writeDouble(m_elevationDefault);
    filer->writeBoolean(m_bUseStartElevation != 0);
    filer->writeDouble(m_startElevationDefault);
    filer->writeBoolean(m_bUseEndElevation != 0);
    filer->writeDouble(m_endElevationDefault);
    filer->writeInt32(m_columnCount);
    for (int i = 0; i < m_columnCount; ++i)
    {
        filer->writeString(m_captions[i]);
        filer->writeUInt8(static_cast<Adesk::UInt8>(m_valueTypes[i]));
        filer->writeString(m_formats[i]);
        filer->writeInt32(m_defaultIntegers[i]);
        filer->writeDouble(m_defaultDoubles[i]);
        filer->writeString(m_defaultStrings[i]);
    }
    // The count comes before the records, so that the reader can check it against the filer before
    // it creates a value.
    filer->writeInt32(m_values.length());
    for (const VdRsProfileStationDataValue* value : m_values)
        if (const Acad::ErrorStatus es = value->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

// readFields() clears and refills the series in place and can stop halfway, so it is run through
// readWhole(), which is given the writer as well.
Acad::ErrorStatus VdRsProfileStationData::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileStationData::readFields(AcDbDwgFiler* filer)
{
    using vdRsProfileStationData::readDouble;
    using vdRsProfileStationData::readFlag;
    using vdRsProfileStationData::readInt;
    using vdRsProfileStationData::readType;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer layout is refused while the series is still untouched; the clearing starts below
    // this line.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    removeAll();
    m_columnCount = 0;
    m_captions.setLogicalLength(0);
    m_valueTypes.setLogicalLength(0);
    m_formats.setLogicalLength(0);
    m_defaultIntegers.setLogicalLength(0);
    m_defaultDoubles.setLogicalLength(0);
    m_defaultStrings.setLogicalLength(0);
    // Such a record ends after its version, so the series is left without columns and values but
    // keeps its name and description.
    if (version == 0)
        return filer->filerStatus();

    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    // This layout has no column count. It holds a single column's type and format, then the range
    // flag, then the three defaults, and that order differs from the later versions, so the
    // branches cannot share their reads.
    if (version == 1)
    {
        // The first series had one value column of their own type.
        const int type = readType(filer);
        const CString format = vdstReadString(filer);
        m_bIsValueRange = readFlag(filer);
        const int defaultInteger = readInt(filer);
        const double defaultDouble = readDouble(filer);
        const CString defaultString = vdstReadString(filer);
        m_captions.append(CString(L"Значение"));
        m_valueTypes.append(type);
        m_formats.append(format);
        m_defaultIntegers.append(defaultInteger);
        m_defaultDoubles.append(defaultDouble);
        m_defaultStrings.append(defaultString);
        m_columnCount = 1;
    }
    else
    {
        m_bIsValueRange = readFlag(filer);
        // Version 2 has no elevation fields, and version 3 has the first pair only. A field that
        // the version lacks keeps its present value, which on a new series is the initialiser in
        // the class.
        if (version >= 3)
        {
            m_bUseElevation = readFlag(filer);
            m_elevationDefault = readDouble(filer);
        }
        if (version >= 4)
        {
            m_bUseStartElevation = readFlag(filer);
            m_startElevationDefault = readDouble(filer);
            m_bUseEndElevation = readFlag(filer);
            m_endElevationDefault = readDouble(filer);
        }
        Adesk::Int32 columns = 0;
        if (const Acad::ErrorStatus es = filer->readInt32(&columns); es != Acad::eOk)
            return es;
        // Checks the count before the loop, so that a damaged one does not drive it through a huge
        // number of appends. With six items to a column, a count of 3 stands for at least 18
        // items.
        if (!vdstFilerHolds(filer, columns, vdRsProfileStationData::kItemsPerColumn))
        {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        for (Adesk::Int32 i = 0; i < columns; ++i)
        {
            m_captions.append(vdstReadString(filer));
            m_valueTypes.append(readType(filer));
            m_formats.append(vdstReadString(filer));
            m_defaultIntegers.append(readInt(filer));
            m_defaultDoubles.append(readDouble(filer));
            m_defaultStrings.append(vdstReadString(filer));
        }
        // Set once the arrays are filled, so a return above leaves a count of 0 that agrees with
        // the empty arrays.
        m_columnCount = columns;
    }

    Adesk::Int32 values = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&values); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, values, vdRsProfileStationData::kItemsPerValue))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < values; ++i)
    {
        auto* value = new VdRsProfileStationDataValue(nullptr);
        if (const Acad::ErrorStatus es = value->dwgInFields(filer); es != Acad::eOk)
        {
            // The value is not in the list yet, so nothing else would delete it. The values read
            // before it already belong to the series.
            delete value;
            return es;
        }
        takeValue(value);
    }
    return filer->filerStatus();
}
