/*
 * Keeps a drawing's database together with its editor state and answers the names, lock mode and
 * quiescence from that state. Locks and running commands are only read here; code that changes
 * them goes through state().
 */
#include "ed/AcApDocument.h"

#include "db/AcDbDatabase.h"
#include "ed/EdDocumentState.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocument, AcRxObject);

AcApDocument::AcApDocument(AcDbDatabase* database, const ACHAR* fileName, const ACHAR* title)
    : m_database(database), m_state(new vdhost::EdDocumentState())
{
    m_state->title = title != nullptr ? title : L"";
    // Must come after the title is set: a non-empty file name replaces the title, while a null or
    // empty one leaves it.
    setFileName(fileName);
}

AcApDocument::~AcApDocument()
{
    // The input point manager and other editor state may refer to the database: drop them
    // first.
    delete m_state;
    delete m_database;
}

AcDbDatabase* AcApDocument::database() const
{
    return m_database;
}

const ACHAR* AcApDocument::fileName() const
{
    return m_state->fileName.c_str();
}

const ACHAR* AcApDocument::docTitle() const
{
    return m_state->title.c_str();
}

void AcApDocument::setFileName(const ACHAR* fileName)
{
    // An empty name keeps the previous name and title, so a named document cannot be made unnamed
    // this way.
    if (fileName == nullptr || *fileName == 0)
        return;
    m_state->fileName = fileName;
    // Whichever separator comes last counts: "C:\dwg/a.vdw" gives the title "a.vdw", and a name
    // without a separator is the title itself.
    const size_t slash = m_state->fileName.find_last_of(L"/\\");
    m_state->title = slash == std::wstring::npos ? m_state->fileName : m_state->fileName.substr(slash + 1);
}

// The strongest mode held: exclusive write, then the write modes, then read.
static AcAp::DocLockMode strongestMode(const std::vector<vdhost::EdDocumentLock>& locks)
{
    // The rank comes from this array, not from the order of the locks: with kWrite and then kRead
    // held, the answer is kWrite.
    static const AcAp::DocLockMode order[] = {AcAp::kXWrite, AcAp::kWrite, AcAp::kProtectedAutoWrite,
                                              AcAp::kAutoWrite, AcAp::kRead};
    for (AcAp::DocLockMode mode : order)
    {
        for (const vdhost::EdDocumentLock& lock : locks)
        {
            if (lock.mode == mode)
                return mode;
        }
    }
    return AcAp::kNotLocked;
}

AcAp::DocLockMode AcApDocument::lockMode(bool /*includeMyLocks*/) const
{
    return strongestMode(m_state->locks);
}

AcAp::DocLockMode AcApDocument::myLockMode() const
{
    return strongestMode(m_state->locks);
}

bool AcApDocument::isQuiescent() const
{
    return m_state->commands.empty();
}
