// The header variables of a database, its table ids, the default drawing and the linetype
// loader (AcDbDatabase members; the object table is AcDbDatabase.cpp's).

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbUCSTable.h"
#include "db/AcDbViewTable.h"
#include "db/AcDbViewportTable.h"
#include "db/DbDictionaryKey.h"
#include "db/DbDrawingFile.h"
#include "db/DbLinetypeFile.h"
#include "db/DbObjectAccess.h"
#include "db/DbSymbolTableClasses.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "rx/VdResources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

// Holds a database's header variables, current record ids and table ids in one heap struct, and
// implements the AcDbDatabase members that read, change, store and load them. Setters generally
// check a value and then go through setVariable, which announces the change, records undo, assigns
// and announces again. After createHeader the ids are filled either by buildDefaultDrawing, which
// makes the standard tables and records, or by readHeaderValues, which parses the named byte
// streams that writeHeaderValues produces. loadLineTypeFile uses the same ids to reach the tables
// it adds records to.
struct AcDbDatabase::Header
{
    // Drawing units and display.
    Adesk::Int16 luprec = 4;
    // The setter takes 1 to 5, so unlike the other unit variables this one has no valid zero.
    Adesk::Int16 lunits = 2;
    Adesk::Int16 auprec = 0;
    Adesk::Int16 aunits = 0;
    // Selects which of modelSpace and paperSpace currentSpaceId returns.
    bool tilemode = true;
    // Kept finite and above zero by setPositive, as are celtscale and textsize.
    double ltscale = 1.0;
    double celtscale = 1.0;
    AcCmColor cecolor; // ByLayer
    AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
    AcDb::LineWeight lwdefault = AcDb::kLnWt025;
    double thickness = 0.0;
    double elevation = 0.0;
    double textsize = 2.5;
    Adesk::Int16 isolines = 4;
    Adesk::Int16 pdmode = 0;
    // Zero and negative sizes are legal here, so the setter only insists on a finite number.
    double pdsize = 0.0;
    Adesk::Int16 insunits = 6;    // metres
    Adesk::Int16 measurement = 1; // metric
    // Empty extents: minimum above maximum.
    AcGePoint3d extmin{1e20, 1e20, 1e20};
    // Taking the minimum and maximum with a first point such as (5, 5, 0) replaces both corners at
    // once, so emptiness needs no flag of its own.
    AcGePoint3d extmax{-1e20, -1e20, -1e20};
    AcGePoint3d insbase;
    AcGePoint3d ucsorg;
    // The two axes stay of unit length and perpendicular within 1e-9, which setUcs enforces. The
    // third axis is not stored, since the other two determine it.
    AcGeVector3d ucsxdir{1.0, 0.0, 0.0};
    AcGeVector3d ucsydir{0.0, 1.0, 0.0};

    // Current records.
    AcDbObjectId clayer;
    AcDbObjectId celtype;
    // This id and the next two may stay null after a drawing is read, when no live record can
    // stand in for them. The current layer and linetype may not.
    AcDbObjectId textstyle;
    AcDbObjectId dimstyle;
    AcDbObjectId tablestyle;

    // The tables, the named objects dictionary and the standard records.
    AcDbObjectId blockTable;
    // The table ids and the named objects dictionary have no fallback: readHeaderValues and
    // checkHeaderIds fail if one of them is not a live object of its class.
    AcDbObjectId layerTable;
    AcDbObjectId linetypeTable;
    AcDbObjectId textStyleTable;
    AcDbObjectId regAppTable;
    AcDbObjectId viewTable;
    AcDbObjectId ucsTable;
    AcDbObjectId viewportTable;
    AcDbObjectId dimStyleTable;
    AcDbObjectId namedObjects;
    // Also the fallback for celtype when a stored current linetype dangles, which is why it must
    // itself be valid.
    AcDbObjectId byLayerLinetype;
    AcDbObjectId byBlockLinetype;
    AcDbObjectId continuousLinetype;
    AcDbObjectId modelSpace;
    AcDbObjectId paperSpace;
};

