#pragma once
// A command registered on the command stack: its group, global and local names, flags and
// the function that runs it. Made and owned by the command stack.

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"
#include "win/WinTypes.h"

#include <string>

// A command's function.
typedef void (*AcRxFunctionPtr)();

// Command flags (bits of addCommand's flags).
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOTILEMODE 0x00000020       // refused in model space (TILEMODE 1)
#define ACRX_CMD_NOPAPERSPACE 0x00000040     // refused in paper space (TILEMODE 0)
#define ACRX_CMD_UNDEFINED 0x00000200        // found only under its name prefixed with '.'
#define ACRX_CMD_INPROGRESS 0x00000400       // set by the host while the command runs
#define ACRX_CMD_NOINTERNALLOCK 0x00020000   // the host takes no document lock around it
#define ACRX_CMD_DOCREADLOCK 0x00080000      // a read lock instead of a write lock
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000 // an exclusive write lock

class AcEdUIContext;

class AcEdCommand : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdCommand);
    AcEdCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
                AcRxFunctionPtr function, AcEdUIContext* uiContext, int functionCode,
                HINSTANCE resourceHandle);
    AcEdCommand(const AcEdCommand&) = delete;
    AcEdCommand& operator=(const AcEdCommand&) = delete;

    AcRxFunctionPtr functionAddr() const { return m_function; }
    void functionAddr(AcRxFunctionPtr function) { m_function = function; }
    Adesk::Int32 commandFlags() const { return m_flags; }
    void setCommandFlags(Adesk::Int32 flags) { m_flags = flags; }
    const ACHAR* globalName() const { return m_globalName.c_str(); }
    const ACHAR* localName() const { return m_localName.c_str(); }
    const ACHAR* groupName() const { return m_group.c_str(); }
    AcEdUIContext* UIContext() const { return m_uiContext; }
    int functionCode() const { return m_functionCode; }
    HINSTANCE resourceHandle() const { return m_resourceHandle; }

private:
    std::wstring m_group;
    std::wstring m_globalName;
    std::wstring m_localName;
    Adesk::Int32 m_flags;
    AcRxFunctionPtr m_function;
    AcEdUIContext* m_uiContext;
    int m_functionCode;
    HINSTANCE m_resourceHandle;
};
