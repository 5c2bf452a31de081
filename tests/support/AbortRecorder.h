#pragma once
// Installs an abort handler that records each acrx_abort message and returns, for the life of
// the object, so the code after an abort can be tested; the handler in place before is put
// back when the recorder goes.

#include "rx/acrxAbort.h"

#include <string>
#include <utility>
#include <vector>

class AbortRecorder
{
public:
    AbortRecorder()
        : m_previous(
              vdhost::setAbortHandler([this](const std::wstring& message) { m_messages.push_back(message); }))
    {
    }
    ~AbortRecorder() { vdhost::setAbortHandler(std::move(m_previous)); }
    AbortRecorder(const AbortRecorder&) = delete;
    AbortRecorder& operator=(const AbortRecorder&) = delete;

    const std::vector<std::wstring>& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    std::vector<std::wstring> m_messages;
    vdhost::AbortHandler m_previous;
};
