#pragma once
// The record a grip of the arc element carries as its application data: what the grip stands
// for (start, end or middle point) and the dynamic dimensions it showed last. Each dimension
// data made for a grip carries a record of its own holding only the kind.
//
// The record owns the dimension data of its list (with their dimensions and the records they
// carry): they are freed when the list is refilled and with the record.

#include "VdObjectsExport.h"

#include "ge/AcArray.h"

class AcDbDimData;

class VD_OBJECTS_API VdDbArcGripAppData
{
public:
    enum Kind
    {
        kStart = 0,
        kEnd = 1,
        kMiddle = 2
    };

    explicit VdDbArcGripAppData(int kind);
    ~VdDbArcGripAppData();
    VdDbArcGripAppData(const VdDbArcGripAppData&) = delete;
    VdDbArcGripAppData& operator=(const VdDbArcGripAppData&) = delete;

    // Frees the dimension data of the list and the records they carry; empties the list.
    void clearDimensions();
    // Takes the dimension data over, unless the list holds it already; makes the list first.
    void addDimension(AcDbDimData* dimData);

    int m_kind;
    // Made on first use.
    AcArray<AcDbDimData*>* m_dimensions = nullptr;
};
