#pragma once
// The sections container of one alignment: the hub through which all section data of that
// alignment is found. It lists the alignment's sample lines (ascending by station after every
// sortLines), its sample groups (in order of registration, never an id twice) and its
// cross-section sources (in order of registration), and keeps the alignment's id and the
// running number for naming new groups (1 in a new container, only ever incremented).
//
// The container owns none of its children in the database: they are all model-space entities
// of their own. It controls their lifetime through its erase handler: erasing the container
// (allowed only when its alignment erases it, while undoing, or with the objects module's
// erase switch on) erases its sources, lines and groups with itself as their parent for erase,
// so they leave its lists alone and an unerase brings the same set back. Any related entity on
// a locked layer refuses the erase (and the unerase) with status 87 before anything changes.
//
// Children that cannot be opened (held open by another command) are skipped by every loop;
// opening the container's own alignment is fatal (the host's abort "!%s@%d: %s").
//
// Filing (after the styled entity's record): version (UInt32, 1), alignment id (soft
// pointer), line count (Int32) and line ids, group count and group ids, source count and
// source ids (hard pointers), group counter (Int32). Version 0 holds nothing of the class; a
// newer version answers 301. Lists are read entry by entry: a negative count gives an empty
// list and a record that ends early is refused whole.

#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VdDbAlignment;
class VdDbCrossSectionSource;
class VdDbSampleLine;

class VD_SECOBJECTS_API VdDbSections : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSections);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbSections();
    VdDbSections(const VdDbSections& source);
    VdDbSections& operator=(const VdDbSections& source);
    ~VdDbSections() override;

    // --- Alignment ---
    // The alignment opened in the mode; the caller closes it. A failed open is fatal.
    VdDbAlignment* alignment(AcDb::OpenMode mode) const;
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);

    // --- Sample lines ---
    int lineCount() const;
    AcDbObjectId lineAt(int index) const;
    void lineGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // Appends without a duplicate check and without sorting; 1.
    int lineAppend(const AcDbObjectId& id);
    // The first occurrence, if any.
    void lineRemove(const AcDbObjectId& id);
    void lineRemoveAll();
    // 1 when a listed line other than excludeId has the name, ignoring case (Cyrillic
    // included); lines that do not open are skipped.
    int lineIsNameExist(const CString& name, const AcDbObjectId& excludeId) const;
    // The name when free, else the first free "name (n)", n = 1 ... 999999 (the last is
    // returned even when taken).
    CString lineNextName(const CString& name, const AcDbObjectId& excludeId) const;
    // Marks the graphics of every line that opens for write modified.
    void updateAllLines();
    // Sorts the lines ascending by station with the exchange sort (not stable: three lines at
    // 5, 5, 3 end as 3, the second 5, the first 5). Each station is read once; a line that
    // does not open keeps its place and takes no part in the comparisons. openLine, when given,
    // is a sample line the caller holds open: its station is read from it.
    void sortLines(const VdDbSampleLine* openLine = nullptr);
    // Empties ids, then the section views of every listed line that belong to no section view
    // group, line by line and in each line's view order; what does not open is skipped.
    void singleViewGetObjectIdArray(AcDbObjectIdArray& ids) const;

    // --- Sample groups ---
    int groupCount() const;
    AcDbObjectId groupAt(int index) const;
    void groupGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // With count non-zero the group counter is incremented first (also for a listed id); 0
    // when the id is listed already, else appended and 1.
    int groupAppend(const AcDbObjectId& id, int count);
    void groupRemove(const AcDbObjectId& id);
    // Empties the list; the counter stays.
    void groupRemoveAll();
    // 1 when a listed group has the name, ignoring case; groups that do not open are skipped.
    int groupIsNameExist(const CString& name) const;
    CString groupNextName(const CString& name) const;
    int groupNextCounter() const;
    void moveGroupNextCounter();
    // Updates every group that opens for write (VdDbSampleGroup::updateGroup with this
    // container, the alignment, which the caller holds open, and view detaching on).
    void updateAllGroups(const VdDbAlignment* alignment) const;

    // --- Cross-section sources ---
    int sourceCount() const;
    AcDbObjectId sourceAt(int index) const;
    void sourceGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // The source at the index opened in the mode; null when it does not open.
    VdDbCrossSectionSource* source(int index, AcDb::OpenMode mode) const;
    // The first listed source of the name (case-insensitive collation); null id when none.
    AcDbObjectId sourceAtName(const CString& name) const;
    VdDbCrossSectionSource* source(const CString& name, AcDb::OpenMode mode) const;
    int sourceIsNameExist(const CString& name) const;
    CString sourceNextName(const CString& name) const;
    // Appends without a duplicate check; 1.
    int sourceAppend(const AcDbObjectId& id);
    void sourceRemoveAt(int index);
    void sourceRemove(const AcDbObjectId& id);
    void sourceRemoveAll();

    // Kind 3 (sample lines), 7 (sample groups), 8 (sources) copy that list; any other kind
    // empties ids. 1 when ids is not empty.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_alignmentId;
    AcDbObjectIdArray m_lineIds;
    AcDbObjectIdArray m_groupIds;
    AcDbObjectIdArray m_sourceIds;
    Adesk::Int32 m_groupCounter = 1;
};
