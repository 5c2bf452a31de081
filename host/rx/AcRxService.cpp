/*
 * Ties the service class into run-time typing: cast tests the object's class through isKindOf
 * before its static_cast, and gives null for null or another class.
 */
#include "rx/AcRxService.h"

#include "rx/acrxRegistry.h"

AcRxService::~AcRxService() = default;

AcRxClass* AcRxService::desc()
{
    static AcRxClass* const cls = vdhost::rxFindClass(ACRX_T("AcRxService"));
    return cls;
}

AcRxService* AcRxService::cast(const AcRxObject* inPtr)
{
    return (inPtr != nullptr && inPtr->isKindOf(AcRxService::desc()))
               ? static_cast<AcRxService*>(const_cast<AcRxObject*>(inPtr))
               : nullptr;
}

AcRxClass* AcRxService::isA() const
{
    return AcRxService::desc();
}
