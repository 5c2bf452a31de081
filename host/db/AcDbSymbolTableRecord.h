#pragma once
// The base of the records of a symbol table: a named object owned by its table. Names keep
// the case they were given and compare case-insensitively (Latin, Greek, Cyrillic); a table
// holds each name once among its non-erased records.

#include "db/AcDbObject.h"

#include <string>

class AcDbSymbolTableRecord : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
    ~AcDbSymbolTableRecord() override;

    // A copy of the name (free it with acutDelString), or the record's own text.
    Acad::ErrorStatus getName(ACHAR*& name) const;
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    // The name must be valid for the record's class (eInvalidInput otherwise) and, for a
    // record of a table, not the name of another record of it (eDuplicateRecordName).
    Acad::ErrorStatus setName(const ACHAR* name);
    // A record of an external reference: its name is "xref|name".
    bool isDependent() const;
    // Whether a dependent record's reference was resolved (always true for the others).
    bool isResolved() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: the name without a copy (empty when unnamed).
    const std::wstring& nameText() const { return m_name; }

protected:
    AcDbSymbolTableRecord();
    // Whether the class takes the name: the symbol name rules with the vertical bar allowed.
    // Block records also take names beginning with '*'.
    virtual Acad::ErrorStatus validateName(const ACHAR* name) const;

private:
    std::wstring m_name;
};
