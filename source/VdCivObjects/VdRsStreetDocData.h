#pragma once
// What the street module keeps per open document: the streets among which street ends look for
// the street they join (in the order they were registered), the queue of streets to be brought
// up to date because a street they are joined to has changed (an id may stand in it several
// times), and three flags for the outside commands. Never filed.

#include "VdCivObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class VD_CIVOBJECTS_API VdRsStreetDocData
{
public:
    VdRsStreetDocData() = default;

    const AcArray<AcDbObjectId>& allStreetIds() const { return m_allStreetIds; }
    AcArray<AcDbObjectId>& allStreetIds() { return m_allStreetIds; }
    const AcArray<AcDbObjectId>& streetIdsToUpdate() const { return m_streetIdsToUpdate; }
    AcArray<AcDbObjectId>& streetIdsToUpdate() { return m_streetIdsToUpdate; }

    int creationInProcess() const { return m_nCreationInProcess; }
    void setCreationInProcess(int value) { m_nCreationInProcess = value; }
    int needStreetsToUpdate() const { return m_nNeedStreetsToUpdate; }
    void setNeedStreetsToUpdate(int value) { m_nNeedStreetsToUpdate = value; }
    int needStreetsToReload() const { return m_nNeedStreetsToReload; }
    void setNeedStreetsToReload(int value) { m_nNeedStreetsToReload = value; }

private:
    AcArray<AcDbObjectId> m_allStreetIds{0, 8};
    AcArray<AcDbObjectId> m_streetIdsToUpdate{0, 8};
    int m_nCreationInProcess = 0;
    int m_nNeedStreetsToUpdate = 0;
    int m_nNeedStreetsToReload = 0;
};
