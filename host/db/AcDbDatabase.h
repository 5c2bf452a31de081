#pragma once
// The drawing database: the object table (one slot per object, with its handle and old id),
// the header variables, the named objects dictionary, the symbol tables, database reactors
// and undo recording.
//
// A database made with buildDefaultDrawing true holds the default drawing: the symbol tables
// with layer "0", linetypes "ByBlock", "ByLayer" and "Continuous", text style and dimension
// style "Standard", regapp "ACAD", the blocks "*Model_Space" and "*Paper_Space", and the named
// objects dictionary with "ACAD_TABLESTYLE" (holding "Standard"). A side database (false) is
// empty until a drawing is read into it.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcCmColor;
class AcDbObject;
class AcDbDictionary;
class AcDbDatabaseReactor;
class AcDbSymbolTable;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbRegAppTable;
class AcDbViewTable;
class AcDbUCSTable;
class AcDbViewportTable;
class AcDbDimStyleTable;
class AcDbIdMapping;

namespace vdhost
{
class DbDrawingFile;
struct DbHeaderValues;
} // namespace vdhost

class AcDbDatabase : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    // Sends goodbye to the database reactors, then to every object's reactors, and deletes
    // every object. Ids of its objects stay comparable but answer isValid false.
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    // --- Object table ---
    // Adds a non-resident object: it gets a new handle and id, stays open for write, has no
    // owner, and objectAppended is sent. eNullObjectPointer for null, eAlreadyInDb for a
    // resident object.
    Acad::ErrorStatus addAcDbObject(AcDbObject* object);
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
    // The id of a handle. createIfNotFound makes an empty slot for it (a reader resolving a
    // reference before the object itself) and moves the handle seed past it; otherwise
    // eUnknownHandle.
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 xRefId = 0);
    // counts[i] = the number of hard references (hard pointers and hard ownerships) that the
    // database's non-erased objects hold to ids[i].
    Acad::ErrorStatus countHardReferences(const AcDbObjectIdArray& ids, Adesk::UInt32* counts);
    // The next handle to be given out.
    AcDbHandle handseed() const;
    // The number of slots (erased objects included).
    Adesk::Int32 approxNumObjects() const;

    // --- Named objects and symbol tables ---
    AcDbObjectId namedObjectsDictionaryId() const;
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId linetypeTableId() const;
    AcDbObjectId textStyleTableId() const;
    AcDbObjectId regAppTableId() const;
    AcDbObjectId viewTableId() const;
    AcDbObjectId UCSTableId() const;
    AcDbObjectId viewportTableId() const;
    AcDbObjectId dimStyleTableId() const;
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
    AcDbObjectId byLayerLinetype() const;
    AcDbObjectId byBlockLinetype() const;
    AcDbObjectId continuousLinetype() const;
    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    // Model space when TILEMODE is 1, else paper space.
    AcDbObjectId currentSpaceId() const;
    // The current table style ("Standard" of "ACAD_TABLESTYLE" in a default drawing).
    AcDbObjectId tablestyle() const;
    Acad::ErrorStatus setTablestyle(AcDbObjectId id);
    // Loads the linetype ltName ("*" for every one) from a linetype definition file (.lin);
    // a bare file name is looked up in the host's resource folder. eFileNotFound,
    // eFileAccessErr, eKeyNotFound (no such linetype in the file), eDuplicateRecordName (the
    // linetype is already in the drawing), eInvalidInput for a malformed definition.
    Acad::ErrorStatus loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName);

    // --- Header variables ---
    // A setter answers eInvalidInput for a value outside the variable's range and changes
    // nothing; a change is announced to the reactors with headerSysVarWillChange before and
    // headerSysVarChanged after (name in lower case); setting the present value announces
    // nothing.
    Adesk::Int16 luprec() const;
    Acad::ErrorStatus setLuprec(Adesk::Int16 value); // 0..8
    Adesk::Int16 lunits() const;
    Acad::ErrorStatus setLunits(Adesk::Int16 value); // 1..5
    Adesk::Int16 auprec() const;
    Acad::ErrorStatus setAuprec(Adesk::Int16 value); // 0..8
    Adesk::Int16 aunits() const;
    Acad::ErrorStatus setAunits(Adesk::Int16 value); // 0..4
    bool tilemode() const;
    Acad::ErrorStatus setTilemode(bool value);
    double ltscale() const;
    Acad::ErrorStatus setLtscale(double value); // > 0
    double celtscale() const;
    Acad::ErrorStatus setCeltscale(double value); // > 0
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId id); // a layer record of this database
    AcDbObjectId celtype() const;
    Acad::ErrorStatus setCeltype(AcDbObjectId id); // a linetype record of this database
    AcDbObjectId textstyle() const;
    Acad::ErrorStatus setTextstyle(AcDbObjectId id);
    AcDbObjectId dimstyle() const;
    Acad::ErrorStatus setDimstyle(AcDbObjectId id);
    AcCmColor cecolor() const;
    Acad::ErrorStatus setCecolor(const AcCmColor& color);
    AcDb::LineWeight celweight() const;
    Acad::ErrorStatus setCelweight(AcDb::LineWeight value); // a valid line weight
    AcDb::LineWeight lwdefault() const;
    Acad::ErrorStatus setLwdefault(AcDb::LineWeight value);
    double thickness() const;
    Acad::ErrorStatus setThickness(double value);
    double elevation() const;
    Acad::ErrorStatus setElevation(double value);
    double textsize() const;
    Acad::ErrorStatus setTextsize(double value); // > 0
    Adesk::Int16 isolines() const;
    Acad::ErrorStatus setIsolines(Adesk::Int16 value); // 0..2047
    Adesk::Int16 pdmode() const;
    Acad::ErrorStatus setPdmode(Adesk::Int16 value);
    double pdsize() const;
    Acad::ErrorStatus setPdsize(double value);
    Adesk::Int16 insunits() const;
    Acad::ErrorStatus setInsunits(Adesk::Int16 value); // 0..24
    Adesk::Int16 measurement() const;
    Acad::ErrorStatus setMeasurement(Adesk::Int16 value); // 0 imperial, 1 metric
    AcGePoint3d extmin() const;
    AcGePoint3d extmax() const;
    // Extents are set by the host's extents update (no notification).
    void setExtmin(const AcGePoint3d& point);
    void setExtmax(const AcGePoint3d& point);
    AcGePoint3d insbase() const;
    Acad::ErrorStatus setInsbase(const AcGePoint3d& point);
    AcGePoint3d ucsorg() const;
    AcGeVector3d ucsxdir() const;
    AcGeVector3d ucsydir() const;
    // The current UCS: origin and two perpendicular unit axes (eInvalidInput otherwise).
    Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);

    // Line weights: the standard values are valid (0, 5, 9, ..., 211, and the three inherited
    // values); the nearest standard value at or above a weight (211 beyond).
    static bool isValidLineWeight(int weight);
    static AcDb::LineWeight getNearestLineWeight(int weight);

    // --- Drawing files (.vdw) ---
    // Share modes of readDwgFile (the value is what callers pass; the host's file is read
    // whole, so the mode only matters for the file's lock).
    enum OpenMode
    {
        kForReadAndReadShare = 1,
        kForReadAndWriteNoShare = 2,
        kForReadAndAllShare = 3,
        kTryForReadShare = 4,
        kForReadAndDenyWrite = 32
    };
    // Writes the drawing to fileName: a new file in the same folder, filled in one
    // transaction and renamed over fileName only when complete. The database remembers the
    // name. eFileAccessErr when the file cannot be written (the old file stays as it was);
    // eMissingSymbolTable / eMissingSymbolTableRec, and nothing written, when the header names
    // a table or a required record that is not there (the file would not read back).
    Acad::ErrorStatus saveAs(const ACHAR* fileName);
    // Reads a drawing into this database, which must hold no objects but the ones of a
    // default drawing that are replaced (a side database made with buildDefaultDrawing false,
    // or a fresh one). eFileNotFound, eFileAccessErr, eDwgNotRecoverable for a file that is
    // not a drawing or is damaged (a required header id that names no live object of its
    // class, objects whose lists contradict their owners), eInvalidDwgVersion for a format
    // newer than the host knows, eDwgObjectImproperlyRead for an object stream that does not
    // read back whole; on failure the database is left as it was. A current record (layer,
    // linetype, text, dimension or table style) that names no live record reads as the
    // standard one: layer "0", ByLayer, "Standard".
    Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = kForReadAndAllShare,
                                  bool allowCPConversion = false, const wchar_t* password = nullptr);
    // The file the database was read from or last saved to; empty for a new drawing.
    Acad::ErrorStatus getFilename(const ACHAR*& fileName) const;

    // --- DXF ---
    // Writes an ASCII DXF (AC1024) of the whole drawing; precision is the number of decimal
    // digits of real values (0..16).
    Acad::ErrorStatus dxfOut(const ACHAR* fileName, int precision = 16);

    // --- Cloning ---
    // Deep clone of objects of this database under owner (an object of this database), with
    // what they own; references among the clones are translated through idMap.
    Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, bool deferXlation = false);
    // Clone of objects of another database into this one under owner, with what they own and
    // what they hard-point to; symbol table records merge by name as drc says.
    Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& owner,
                                         AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);
    // Inserts the model space of source as a new block named blockName (blockId is the new
    // block record); source is left intact when preserveSourceDatabase is true.
    Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                             bool preserveSourceDatabase = true);
    // A new database holding the given objects of this database (and what they need).
    Acad::ErrorStatus wblock(AcDbDatabase*& output, const AcDbObjectIdArray& objectIds,
                             const AcGePoint3d& basePoint);
    // A new database holding a copy of this whole drawing.
    Acad::ErrorStatus wblock(AcDbDatabase*& output);

    // --- Reactors ---
    // Not owned. Adding one twice has no effect; removing one that is absent is harmless.
    void addReactor(AcDbDatabaseReactor* reactor) const;
    void removeReactor(AcDbDatabaseReactor* reactor) const;

    // --- Undo ---
    bool undoRecording() const;
    // true switches recording off; nothing is filed for undo while it is off.
    void disableUndoRecording(bool disable);

