#pragma once
// The columns of a borehole view, left to right. The set owns its column records and on every
// append, insertion, removal and move keeps each record's owner (the set's owner object, or the
// set itself without one) and its links to its neighbours, because a column computes its box
// from the column before it. It also keeps an insert-block flag and a block name for the
// outside modules (not read here).
//
// A set lives either as a style object in the style tree (folder
// "Borehole_View_Column_Set"), without owner, or inside a borehole view, not added to the
// database, with the view as owner: the owner then answers every open-state check of the set.
// The owner is neither filed nor copied.
//
// Positions: at, first and last answer null outside the set (or on an empty one); insertAt
// outside 0..count, removeAt and the moves outside the set change nothing.
//
// Filing: the label-set part; version (UInt32, 1); insert block (Boolean); block name
// (String); column count (Int32) and the column records. Version 0 reads nothing more; a newer
// version is refused with 301. Records are read one by one into a list aside (a count never
// sizes a list) and taken only when the whole set was read.

#include "VdGeoObjectsExport.h"

#include "VdDbLabelSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsGeologyBoreholeViewColumn;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbGeologyBoreholeViewColumnSet();
    // An empty set without owner, then assigned.
    VdDbGeologyBoreholeViewColumnSet(const VdDbGeologyBoreholeViewColumnSet& source);
    // The label-set part, the block fields and a copy of every column, linked in order; the
    // owner stays. Itself: nothing changes.
    VdDbGeologyBoreholeViewColumnSet& operator=(const VdDbGeologyBoreholeViewColumnSet& source);
    ~VdDbGeologyBoreholeViewColumnSet() override;

    // Appends one element column with gap 5 whose style is "Стандартный" of the element
    // column folder of the working drawing; a drawing without that folder (or style) gets no
    // column.
    virtual void createDefault();
    // Stores the owner (null: none) and hands it to every column.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;
    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);

    int count() const;
    VdRsGeologyBoreholeViewColumn* at(int index) const;
    VdRsGeologyBoreholeViewColumn* first() const;
    VdRsGeologyBoreholeViewColumn* last() const;
    // Takes the column, links it after the last one (its own next link stays as it came) and
    // answers its index.
    int append(VdRsGeologyBoreholeViewColumn* column);
    // Takes the column and links it between columns index - 1 and index; an index outside
    // 0..count changes nothing and the column stays the caller's (answer false).
    bool insertAt(int index, VdRsGeologyBoreholeViewColumn* column);
    // Relinks the neighbours and deletes the column.
    void removeAt(int index);
    // Moves column index one place left or right: the column is replaced by a copy, so pointers
    // to it are no longer valid. 0 when it cannot move.
    int moveColumnLeft(int index);
    int moveColumnRight(int index);

    // Kept and filed for the outside modules.
    int insertBlock() const;
    void setInsertBlock(int insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Deletes every column (no check: the caller has made it).
    void clearAllColumn();

private:
    int m_insertBlock = 0;
    CString m_blockName;
    AcArray<VdRsGeologyBoreholeViewColumn*> m_columns;
    AcDbObject* m_owner = nullptr; // not owned, not filed
};
