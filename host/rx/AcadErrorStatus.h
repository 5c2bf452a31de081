#pragma once
// Status codes answered by the host's and the modules' operations, with the host's numbers
// (stored and compared by number: keep every value as it is).

#include "rx/AdeskTypes.h"

namespace Acad
{
enum ErrorStatus
{
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eOutOfMemory = 6,
    eInvalidOpenState = 8,
    eHandleExists = 10,
    eNullHandle = 11,
    eUnknownHandle = 13,
    eNullObjectPointer = 15,
    eNullObjectId = 16,
    eNullBlockName = 17,
    eContainerNotEmpty = 18,
    eNullEntityPointer = 20,
    eIllegalEntityType = 21,
    eKeyNotFound = 22,
    eDuplicateKey = 23,
    eInvalidIndex = 24,
    eAlreadyInDb = 26,
    eInvalidExtents = 30,
    eInvalidAdsName = 31,
    eInvalidSymbolTableName = 32,
    eInvalidKey = 33,
    eWrongObjectType = 34,
    eWrongDatabase = 35,
    // A drawing file written by a newer version of the host.
    eInvalidDwgVersion = 37,
    // handOverTo succeeded: the caller deletes the old object.
    eObjectToBeDeleted = 36,
    eEndOfObject = 40,
    eEndOfFile = 41,
    eNotOpenForRead = 44,
    eNotOpenForWrite = 45,
    eNotThatKindOfClass = 46,
    eMissingDxfField = 48,
    eInvalidDxfCode = 50,
    eInvalidResBuf = 51,
    eBadDxfSequence = 52,
    eFilerError = 53,
    // A file that is not a drawing, or a drawing damaged beyond reading.
    eDwgNotRecoverable = 61,
    // An object's stream in a drawing file does not read back whole.
    eDwgObjectImproperlyRead = 67,
    eFileAccessErr = 72,
    eFileSystemErr = 73,
    eFileNotFound = 76,
    eWasErased = 80,
    ePermanentlyErased = 81,
    eWasOpenForRead = 82,
    eWasOpenForWrite = 83,
    eWasOpenForUndo = 84,
    eWasNotifying = 85,
    eWasOpenForNotify = 86,
    eOnLockedLayer = 87,
    eAtMaxReaders = 90,
    eNotAnEntity = 93,
    eDuplicateRecordName = 95,
    eMissingSymbolTable = 98,
    eMissingSymbolTableRec = 99,
    eWasNotOpenForWrite = 100,
    eCannotBeErasedByCaller = 105,
    eWasNotErased = 107,
    // No record or object of the kind asked for belongs to the database.
    eNoDatabase = 124,
    // A transformation that scales differently along different axes, which the entity
    // cannot take (it stays as it was).
    eCannotScaleNonUniformly = 145,
    // A construction (offset, split, projection) produced nothing.
    eDegenerateGeometry = 150,
    eNoTextStyle = 163,
    eWrongSubentityType = 230,
    // A stored object version newer than the class knows: the object cannot be read and
    // stays a proxy.
    eMakeMeProxy = 301,
    eCreateFailed = 337,
    eInvalidParameter = 340,
    eNotInPlane = 551,
    // Document locks: the operation needs a lock the document does not hold, another
    // execution context holds a conflicting lock, a lock change is under way, no document.
    eLockViolation = 600,
    eLockConflict = 601,
    eLockChangeInProgress = 602,
    eNoDocument = 603
};
} // namespace Acad

// The status's name ("eOk", "eWasOpenForWrite", ...), or "Unknown error status <n>" for a
// number the host does not know. Never null; the text lives as long as the process.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);
