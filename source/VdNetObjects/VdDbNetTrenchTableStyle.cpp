/*
 * Keeps the settings and the ordered columns of a table of trench segments or pits, and files them
 * with the drawing. The table type selects the default column set and the meaning of a property
 * number, so it has to be set before createDefault is called. The style owns its listed columns:
 * it deletes them when it ends, and copying a style copies each column. A column from one of the
 * createNew methods is not in the list until it is appended or inserted. Reading collects the
 * fields in a temporary style and moves them over at the end.
 */
#include "VdDbNetTrenchTableStyle.h"

#include "VdRsNetTrenchTableColumn.h"
#include "VdSt.h"
#include "vdstStoreFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

#include <iterator>

// The lambda lets the ObjectARX runtime make an empty style when it reads one from a drawing; the
// table type and columns then come from dwgInFields.
VD_ACRX_DEFINE_DESC(VdDbNetTrenchTableStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbNetTrenchTableStyle, VdDbTableStyle, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbNetTrenchTableStyle(); }, ACRX_T("VDDBNETTRENCHTABLESTYLE"),
    L"\"VdNetObjects\t\t\t\t\t\t |Product Desc:     Object of VdDbNetTrenchTableStyle"
    L"\t\t\t\t\t\t |Company:          Vardino"
    L"\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"")

namespace vdDbNetTrenchTableStyle
{
// How a default column of a property is shown: visible, editable, value kind (VdSt::ValueType).
struct ColumnLook
{
    bool visible;
    bool editable;
    int valueType;
};

// Segment properties 0 to 28 in order: number, network, pipe, start and end stations, length,
// depth and ground at the start, depth and ground at the end, mean depth, start, end and mean
// section areas, slope, work zone, shortage, pipe volume, volume, bedding and backfill heights,
// sand, local soil, manual and machine digging, excess soil volume and weight, density,
// description.
constexpr ColumnLook kSegmentColumns[] = {
    {true, false, VdSt::kValueInteger},   {true, false, VdSt::kValueString},   {true, false, VdSt::kValueString},
    {true, false, VdSt::kValueStation},   {true, false, VdSt::kValueStation},  {true, false, VdSt::kValueDistance},
    {true, false, VdSt::kValueDistance},  {true, false, VdSt::kValueElevation}, {true, false, VdSt::kValueDistance},
    {true, false, VdSt::kValueElevation}, {false, false, VdSt::kValueDistance}, {true, false, VdSt::kValueArea},
    {true, false, VdSt::kValueArea},      {true, false, VdSt::kValueArea},     {true, false, VdSt::kValueGrade},
    {true, false, VdSt::kValueDistance},  {true, true, VdSt::kValueDistance},  {true, false, VdSt::kValueVolume},
    {true, false, VdSt::kValueVolume},    {true, false, VdSt::kValueDistance}, {true, false, VdSt::kValueDistance},
    {false, false, VdSt::kValueVolume},   {false, false, VdSt::kValueVolume},  {true, false, VdSt::kValueVolume},
    {true, false, VdSt::kValueVolume},    {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueDouble},
    {true, true, VdSt::kValueDouble},     {true, true, VdSt::kValueString},
};

// Pit properties 0 to 25 in order: number, well number, network, well mark, well diameter, A,
// B, slope, sand base, well height, density, shortage, work zone, bottom and top areas, pit
// volume, well volume, pit less well, sand, manual and machine digging, backfill, excess soil
// volume and weight, perimeter, description.
constexpr ColumnLook kDitchColumns[] = {
    {true, false, VdSt::kValueInteger},  {false, false, VdSt::kValueInteger}, {true, false, VdSt::kValueString},
    {true, true, VdSt::kValueString},    {true, false, VdSt::kValueDistance}, {true, false, VdSt::kValueDistance},
    {true, false, VdSt::kValueDistance}, {true, true, VdSt::kValueGrade},     {true, true, VdSt::kValueDistance},
    {true, false, VdSt::kValueDistance}, {true, true, VdSt::kValueDouble},    {true, true, VdSt::kValueDistance},
    {true, false, VdSt::kValueDistance}, {true, false, VdSt::kValueArea},     {true, false, VdSt::kValueArea},
    {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueVolume},
    {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueVolume},
    {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueVolume},   {true, false, VdSt::kValueDouble},
    {true, false, VdSt::kValueDistance}, {true, true, VdSt::kValueString},
};

// Each column record holds at least twelve filer items (version and eleven fields).
constexpr int kColumnItems = 12;
} // namespace vdDbNetTrenchTableStyle

VdDbNetTrenchTableStyle::VdDbNetTrenchTableStyle() = default;

