/*
 * Files a hash map from integer keys to object ids. Writing emits the pairs in the order the map
 * yields them; reading empties the map, sizes its table from the stored count and puts the pairs
 * back.
 */
#include "VdDbStorageMap.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(VdDbStorageMap, AcDbObject, 29, 6, 3071, VDDBSTORAGEMAP, VdStyles | Хранилище ID объектов)

VdDbStorageMap::VdDbStorageMap()
{
    // The table is sized while the map is still empty, as InitHashTable requires.
    m_map.InitHashTable(kInitialHashSize);
}

VdDbStorageMap::~VdDbStorageMap() = default;

Acad::ErrorStatus VdDbStorageMap::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    filer->writeInt32(static_cast<Adesk::Int32>(m_map.GetCount()));
    // GetNextAssoc moves the position on and makes it null after the last pair; an empty map
    // starts at null and writes just the count. The order follows the hash table, not the keys.
    POSITION position = m_map.GetStartPosition();
    while (position != nullptr)
    {
        int key = 0;
        AcDbObjectId id;
        m_map.GetNextAssoc(position, key, id);
        filer->writeInt32(key);
        filer->writeSoftPointerId(id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStorageMap::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version == 1 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Emptied ahead of the version 0 return and of InitHashTable, which needs an empty map. A
    // refused version has returned above with the entries intact.
    m_map.RemoveAll();
    if (version == 0)
        return Acad::eOk;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Each entry is a key and an id: a count the record cannot hold sizes no table.
    if (!vdstFilerHolds(filer, count, 2))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // A map read empty keeps one bucket, so it can still be filled.
    m_map.InitHashTable(std::max<UINT>(1, static_cast<UINT>(count * 1.2)));
    // The table now has about a fifth more buckets than entries: 12 for a count of 10.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int32 key = 0;
        AcDbSoftPointerId id;
        filer->readInt32(&key);
        // A failed read ends the loop before its pair is stored; earlier pairs stay, and the
        // filer's status is returned below.
        if (filer->readSoftPointerId(&id) != Acad::eOk)
            break;
        // SetAt replaces the id of a key that is already there, so the last of several equal keys
        // wins.
        m_map.SetAt(key, id);
    }
    return filer->filerStatus();
}
