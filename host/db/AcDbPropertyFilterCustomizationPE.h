#pragma once
// A protocol extension by which a class rules on the host's property filters for its
// objects. The host keeps two filters that the user may customise per class: kind 0, the
// properties shown in the quick properties panel, and kind 1, those shown in the rollover
// tooltip. A class that attaches an extension (addX under this class) can refuse that
// customisation, and can keep single properties out of a filter's list.

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcRxClass;

class AcDbPropertyFilterCustomizationPE : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPropertyFilterCustomizationPE);

    enum FilterKind
    {
        kQuickProperties = 0,
        kRolloverTooltip = 1
    };

    // True refuses the user's customisation of the filter kind for objects of the class.
    virtual bool vetoCustomization(int filterKind, AcRxClass* classObj) const = 0;
    // True keeps the named property out of the filter kind's list for objects of the class.
    virtual bool hidesProperty(int filterKind, const ACHAR* propertyName) const = 0;

    // --- Host side ---
    // Whether the user may customise the filter kind for objects of the class: false when the
    // extension that the class (or its nearest parent with one) holds refuses. True without an
    // extension; false for a null class.
    static bool isCustomizable(AcRxClass* classObj, int filterKind);
    // Whether the filter kind lists the property for objects of the class: false when the
    // class's extension hides it. True without an extension; false for a null class or name.
    static bool isPropertyListed(AcRxClass* classObj, int filterKind, const ACHAR* propertyName);

protected:
    AcDbPropertyFilterCustomizationPE() = default;
};
