#pragma once
// One criterion of a material: a named list of data items that say what bounds the material in
// a section (a terrain surface, a cross section of the sample line, or a shape code of the
// design sections). A criterion lives inside its material and points back to it; read and write
// checks go to the database object that finally owns the material (the material set).
//
// Values stay unique per kind: addData numbers a value that an item of the same kind already
// has. A criterion of a kind-3 material holds at most two items.
//
// Filing (called by the owning material): version (UInt32, 1), name (String), item count
// (UInt32), then per item value (String), kind (Int32) and condition (Int32).

#include "VdVolObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdRsVolumeMaterial;

class VD_VOLOBJECTS_API VdRsVolumeMaterialCriteria : public VdRsObject
{
public:
    // The kind of a data item; stored as Int32. kAnyType is accepted only by the lookups.
    enum DataType : int
    {
        kAnyType = -1,
        kSurface = 0,      // the value names a terrain surface
        kCrossSection = 1, // the value names a cross section of the sample line
        kShapeCode = 2,    // the value is a shape code of the design section
    };

    struct Data
    {
        CString value;
        DataType dataType = kSurface;
        // Surfaces and cross sections: 0 the material lies above the line, non-zero below it.
        // Not used for shape codes.
        int condition = 0;
    };

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // addData gives up when its numbering reaches this number (so " (1)" to " (9998)" are tried).
    static constexpr int kDataNumberLimit = 9999;

    explicit VdRsVolumeMaterialCriteria(AcDbObject* owner = nullptr);
    // Name and items; the copy has no owner object and belongs to no material until one
    // attaches it.
    VdRsVolumeMaterialCriteria(const VdRsVolumeMaterialCriteria& source);
    VdRsVolumeMaterialCriteria& operator=(const VdRsVolumeMaterialCriteria& source) = delete;
    ~VdRsVolumeMaterialCriteria() override;

    // Plain read and assignment: the owning material keeps names unique when it adds criteria.
    CString name() const;
    void setName(const CString& name);

    // Appends a copy of the item under a value no item of its kind has: the value itself, else
    // the value followed by " (k)" for the first k from 1 that is free. Answers the new index,
    // or -1 with nothing added when no number below kDataNumberLimit is free or when the owning
    // material is of kind 3 and the criterion already holds two items. A criterion attached to
    // no material has no kind to obey and takes the item without the kind-3 limit.
    int addData(const Data& data);
    int dataCount() const;
    // A copy of the item; 0 <= index < dataCount() is the caller's.
    Data dataAt(int index) const;
    // Matching for the four lookups below: the value equal case-sensitively and either dataType
    // kAnyType or the item's kind equal to it. dataAt answers the first matching item, or an
    // item with empty value, kind 0 and condition 0.
    Data dataAt(const CString& value, DataType dataType) const;
    int dataContains(const CString& value, DataType dataType) const;
    // 1 when the first matching item was removed, else 0.
    int removeData(const CString& value, DataType dataType);
    // Removes the item at the index; 1.
    int removeData(int index);
    void renameDataValue(int index, const CString& value);
    // Sets the value of the first matching item and answers 1, else 0.
    int renameDataValue(const CString& oldValue, const CString& newValue, DataType dataType);
    // Replaces value, kind and condition of the item at the index.
    void setDataAt(int index, const Data& data);

    // The material that owns the criterion (not owned here). With `flag` non-zero the criterion
    // also takes the material's owner object (none without a material).
    void setOwnerVolumeMaterial(VdRsVolumeMaterial* material, int flag);
    VdRsVolumeMaterial* volumeMaterial() const;

    // Writes the record under a read check; eOk.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Reads the record under a write check, whole: a failed or cut read, or an item count the
    // filer cannot hold, leaves the criterion as it was and answers the error; else eOk. The
    // version is read and not compared.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    friend class VdRsVolumeMaterial;
    // Write check, then the owner object.
    void setOwnerDbObject(AcDbObject* owner) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    int findData(const CString& value, DataType dataType) const;

    CString m_name;
    VdRsVolumeMaterial* m_volumeMaterial = nullptr; // not owned
    AcArray<Data> m_data;
};
