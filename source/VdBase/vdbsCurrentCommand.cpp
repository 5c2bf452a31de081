// The "Command" record of the product dictionary: the name of the last command that changed
// the drawing, as one extended-data string (group 1000).

#include "vdbsCurrentCommand.h"

#include "VdBsCommandWatcherReactor.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/acedCommand.h"

namespace
{
// These statuses mean the object is held open at the moment, so a later try can succeed;
// writeCurrentCommand answers false for them alone.
bool isBusy(Acad::ErrorStatus status)
{
    return status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForNotify ||
           status == Acad::eWasOpenForRead || status == Acad::eWasOpenForUndo;
}

// The record's id in the working database's product dictionary. eOk, the status of an open
// that failed, or eKeyNotFound when a link of the path is missing or of another class.
Acad::ErrorStatus commandRecordId(AcDbObjectId& recordId)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcDbDictionary* nod = nullptr;
    const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    if (opened != Acad::eOk)
        return opened;
    AcDbObjectId productId;
    const Acad::ErrorStatus found = nod->getAt(L"Vardino", productId);
    // The lookup yields only an id, so the dictionary is closed before the result is tested and no
    // return path leaves it open.
    nod->close();
    if (found != Acad::eOk)
        return found;
    AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
    if (product.openStatus() != Acad::eOk)
        return product.openStatus();
    return product->getAt(L"Command", recordId);
}
} // namespace

bool vdbs::writeCurrentCommand(const CString& name)
{
    // This name is never recorded; true tells the caller that there is nothing to retry.
    if (name.CompareNoCase(L"Открытие проекта") == 0)
        return true;
    AcDbObjectId recordId;
    const Acad::ErrorStatus found = commandRecordId(recordId);
    // A missing record (eKeyNotFound) gives true, since trying again would not create it; a
    // dictionary open for write gives false.
    if (found != Acad::eOk)
        return !isBusy(found);
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    if (record.openStatus() != Acad::eOk)
        return !isBusy(record.openStatus());
    // The final 0 ends the argument list. The chain belongs to this function and is released
    // below, after the record has taken its values.
    resbuf* chain = acutBuildList(1000, static_cast<const wchar_t*>(name), 0);
    if (chain == nullptr)
        return true;
    record->setFromRbChain(*chain);
    acutRelRb(chain);
    return true;
}

extern "C" VD_BASE_API void vdbsSetCurrentCommand(const CString& name)
{
    vdbs::writeCurrentCommand(name);
}

// Fills the name from the record, then tells from the running command whether it is being undone
// (-1), redone (1) or neither (0). The name can be filled even when 0 is returned, and stays as it
// was when the record cannot be read.
extern "C" VD_BASE_API int vdbsGetCurrentCommand(CString& name)
{
    AcDbObjectId recordId;
    if (commandRecordId(recordId) != Acad::eOk)
        return 0;
    {
        // The inner block closes the record before the running command is asked for.
        AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForRead);
        if (record.openStatus() != Acad::eOk)
            return 0;
        resbuf* chain = nullptr;
        if (record->rbChain(&chain) == Acad::eOk && chain != nullptr)
        {
            // Just the first value of the chain is looked at, and it must be a string.
            if (vdResbufValueType(chain->restype) == VdResbufValueType::kString &&
                chain->resval.rstring != nullptr)
                name = chain->resval.rstring;
            acutRelRb(chain);
        }
    }

    ACHAR* running = nullptr;
    if (acedGetCommandForDocument(acDocManager->curDocument(), running) != Acad::eOk || running == nullptr)
        return 0;
    // Copied first, because the buffer is freed on the next line and the comparisons come after
    // it.
    const CString command(running);
    acutDelBuffer(running);
    for (const wchar_t* undo : {L"UNDO", L"U", L"EDITUNDO"})
        if (command.CompareNoCase(undo) == 0)
            return -1;
    for (const wchar_t* redo : {L"MREDO", L"EDITREDO"})
        if (command.CompareNoCase(redo) == 0)
            return 1;
    return 0;
}
