#pragma once
// Reading the product dictionary and its "Command" record of a drawing in the tests.

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <string>

namespace vdbstest
{
// The id of an entry of the named objects dictionary; null when absent.
inline AcDbObjectId namedObject(AcDbDatabase* db, const wchar_t* key)
{
    AcDbObjectId id;
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
        return id;
    nod->getAt(key, id);
    nod->close();
    return id;
}

// The id of the "Command" record; null when the product dictionary or the record is absent.
inline AcDbObjectId commandRecordId(AcDbDatabase* db)
{
    AcDbObjectId id;
    AcDbObjectPointer<AcDbDictionary> product(namedObject(db, L"Vardino"), AcDb::kForRead);
    if (product.openStatus() == Acad::eOk)
        product->getAt(L"Command", id);
    return id;
}

// The record's text: "<none>" without a record, "" for an empty one, "<group N>" when the first
// element is no string.
inline std::wstring commandRecordText(AcDbDatabase* db)
{
    AcDbObjectPointer<AcDbXrecord> record(commandRecordId(db), AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        return L"<none>";
    resbuf* chain = nullptr;
    if (record->rbChain(&chain) != Acad::eOk || chain == nullptr)
        return L"";
    std::wstring text = chain->restype == 1000 && chain->resval.rstring != nullptr
                            ? std::wstring(chain->resval.rstring)
                            : L"<group " + std::to_wstring(chain->restype) + L">";
    acutRelRb(chain);
    return text;
}
} // namespace vdbstest
