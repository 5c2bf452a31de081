#pragma once
// The property-filter extension the module attaches to its classes whose properties the user
// must not filter: for the class it answers for (every class when none is given) it refuses
// the customisation of the quick properties (kind 0) and of the rollover tooltip (kind 1); it
// hides no single property.

#include "VdObjectsExport.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"

class VD_OBJECTS_API VdDbPropertyFilterVetoCustomizationPE : public AcDbPropertyFilterCustomizationPE
{
public:
    explicit VdDbPropertyFilterVetoCustomizationPE(AcRxClass* classObj = nullptr);
    ~VdDbPropertyFilterVetoCustomizationPE() override;

    // For the class answered for (or any class without one): the veto of kind 0 or kind 1;
    // false for every other kind and class.
    bool vetoCustomization(int filterKind, AcRxClass* classObj) const override;
    // False.
    bool hidesProperty(int filterKind, const ACHAR* propertyName) const override;

    AcRxClass* classAnsweredFor() const { return m_pClass; }

private:
    AcRxClass* m_pClass = nullptr; // not owned
    bool m_bVetoQuickProperties = true;
    bool m_bVetoRolloverTooltip = true;
};