// Stores the type alone; the default columns for it are built by createDefault.
VdDbNetTrenchTableStyle::VdDbNetTrenchTableStyle(TableType tableType) : m_tableType(tableType) {}

// The assignment does the copying of settings and columns; the new object's own list is still
// empty, so there is nothing to delete there.
VdDbNetTrenchTableStyle::VdDbNetTrenchTableStyle(const VdDbNetTrenchTableStyle& source) : VdDbTableStyle(source)
{
    *this = source;
}

VdDbNetTrenchTableStyle& VdDbNetTrenchTableStyle::operator=(const VdDbNetTrenchTableStyle& source)
{
    // Without this exit deleteColumns below would destroy the very columns the loop is about to
    // copy.
    if (this == &source)
        return *this;
    VdDbTableStyle::operator=(source);
    m_tableType = source.m_tableType;
    m_emptyItemText = source.m_emptyItemText;
    m_rowHeight = source.m_rowHeight;
    m_cadTableStyle = source.m_cadTableStyle;
    m_separator = source.m_separator;
    m_totalValuesEnabled = source.m_totalValuesEnabled;
    m_singleRow = source.m_singleRow;
    m_groupByTypeNet = source.m_groupByTypeNet;
    deleteColumns();
    for (const VdRsNetTrenchTableColumn* column : source.m_columns)
    {
        // Each style deletes its own columns, so a pointer shared by two styles would be deleted
        // twice. The copy is then tied to this style instead of the source.
        auto* copy = new VdRsNetTrenchTableColumn(*column);
        copy->setOwnerDbObject(this);
        m_columns.append(copy);
    }
    return *this;
}

VdDbNetTrenchTableStyle::~VdDbNetTrenchTableStyle()
{
    deleteColumns();
}

// Makes no write check itself because the destructor and the assignment use it too; createDefault,
// removeAll and dwgInFields check before they get here. Pointers obtained earlier from at or
// columnByType are invalid afterwards.
void VdDbNetTrenchTableStyle::deleteColumns()
{
    for (VdRsNetTrenchTableColumn* column : m_columns)
        delete column;
    m_columns.removeAll();
}

VdDbNetTrenchTableStyle::TableType VdDbNetTrenchTableStyle::tableType() const
{
    assertReadEnabled();
    return m_tableType;
}

// Leaves the present columns alone, and these were built for the type given to their constructor.
// Call createDefault afterwards to get the set for the new type.
void VdDbNetTrenchTableStyle::setTableType(TableType tableType)
{
    assertWriteEnabled();
    m_tableType = tableType;
}

CString VdDbNetTrenchTableStyle::emptyItemText() const
{
    assertReadEnabled();
    return m_emptyItemText;
}

void VdDbNetTrenchTableStyle::setEmptyItemText(const CString& text)
{
    assertWriteEnabled();
    m_emptyItemText = text;
}

double VdDbNetTrenchTableStyle::rowHeight() const
{
    assertReadEnabled();
    return m_rowHeight;
}

void VdDbNetTrenchTableStyle::setRowHeight(double height)
{
    assertWriteEnabled();
    m_rowHeight = height;
}

CString VdDbNetTrenchTableStyle::cadTableStyle() const
{
    assertReadEnabled();
    return m_cadTableStyle;
}

void VdDbNetTrenchTableStyle::setCadTableStyle(const CString& name)
{
    assertWriteEnabled();
    m_cadTableStyle = name;
}

// The CAD table style is kept by name, so the id is looked up on each call, in the database that
// vddbGetDb gives.
AcDbObjectId VdDbNetTrenchTableStyle::cadTableStyleId() const
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) == Acad::eOk)
    {
        AcDbObjectId stylesId;
        const Acad::ErrorStatus found = named->getAt(L"ACAD_TABLESTYLE", stylesId);
        // Closed by hand as soon as the entry has been fetched, since an object left open for read
        // blocks a later open for write. The object pointer below closes its dictionary by itself.
        named->close();
        AcDbObjectPointer<AcDbDictionary> styles(stylesId, AcDb::kForRead);
        // When the dictionary entry was not found, stylesId is still null and the open fails, so
        // both results are tested before the dictionary is used.
        if (found == Acad::eOk && styles.openStatus() == Acad::eOk && !m_cadTableStyle.IsEmpty())
            styles->getAt(m_cadTableStyle, id);
    }
    // An empty or unknown name leaves the id null, and the current table style of the database is
    // used instead.
    return id.isNull() ? db->tablestyle() : id;
}

CString VdDbNetTrenchTableStyle::separator() const
{
    assertReadEnabled();
    return m_separator;
}

void VdDbNetTrenchTableStyle::setSeparator(const CString& separator)
{
    assertWriteEnabled();
    m_separator = separator;
}

