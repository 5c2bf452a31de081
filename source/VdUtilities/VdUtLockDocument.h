#pragma once
// A scoped, nestable lock of a document, for code that touches a drawing from outside a
// command (a palette, a modeless dialog, a reactor): make one on the stack.
//
// Only the outermost VdUtLockDocument of a document in the process really locks it; the ones
// made while it holds the document do nothing (the mode they ask for is not applied), so a
// function called under its caller's lock may lock again. Every real lock and unlock is
// reported to the base module's command watcher, with the global command name of the real
// lock: the watcher writes that name into the drawing when an object is first changed.
//
// A lock cannot be copied: two objects holding one lock would unlock it twice.

#include "VdUtilitiesExport.h"

#include "ed/AcAp.h"
#include "mfc/CMap.h"

class AcApDocument;

class VD_UTILITIES_API VdUtLockDocument
{
public:
    // doc null: the current document. The mode, the command names and the prompt flag go to the
    // document manager's lockDocument unchanged. A refused lock leaves the object inert.
    VdUtLockDocument(AcApDocument* doc = nullptr, AcAp::DocLockMode mode = AcAp::kWrite,
                     const wchar_t* globalCmdName = nullptr, const wchar_t* localCmdName = nullptr,
                     bool prompt = true);
    virtual ~VdUtLockDocument();
    VdUtLockDocument(const VdUtLockDocument&) = delete;
    VdUtLockDocument& operator=(const VdUtLockDocument&) = delete;

    // The mode the document is locked in while this object lives: the mode of the document's
    // locks when this object took the lock, or when it was made inside another
    // VdUtLockDocument of the document that still holds it (then it is the outer lock's mode,
    // whatever this one asked for: code that must write refuses under kRead);
    // AcAp::kNotLocked when the lock was refused, or the outer lock has ended.
    AcAp::DocLockMode lockMode() const;

private:
    int m_held = 0;                    // 1 when this object locked the document and unlocks it
    AcApDocument* m_document = nullptr;
    bool m_nested = false;             // made while another VdUtLockDocument held the document

    // The documents some VdUtLockDocument of the process holds; the value is always 1.
    static CMap<AcApDocument*, AcApDocument*, int, int> m_mapLockedDocuments;
};
