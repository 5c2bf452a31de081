#pragma once
// Walks the documents of the document manager in the order they were made. It walks the
// documents open when it was made; one closed meanwhile is passed over.

#include <cstddef>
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
    AcApDocumentIterator(const AcApDocManager* manager, std::vector<AcApDocument*> documents);
    void skipClosed();

    const AcApDocManager* m_manager;
    std::vector<AcApDocument*> m_documents;
    size_t m_index = 0;
};
