#pragma once
// One group of subassemblies under an assembly offset: its name (unique within the offset),
// the ids of its members in the order they were added (the first hangs from the offset, the
// others from members of the group) and the number of the offset that holds it. Kept inside
// an assembly offset; reads and writes obey the owner object.
//
// Drawing filing (no version): name (String); member count (Int32), each member (hard
// pointer id); offset number (Int32).
// Archive filing: version (i32, 1); name (str); offset number (i32); member count (i32), each
// member's key (i32). An archive carries no object ids: a member's key is the low 32 bits of
// its id's old id. A group loaded from an archive holds each member as a key beside a null
// id until the archive's reader gives it the id of the subassembly it made for that key
// (setSubassemblyIdAt); a key never becomes an id by itself, so a group from another process
// cannot name an object of this one.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class CArchive;

class VD_COROBJECTS_API VdRsAssemblyGroup : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The fewest filer items of one group in a drawing: name, member count, offset number.
    static constexpr int kFilerItems = 3;
    // The fewest archive bytes of one group: version, an empty 8-bit name, two counts.
    static constexpr unsigned kMinArchiveBytes = 4 + 1 + 4 + 4;

    VdRsAssemblyGroup();
    // Owner object, name, offset number and members.
    VdRsAssemblyGroup(const VdRsAssemblyGroup& source);
    VdRsAssemblyGroup& operator=(const VdRsAssemblyGroup& source);
    ~VdRsAssemblyGroup() override;

    CString name() const;
    void setName(const CString& name);
    int assembyOffsetNumber() const;
    void setAssembyOffsetNumber(int number);

    int numSubassemblies() const;
    // Indexes within the list; First and Last need a member.
    AcDbObjectId subassemblyIdAt(int index) const;
    AcDbObjectId subassemblyIdFirst() const;
    AcDbObjectId subassemblyIdLast() const;
    // The key the archive gives the member: its id's old id cut to 32 bits, or, for a member
    // loaded from an archive and not yet given an id, the key read.
    Adesk::Int32 subassemblyKeyAt(int index) const;

    void addSubassemblyId(const AcDbObjectId& id);
    // Before the index (0 to the count).
    void insertSubassemblyId(int index, const AcDbObjectId& id);
    // Replaces the member at an index below the count, otherwise appends.
    void setSubassemblyIdAt(int index, const AcDbObjectId& id);
    // Removes the member at the index; an index at or past the last removes the last member.
    void removeSubassemblyIdAt(int index);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: answers the filer's status; a refused read leaves the group as it
    // was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // Stores or loads; 1 when written or read whole, 0 for a record of a newer version (only
    // its version read). A stream that ends early throws the archive's exception; either way a
    // refused load leaves the group as it was.
    int serialize(CArchive& ar);

private:
    void copyFields(const VdRsAssemblyGroup& source);

    CString m_name;
    AcArray<AcDbObjectId> m_ids;
    // Parallel to m_ids: the archive key of a member whose id is null.
    AcArray<Adesk::Int32> m_keys;
    int m_offsetNumber = 0;
};
