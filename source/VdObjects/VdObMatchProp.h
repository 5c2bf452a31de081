#pragma once
// Match properties for survey points: from a survey point to another it copies the marker
// (type, circle, square and fill, size, the angle-by-description, view and size flags) and the
// description's look (colours of number, elevation and text, text height, style and rotation,
// visibility of number, elevation and text lines); then, for any entities, colour, layer,
// linetype and linetype scale as the match flags allow, and always the visibility. The point's
// name, number, codes, elevation, text, positions, name colour and visibility and leader
// visibility stay.
//
// The objects module's application object holds one; it is attached to no class.

#include "VdObjectsExport.h"

#include "db/AcDbMatchProperties.h"

class VD_OBJECTS_API VdObMatchProp : public AcDbMatchProperties
{
public:
    VdObMatchProp() = default;
    ~VdObMatchProp() override = default;

    // Null entities are ignored; the survey-point part needs a survey point at both ends.
    void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int matchFlags) const override;
};
