// The pickers that commands open through the base module's exports.

#include "vdbsPickers.h"

#include "VdBsDlgGetLineType.h"
#include "VdBsDlgGetLineWeight.h"
#include "VdBsDlgLayersTable.h"
#include "VdBsDlgSelectHatch.h"
#include "vdbsPickerResources.h"
#include "vdbsResources.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbSymbolTableRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "win/WinHost.h"
#include "win/WinString.h"

namespace vdbsPickers
{
namespace
{
// The base module's resources are current while one of its dialogs is made and runs.
class BaseResources
{
public:
    // The push is undone by the destructor, so every return path restores the previous handle. The
    // pickers declare this object before their dialog, which is therefore destroyed while the
    // handle is still pushed.
    BaseResources() { acDocManager->pushResourceHandle(vdbsGetInstance()); }
    ~BaseResources() { acDocManager->popResourceHandle(); }
    // A copy would pop the handle a second time.
    BaseResources(const BaseResources&) = delete;
    BaseResources& operator=(const BaseResources&) = delete;
};

// The name of a symbol table record; empty when it cannot be opened.
CString recordName(const AcDbObjectId& id)
{
    CString name;
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk || record == nullptr)
        return name;
    const ACHAR* text = nullptr;
    // The name is copied before the record is closed, because the pointer may refer to the
    // record's own text.
    if (record->getName(text) == Acad::eOk && text != nullptr)
        name = text;
    record->close();
    return name;
}
} // namespace
} // namespace vdbsPickers

