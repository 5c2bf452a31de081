/*
 * Turns a status number into a text that callers may keep. Known numbers are found in a constant
 * table, which is read without a lock. Any other number gets a text made on first request and
 * stored under a mutex, so a second request for it returns the same pointer.
 */
#include "rx/AcadErrorStatus.h"

#include <map>
#include <mutex>
#include <string>

namespace
{
// Makes the number and the text from one enumerator, so they cannot disagree: VD_STATUS(eOk) gives
// the pair Acad::eOk, L"eOk", with key 0.
#define VD_STATUS(name)                                                                                      \
    {                                                                                                        \
        Acad::name, L## #name                                                                                \
    }
// A status added to the enum needs an entry here as well, or it is reported as unknown. The order
// of entries does not matter, since the map sorts by number.
const std::map<int, const ACHAR*>& statusNames()
{
    // Built once, on the first call; the language makes that initialisation thread-safe, and the
    // map is constant afterwards.
    static const std::map<int, const ACHAR*> names = {
        VD_STATUS(eOk),
        VD_STATUS(eNotImplementedYet),
        VD_STATUS(eNotApplicable),
        VD_STATUS(eInvalidInput),
        VD_STATUS(eOutOfMemory),
        VD_STATUS(eInvalidOpenState),
        VD_STATUS(eHandleExists),
        VD_STATUS(eNullHandle),
        VD_STATUS(eUnknownHandle),
        VD_STATUS(eNullObjectPointer),
        VD_STATUS(eNullObjectId),
        VD_STATUS(eNullBlockName),
        VD_STATUS(eContainerNotEmpty),
        VD_STATUS(eNullEntityPointer),
        VD_STATUS(eIllegalEntityType),
        VD_STATUS(eKeyNotFound),
        VD_STATUS(eDuplicateKey),
        VD_STATUS(eInvalidIndex),
        VD_STATUS(eAlreadyInDb),
        VD_STATUS(eInvalidExtents),
        VD_STATUS(eInvalidAdsName),
        VD_STATUS(eInvalidSymbolTableName),
        VD_STATUS(eInvalidKey),
        VD_STATUS(eWrongObjectType),
        VD_STATUS(eWrongDatabase),
        VD_STATUS(eInvalidDwgVersion),
        VD_STATUS(eObjectToBeDeleted),
        VD_STATUS(eEndOfObject),
        VD_STATUS(eEndOfFile),
        VD_STATUS(eNotOpenForRead),
        VD_STATUS(eNotOpenForWrite),
        VD_STATUS(eNotThatKindOfClass),
        VD_STATUS(eMissingDxfField),
        VD_STATUS(eInvalidDxfCode),
        VD_STATUS(eInvalidResBuf),
        VD_STATUS(eBadDxfSequence),
        VD_STATUS(eFilerError),
        VD_STATUS(eDwgNotRecoverable),
        VD_STATUS(eDwgObjectImproperlyRead),
        VD_STATUS(eFileAccessErr),
        VD_STATUS(eFileSystemErr),
        VD_STATUS(eFileNotFound),
        VD_STATUS(eWasErased),
        VD_STATUS(ePermanentlyErased),
        VD_STATUS(eWasOpenForRead),
        VD_STATUS(eWasOpenForWrite),
        VD_STATUS(eWasOpenForUndo),
        VD_STATUS(eWasNotifying),
        VD_STATUS(eWasOpenForNotify),
        VD_STATUS(eOnLockedLayer),
        VD_STATUS(eAtMaxReaders),
        VD_STATUS(eNotAnEntity),
        VD_STATUS(eDuplicateRecordName),
        VD_STATUS(eMissingSymbolTable),
        VD_STATUS(eMissingSymbolTableRec),
        VD_STATUS(eWasNotOpenForWrite),
        VD_STATUS(eCannotBeErasedByCaller),
        VD_STATUS(eWasNotErased),
        VD_STATUS(eNoDatabase),
        VD_STATUS(eCannotScaleNonUniformly),
        VD_STATUS(eDegenerateGeometry),
        VD_STATUS(eNoTextStyle),
        VD_STATUS(eWrongSubentityType),
        VD_STATUS(eMakeMeProxy),
        VD_STATUS(eCreateFailed),
        VD_STATUS(eInvalidParameter),
        VD_STATUS(eNotInPlane),
        VD_STATUS(eLockViolation),
        VD_STATUS(eLockConflict),
        VD_STATUS(eLockChangeInProgress),
        VD_STATUS(eNoDocument),
    };
    return names;
}
#undef VD_STATUS
} // namespace

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status)
{
    const auto& names = statusNames();
    const auto found = names.find(static_cast<int>(status));
    if (found != names.end())
        return found->second;
    // Texts of unknown numbers are made once and kept, so the pointer stays valid.
    static std::mutex mutex;
    // A map keeps its elements in place when others are inserted, and nothing is erased here, so
    // the pointers handed out earlier survive later calls.
    static std::map<int, std::wstring> unknown;
    const std::lock_guard<std::mutex> lock(mutex);
    // Indexing inserts an empty string for a new number, and empty means that the text is still to
    // be made. Status 4, which has no entry, becomes "Unknown error status 4" the first time and
    // is found filled the next.
    auto& text = unknown[static_cast<int>(status)];
    if (text.empty())
        text = L"Unknown error status " + std::to_wstring(static_cast<int>(status));
    // The caller reads this after the lock is released, which works because a filled text is not
    // changed again.
    return text.c_str();
}
