#pragma once
// The protocol extension by which a class copies its own properties when properties are
// matched from one entity to another: the extension attached to a class (addX under this
// class) copies from the source entity to the target those properties that the match flags
// allow.

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbEntity;

class AcDbMatchProperties : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMatchProperties);

    // The properties the user lets match properties copy.
    enum Flags : unsigned int
    {
        kColorFlag = 0x1,
        kLayerFlag = 0x2,
        kLtypeFlag = 0x4,
        kThicknessFlag = 0x8,
        kLtscaleFlag = 0x10
    };

    virtual void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int matchFlags) const = 0;

protected:
    AcDbMatchProperties() = default;
};
