/*
 * Holds the data shared by styled objects and does the copying, filing, marker and reference work
 * on it. Writing uses the current layout, while reading branches on the version number that comes
 * first in the record. The marker list obeys a sign rule that is applied on appending and relied
 * upon when markers are turned into subentity paths. Access checks and the name's assignment are
 * left to the owning object.
 */
#include "VdStStyledFields.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

#include <climits>

// Copies field by field, so a field added to the class is not carried over until it is listed here
// too.
void VdStStyledFields::assign(const VdStStyledFields& source)
{
    m_objectClass = source.m_objectClass;
    m_description = source.m_description;
    m_createdName = source.m_createdName;
    m_createdDate = source.m_createdDate;
    m_modifiedName = source.m_modifiedName;
    m_modifiedDate = source.m_modifiedDate;
    m_styleId = source.m_styleId;
    m_hasProject = source.m_hasProject;
    m_projectGuid = source.m_projectGuid;
    m_number = source.m_number;
    m_autoUpdate = source.m_autoUpdate;
    m_erasedFromProject = source.m_erasedFromProject;
    m_markers = source.m_markers;
    m_markers2 = source.m_markers2;
}

// Each write has its counterpart at the same position in dwgIn. A change to the order or width of
// a field needs a new version number and a branch there. An object read from an older version is
// written back as the current one.
Acad::ErrorStatus VdStStyledFields::dwgOut(AcDbDwgFiler* filer) const
{
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt32(m_objectClass);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeString(m_createdName);
    m_createdDate.dwgOut(filer);
    filer->writeString(m_modifiedName);
    m_modifiedDate.dwgOut(filer);
    filer->writeHardPointerId(m_styleId);
    filer->writeHardPointerId(m_drawBlockId);
    filer->writeBoolean(m_hasProject != 0);
    filer->writeUInt32(m_projectGuid.Data1);
    filer->writeUInt16(m_projectGuid.Data2);
    filer->writeUInt16(m_projectGuid.Data3);
    filer->writeBytes(m_projectGuid.Data4, sizeof(m_projectGuid.Data4));
    // Fixes the filed width at 32 bits, whatever the size of long on the platform.
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeBoolean(m_erasedFromProject != 0);
    AcGeDwgIO::outFields(filer, m_markers);
    AcGeDwgIO::outFields(filer, m_markers2);
    return filer->filerStatus();
}

// Values go straight into the members as they are read, and the filer's status after the version
// is looked at only on return.
Acad::ErrorStatus VdStStyledFields::dwgIn(AcDbDwgFiler* filer, bool allVersionsComplete)
{
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    if (version == 1 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Succeeds with the members left as they were.
    if (version == 0)
        return Acad::eOk;
    // Version 3 with allVersionsComplete false skips the two later fields, with true it reads
    // them; from version 5 on they are read either way. A wrong flag would shift every read after
    // the first skipped field.
    const bool complete = allVersionsComplete || version >= 5;
    Adesk::UInt32 objectClass = 0;
    filer->readUInt32(&objectClass);
    m_objectClass = objectClass;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    m_createdName = vdstReadString(filer);
    m_createdDate.dwgIn(filer);
    m_modifiedName = vdstReadString(filer);
    m_modifiedDate.dwgIn(filer);
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&styleId);
    m_styleId = styleId;
    // When the id is not in the record, m_drawBlockId keeps the value it had.
    if (complete)
    {
        AcDbHardPointerId drawBlockId;
        filer->readHardPointerId(&drawBlockId);
        m_drawBlockId = drawBlockId;
    }
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    m_hasProject = flag ? 1 : 0;
    Adesk::UInt32 data1 = 0;
    Adesk::UInt16 data2 = 0;
    Adesk::UInt16 data3 = 0;
    filer->readUInt32(&data1);
    filer->readUInt16(&data2);
    filer->readUInt16(&data3);
    m_projectGuid.Data1 = data1;
    m_projectGuid.Data2 = data2;
    m_projectGuid.Data3 = data3;
    filer->readBytes(m_projectGuid.Data4, sizeof(m_projectGuid.Data4));
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_number = number;
    filer->readBoolean(&flag);
    m_autoUpdate = flag ? 1 : 0;
    if (complete)
    {
        filer->readBoolean(&flag);
        m_erasedFromProject = flag ? 1 : 0;
    }
    AcGeDwgIO::inFields(filer, m_markers);
    AcGeDwgIO::inFields(filer, m_markers2);
    return filer->filerStatus();
}

// The sign of the first marker decides what happens to the list. From {-3}, appending -5 gives
// {-3, -5}, then 7 clears it and gives {7}, then -2 gives {-2}. A list that starts with 0 is not
// cleared: {0} and 4 give {0, 4}.
int VdStStyledFields::gsMarkerAppend(long marker, bool restartOnMinimum)
{
    if (!m_markers.isEmpty())
    {
        const int first = m_markers.first();
        if (first > 0 || (first < 0 && marker > 0) || (restartOnMinimum && marker == INT_MIN))
            m_markers.removeAll();
    }
    const int value = static_cast<int>(marker);
    // Tested after the possible clearing, so only markers that are still listed count as
    // duplicates.
    if (m_markers.contains(value))
        return 1;
    m_markers.append(value);
    return 1;
}

void VdStStyledFields::gsMarkerRemoveAll()
{
    m_markers.removeAll();
    m_markers2.removeAll();
}

void VdStStyledFields::gsMarkerSubentPaths(const AcDbObjectId& ownerId, AcArray<AcDbFullSubentPath>& paths) const
{
    // Looking at the first marker is enough for a list built by gsMarkerAppend, since a positive
    // marker clears a negative list instead of joining it. An empty list, or one starting with 0
    // or a positive marker, falls through to the single path with index 0. Paths are added to
    // whatever the caller's array already holds.
    if (!m_markers.isEmpty() && m_markers.first() < 0)
    {
        for (const int marker : m_markers)
            paths.append(AcDbFullSubentPath(ownerId, AcDb::kEdgeSubentType, marker));
        return;
    }
    paths.append(AcDbFullSubentPath(ownerId, AcDb::kEdgeSubentType, 0));
}

bool VdStStyledFields::referenceIsExist(const AcDbObjectId& id) const
{
    return m_references.contains(id);
}

void VdStStyledFields::referenceAppend(const AcDbObjectId& id)
{
    if (!id.isNull() && !m_references.contains(id))
        m_references.append(id);
}

void VdStStyledFields::referenceRemove(const AcDbObjectId& id)
{
    int at = 0;
    // An id that is not listed changes nothing. Removing one entry is enough because
    // referenceAppend keeps ids unique.
    if (m_references.find(id, at))
        m_references.removeAt(at);
}
