#pragma once
// A store of object ids under integer keys, one id a key. The ids are filed as soft
// pointers, so the map holds no hard reference to them. The map is public: the code that
// fills it works on it directly.
//
// Filing: object part, version (UInt32, 30), entry count (Int32), then per entry the key
// (Int32) and the id (soft pointer). Reading version 0 empties the map; version 1 and versions
// above 30 are refused with eMakeMeProxy.

#include "VdStylesExport.h"

#include "db/AcDbObject.h"
#include "mfc/CMap.h"

class VD_STYLES_API VdDbStorageMap : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStorageMap);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 30
    };

    // The hash table a new map starts with.
    static constexpr UINT kInitialHashSize = 5000;

    VdDbStorageMap();
    ~VdDbStorageMap() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    CMap<int, int, AcDbObjectId, const AcDbObjectId&> m_map;
};
