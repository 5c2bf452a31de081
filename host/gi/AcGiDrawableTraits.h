#pragma once
// The traits a drawable receives in setAttributes, before it draws: the sub-entity traits
// its whole drawing starts from.

#include "gi/AcGiSubEntityTraits.h"

class AcGiDrawableTraits : public AcGiSubEntityTraits
{
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawableTraits);
};