// The three switches from here on are set by any non-zero value and answer 1 or 0.
int VdDbNetTrenchTableStyle::totalValuesEnabled() const
{
    assertReadEnabled();
    return m_totalValuesEnabled ? 1 : 0;
}

void VdDbNetTrenchTableStyle::setTotalValuesEnabled(int enabled)
{
    assertWriteEnabled();
    m_totalValuesEnabled = enabled != 0;
}

int VdDbNetTrenchTableStyle::singleRow() const
{
    assertReadEnabled();
    return m_singleRow ? 1 : 0;
}

void VdDbNetTrenchTableStyle::setSingleRow(int singleRow)
{
    assertWriteEnabled();
    m_singleRow = singleRow != 0;
}

int VdDbNetTrenchTableStyle::groupByTypeNet() const
{
    assertReadEnabled();
    return m_groupByTypeNet ? 1 : 0;
}

void VdDbNetTrenchTableStyle::setGroupByTypeNet(int group)
{
    assertWriteEnabled();
    m_groupByTypeNet = group != 0;
}

// Throws away the current columns and builds the set for the table type, where one number serves
// both as the column's property and as its place in the look table.
void VdDbNetTrenchTableStyle::createDefault()
{
    using namespace vdDbNetTrenchTableStyle;
    assertWriteEnabled();
    deleteColumns();
    const ColumnLook* looks = nullptr;
    int count = 0;
    // Any other type leaves the count at 0: the loop does not run, the list stays empty and the
    // type string is unchanged.
    if (m_tableType == kTableSegment)
    {
        setTypeString(L"Стиль таблицы участков траншеи");
        looks = kSegmentColumns;
        count = static_cast<int>(std::size(kSegmentColumns));
    }
    else if (m_tableType == kTableDitch)
    {
        setTypeString(L"Стиль таблицы котлованов");
        looks = kDitchColumns;
        count = static_cast<int>(std::size(kDitchColumns));
    }
    for (int property = 0; property < count; ++property)
    {
        // A property without a name gets no column, but the numbering runs on. If property 5 had
        // none, property 6 would stand at index 5 and still take look 6, so a column's position is
        // no substitute for its property number.
        if (VdRsNetTrenchTableColumn::name(m_tableType, property).IsEmpty())
            continue;
        auto* column = new VdRsNetTrenchTableColumn(m_tableType, property);
        column->setOwnerDbObject(this);
        // Segment property 16, the shortage, for example becomes a visible, editable column of
        // distances.
        column->setVisibility(looks[property].visible);
        column->setEditable(looks[property].editable);
        column->setValueType(looks[property].valueType);
        m_columns.append(column);
    }
}

// Makes a segment column whatever the style's own table type is. It stays with the caller until
// append or insertAt takes it, and the list is unchanged, so no write check is needed.
VdRsNetTrenchTableColumn* VdDbNetTrenchTableStyle::createNewSegmentColumn(int property)
{
    auto* column = new VdRsNetTrenchTableColumn(kTableSegment, property);
    column->setOwnerDbObject(this);
    return column;
}

VdRsNetTrenchTableColumn* VdDbNetTrenchTableStyle::createNewDitchColumn(int property)
{
    auto* column = new VdRsNetTrenchTableColumn(kTableDitch, property);
    column->setOwnerDbObject(this);
    return column;
}

// The style owns the column from here on. Add each column just once, since deleteColumns deletes
// every entry. The owner is not set here; the createNew methods have already done so.
void VdDbNetTrenchTableStyle::append(VdRsNetTrenchTableColumn* column)
{
    assertWriteEnabled();
    if (column != nullptr)
        m_columns.append(column);
}

bool VdDbNetTrenchTableStyle::insertAt(int index, VdRsNetTrenchTableColumn* column)
{
    assertWriteEnabled();
    // An index equal to the length is accepted and puts the column at the end: with three columns,
    // 0 to 3 are valid. When the answer is false the column still belongs to the caller.
    if (column == nullptr || index < 0 || index > m_columns.length())
        return false;
    m_columns.insertAt(index, column);
    return true;
}

VdRsNetTrenchTableColumn* VdDbNetTrenchTableStyle::at(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_columns.length())
        return nullptr;
    return m_columns[index];
}

void VdDbNetTrenchTableStyle::removeAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_columns.length())
        return;
    // Deleted while the index still names it; after removeAt the same index would mean the next
    // column.
    delete m_columns[index];
    m_columns.removeAt(index);
}

void VdDbNetTrenchTableStyle::removeAll()
{
    assertWriteEnabled();
    deleteColumns();
}

int VdDbNetTrenchTableStyle::count() const
{
    assertReadEnabled();
    return m_columns.length();
}