namespace
{
// Must stay in ascending order, because isValidLineWeight and getNearestLineWeight search it by
// halving. The size has to match the number of entries too: a larger size would append zeros and
// break the order.
constexpr std::array<int, 24> kLineWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                              53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Records a change of the variables about to happen in the open undo group: undo and redo
// exchange their values with the kept ones, announced under their names. The variables live
// in the database's header, which outlives its undo history (a read drawing's header comes
// with a history of its own).
template <class... T>
void recordHeaderUndo(AcDbDatabase* db, std::initializer_list<const ACHAR*> names, T&... variables)
{
    // Nothing is recorded without an open group, while recording is off, or while an undo is
    // running, since the exchange below already serves both directions and must not record itself.
    if (vdhost::undoGroupSerial(db) == 0 || !db->undoRecording() || vdhost::isUndoing(db))
        return;
    // The array behind an initializer_list ends with the call, so the list is copied for the
    // closure to own. The name pointers themselves are not duplicated and must outlive the undo
    // history, as string literals do.
    std::vector<const ACHAR*> announced(names);
    // The closure holds the addresses of the variables and copies of their present values. It must
    // therefore be made before the new values are assigned, or undo would put back the new ones.
    vdhost::undoRecordHeader(db,
                             [db, announced, pointers = std::make_tuple(&variables...),
                              kept = std::make_tuple(variables...)]() mutable
                             {
                                 // The names are announced before the first swap, so listeners can
                                 // still read the old values.
                                 for (const ACHAR* name : announced)
                                     vdhost::DbObjectAccess::notifyHeaderSysVarWillChange(db, name);
                                 // Swapping rather than assigning lets the same closure serve undo
                                 // and redo. If ltscale goes from 1.0 to 2.0, kept holds 1.0; undo
                                 // leaves 1.0 in the variable and 2.0 in kept, and redo swaps them
                                 // back.
                                 std::apply([&](auto*... p)
                                            { std::apply([&](auto&... k) { (std::swap(*p, k), ...); }, kept); },
                                            pointers);
                                 // Sent after the last swap, so a listener sees the whole set of
                                 // variables exchanged.
                                 for (const ACHAR* name : announced)
                                     vdhost::DbObjectAccess::notifyHeaderSysVarChanged(db, name, true);
                             });
}

// Changes a variable, announcing the change; the present value announces nothing.
template <class T>
Acad::ErrorStatus setVariable(AcDbDatabase* db, T& variable, const T& value, const ACHAR* name)
{
    if (variable == value)
        return Acad::eOk;
    vdhost::DbObjectAccess::notifyHeaderSysVarWillChange(db, name);
    // Has to stand between the announcement and the assignment, because it copies the value the
    // variable still has.
    recordHeaderUndo(db, {name}, variable);
    variable = value;
    vdhost::DbObjectAccess::notifyHeaderSysVarChanged(db, name, true);
    return Acad::eOk;
}

// Both bounds are included: with 0 and 8, the values 0 and 8 pass and 9 is refused before anything
// is announced. Callers name the type explicitly, because the plain int bounds would otherwise
// make T deduce to two different types.
template <class T>
Acad::ErrorStatus setInRange(AcDbDatabase* db, T& variable, T value, T low, T high, const ACHAR* name)
{
    if (value < low || value > high)
        return Acad::eInvalidInput;
    return setVariable(db, variable, value, name);
}

Acad::ErrorStatus setPositive(AcDbDatabase* db, double& variable, double value, const ACHAR* name)
{
    // The negated comparison also turns away NaN, for which value > 0.0 is false. The second test
    // is what stops positive infinity.
    if (!(value > 0.0) || !std::isfinite(value))
        return Acad::eInvalidInput;
    return setVariable(db, variable, value, name);
}

// For quantities where zero and negative numbers mean something; NaN and the infinities are
// refused.
Acad::ErrorStatus setFinite(AcDbDatabase* db, double& variable, double value, const ACHAR* name)
{
    if (!std::isfinite(value))
        return Acad::eInvalidInput;
    return setVariable(db, variable, value, name);
}

// A live (non-erased) object of the class in the database.
bool isObjectOf(const AcDbDatabase* db, AcDbObjectId id, AcRxClass* cls)
{
    // Null is ruled out first, so the later questions are put only to an id that refers to
    // something. An id from another database fails even if its object has the right class.
    if (id.isNull() || id.database() != db || id.isErased())
        return false;
    const AcRxClass* objectClass = id.objectClass();
    // A class counts as derived from itself, so the exact class passes as well as its subclasses.
    // A missing class on either side gives false instead of a null dereference.
    return objectClass != nullptr && cls != nullptr && objectClass->isDerivedFrom(cls);
}

// The live record of a symbol table that stands in for a current record that dangles: the
// one of the standard name, else the first live record of the record class; null when none.
AcDbObjectId standInRecord(const AcDbDatabase* db, AcDbObjectId tableId, const ACHAR* standardName,
                           AcRxClass* recordClass)
{
    // The table is reached without opening it, so this works whatever its open state. The cast
    // yields null when the id leads to an object of another class.
    const auto* table = AcDbSymbolTable::cast(vdhost::DbObjectAccess::objectOf(tableId));
    if (table == nullptr || tableId.isErased())
        return AcDbObjectId();
    // A record found by name still has to pass isObjectOf. If it is absent or erased, the scan
    // below takes the first live record instead: with no live "0", a table holding a live "Walls"
    // gives "Walls".
    const AcDbObjectId standard = table->findRecord(standardName);
    if (isObjectOf(db, standard, recordClass))
        return standard;
    for (const AcDbObjectId& id : table->recordIds())
        if (isObjectOf(db, id, recordClass))
            return id;
    return AcDbObjectId();
}

// The "Standard" table style of the named objects dictionary's "ACAD_TABLESTYLE"; null when
// there is none.
AcDbObjectId standardTableStyle(const AcDbDatabase* db, AcDbObjectId namedObjects)
{
    AcDbObjectId styles;
    AcDbObjectId standard;
    AcDbDictionary* dict = nullptr;
    // One pointer serves two dictionaries in turn: the outer one is closed before the inner one is
    // opened through it.
    if (acdbOpenObject(dict, namedObjects, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    const Acad::ErrorStatus found = dict->getAt(L"ACAD_TABLESTYLE", styles);
    dict->close();
    if (found != Acad::eOk || acdbOpenObject(dict, styles, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    // The status is not looked at because standard starts out null and isObjectOf judges whatever
    // it holds afterwards.
    dict->getAt(L"Standard", standard);
    dict->close();
    return isObjectOf(db, standard, AcDbTableStyle::desc()) ? standard : AcDbObjectId();
}

// Because isObjectOf turns down null, a current record cannot be cleared through a setter.
// readHeaderValues, which may have to leave one null for a while, writes the ids directly.
Acad::ErrorStatus setRecord(AcDbDatabase* db, AcDbObjectId& variable, AcDbObjectId id, AcRxClass* cls,
                            const ACHAR* name)
{
    if (!isObjectOf(db, id, cls))
        return Acad::eInvalidInput;
    return setVariable(db, variable, id, name);
}

// The tolerance absorbs rounding: a length of 1.0000000005 passes and 1.00000001 does not. A NaN
// length fails the comparison, so it is refused too.
bool isUnitVector(const AcGeVector3d& v)
{
    return std::fabs(v.length() - 1.0) <= 1e-9;
}

bool isFinitePoint(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A new table added to the database, left open for write.
template <class Table> Table* addTable(AcDbDatabase* db, AcDbObjectId& id)
{
    // Callers pass a header field as id, so a successful add fills the header directly. The caller
    // must then close the table.
    auto* table = new Table();
    if (db->addAcDbObject(id, table) != Acad::eOk)
    {
        // Until the database has accepted it, the table belongs to this function and has to be
        // freed here.
        delete table;
        return nullptr;
    }
    return table;
}

// A record added to an open table and closed; its id.
AcDbObjectId addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record, const ACHAR* name)
{
    // Takes over the record whatever the outcome, closing it on success and deleting it on
    // failure, so a caller must finish setting it up first and not touch it afterwards. Failure is
    // reported as a null id.
    AcDbObjectId id;
    if (record->setName(name) != Acad::eOk || table->add(id, record) != Acad::eOk)
    {
        delete record;
        return AcDbObjectId();
    }
    record->close();
    return id;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Header life

void AcDbDatabase::createHeader()
{
    // The classes are registered before a table can be created or an id be checked against a class
    // descriptor.
    vdhost::registerSymbolTableClasses();
    m_header = new Header();
}

void AcDbDatabase::destroyHeader()
{
    // Undo closures keep raw addresses inside this struct, so none of them may run once it is
    // gone.
    delete m_header;
    // Clearing the pointer makes a second call harmless and lets isRequiredObject answer false
    // afterwards.
    m_header = nullptr;
}

// Tells whether the header depends on an object, by looking for its id among the header's own ids
// and then testing for layer "0". It is one of the few members here that tolerates an absent
// header.
bool AcDbDatabase::isRequiredObject(AcDbObjectId id) const
{
    if (id.isNull() || id.database() != this || m_header == nullptr)
        return false;
    const Header& h = *m_header;
    // The current records are in the list, so the answer changes with them: while "Walls" is the
    // current layer it is required, and once another layer is made current it no longer is. Fields
    // that are still null cannot match, because a null id was turned away above.
    const AcDbObjectId required[] = {
        h.blockTable,      h.layerTable,      h.linetypeTable,      h.textStyleTable, h.regAppTable,
        h.viewTable,       h.ucsTable,        h.viewportTable,      h.dimStyleTable,  h.namedObjects,
        h.modelSpace,      h.paperSpace,      h.byLayerLinetype,    h.byBlockLinetype, h.continuousLinetype,
        h.clayer,          h.celtype,         h.textstyle,          h.dimstyle,       h.tablestyle};
    if (std::find(std::begin(required), std::end(required), id) != std::end(required))
        return true;
    // Layer "0" of the layer table.
    const auto* layer = AcDbLayerTableRecord::cast(vdhost::DbObjectAccess::objectOf(id));
    // Layer "0" counts even when it is not current. The owner test keeps out a record of that name
    // that does not belong to this database's layer table.
    return layer != nullptr && layer->ownerId() == h.layerTable && vdhost::sameKey(layer->nameText().c_str(), L"0");
}

// Confirms that the ids the drawing cannot do without lead to live objects of the right class. The
// current text, dimension and table styles are not tested, since those may be null.
Acad::ErrorStatus AcDbDatabase::checkHeaderIds() const
{
    const Header& h = *m_header;
    const std::pair<AcDbObjectId, AcRxClass*> tables[] = {
        {h.blockTable, AcDbBlockTable::desc()},         {h.layerTable, AcDbLayerTable::desc()},
        {h.linetypeTable, AcDbLinetypeTable::desc()},   {h.textStyleTable, AcDbTextStyleTable::desc()},
        {h.regAppTable, AcDbRegAppTable::desc()},       {h.viewTable, AcDbViewTable::desc()},
        {h.ucsTable, AcDbUCSTable::desc()},             {h.viewportTable, AcDbViewportTable::desc()},
        {h.dimStyleTable, AcDbDimStyleTable::desc()},   {h.namedObjects, AcDbDictionary::desc()}};
    for (const auto& [id, cls] : tables)
        if (!isObjectOf(this, id, cls))
            return Acad::eMissingSymbolTable;
    // Tested after the tables and with a different status, so a caller can tell a missing table
    // from a missing record.
    const std::pair<AcDbObjectId, AcRxClass*> records[] = {
        {h.modelSpace, AcDbBlockTableRecord::desc()},
        {h.paperSpace, AcDbBlockTableRecord::desc()},
        {h.byLayerLinetype, AcDbLinetypeTableRecord::desc()},
        {h.byBlockLinetype, AcDbLinetypeTableRecord::desc()},
        {h.continuousLinetype, AcDbLinetypeTableRecord::desc()}};
    for (const auto& [id, cls] : records)
        if (!isObjectOf(this, id, cls))
            return Acad::eMissingSymbolTableRec;
    // The current linetype falls back to ByLayer, checked above; a drawing has a current layer.
    if (!isObjectOf(this, h.clayer, AcDbLayerTableRecord::desc()) &&
        standInRecord(this, h.layerTable, L"0", AcDbLayerTableRecord::desc()).isNull())
        return Acad::eMissingSymbolTableRec;
    return Acad::eOk;
}

// Creates the tables in the order their records refer to each other: linetypes before layers, text
// styles before dimension and table styles. A table that cannot be added is skipped and leaves its
// id null; as nothing is returned, checkHeaderIds is the way to notice that.
void AcDbDatabase::buildDefaultDrawing()
{
    // Remembered so that the last statement can put recording back as the caller had it.
    const bool recording = undoRecording();
    // The initial contents are not an edit, so they must not become undo steps that could take the
    // tables away again.
    disableUndoRecording(true);
    // The fields are written directly rather than through the setters, so no variable change is
    // announced while the drawing is being built.
    Header& h = *m_header;

    // Linetypes first: layer "0" takes Continuous.
    if (auto* linetypes = addTable<AcDbLinetypeTable>(this, h.linetypeTable))
    {
        h.byBlockLinetype = addRecord(linetypes, new AcDbLinetypeTableRecord(), L"ByBlock");
        h.byLayerLinetype = addRecord(linetypes, new AcDbLinetypeTableRecord(), L"ByLayer");
        // Kept in a variable because the comment has to be set before addRecord takes the record
        // over and closes it.
        auto* continuous = new AcDbLinetypeTableRecord();
        continuous->setComments(L"Solid line");
        h.continuousLinetype = addRecord(linetypes, continuous, L"Continuous");
        linetypes->close();
    }
    if (auto* layers = addTable<AcDbLayerTable>(this, h.layerTable))
    {
        auto* zero = new AcDbLayerTableRecord();
        zero->setLinetypeObjectId(h.continuousLinetype);
        // Besides being created, layer "0" becomes the current layer, which a drawing must have.
        h.clayer = addRecord(layers, zero, L"0");
        layers->close();
    }
    if (auto* styles = addTable<AcDbTextStyleTable>(this, h.textStyleTable))
    {
        auto* standard = new AcDbTextStyleTableRecord();
        standard->setFileName(L"standard.shx");
        h.textstyle = addRecord(styles, standard, L"Standard");
        styles->close();
    }
    if (auto* regApps = addTable<AcDbRegAppTable>(this, h.regAppTable))
    {
        // The id is dropped because no header field holds it; the record can be found by name in
        // its table.
        addRecord(regApps, new AcDbRegAppTableRecord(), L"ACAD");
        regApps->close();
    }
    if (auto* dimStyles = addTable<AcDbDimStyleTable>(this, h.dimStyleTable))
    {
        auto* standard = new AcDbDimStyleTableRecord();
        // Uses the text style created above, so this block cannot move ahead of the text style
        // table.
        standard->setDimtxsty(h.textstyle);
        h.dimstyle = addRecord(dimStyles, standard, L"Standard");
        dimStyles->close();
    }
    // The view and UCS tables start without records but must exist, because reading and checking
    // the header both demand them.
    if (auto* views = addTable<AcDbViewTable>(this, h.viewTable))
        views->close();
    if (auto* ucss = addTable<AcDbUCSTable>(this, h.ucsTable))
        ucss->close();
    if (auto* viewports = addTable<AcDbViewportTable>(this, h.viewportTable))
    {
        auto* active = new AcDbViewportTableRecord();
        // The view shows an area 420 wide and 297 high. Its centre is half of each, 420 / 2 = 210
        // and 297 / 2 = 148.5, which puts the lower left corner at the origin.
        active->setHeight(297.0);
        active->setWidth(420.0);
        active->setCenterPoint(AcGePoint2d(210.0, 148.5));
        addRecord(viewports, active, L"*Active");
        viewports->close();
    }
    if (auto* blocks = addTable<AcDbBlockTable>(this, h.blockTable))
    {
        // addRecord returns a null id on failure, which checkHeaderIds reports as a missing
        // record.
        h.modelSpace = addRecord(blocks, new AcDbBlockTableRecord(), L"*Model_Space");
        h.paperSpace = addRecord(blocks, new AcDbBlockTableRecord(), L"*Paper_Space");
        blocks->close();
    }
    // Set once the linetype block is done, as the id it copies comes from there.
    h.celtype = h.byLayerLinetype;

    // The named objects dictionary with the table styles.
    if (auto* named = addTable<AcDbDictionary>(this, h.namedObjects))
    {
        auto* tableStyles = new AcDbDictionary();
        AcDbObjectId tableStylesId;
        // Once setAt succeeds the dictionary belongs to the database and is closed below. If it
        // fails, the dictionary is still owned here and must be deleted.
        if (named->setAt(L"ACAD_TABLESTYLE", tableStyles, tableStylesId) == Acad::eOk)
        {
            auto* standard = new AcDbTableStyle();
            standard->setName(L"Standard");
            standard->setTextStyle(h.textstyle);
            // The new id goes straight into the header, so the created style is also the current
            // one. The same ownership rule applies: closed when accepted, deleted when not.
            if (tableStyles->setAt(L"Standard", standard, h.tablestyle) == Acad::eOk)
                standard->close();
            else
                delete standard;
            tableStyles->close();
        }
        else
            delete tableStyles;
        named->close();
    }
    // The argument says whether to disable, hence the negation: recording that was on is switched
    // on again, and recording that was off stays off.
    disableUndoRecording(!recording);
}

// ---------------------------------------------------------------------------------------------
// Named objects and tables

AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const
{
    return m_header->namedObjects;
}

// On success the caller holds the dictionary open and must close it; the same goes for the getters
// of opened tables below.
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
    return acdbOpenObject(dict, m_header->namedObjects, mode);
}

AcDbObjectId AcDbDatabase::blockTableId() const
{
    return m_header->blockTable;
}

AcDbObjectId AcDbDatabase::layerTableId() const
{
    return m_header->layerTable;
}

AcDbObjectId AcDbDatabase::linetypeTableId() const
{
    return m_header->linetypeTable;
}

AcDbObjectId AcDbDatabase::textStyleTableId() const
{
    return m_header->textStyleTable;
}

AcDbObjectId AcDbDatabase::regAppTableId() const
{
    return m_header->regAppTable;
}

AcDbObjectId AcDbDatabase::viewTableId() const
{
    return m_header->viewTable;
}

AcDbObjectId AcDbDatabase::UCSTableId() const
{
    return m_header->ucsTable;
}

AcDbObjectId AcDbDatabase::viewportTableId() const
{
    return m_header->viewportTable;
}

AcDbObjectId AcDbDatabase::dimStyleTableId() const
{
    return m_header->dimStyleTable;
}

// The overload is chosen by the type of the pointer passed in, so a caller names a table just by
// declaring a pointer to it. Each overload opens the id kept in the header and returns the status
// of that open.
Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->blockTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->layerTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->linetypeTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->textStyleTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->regAppTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->viewTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->ucsTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->viewportTable, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_header->dimStyleTable, mode);
}

// The named getters forward to the overloads above, so how a table is opened is settled in one
// place.
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode)
{
    return getSymbolTable(table, mode);
}

AcDbObjectId AcDbDatabase::byLayerLinetype() const
{
    return m_header->byLayerLinetype;
}

AcDbObjectId AcDbDatabase::byBlockLinetype() const
{
    return m_header->byBlockLinetype;
}

AcDbObjectId AcDbDatabase::continuousLinetype() const
{
    return m_header->continuousLinetype;
}

AcDbObjectId AcDbDatabase::modelSpaceId() const
{
    return m_header->modelSpace;
}

AcDbObjectId AcDbDatabase::paperSpaceId() const
{
    return m_header->paperSpace;
}

// Derived on each call rather than stored, so it follows setTilemode and its undo without further
// bookkeeping.
AcDbObjectId AcDbDatabase::currentSpaceId() const
{
    return m_header->tilemode ? m_header->modelSpace : m_header->paperSpace;
}

AcDbObjectId AcDbDatabase::tablestyle() const
{
    return m_header->tablestyle;
}

// The variable is announced as "ctablestyle", the same name it has among the stored header values,
// not under the name of this method.
Acad::ErrorStatus AcDbDatabase::setTablestyle(AcDbObjectId id)
{
    return setRecord(this, m_header->tablestyle, id, AcDbTableStyle::desc(), L"ctablestyle");
}

// ---------------------------------------------------------------------------------------------
// Linetype files

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName)
{
    // The load runs in stages: read the file, choose the definitions, check them all, then add
    // records. The first three leave the drawing unchanged, so a bad definition or a missing text
    // style stops the load before a record is made.
    if (ltName == nullptr || *ltName == L'\0' || fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    std::vector<vdhost::LinetypeDefinition> definitions;
    // The file is read completely before a table is opened, so a failure here has nothing to
    // close.
    Acad::ErrorStatus es = vdhost::LinetypeFile::read(vdhost::resourcePath(fileName), definitions);
    if (es != Acad::eOk)
        return es;

    // Only a lone asterisk means the whole file. Something like "DASH*" is compared as an ordinary
    // name.
    const bool all = std::wstring_view(ltName) == L"*";
    // Points into definitions, which must therefore not grow or be reordered from here on.
    std::vector<const vdhost::LinetypeDefinition*> chosen;
    for (const vdhost::LinetypeDefinition& definition : definitions)
    {
        if (all || vdhost::sameKey(definition.name.c_str(), ltName))
            chosen.push_back(&definition);
    }
    // Asking for everything in a file without definitions is a success with nothing to do, whereas
    // a particular name must be found.
    if (chosen.empty())
        return all ? Acad::eOk : Acad::eKeyNotFound;

    // Opened for write already for the checks and held until the records are in, so the names
    // tested are those of the table that is added to.
    AcDbLinetypeTable* table = nullptr;
    if ((es = getLinetypeTable(table, AcDb::kForWrite)) != Acad::eOk)
        return es;
    AcDbTextStyleTable* styles = nullptr;
    if ((es = getTextStyleTable(styles, AcDb::kForRead)) != Acad::eOk)
    {
        // The linetype table is already open at this point and would otherwise stay open after the
        // return.
        table->close();
        return es;
    }

    // Everything is checked before anything is added. A text dash needs its text style in the
    // drawing; shapes need a shape file reader, which the host does not have.
    std::vector<std::vector<AcDbObjectId>> dashStyles(chosen.size());
    // Stops after the first definition that fails. With "*" too, one unusable definition refuses
    // the whole load.
    for (size_t i = 0; i < chosen.size() && es == Acad::eOk; ++i)
    {
        const vdhost::LinetypeDefinition& definition = *chosen[i];
        if (!definition.error.empty())
            es = Acad::eInvalidInput;
        else if (!all && table->has(definition.name.c_str()))
            es = Acad::eDuplicateRecordName;
        // Runs even if the definition has just been refused, which is why the assignment inside
        // keeps an earlier error: a duplicate name is still reported as such when a dash is
        // unusable as well.
        for (const vdhost::LinetypeDash& dash : definition.dashes)
        {
            AcDbObjectId styleId;
            if (dash.kind == vdhost::LinetypeDash::Kind::Shape ||
                (dash.kind == vdhost::LinetypeDash::Kind::Text &&
                 styles->getAt(dash.style.c_str(), styleId) != Acad::eOk))
                es = es == Acad::eOk ? Acad::eInvalidInput : es;
            // Pushed for plain dashes too, with a null id, so that dashStyles[i][d] stays in step
            // with dashes[d] in the second pass.
            dashStyles[i].push_back(styleId);
        }
    }
    // The second pass needs only the ids collected, so the text styles are released before the
    // table is changed.
    styles->close();

    // If a check failed, es keeps this loop from starting and control goes straight to closing the
    // table.
    for (size_t i = 0; i < chosen.size() && es == Acad::eOk; ++i)
    {
        const vdhost::LinetypeDefinition& definition = *chosen[i];
        // Records added by earlier turns count as well, so when a file defines a name twice the
        // first definition is used and the second is skipped.
        if (table->has(definition.name.c_str()))
            continue; // "*" keeps the linetypes the drawing has
        auto* record = new AcDbLinetypeTableRecord();
        record->setName(definition.name.c_str());
        record->setComments(definition.description.c_str());
        // The number of dashes comes first, because the setters below address dashes by index.
        record->setNumDashes(static_cast<int>(definition.dashes.size()));
        for (size_t d = 0; d < definition.dashes.size(); ++d)
        {
            const vdhost::LinetypeDash& dash = definition.dashes[d];
            const int index = static_cast<int>(d);
            // Every dash has a length; the text settings that follow apply only to dashes that
            // carry text.
            record->setDashLengthAt(index, dash.length);
            if (dash.kind != vdhost::LinetypeDash::Kind::Text)
                continue;
            record->setTextAt(index, dash.text.c_str());
            // The style id was found in the checking pass, so no lookup can fail at this point.
            record->setShapeStyleAt(index, dashStyles[i][d]);
            record->setShapeScaleAt(index, dash.scale);
            record->setShapeRotationAt(index, dash.rotation);
            record->setShapeIsUcsOrientedAt(index, dash.absoluteRotation);
            record->setShapeOffsetAt(index, AcGeVector2d(dash.offsetX, dash.offsetY));
        }
        record->setPatternLength(definition.patternLength());
        // A failure ends the loop through es. The failed record is still owned here and is
        // deleted, while the ones added before it remain in the table.
        es = table->add(record);
        if (es == Acad::eOk)
            record->close();
        else
            delete record;
    }
    // Reached after a failed check as well as after adding, so the table is closed in either case.
    table->close();
    return es;
}

// ---------------------------------------------------------------------------------------------
// Header variables

Adesk::Int16 AcDbDatabase::luprec() const
{
    return m_header->luprec;
}

// This and the other range setters leave the old value in place and announce nothing when they
// return eInvalidInput.
Acad::ErrorStatus AcDbDatabase::setLuprec(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->luprec, value, 0, 8, L"luprec");
}

Adesk::Int16 AcDbDatabase::lunits() const
{
    return m_header->lunits;
}

Acad::ErrorStatus AcDbDatabase::setLunits(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->lunits, value, 1, 5, L"lunits");
}

