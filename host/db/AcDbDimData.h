#pragma once
// A dynamic dimension handed to the grip editor (or a jig): the dimension to show, the entity
// it belongs to, flags, application data and the function that applies a value typed into it.
//
// The dimension data owns its dimension: the destructor deletes it, and so does setDimension
// when it replaces one. Dimension data belong to the entity that made them: the grip editor
// shows them and tells the entity kDimDataToBeDeleted when it no longer does, and never
// deletes them itself. A copy holds a clone of the dimension.

#include "db/AcDbObjectId.h"
#include "ge/AcGeVector3d.h"
#include "rx/AdeskTypes.h"

class AcDbDimData;
class AcDbDimension;
class AcDbEntity;

// Applies a typed value to the entity (open for write); answers the offset by which the grip
// moves.
typedef AcGeVector3d (*DimDataSetValueFuncPtr)(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                               const AcGeVector3d& offset);

class AcDbDimData
{
public:
    enum DimDataFlags
    {
        kDimEditable = 0x1,
        kDimInvisible = 0x2,
        kDimFocal = 0x4,
        kDimHideIfValueIsZero = 0x8
    };

    AcDbDimData();
    explicit AcDbDimData(AcDbDimension* dimension, AcDbObjectId ownerId = AcDbObjectId::kNull,
                         Adesk::UInt32 bitFlags = 0, void* appData = nullptr,
                         DimDataSetValueFuncPtr setDimFunc = nullptr);
    ~AcDbDimData();
    AcDbDimData(const AcDbDimData& other);
    AcDbDimData& operator=(const AcDbDimData& other);

    AcDbDimension* dimension() const { return m_dimension; }
    // Takes the dimension (deleting the one held before).
    void setDimension(AcDbDimension* dimension);

    AcDbObjectId ownerId() const { return m_ownerId; }
    void setOwnerId(const AcDbObjectId& ownerId) { m_ownerId = ownerId; }

    Adesk::UInt32 bitFlags() const { return m_flags; }
    void setBitFlags(Adesk::UInt32 flags) { m_flags = flags; }
    bool isDimFocal() const { return (m_flags & kDimFocal) != 0; }
    void setDimFocal(bool focal) { setFlag(kDimFocal, focal); }
    bool isDimEditable() const { return (m_flags & kDimEditable) != 0; }
    void setDimEditable(bool editable) { setFlag(kDimEditable, editable); }
    bool isDimInvisible() const { return (m_flags & kDimInvisible) != 0; }
    void setDimInvisible(bool invisible) { setFlag(kDimInvisible, invisible); }
    bool isDimHideIfValueIsZero() const { return (m_flags & kDimHideIfValueIsZero) != 0; }
    void setDimHideIfValueIsZero(bool hide) { setFlag(kDimHideIfValueIsZero, hide); }

    void* appData() const { return m_appData; }
    void setAppData(void* appData) { m_appData = appData; }

    DimDataSetValueFuncPtr dimValueFunc() const { return m_setValue; }
    void setDimValueFunc(DimDataSetValueFuncPtr funcPtr) { m_setValue = funcPtr; }

private:
    void setFlag(Adesk::UInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    AcDbDimension* m_dimension = nullptr;
    AcDbObjectId m_ownerId;
    Adesk::UInt32 m_flags = 0;
    void* m_appData = nullptr;
    DimDataSetValueFuncPtr m_setValue = nullptr;
};
