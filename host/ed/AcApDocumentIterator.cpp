/*
 * Walks a snapshot of the documents taken at construction and asks the manager at each position
 * whether that document is still open. It keeps a plain pointer to the manager, which must outlive
 * it. Documents made later are not visited.
 */
#include "ed/AcApDocumentIterator.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdDocumentState.h"

AcApDocumentIterator::AcApDocumentIterator(const AcApDocManager* manager,
                                           const std::vector<AcApDocument*>& documents)
    : m_manager(manager)
{
    for (AcApDocument* doc : documents)
        m_documents.emplace_back(doc, doc->state().serial);
    skipClosed();
}

bool AcApDocumentIterator::isOpen(size_t index) const
{
    return m_manager->holds(m_documents[index].first, m_documents[index].second);
}

void AcApDocumentIterator::skipClosed()
{
    while (m_index < m_documents.size() && !isOpen(m_index))
        ++m_index;
}

bool AcApDocumentIterator::done() const
{
    return m_index >= m_documents.size();
}

void AcApDocumentIterator::step()
{
    if (m_index < m_documents.size())
        ++m_index;
    skipClosed();
}

AcApDocument* AcApDocumentIterator::document() const
{
    // Checked again because the document may have closed since the last step: the answer is then
    // null although done() is still false, and step() moves on.
    if (m_index >= m_documents.size() || !isOpen(m_index))
        return nullptr;
    return m_documents[m_index].first;
}