Adesk::Int16 AcDbDatabase::auprec() const
{
    return m_header->auprec;
}

Acad::ErrorStatus AcDbDatabase::setAuprec(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->auprec, value, 0, 8, L"auprec");
}

Adesk::Int16 AcDbDatabase::aunits() const
{
    return m_header->aunits;
}

Acad::ErrorStatus AcDbDatabase::setAunits(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->aunits, value, 0, 4, L"aunits");
}

bool AcDbDatabase::tilemode() const
{
    return m_header->tilemode;
}

// Both values are valid, so there is no check. The change also switches the block that
// currentSpaceId returns.
Acad::ErrorStatus AcDbDatabase::setTilemode(bool value)
{
    return setVariable(this, m_header->tilemode, value, L"tilemode");
}

double AcDbDatabase::ltscale() const
{
    return m_header->ltscale;
}

Acad::ErrorStatus AcDbDatabase::setLtscale(double value)
{
    return setPositive(this, m_header->ltscale, value, L"ltscale");
}

double AcDbDatabase::celtscale() const
{
    return m_header->celtscale;
}

Acad::ErrorStatus AcDbDatabase::setCeltscale(double value)
{
    return setPositive(this, m_header->celtscale, value, L"celtscale");
}

AcDbObjectId AcDbDatabase::clayer() const
{
    return m_header->clayer;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId id)
{
    return setRecord(this, m_header->clayer, id, AcDbLayerTableRecord::desc(), L"clayer");
}

