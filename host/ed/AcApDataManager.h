#pragma once
// Per-document data of a module: a record of type T for each document, made (default
// constructed) on the first request and dropped when the document is destroyed. The manager
// registers itself with the document manager while it lives.

#include "ed/AcApDocManager.h"
#include "ed/AcApDocManagerReactor.h"

#include <map>

template <class T> class AcApDataManager : public AcApDocManagerReactor
{
public:
    AcApDataManager() { acDocManager->addReactor(this); }
    ~AcApDataManager() override { acDocManager->removeReactor(this); }
    AcApDataManager(const AcApDataManager&) = delete;
    AcApDataManager& operator=(const AcApDataManager&) = delete;

    // The record of the document (null: the current one; with no document at all, one
    // record kept under null).
    T& docData(AcApDocument* doc) { return m_data[doc]; }
    T& docData() { return docData(acDocManager->curDocument()); }

    void documentToBeDestroyed(AcApDocument* doc) override { m_data.erase(doc); }

private:
    std::map<AcApDocument*, T> m_data;
};