// Works in three stages: the dialog yields a name and perhaps a file, the name is compared with
// the built-in line types, and otherwise it is loaded from the file, if there is one, and looked
// up in the drawing's table. The id is written on success alone.
extern "C" VD_BASE_API int vdbsGetLineType(AcDbObjectId* id, int allowLogical, CWnd* parent, int* loaded)
{
    if (loaded != nullptr)
        *loaded = 0;
    CString name;
    CString file;
    {
        // The results are copied out of this block so that the dialog is gone and the resource
        // handle popped before the database is touched.
        vdbsPickers::BaseResources resources;
        VdBsDlgGetLineType dialog(parent);
        dialog.m_bAllowLogical = allowLogical;
        if (id != nullptr)
            dialog.m_idLineType = *id;
        if (dialog.DoModal() != IDOK)
            return 0;
        name = dialog.m_strName;
        file = dialog.m_strFileName;
    }

    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
    if (database == nullptr)
        return 0;
    AcDbObjectId chosen;
    // The built-in names are compared without regard to case and come before the file: choosing
    // one of them loads nothing, and *loaded stays 0.
    if (vdhost::equalsNoCase(static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(vdbsLoadString(1002)))) // "ПоБлоку"
        chosen = database->byBlockLinetype();
    else if (vdhost::equalsNoCase(static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(vdbsLoadString(1001)))) // "ПоСлою"
        chosen = database->byLayerLinetype();
    else if (vdhost::equalsNoCase(static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(vdbsPickers::recordName(database->continuousLinetype()))))
        chosen = database->continuousLinetype();
    // A null id means that no built-in name matched, or that the database gave none for it; the
    // search then goes on by name.
    if (!chosen.isNull())
    {
        if (id != nullptr)
            *id = chosen;
        return 1;
    }

    if (!file.IsEmpty())
    {
        // The drawing's document is locked for the load unless it is locked already.
        AcApDocument* document = acDocManager->document(database);
        // Remembers whether the lock was taken here, so that a lock held by a caller is not
        // released below.
        bool lockedHere = false;
        if (document != nullptr && (document->myLockMode() == AcAp::kNone || document->myLockMode() == AcAp::kNotLocked))
        {
            const CString command = vdbsLoadString(IDS_VDBS_LINETYPE_LOADING);
            lockedHere = acDocManager->lockDocument(document, AcAp::kXWrite, command, command, true) == Acad::eOk;
        }
        Acad::ErrorStatus es = Acad::eInvalidInput;
        // An exception must not leave this block, or the unlock after it would be skipped and the
        // document would stay locked.
        try
        {
            es = database->loadLineTypeFile(name, file);
        }
        catch (...)
        {
            es = Acad::eInvalidInput; // a failed load, reported through *loaded only
        }
        if (loaded != nullptr)
            *loaded = es == Acad::eOk ? 1 : 0;
        if (lockedHere)
            acDocManager->unlockDocument(document);
    }

    // The lookup runs whether or not the load worked. If the drawing already has the line type, a
    // failed load still ends in 1, with *loaded at 0.
    AcDbLinetypeTable* table = nullptr;
    if (database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return 0;
    const Acad::ErrorStatus found = table->getAt(name, chosen);
    // The table is closed before the result is tested, so neither return leaves it open.
    table->close();
    if (found != Acad::eOk)
        return 0;
    if (id != nullptr)
        *id = chosen;
    return 1;
}

extern "C" VD_BASE_API int vdbsGetLineWeight(AcDb::LineWeight* weight, int allowLogical, CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgGetLineWeight dialog(parent);
    dialog.m_bAllowLogical = allowLogical;
    // Without a weight the dialog keeps its own starting value, and the choice is reported through
    // the return value alone.
    if (weight != nullptr)
        dialog.m_nWeight = *weight;
    if (dialog.DoModal() != IDOK)
        return 0;
    if (weight != nullptr)
        *weight = static_cast<AcDb::LineWeight>(dialog.m_nWeight);
    return 1;
}

extern "C" VD_BASE_API CString vdbsLineWeightToString(AcDb::LineWeight weight)
{
    // The three logical weights are negative numbers and need names; they must be caught before
    // the digit padding below.
    switch (weight)
    {
    case AcDb::kLnWtByLwDefault:
        return vdbsLoadString(IDS_VDBS_LINEWEIGHT_DEFAULT);
    case AcDb::kLnWtByBlock:
        return vdbsLoadString(1002); // "ПоБлоку"
    case AcDb::kLnWtByLayer:
        return vdbsLoadString(1001); // "ПоСлою"
    default:
        break;
    }
    // Hundredths of a millimetre: at least three digits, the point after the first.
    CString digits;
    // A weight of 5 becomes "5", is padded to "005" and turns into "0.05"; 0 becomes "0.00".
    digits.Format(L"%i", static_cast<int>(weight));
    while (digits.GetLength() < 3)
        digits.Insert(0, L'0');
    digits.Insert(1, L'.');
    return vdbsFormatString(IDS_VDBS_LINEWEIGHT_MM, (LPCTSTR)digits);
}

namespace vdbsPickers
{
namespace
{
// Runs the layers table; 1 when it ended with OK.
bool runLayersTable(VdBsDlgLayersTable& dialog, int allowByBlock, int allowSourceChoice, int allowCreate,
                    AcDbObjectIdArray* createdLayers, AcApDocument* document)
{
    // The options have to be in place before the dialog runs. The dialog belongs to the caller,
    // which reads the chosen layers from it afterwards.
    dialog.m_bAllowByBlock = allowByBlock;
    dialog.m_bAllowSource = allowSourceChoice;
    dialog.m_bAllowCreate = allowCreate;
    dialog.m_pCreatedLayers = createdLayers;
    dialog.m_pDocument = document;
    return dialog.DoModal() == IDOK;
}
} // namespace
} // namespace vdbsPickers

extern "C" VD_BASE_API int vdbsGetLayer(AcDbObjectId* id, int allowByBlock, int allowSourceChoice, int allowCreate,
                                        AcDbObjectIdArray* createdLayers, AcApDocument* document, CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgLayersTable dialog(parent);
    if (id != nullptr)
        dialog.m_idLayer = *id;
    if (!vdbsPickers::runLayersTable(dialog, allowByBlock, allowSourceChoice, allowCreate, createdLayers, document))
        return 0;
    // ByBlock is tested first because its answer is a null id, which in the next test means that
    // no layer was chosen.
    if (dialog.m_bByBlock)
    {
        if (id != nullptr)
            *id = AcDbObjectId();
        return 1;
    }
    // OK without a layer counts as no choice, and *id keeps its value.
    if (dialog.m_idLayer.isNull())
        return 0;
    if (id != nullptr)
        *id = dialog.m_idLayer;
    return 1;
}

extern "C" VD_BASE_API int vdbsGetLayerMulti(AcDbObjectIdArray* ids, int allowByBlock, int allowSourceChoice,
                                             int allowCreate, AcDbObjectIdArray* createdLayers, AcApDocument* document,
                                             CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgLayersTable dialog(parent);
    // Switches the table to multiple selection; unlike vdbsGetLayer, no layer is passed in as the
    // starting one.
    dialog.m_bSingleSelection = 0;
    if (!vdbsPickers::runLayersTable(dialog, allowByBlock, allowSourceChoice, allowCreate, createdLayers, document))
        return 0;
    // On OK the array is replaced even by an empty result. The return value then tells ByBlock (1)
    // from an empty selection (0).
    if (ids != nullptr)
        *ids = dialog.m_arrResult;
    return dialog.m_arrResult.length() > 0 || dialog.m_bByBlock ? 1 : 0;
}

extern "C" VD_BASE_API int vdbsGetHatchPattern(int* done, CString* pattern, const CString* folder, CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgSelectHatch dialog(parent);
    if (pattern != nullptr)
        dialog.m_strName = *pattern;
    if (folder != nullptr)
        dialog.m_strFolder = *folder;
    if (dialog.DoModal() != IDOK)
        return 0;
    // *done is written on OK and not on Cancel, so a caller that relies on it must set it to 0
    // beforehand.
    if (done != nullptr)
        *done = 1;
    if (pattern != nullptr)
        *pattern = dialog.m_strName;
    return 1;
}