AcDbObjectId AcDbDatabase::celtype() const
{
    return m_header->celtype;
}

// ByLayer and ByBlock are ordinary records of the linetype table here, so they are accepted like a
// named linetype.
Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId id)
{
    return setRecord(this, m_header->celtype, id, AcDbLinetypeTableRecord::desc(), L"celtype");
}

AcDbObjectId AcDbDatabase::textstyle() const
{
    return m_header->textstyle;
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId id)
{
    return setRecord(this, m_header->textstyle, id, AcDbTextStyleTableRecord::desc(), L"textstyle");
}

AcDbObjectId AcDbDatabase::dimstyle() const
{
    return m_header->dimstyle;
}

Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId id)
{
    return setRecord(this, m_header->dimstyle, id, AcDbDimStyleTableRecord::desc(), L"dimstyle");
}

AcCmColor AcDbDatabase::cecolor() const
{
    return m_header->cecolor;
}

// Three colour methods are excluded by name; a colour of another method goes on to setVariable.
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color)
{
    // A colour an entity can carry: not the layer-state methods nor None.
    const AcCmEntityColor::ColorMethod method = color.colorMethod();
    if (method == AcCmEntityColor::kLayerOff || method == AcCmEntityColor::kLayerFrozen ||
        method == AcCmEntityColor::kNone)
        return Acad::eInvalidInput;
    return setVariable(this, m_header->cecolor, color, L"cecolor");
}

