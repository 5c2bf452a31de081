#pragma once
// The fields that the styled entity and curve bases share, with what they do on them alone:
// copying, filing, the marker bookkeeping and the dependency list. The bases hold one each
// and make the access checks of their owning object.
//
// Filing (after the entity part): version (UInt32, 30), object class (UInt32), name,
// description, creator name (strings), creation date, modifier name, modification date,
// style id, draw-block id (hard pointers), project flag (Boolean), project GUID (UInt32,
// UInt16, UInt16, 8 bytes), number (Int32), auto-update, erased-from-project (Booleans), the
// marker list and the second marker list (Int32 count, then the values).

#include "VdStylesExport.h"

#include "db/AcDbArrays.h"
#include "db/AcDbDate.h"
#include "db/AcDbFullSubentPath.h"
#include "mfc/CString.h"
#include "win/WinGuid.h"

class AcDbDwgFiler;

class VD_STYLES_API VdStStyledFields
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 30
    };

    // What the assignment of the bases copies besides the name, which they set through their
    // virtual setName: everything but the draw-block id, the references and the two spare
    // integers.
    void assign(const VdStStyledFields& source);

    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    // After the entity part. Version 1 and versions above 30: eMakeMeProxy; version 0 reads
    // nothing. Entity records of versions 2 to 4 have no draw-block id and no
    // erased-from-project switch (allVersionsComplete false); curve records have both in
    // every version.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer, bool allVersionsComplete);

    // A positive first marker stands alone; a negative one is joined by markers that are not
    // positive; 0 by any marker; no marker twice. restartOnMinimum: the smallest 32-bit
    // integer restarts the list. Answers 1.
    int gsMarkerAppend(long marker, bool restartOnMinimum);
    void gsMarkerRemoveAll();
    // One edge path per marker when the first is negative, else one path with index 0.
    void gsMarkerSubentPaths(const AcDbObjectId& ownerId, AcArray<AcDbFullSubentPath>& paths) const;

    bool referenceIsExist(const AcDbObjectId& id) const;
    // Not for the null id or one already listed.
    void referenceAppend(const AcDbObjectId& id);
    void referenceRemove(const AcDbObjectId& id);

    Adesk::UInt32 m_objectClass = 0;
    CString m_name;
    CString m_description;
    CString m_createdName;
    AcDbDate m_createdDate;
    CString m_modifiedName;
    AcDbDate m_modifiedDate;
    int m_hasProject = 0;
    GUID m_projectGuid{};
    long m_number = -1;
    int m_autoUpdate = 1;
    int m_erasedFromProject = 0;
    AcDbObjectId m_styleId;
    AcDbObjectId m_drawBlockId;
    AcDbObjectIdArray m_references;
    AcDbIntArray m_markers;
    AcDbIntArray m_markers2;
    int m_spare1 = 0;
    int m_spare2 = 0;
};
