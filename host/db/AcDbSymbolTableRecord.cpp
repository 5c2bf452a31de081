/*
 * Holds the name of a symbol table record and moves it through renames and through DWG and DXF
 * filing. A rename is checked against the class's name rules and the owning table before it is
 * stored, then reported so that name lookups stay right. Both read paths file the base class
 * first, then replace the name, and tell the indexes only when a resident record's name really
 * differs. Whether a record is dependent isn't stored: it follows from a bar in the name.
 */
#include "db/AcDbSymbolTableRecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/DbObjectAccess.h"
#include "db/DbResbufChain.h"
#include "db/DbSymbolTableClasses.h"
#include "db/resbuf.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

namespace
{
// Written ahead of the name by dwgOutFields and compared in dwgInFields, so a change to the fields
// filed there needs a higher number.
constexpr Adesk::UInt32 kRecordVersion = 1;
constexpr Adesk::Int16 kDxfDependentFlag = 16;
} // namespace

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
    assertReadEnabled();
    name = acutNewString(m_name.c_str());
    return Acad::eOk;
}

// Hands out a pointer into m_name, so it holds only until the record is renamed, read again or
// destroyed.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
    assertReadEnabled();
    name = m_name.c_str();
    return Acad::eOk;
}

// Folds the services' own error into eInvalidInput, the status setName passes on to its caller.
Acad::ErrorStatus AcDbSymbolTableRecord::validateName(const ACHAR* name) const
{
    return AcDbSymbolUtilities::Services::validateSymbolName(name, true) == Acad::eOk ? Acad::eOk
                                                                                      : Acad::eInvalidInput;
}

// Both checks run before the record is touched, so a refused name leaves the old one in place.
// Passing objectId() to findRecord leaves this record out of the search, which lets "Walls" become
// "WALLS". Without an owner that is a symbol table, only the name rules apply.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
    const Acad::ErrorStatus valid = validateName(name);
    if (valid != Acad::eOk)
        return valid;
    // Another record of the owning table with this name (the record itself may change case).
    if (const auto* table = AcDbSymbolTable::cast(vdhost::DbObjectAccess::objectOf(ownerId())))
    {
        if (!table->findRecord(name, objectId()).isNull())
            return Acad::eDuplicateRecordName;
    }
    assertWriteEnabled();
    m_name = name;
    // The owning table's name index learns the new name; a record its owner does not list
    // has every index made again.
    if (isDatabaseResident())
    {
        const auto* table = AcDbSymbolTable::cast(vdhost::DbObjectAccess::objectOf(ownerId()));
        if (table == nullptr || !table->noteRecordName(objectId(), m_name))
            vdhost::noteRecordNamesChanged();
    }
    return Acad::eOk;
}

bool AcDbSymbolTableRecord::isDependent() const
{
    assertReadEnabled();
    return m_name.find(L'|') != std::wstring::npos;
}

bool AcDbSymbolTableRecord::isResolved() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Tested before the name is read, because the layout after a higher version number is unknown
    // here.
    if (version > kRecordVersion)
        return Acad::eMakeMeProxy;
    ACHAR* text = nullptr;
    // When the string can't be read the old name stays, and the filer's status returned at the end
    // carries the failure. An unchanged name skips the notice, which would have every index made
    // again.
    if (filer->readString(&text) == Acad::eOk && text != nullptr && m_name != text)
    {
        m_name = text;
        if (isDatabaseResident())
            vdhost::noteRecordNamesChanged();
    }
    acutDelString(text);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kRecordVersion);
    filer->writeString(m_name.c_str());
    return filer->filerStatus();
}

// The name is gathered in a local, so a missing or misplaced group leaves m_name as it was.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(L"AcDbSymbolTableRecord"))
        return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass marker %ls",
                               L"AcDbSymbolTableRecord");
    // The name (2) and the flags (70), in this order; the flags are derived from the name. The
    // name is taken once both are there.
    std::wstring name;
    for (int code : {2, 70})
    {
        resbuf item{};
        es = filer->readItem(&item);
        if (es != Acad::eOk)
            return filer->setError(Acad::eMissingDxfField, L"\nError: expected group code %d", code);
        if (item.restype != code)
        {
            // The item goes back to the filer: the value readItem made for it is freed here.
            vdhost::freeResbufValue(item);
            filer->pushBackItem();
            return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
        }
        // For 70 there is nothing to keep: the value is read only to move past it.
        if (code == 2)
        {
            name = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            acutDelString(item.resval.rstring);
        }
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The comparison has to come before the move, which takes the text out of the local.
    if (m_name != name && isDatabaseResident())
        vdhost::noteRecordNamesChanged();
    m_name = std::move(name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, L"AcDbSymbolTableRecord");
    filer->writeItem(AcDb::kDxfSymbolTableName, m_name.c_str());
    // "xref|Walls" writes 16 and "Walls" writes 0.
    filer->writeItem(AcDb::kDxfInt16, static_cast<Adesk::Int16>(isDependent() ? kDxfDependentFlag : 0));
    return filer->filerStatus();
}