AcDb::LineWeight AcDbDatabase::celweight() const
{
    return m_header->celweight;
}

// Accepts the ByLayer, ByBlock and default markers besides the listed weights. A number between
// two weights, such as 26, is refused rather than rounded; getNearestLineWeight does the rounding.
Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight value)
{
    if (!isValidLineWeight(value))
        return Acad::eInvalidInput;
    return setVariable(this, m_header->celweight, value, L"celweight");
}

AcDb::LineWeight AcDbDatabase::lwdefault() const
{
    return m_header->lwdefault;
}

// The three markers are negative numbers, so the test for value < 0 removes them and leaves the
// listed weights, zero included. The default cannot defer to something else.
Acad::ErrorStatus AcDbDatabase::setLwdefault(AcDb::LineWeight value)
{
    // The default is a real weight.
    if (!isValidLineWeight(value) || value < 0)
        return Acad::eInvalidInput;
    return setVariable(this, m_header->lwdefault, value, L"lwdefault");
}

double AcDbDatabase::thickness() const
{
    return m_header->thickness;
}

Acad::ErrorStatus AcDbDatabase::setThickness(double value)
{
    return setFinite(this, m_header->thickness, value, L"thickness");
}

double AcDbDatabase::elevation() const
{
    return m_header->elevation;
}