private:
    friend class vdhost::DbObjectAccess;
    struct Impl;   // the object table, reactors, undo switch (AcDbDatabase.cpp)
    struct Header; // header variables and table ids (AcDbDatabaseHeader.cpp)
    Impl* m_impl = nullptr;
    Header* m_header = nullptr;

    // Made by AcDbDatabaseHeader.cpp: the header variables with their defaults, and the
    // default drawing's tables and dictionaries.
    void createHeader();
    void destroyHeader();
    void buildDefaultDrawing();

    // Drawing files. The header variables and table ids as named values, ids filed as handles
    // (AcDbDatabaseHeader.cpp); reading checks every value and the class of every table id.
    friend class vdhost::DbDrawingFile;
    void writeHeaderValues(vdhost::DbHeaderValues& values) const;
    Acad::ErrorStatus readHeaderValues(const vdhost::DbHeaderValues& values);
    // Exchanges objects, handles and header with other; reactors, undo switch and file name
    // stay (AcDbDatabaseFile.cpp).
    void swapDrawingWith(AcDbDatabase& other);
    // Whether the header ids would read back (checked by save before it writes): eOk, else
    // eMissingSymbolTable for a table or the named objects dictionary that is not a live
    // object of its class, eMissingSymbolTableRec for a space, a standard linetype, or a
    // current layer or linetype that is not, and has no standard record to stand in for it
    // (the reader puts the standard record in place of a current record that dangles).
    Acad::ErrorStatus checkHeaderIds() const;

    // The objects a drawing cannot do without, which the object protocol refuses to erase
    // (eCannotBeErasedByCaller): the symbol tables, the named objects dictionary, model and
    // paper space, layer "0", the linetypes Continuous, ByLayer and ByBlock, and the records
    // the header names as current (layer, linetype, text style, dimension style, table
    // style). Through DbObjectAccess.
    bool isRequiredObject(AcDbObjectId id) const;
};