// Answers 1 when the column moved, so that the caller knows it now stands at index - 1. The first
// column cannot move and gives 0.
int VdDbNetTrenchTableStyle::moveColumnUp(int index)
{
    assertWriteEnabled();
    if (index < 1 || index >= m_columns.length())
        return 0;
    m_columns.swap(index, index - 1);
    return 1;
}

int VdDbNetTrenchTableStyle::moveColumnDown(int index)
{
    assertWriteEnabled();
    // With four columns, 0 to 2 can move and 3, the last, stays. In an empty list the limit is -1,
    // so every index is refused.
    if (index < 0 || index >= m_columns.length() - 1)
        return 0;
    m_columns.swap(index, index + 1);
    return 1;
}

// Searches by property number, not by position, and gives the first match when several columns
// show the same property.
VdRsNetTrenchTableColumn* VdDbNetTrenchTableStyle::columnByType(int property) const
{
    for (VdRsNetTrenchTableColumn* column : m_columns)
        if (column->typeAsInt() == property)
            return column;
    return nullptr;
}

// A style counts as set up once it has a column, so one emptied by removeAll answers 0 again.
int VdDbNetTrenchTableStyle::isInited() const
{
    assertReadEnabled();
    return m_columns.isEmpty() ? 0 : 1;
}

Acad::ErrorStatus VdDbNetTrenchTableStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbTableStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version stands ahead of this class's fields so that the reader can decide on it first.
    // readFields takes the items in exactly this order; a change here needs the same change there.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_tableType);
    filer->writeString(m_emptyItemText);
    filer->writeDouble(m_rowHeight);
    filer->writeString(m_cadTableStyle);
    filer->writeString(m_separator);
    filer->writeBoolean(m_totalValuesEnabled);
    filer->writeBoolean(m_singleRow);
    filer->writeBoolean(m_groupByTypeNet);
    filer->writeInt32(m_columns.length());
    for (const VdRsNetTrenchTableColumn* column : m_columns)
        if (const Acad::ErrorStatus es = column->dwgOutFields(filer); es != Acad::eOk)
            return es;
    // The single writes above are not tested one by one; a failure among them is reported through
    // the filer's status.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbNetTrenchTableStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The settings and columns are read aside and taken only when the whole record was read.
Acad::ErrorStatus VdDbNetTrenchTableStyle::readFields(AcDbDwgFiler* filer)
{
    // The base class part goes straight into this object; the fields of this class are the ones
    // gathered in the temporary.
    if (const Acad::ErrorStatus es = VdDbTableStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 0 has nothing after the version number, so the columns are dropped and the settings
    // keep their values.
    if (version == 0)
    {
        deleteColumns();
        return filer->filerStatus();
    }
    const auto readFlag = [filer]() {
        Adesk::Boolean value = false;
        filer->readBoolean(&value);
        return value;
    };
    // Being a full style, the temporary deletes the columns read so far on every early return
    // below.
    VdDbNetTrenchTableStyle read;
    Adesk::Int32 tableType = -1;
    filer->readInt32(&tableType);
    read.m_tableType = static_cast<TableType>(tableType);
    read.m_emptyItemText = vdstReadString(filer);
    filer->readDouble(&read.m_rowHeight);
    read.m_cadTableStyle = vdstReadString(filer);
    read.m_separator = vdstReadString(filer);
    read.m_totalValuesEnabled = readFlag();
    read.m_singleRow = readFlag();
    read.m_groupByTypeNet = readFlag();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count comes from the file and is tested before anything is allocated, so a damaged value
    // cannot start a huge loop. At twelve items a column, 29 columns need at least 348 items.
    if (!vdstFilerHolds(filer, count, vdDbNetTrenchTableStyle::kColumnItems))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* column = new VdRsNetTrenchTableColumn(read.m_tableType);
        // The owner is this style and not the temporary, because the columns end up here.
        column->setOwnerDbObject(this);
        // Listed before its fields are read, so that a column whose reading fails is deleted along
        // with the temporary.
        read.m_columns.append(column);
        if (const Acad::ErrorStatus es = column->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    // Last point of return before this style's own settings and columns are replaced.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_tableType = read.m_tableType;
    m_emptyItemText = read.m_emptyItemText;
    m_rowHeight = read.m_rowHeight;
    m_cadTableStyle = read.m_cadTableStyle;
    m_separator = read.m_separator;
    m_totalValuesEnabled = read.m_totalValuesEnabled;
    m_singleRow = read.m_singleRow;
    m_groupByTypeNet = read.m_groupByTypeNet;
    deleteColumns();
    m_columns = read.m_columns;
    // The assignment copied just the pointers, so both lists name the same columns. Emptying the
    // temporary's list leaves this style as the one owner; otherwise the temporary's destructor
    // would delete the columns now in use.
    read.m_columns.removeAll();
    return Acad::eOk;
}