Acad::ErrorStatus AcDbDatabase::setElevation(double value)
{
    return setFinite(this, m_header->elevation, value, L"elevation");
}

double AcDbDatabase::textsize() const
{
    return m_header->textsize;
}

Acad::ErrorStatus AcDbDatabase::setTextsize(double value)
{
    return setPositive(this, m_header->textsize, value, L"textsize");
}

Adesk::Int16 AcDbDatabase::isolines() const
{
    return m_header->isolines;
}

Acad::ErrorStatus AcDbDatabase::setIsolines(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->isolines, value, 0, 2047, L"isolines");
}

Adesk::Int16 AcDbDatabase::pdmode() const
{
    return m_header->pdmode;
}

// The mask 0x67 is 64 + 32 + 7, the bits that may be set. 35 is 32 + 3 and passes; 8 has a bit
// outside the mask; 37 is 32 + 5 and fails because its figure is above 4. The largest value
// accepted is 64 + 32 + 4 = 100.
Acad::ErrorStatus AcDbDatabase::setPdmode(Adesk::Int16 value)
{
    // A figure 0..4, plus 32 (circle) and/or 64 (square).
    if (value < 0 || (value & ~0x67) != 0 || (value & 0x07) > 4)
        return Acad::eInvalidInput;
    return setVariable(this, m_header->pdmode, value, L"pdmode");
}

double AcDbDatabase::pdsize() const
{
    return m_header->pdsize;
}

Acad::ErrorStatus AcDbDatabase::setPdsize(double value)
{
    // Negative: a percentage of the view's height.
    return setFinite(this, m_header->pdsize, value, L"pdsize");
}

Adesk::Int16 AcDbDatabase::insunits() const
{
    return m_header->insunits;
}

Acad::ErrorStatus AcDbDatabase::setInsunits(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->insunits, value, 0, 24, L"insunits");
}

Adesk::Int16 AcDbDatabase::measurement() const
{
    return m_header->measurement;
}

// Changes this variable alone; insunits is kept separately and does not follow it.
Acad::ErrorStatus AcDbDatabase::setMeasurement(Adesk::Int16 value)
{
    return setInRange<Adesk::Int16>(this, m_header->measurement, value, 0, 1, L"measurement");
}

AcGePoint3d AcDbDatabase::extmin() const
{
    return m_header->extmin;
}

AcGePoint3d AcDbDatabase::extmax() const
{
    return m_header->extmax;
}

// The extents bypass setVariable: the point is stored unchecked, without announcement or undo. The
// inverted corners that stand for empty can therefore be stored as well.
void AcDbDatabase::setExtmin(const AcGePoint3d& point)
{
    m_header->extmin = point;
}

// The corners are set one at a time, so between the two calls the box can mix an old corner with a
// new one.
void AcDbDatabase::setExtmax(const AcGePoint3d& point)
{
    m_header->extmax = point;
}

AcGePoint3d AcDbDatabase::insbase() const
{
    return m_header->insbase;
}

Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& point)
{
    if (!isFinitePoint(point))
        return Acad::eInvalidInput;
    return setVariable(this, m_header->insbase, point, L"insbase");
}

AcGePoint3d AcDbDatabase::ucsorg() const
{
    return m_header->ucsorg;
}

AcGeVector3d AcDbDatabase::ucsxdir() const
{
    return m_header->ucsxdir;
}

AcGeVector3d AcDbDatabase::ucsydir() const
{
    return m_header->ucsydir;
}

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis)
{
    // The axes must be perpendicular as well as of unit length: (1, 0, 0) and (0, 1, 0) have a dot
    // product of 0 and pass. Writing the test as a negated <= makes a NaN product fail it.
    if (!isFinitePoint(origin) || !isUnitVector(xAxis) || !isUnitVector(yAxis) ||
        !(std::fabs(xAxis.dotProduct(yAxis)) <= 1e-9))
        return Acad::eInvalidInput;
    Header& h = *m_header;
    // Returns early only if all three parts are unchanged; if one differs, all three are
    // announced.
    if (h.ucsorg == origin && h.ucsxdir == xAxis && h.ucsydir == yAxis)
        return Acad::eOk;
    // One change of three variables, announced as each.
    static const ACHAR* const names[] = {L"ucsorg", L"ucsxdir", L"ucsydir"};
    for (const ACHAR* name : names)
        vdhost::DbObjectAccess::notifyHeaderSysVarWillChange(this, name);
    // One record covers the three variables, so a single undo step exchanges them together and
    // cannot leave an origin paired with the axes of another system.
    recordHeaderUndo(this, {names[0], names[1], names[2]}, h.ucsorg, h.ucsxdir, h.ucsydir);
    h.ucsorg = origin;
    h.ucsxdir = xAxis;
    h.ucsydir = yAxis;
    // Announced after the last assignment, so a listener that reads the UCS at the first of these
    // calls already gets the complete new one.
    for (const ACHAR* name : names)
        vdhost::DbObjectAccess::notifyHeaderSysVarChanged(this, name, true);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Line weights

bool AcDbDatabase::isValidLineWeight(int weight)
{
    // The markers are not in the table, so they are tested apart. The parameter is an int so that
    // a number can be tested before it is turned into a LineWeight.
    if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock || weight == AcDb::kLnWtByLwDefault)
        return true;
    return std::binary_search(kLineWeights.begin(), kLineWeights.end(), weight);
}

AcDb::LineWeight AcDbDatabase::getNearestLineWeight(int weight)
{
    // Returned as they are; the search below would turn these negative values into 0, the first
    // entry.
    if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock || weight == AcDb::kLnWtByLwDefault)
        return static_cast<AcDb::LineWeight>(weight);
    // Finds the first entry that is not below the weight: 7 gives 9, and 25 gives 25 itself. A
    // number below 0 gives 0. Above 211 there is no such entry, so the last one is used.
    const auto it = std::lower_bound(kLineWeights.begin(), kLineWeights.end(), weight);
    return static_cast<AcDb::LineWeight>(it == kLineWeights.end() ? kLineWeights.back() : *it);
}

// ---------------------------------------------------------------------------------------------
// Header values of the drawing file: one file filer stream per variable (ids as handles).

