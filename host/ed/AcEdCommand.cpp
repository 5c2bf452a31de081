/*
 * Stores a command's registration data. The names are copied, with null becoming an empty string
 * because std::wstring cannot be built from null; the UI context pointer is kept but not deleted
 * here.
 */
#include "ed/AcEdCommand.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommand, AcRxObject);

AcEdCommand::AcEdCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                         Adesk::Int32 flags, AcRxFunctionPtr function, AcEdUIContext* uiContext,
                         int functionCode, HINSTANCE resourceHandle)
    : m_group(group != nullptr ? group : L""), m_globalName(globalName != nullptr ? globalName : L""),
      m_localName(localName != nullptr ? localName : L""), m_flags(flags), m_function(function),
      m_uiContext(uiContext), m_functionCode(functionCode), m_resourceHandle(resourceHandle)
{
}
