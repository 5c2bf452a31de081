/*
 * Turns the class held and the two flags into the answers a property filter asks for, testing the
 * class before the kind.
 */
#include "VdDbPropertyFilterVetoCustomizationPE.h"

VdDbPropertyFilterVetoCustomizationPE::VdDbPropertyFilterVetoCustomizationPE(AcRxClass* classObj)
    : m_pClass(classObj)
{
}

VdDbPropertyFilterVetoCustomizationPE::~VdDbPropertyFilterVetoCustomizationPE() = default;

bool VdDbPropertyFilterVetoCustomizationPE::vetoCustomization(int filterKind, AcRxClass* classObj) const
{
    // Pointers are compared, so a class derived from m_pClass is not matched.
    if (m_pClass != nullptr && m_pClass != classObj)
        return false;
    if (filterKind == kQuickProperties)
        return m_bVetoQuickProperties;
    if (filterKind == kRolloverTooltip)
        return m_bVetoRolloverTooltip;
    return false;
}

bool VdDbPropertyFilterVetoCustomizationPE::hidesProperty(int /*filterKind*/, const ACHAR* /*propertyName*/) const
{
    return false;
}
