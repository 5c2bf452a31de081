#include "ed/AcApDocumentIterator.h"

#include "ed/AcApDocManager.h"

AcApDocumentIterator::AcApDocumentIterator(const AcApDocManager* manager,
                                           std::vector<AcApDocument*> documents)
    : m_manager(manager), m_documents(std::move(documents))
{
    skipClosed();
}

void AcApDocumentIterator::skipClosed()
{
    while (m_index < m_documents.size() && !m_manager->holds(m_documents[m_index]))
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
    if (m_index >= m_documents.size() || !m_manager->holds(m_documents[m_index]))
        return nullptr;
    return m_documents[m_index];
}
