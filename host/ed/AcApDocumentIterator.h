#pragma once
// Walks the documents of the document manager in the order they were made. It walks the
// documents open when it was made; one closed meanwhile is passed over.

#include "rx/AdeskTypes.h"

#include <cstddef>
#include <utility>
#include <vector>

class AcApDocument;
class AcApDocManager;

class AcApDocumentIterator
{
public:
    ~AcApDocumentIterator() = default;
    AcApDocumentIterator(const AcApDocumentIterator&) = delete;
    AcApDocumentIterator& operator=(const AcApDocumentIterator&) = delete;

    bool done() const;
    void step();
    // The current document; null when done.
    AcApDocument* document() const;

private:
    friend class AcApDocManager;
    AcApDocumentIterator(const AcApDocManager* manager, const std::vector<AcApDocument*>& documents);
    void skipClosed();
    bool isOpen(size_t index) const;

    const AcApDocManager* m_manager;
    // Each document with its serial: a closed document's address may be reused by a new one.
    std::vector<std::pair<AcApDocument*, Adesk::UInt64>> m_documents;
    size_t m_index = 0;
};
