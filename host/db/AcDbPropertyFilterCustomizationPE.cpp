/*
 * Answers the two filter questions by finding the class's extension and inverting its veto, so a
 * class without an extension stays customisable and has no property hidden.
 */
#include "db/AcDbPropertyFilterCustomizationPE.h"

#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbPropertyFilterCustomizationPE, AcRxObject)

namespace
{
AcDbPropertyFilterCustomizationPE* propertyFilterExtension(const AcRxClass* classObj)
{
    // Callers must rule out a null class first, as the pointer is dereferenced here. The result is
    // null when no extension is found, which both callers read as consent.
    return AcDbPropertyFilterCustomizationPE::cast(classObj->queryX(AcDbPropertyFilterCustomizationPE::desc()));
}
} // namespace

bool AcDbPropertyFilterCustomizationPE::isCustomizable(AcRxClass* classObj, int filterKind)
{
    if (classObj == nullptr)
        return false;
    const AcDbPropertyFilterCustomizationPE* extension = propertyFilterExtension(classObj);
    return extension == nullptr || !extension->vetoCustomization(filterKind, classObj);
}

bool AcDbPropertyFilterCustomizationPE::isPropertyListed(AcRxClass* classObj, int filterKind,
                                                         const ACHAR* propertyName)
{
    if (classObj == nullptr || propertyName == nullptr)
        return false;
    const AcDbPropertyFilterCustomizationPE* extension = propertyFilterExtension(classObj);
    return extension == nullptr || !extension->hidesProperty(filterKind, propertyName);
}
