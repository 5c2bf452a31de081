#pragma once
// The base of the per-module settings objects kept in a drawing: a registry of named values.
// A derived class binds each persistent member to a name once, in its constructor
// (registerValue); the base files every bound member by name and type, so a stored value whose
// name the reading class does not register is skipped, and a registered member that the
// drawing does not hold keeps its constructor default. The registry points into the object
// itself and lives exactly as long as it.
//
// A stored value is applied only when its stored type is the member's registered type, except
// that integers and doubles convert into each other (a double into an integer member only when
// it is a finite number within the integer range, rounded to the nearest).
//
// Filing: object part, version (UInt32, 30), value count (Int32), then per value its name
// (String), its type (Int32) and its content (Int32, Double, String or hard pointer id).
// Version 0 holds no values; version 1 and versions above 30 are refused with eMakeMeProxy.

#include "VdStylesExport.h"

#include "db/AcDbObject.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VD_STYLES_API VdDbSettings : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettings);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The type of a registered value, as it is stored.
    enum ValueType : int
    {
        kValueInteger = 0,  // int
        kValueDouble = 1,   // double
        kValueString = 2,   // CString
        kValueObjectId = 3, // AcDbObjectId
    };

    VdDbSettings();
    ~VdDbSettings() override;

    // The default content (default styles and the like) of a derived settings class for the
    // drawing; nothing in the base.
    virtual void createDefault(AcDbDatabase* db);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Binds the member to the name; a name that is registered already keeps its first binding.
    void registerValue(const CString& name, int* value);
    void registerValue(const CString& name, double* value);
    void registerValue(const CString& name, CString* value);
    void registerValue(const CString& name, AcDbObjectId* value);
    // Forwards to the overload of the type; any other type does nothing.
    void registerValue(const CString& name, ValueType type, void* value);

private:
    void append(const CString& name, ValueType type, void* value);
    int indexOf(const CString& name) const;

    AcArray<CString> m_names{0, 8};
    AcArray<int> m_types{0, 8};
    AcArray<void*> m_members{0, 8};
};