void AcDbDatabase::writeHeaderValues(vdhost::DbHeaderValues& values) const
{
    const Header& h = *m_header;
    // The filer takes a non-const database, hence the cast in a const method; the header is only
    // read here.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, const_cast<AcDbDatabase*>(this));
    // One filer serves all the variables, so it is cleared before each. Bytes left from the
    // previous variable would make readHeaderValues refuse the value, since it expects each stream
    // to be used up exactly. The names are the keys it looks up and must match on both sides.
    const auto put = [&](const char* name, auto&& write)
    {
        filer.clear();
        write(filer);
        values.items.emplace_back(name, filer.bytes());
    };
    // Ids of tables and of current records alike are written as soft pointers, because the reader
    // gets them all back through readSoftPointerId.
    const auto putId = [&](const char* name, AcDbObjectId id)
    { put(name, [&](vdhost::DwgMemoryFiler& f) { f.writeSoftPointerId(AcDbSoftPointerId(id)); }); };
    put("luprec", [&](auto& f) { f.writeInt16(h.luprec); });
    put("lunits", [&](auto& f) { f.writeInt16(h.lunits); });
    put("auprec", [&](auto& f) { f.writeInt16(h.auprec); });
    put("aunits", [&](auto& f) { f.writeInt16(h.aunits); });
    put("tilemode", [&](auto& f) { f.writeBoolean(h.tilemode); });
    put("ltscale", [&](auto& f) { f.writeDouble(h.ltscale); });
    put("celtscale", [&](auto& f) { f.writeDouble(h.celtscale); });
    put("cecolor", [&](auto& f) { h.cecolor.dwgOut(&f); });
    // Filed as a plain 16-bit number, which also holds the negative markers. The reader tests it
    // before casting back.
    put("celweight", [&](auto& f) { f.writeInt16(static_cast<Adesk::Int16>(h.celweight)); });
    put("lwdefault", [&](auto& f) { f.writeInt16(static_cast<Adesk::Int16>(h.lwdefault)); });
    put("thickness", [&](auto& f) { f.writeDouble(h.thickness); });
    put("elevation", [&](auto& f) { f.writeDouble(h.elevation); });
    put("textsize", [&](auto& f) { f.writeDouble(h.textsize); });
    put("isolines", [&](auto& f) { f.writeInt16(h.isolines); });
    put("pdmode", [&](auto& f) { f.writeInt16(h.pdmode); });
    put("pdsize", [&](auto& f) { f.writeDouble(h.pdsize); });
    put("insunits", [&](auto& f) { f.writeInt16(h.insunits); });
    put("measurement", [&](auto& f) { f.writeInt16(h.measurement); });
    put("extmin", [&](auto& f) { f.writePoint3d(h.extmin); });
    put("extmax", [&](auto& f) { f.writePoint3d(h.extmax); });
    put("insbase", [&](auto& f) { f.writePoint3d(h.insbase); });
    // The three parts share one stream because setUcs has to judge them together. The order
    // origin, x axis, y axis must be the same in the reader.
    put("ucs",
        [&](auto& f)
        {
            f.writePoint3d(h.ucsorg);
            f.writeVector3d(h.ucsxdir);
            f.writeVector3d(h.ucsydir);
        });
    putId("clayer", h.clayer);
    putId("celtype", h.celtype);
    putId("textstyle", h.textstyle);
    putId("dimstyle", h.dimstyle);
    putId("ctablestyle", h.tablestyle);
    putId("blockTable", h.blockTable);
    putId("layerTable", h.layerTable);
    putId("linetypeTable", h.linetypeTable);
    putId("textStyleTable", h.textStyleTable);
    putId("regAppTable", h.regAppTable);
    putId("viewTable", h.viewTable);
    putId("ucsTable", h.ucsTable);
    putId("viewportTable", h.viewportTable);
    putId("dimStyleTable", h.dimStyleTable);
    putId("namedObjects", h.namedObjects);
    putId("byLayerLinetype", h.byLayerLinetype);
    putId("byBlockLinetype", h.byBlockLinetype);
    putId("continuousLinetype", h.continuousLinetype);
    putId("modelSpace", h.modelSpace);
    putId("paperSpace", h.paperSpace);
}

