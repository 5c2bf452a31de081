#pragma once
// A sample group: a named selection of the sample lines of one alignment (all of them, those
// whose station lies in a range, or an explicit list) and the section view groups made for it.
// It belongs to one sections container and finds its lines, its alignment and its sibling
// groups through it; it has no graphics of its own.
//
// A new group has type 2 (listed lines), use range 0, both stations -1e20 (no value) and
// empty lists. The type's low byte is what counts; use range follows the type (1 unless the
// low byte is 2) and the type follows use range (1 when set, else 2).
//
// Erasing (or unerasing) a group on its own takes it out of its container's group list (or
// puts it back at the end) and erases (or unerases) its view groups with itself as their
// parent for erase; a section view of a view group on a locked layer refuses with status 87
// before anything changes. Erasing a group never erases its sample lines.
//
// Children that cannot be opened (held open by another command) are skipped; a container that
// cannot be opened makes sections() answer null.
//
// Filing (after the styled entity's record): version (UInt32, 1), sections id (soft pointer),
// group type (Int8, the low byte), use range (Boolean), start and end station (Double), line
// count (Int32) and line ids, view-group count (Int32) and view-group ids (hard pointers).
// Version 0 holds nothing of the class; a newer version answers 301. Lists are read entry by
// entry: a negative count gives an empty list and a record that ends early is refused whole.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VdDbAlignment;
class VdDbSections;
class VdDbSectionViewGroup;

class VD_SECOBJECTS_API VdDbSampleGroup : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSampleGroup);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbSampleGroup();
    VdDbSampleGroup(const VdDbSampleGroup& source);
    VdDbSampleGroup& operator=(const VdDbSampleGroup& source);
    ~VdDbSampleGroup() override;

    // --- Container and range ---
    // The container opened in the mode; the caller closes it. Null when it does not open.
    VdDbSections* sections(AcDb::OpenMode mode) const;
    AcDbObjectId sectionsId() const;
    void setSectionsId(const AcDbObjectId& id);
    VdSc::SampleGroupType type() const;
    void setType(VdSc::SampleGroupType type);
    int useRange() const;
    void setUseRange(int useRange);
    // Stations along the alignment; -1e20 is no value. No check that start <= end.
    double startStation() const;
    void setStartStation(double station);
    double endStation() const;
    void setEndStation(double station);

    // --- Lines ---
    int lineCount() const;
    AcDbObjectId lineAt(int index) const;
    void lineGetObjectIdArray(AcDbObjectIdArray& ids) const;
    int lineIsExist(const AcDbObjectId& id) const;
    // 0 when listed already, else appended (unsorted) and 1.
    int lineAppend(const AcDbObjectId& id);
    void lineRemove(const AcDbObjectId& id);
    void lineRemoveAll();
    // 1 when a listed line has the name, ignoring case; lines that do not open are skipped.
    int lineIsNameExist(const CString& name) const;
    // The name when free, else the first free "name (n)", n = 1 ... 999999.
    CString lineNextName(const CString& name) const;
    // Marks the graphics of every line that opens for write modified.
    void updateAllLine();
    // The exchange sort of the sections container (stations read once each).
    void sortLines();
    // Collects the lines again by the type from the container's line list and the alignment's
    // plan range; with detach non-zero, section views whose line left the group leave its view
    // groups. container and alignment, when given, are held open by the caller; otherwise they
    // are opened here. 1; 0 (nothing changed) when the container or alignment cannot be opened.
    int updateGroup(const VdDbSections* container, const VdDbAlignment* alignment, int detach);
    // Lists the group in its container (the given one, open for write, or its own, opened
    // here), once; with count non-zero the container's group counter advances. 1; 0 when the
    // own container cannot be opened.
    int updateReferences(int count, VdDbSections* container);

    // --- View groups ---
    int viewGroupCount() const;
    AcDbObjectId viewGroupAt(int index) const;
    // The view group at the index opened in the mode; null when it does not open.
    VdDbSectionViewGroup* viewGroup(int index, AcDb::OpenMode mode) const;
    // The first view group of the name (ignoring case); view groups that do not open are
    // skipped. Null id when none.
    AcDbObjectId viewGroupAtName(const CString& name) const;
    int viewGroupIsNameExist(const CString& name) const;
    CString viewGroupNextName(const CString& name) const;
    // Appends without a duplicate check; 1.
    int viewGroupAppend(const AcDbObjectId& id);
    // An index at or past the last entry removes the last one; nothing on an empty list.
    void viewGroupRemoveAt(int index);
    void viewGroupRemove(const AcDbObjectId& id);
    void viewGroupRemoveAll();

    // Kind 9 copies the view-group list; kind 5 the section views of every view group in list
    // order (view groups that do not open are skipped); any other kind empties ids. 1 when ids
    // is not empty.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_sectionsId;
    int m_type = VdSc::kSampleGroupList;
    int m_useRange = 0;
    double m_startStation = -1e20;
    double m_endStation = -1e20;
    AcDbObjectIdArray m_lineIds;
    AcDbObjectIdArray m_viewGroupIds;
};
