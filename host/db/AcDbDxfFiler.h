#pragma once
// The DXF filer: objects file their fields as (group code, value) items. Writers call
// writeItem with the code and a value of the code's type; readers take items one after
// another with readItem, may push the last one back, and stop at the end of the object's
// data (eEndOfFile) or at an item they do not expect. A failure is recorded with setError,
// which keeps the first status and a message, and is answered by filerStatus.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector3d;
class AcGeScale3d;

class AcDbDxfFiler : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDxfFiler);

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual AcDb::FilerType filerType() const = 0;
    virtual void resetFilerStatus() = 0;
    virtual AcDbDatabase* database() const = 0;
    // Records status (the first failure sticks) with a printf-style message.
    virtual Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) = 0;
    virtual Acad::ErrorStatus setError(const ACHAR* format, ...) = 0; // status eInvalidDxfCode
    virtual const ACHAR* errorMessage() const = 0;

    // Reading. readItem fills item with the next group (restype = group code) and answers eOk,
    // or eEndOfFile after the last item of the object's data. A string or binary value is
    // newly allocated and belongs to the caller (a node made by acutNewRb frees it with
    // acutRelRb).
    virtual Acad::ErrorStatus readItem(resbuf* item) = 0;
    // The next readItem answers the item just read again.
    virtual Acad::ErrorStatus pushBackItem() = 0;
    virtual bool atEOF() = 0;
    // True (and the marker consumed) when the next item is the subclass marker 100 className.
    virtual bool atSubclassData(const ACHAR* className) = 0;
    virtual bool atEmbeddedObjectStart() = 0;
    // The number of decimal places reals are written with (-1: as many as round-trip).
    virtual int precision() const = 0;
    virtual void setPrecision(int decimalPlaces) = 0;

    // Writing; each answers the filer's status. The value's type must fit the code's range.
    virtual Acad::ErrorStatus writeItem(const resbuf& item) = 0;
    virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
    virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) = 0;
    virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
    virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
    virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
    virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
    virtual Acad::ErrorStatus writeHandle(AcDb::DxfCode code, const AcDbHandle& value) = 0;
    virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = -1) = 0;
    virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value,
                                           int precision = -1) = 0;
    virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value,
                                           int precision = -1) = 0;
    virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value,
                                            int precision = -1) = 0;
    virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value,
                                           int precision = -1) = 0;
    virtual Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& value) = 0;

    // The writeItem overloads modules call with a plain code and value.
    Acad::ErrorStatus writeItem(int code, const ACHAR* value)
    {
        return writeString(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, double value)
    {
        return writeDouble(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, Adesk::Int16 value)
    {
        return writeInt16(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, Adesk::UInt16 value)
    {
        return writeUInt16(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, Adesk::Int32 value)
    {
        return writeInt32(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, Adesk::UInt32 value)
    {
        return writeUInt32(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, bool value)
    {
        return writeBool(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, const AcDbObjectId& value)
    {
        return writeObjectId(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, const AcGePoint2d& value)
    {
        return writePoint2d(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, const AcGePoint3d& value)
    {
        return writePoint3d(static_cast<AcDb::DxfCode>(code), value);
    }
    Acad::ErrorStatus writeItem(int code, const AcGeVector3d& value)
    {
        return writeVector3d(static_cast<AcDb::DxfCode>(code), value);
    }

protected:
    AcDbDxfFiler() = default;
};
