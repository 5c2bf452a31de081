#pragma once
// The subassembly entity: one instance of a registered subassembly kind, bound to the kind by
// its registry name (never by a pointer, so a drawing keeps its filed results while the kind
// is missing), with its own applied subassembly: its result and the store of its changed
// parameter values, code overrides, grip values and target descriptions.
//
// So far the entity holds what the applied subassembly's fallbacks and the code style set use:
// the kind binding, the library item name, its own applied subassembly, the input parameter of
// a key, its assembly and its extents; its name is the styled entity's. It is not yet
// registered by the module and has no filing of its own.

#include "VdCorObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbExtents;
class VdCrParam;
class VdCrSubassembly;
class VdRsAppliedSubassembly;

class VD_COROBJECTS_API VdDbSubassembly : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSubassembly);

    // No kind, an empty name and library item name, an empty applied subassembly of its own.
    VdDbSubassembly();
    // Deletes the own applied subassembly.
    ~VdDbSubassembly() override;
    VdDbSubassembly(const VdDbSubassembly&) = delete;
    VdDbSubassembly& operator=(const VdDbSubassembly&) = delete;

    // The own applied subassembly, still owned by the entity.
    VdRsAppliedSubassembly* appliedSubassembly() const;

    CString subassemblyBaseClassName() const;
    // Binds the entity to the kind of that registry name (a plain field change, no undo
    // record); the library item name becomes the kind's display name when the kind is
    // registered, else the registry name itself.
    void setSubassemblyBaseClassName(const CString& name);
    // The kind registered under exactly the entity's kind name, or null.
    VdCrSubassembly* subassemblyBaseClass() const;

    // The assembly the subassembly belongs to.
    AcDbObjectId idAssembly() const;
    void setIdAssembly(const AcDbObjectId& id);

    CString libraryItemName() const;
    void setLibraryItemName(const CString& name);

    // 1 and the kind's declared input parameter of exactly that key (declarations of option
    // 0), its value replaced by the entity's own changed value of the key when there is one;
    // 0 when the kind is not registered or declares no such key.
    int getInputParamByKey(const CString& key, VdCrParam& param) const;

protected:
    // The box of every own point as (offset, elevation, station); an entity without points
    // leaves the extents empty. eOk.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    CString m_subassemblyBaseClassName;
    AcDbObjectId m_idAssembly;
    CString m_libraryItemName;
    VdRsAppliedSubassembly* m_appliedSubassembly = nullptr; // owned
};