// Every variable must be present and read back whole with a value its setter accepts; an id
// must be null or an object of its class in this database (the objects are read first).
// Unknown names are ignored (a later host may file more).
Acad::ErrorStatus AcDbDatabase::readHeaderValues(const vdhost::DbHeaderValues& values)
{
    // Maps each name to the bytes inside values without copying them, so values must stay
    // unchanged during the call.
    std::unordered_map<std::string, const std::vector<std::uint8_t>*> byName;
    // emplace does not replace an existing entry, so a name that occurs twice is detected here and
    // the header refused, instead of one of the two being picked.
    for (const auto& [name, value] : values.items)
        if (!byName.emplace(name, &value).second)
            return Acad::eDwgNotRecoverable;
    Header& h = *m_header;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, this);
    // Once this is false the remaining get calls return at once, so the long list below needs a
    // single check at its end. Variables read before the failure keep their new values.
    bool ok = true;
    const auto get = [&](const char* name, auto&& read)
    {
        if (!ok)
            return;
        const auto found = byName.find(name);
        if (found == byName.end())
        {
            ok = false;
            return;
        }
        filer.setBytes(*found->second);
        const Acad::ErrorStatus es = read(filer);
        // Three things must hold: the setter took the value, the filer met no error, and no bytes
        // are left over. A stream that is too long is thus refused like one that is too short.
        ok = es == Acad::eOk && filer.filerStatus() == Acad::eOk && filer.atEnd();
    };
    // The status of the setter becomes the status of the read, so a stored luprec of 9 fails just
    // as setLuprec(9) would. The limits are thereby kept in one place.
    const auto getInt16 = [&](const char* name, auto&& set)
    {
        get(name,
            [&](vdhost::DwgMemoryFiler& f)
            {
                Adesk::Int16 v = 0;
                return f.readInt16(&v) == Acad::eOk ? set(v) : f.filerStatus();
            });
    };
    const auto getDouble = [&](const char* name, auto&& set)
    {
        get(name,
            [&](vdhost::DwgMemoryFiler& f)
            {
                double v = 0.0;
                return f.readDouble(&v) == Acad::eOk ? set(v) : f.filerStatus();
            });
    };
    const auto getPoint = [&](const char* name, auto&& set)
    {
        get(name,
            [&](vdhost::DwgMemoryFiler& f)
            {
                AcGePoint3d v;
                return f.readPoint3d(&v) == Acad::eOk ? set(v) : f.filerStatus();
            });
    };
    // A required id names a live object of its class; a current record that does not is
    // left null here and replaced by its stand-in below.
    const auto getId = [&](const char* name, AcDbObjectId& variable, AcRxClass* cls, bool required)
    {
        get(name,
            [&](vdhost::DwgMemoryFiler& f)
            {
                AcDbSoftPointerId id;
                if (f.readSoftPointerId(&id) != Acad::eOk)
                    return f.filerStatus();
                // A null id fails this test as well, so a required id that was stored as null is
                // refused.
                if (!isObjectOf(this, id, cls))
                {
                    if (required)
                        return Acad::eInvalidInput;
                    id.setNull();
                }
                // Assigned directly, because setRecord would refuse the null that an optional id
                // may have become. No change is announced for ids read this way.
                variable = id;
                return Acad::eOk;
            });
    };

    // These go through the public setters, so a value equal to the one already in the header, such
    // as 4 for luprec in a new header, passes without an announcement.
    getInt16("luprec", [&](Adesk::Int16 v) { return setLuprec(v); });
    getInt16("lunits", [&](Adesk::Int16 v) { return setLunits(v); });
    getInt16("auprec", [&](Adesk::Int16 v) { return setAuprec(v); });
    getInt16("aunits", [&](Adesk::Int16 v) { return setAunits(v); });
    get("tilemode",
        [&](vdhost::DwgMemoryFiler& f)
        {
            Adesk::Boolean v = false;
            return f.readBoolean(&v) == Acad::eOk ? setTilemode(v) : f.filerStatus();
        });
    getDouble("ltscale", [&](double v) { return setLtscale(v); });
    getDouble("celtscale", [&](double v) { return setCeltscale(v); });
    get("cecolor",
        [&](vdhost::DwgMemoryFiler& f)
        {
            // Read into a local colour first, so a failed read does not touch the header.
            AcCmColor v;
            return v.dwgIn(&f) == Acad::eOk ? setCecolor(v) : f.filerStatus();
        });
    // A stored value is checked before it becomes a LineWeight (most Int16 values are none).
    getInt16("celweight",
             [&](Adesk::Int16 v) {
                 return isValidLineWeight(v) ? setCelweight(static_cast<AcDb::LineWeight>(v))
                                             : Acad::eInvalidInput;
             });
    // setLwdefault adds its own rule on top, so a stored ByLayer marker passes the first test and
    // is still refused.
    getInt16("lwdefault",
             [&](Adesk::Int16 v) {
                 return isValidLineWeight(v) ? setLwdefault(static_cast<AcDb::LineWeight>(v))
                                             : Acad::eInvalidInput;
             });
    getDouble("thickness", [&](double v) { return setThickness(v); });
    getDouble("elevation", [&](double v) { return setElevation(v); });
    getDouble("textsize", [&](double v) { return setTextsize(v); });
    getInt16("isolines", [&](Adesk::Int16 v) { return setIsolines(v); });
    getInt16("pdmode", [&](Adesk::Int16 v) { return setPdmode(v); });
    getDouble("pdsize", [&](double v) { return setPdsize(v); });
    getInt16("insunits", [&](Adesk::Int16 v) { return setInsunits(v); });
    getInt16("measurement", [&](Adesk::Int16 v) { return setMeasurement(v); });
    // Written to the field with a status returned by hand, since setExtmin returns nothing and get
    // needs a status. The inverted empty extents are accepted.
    getPoint("extmin",
             [&](const AcGePoint3d& v)
             {
                 h.extmin = v;
                 return Acad::eOk;
             });
    getPoint("extmax",
             [&](const AcGePoint3d& v)
             {
                 h.extmax = v;
                 return Acad::eOk;
             });
    getPoint("insbase", [&](const AcGePoint3d& v) { return setInsbase(v); });
    get("ucs",
        [&](vdhost::DwgMemoryFiler& f)
        {
            AcGePoint3d origin;
            AcGeVector3d xAxis;
            AcGeVector3d yAxis;
            // The three reads are not tested singly; the filer's status is asked once after the
            // last, before setUcs sees the values.
            f.readPoint3d(&origin);
            f.readVector3d(&xAxis);
            f.readVector3d(&yAxis);
            return f.filerStatus() == Acad::eOk ? setUcs(origin, xAxis, yAxis) : f.filerStatus();
        });
    // The final false marks a current record, which may dangle. These can be read ahead of the
    // tables because an id is checked only for being a live object of its class; choosing a
    // replacement waits until the table ids are in.
    getId("clayer", h.clayer, AcDbLayerTableRecord::desc(), false);
    getId("celtype", h.celtype, AcDbLinetypeTableRecord::desc(), false);
    getId("textstyle", h.textstyle, AcDbTextStyleTableRecord::desc(), false);
    getId("dimstyle", h.dimstyle, AcDbDimStyleTableRecord::desc(), false);
    getId("ctablestyle", h.tablestyle, AcDbTableStyle::desc(), false);
    // From here on the ids are required, and one that does not lead to the right kind of object
    // fails the whole header.
    getId("blockTable", h.blockTable, AcDbBlockTable::desc(), true);
    getId("layerTable", h.layerTable, AcDbLayerTable::desc(), true);
    getId("linetypeTable", h.linetypeTable, AcDbLinetypeTable::desc(), true);
    getId("textStyleTable", h.textStyleTable, AcDbTextStyleTable::desc(), true);
    getId("regAppTable", h.regAppTable, AcDbRegAppTable::desc(), true);
    getId("viewTable", h.viewTable, AcDbViewTable::desc(), true);
    getId("ucsTable", h.ucsTable, AcDbUCSTable::desc(), true);
    getId("viewportTable", h.viewportTable, AcDbViewportTable::desc(), true);
    getId("dimStyleTable", h.dimStyleTable, AcDbDimStyleTable::desc(), true);
    getId("namedObjects", h.namedObjects, AcDbDictionary::desc(), true);
    getId("byLayerLinetype", h.byLayerLinetype, AcDbLinetypeTableRecord::desc(), true);
    getId("byBlockLinetype", h.byBlockLinetype, AcDbLinetypeTableRecord::desc(), true);
    getId("continuousLinetype", h.continuousLinetype, AcDbLinetypeTableRecord::desc(), true);
    getId("modelSpace", h.modelSpace, AcDbBlockTableRecord::desc(), true);
    getId("paperSpace", h.paperSpace, AcDbBlockTableRecord::desc(), true);
    // Must come before the replacements below, as they look into the tables whose ids have just
    // been confirmed.
    if (!ok)
        return Acad::eDwgNotRecoverable;

    // Current records that dangle (erased, of no object, of another class) fall back to the
    // standard record of their kind rather than losing the drawing: layer "0", ByLayer, the
    // "Standard" styles (else the first live record). A drawing has a current layer.
    if (h.clayer.isNull())
        h.clayer = standInRecord(this, h.layerTable, L"0", AcDbLayerTableRecord::desc());
    // Needs no search: byLayerLinetype was a required id, so it is a live linetype record by now.
    if (h.celtype.isNull())
        h.celtype = h.byLayerLinetype;
    // If the table has no live record the id stays null, which is tolerated for this and the other
    // two styles.
    if (h.textstyle.isNull())
        h.textstyle = standInRecord(this, h.textStyleTable, L"Standard", AcDbTextStyleTableRecord::desc());
    if (h.dimstyle.isNull())
        h.dimstyle = standInRecord(this, h.dimStyleTable, L"Standard", AcDbDimStyleTableRecord::desc());
    if (h.tablestyle.isNull())
        h.tablestyle = standardTableStyle(this, h.namedObjects);
    // Only the lack of a current layer makes the drawing unreadable at this stage.
    return h.clayer.isNull() ? Acad::eDwgNotRecoverable : Acad::eOk;
}
