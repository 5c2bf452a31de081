#pragma once
// Dimensions of the trench sketches (the pit sketch and the segment end sketch), drawn with
// plain entities: two extension lines, the dimension line, an arrow of two strokes 0.05 long at
// 30 degrees at each measured point opening into the span, and an MText 0.1 high with the
// value in metres ("1.80м").

#include "db/AcDbArrays.h"
#include "db/AcDbMText.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace vdRsNetTrenchDitchSketch
{
// One dimension: two extension lines, the dimension line, an arrow of two strokes at each
// measured point opening into the span, and the value's text.
struct Dimension
{
    AcGePoint3d extension1[2];
    AcGePoint3d extension2[2];
    AcGePoint3d line[2];
    AcGePoint3d tips[2];
    double value;
    AcGePoint3d textAt;
    AcDbMText::AttachmentPoint attachment;
    AcGeVector3d textDirection;
    AcGeVector3d normal;
};

// Appends the eight entities of the dimension in their order: extension lines, dimension line,
// the first arrow's strokes, the second arrow's, the text. The caller owns them.
void appendDimension(AcDbVoidPtrArray& entities, const Dimension& dimension);
} // namespace vdRsNetTrenchDitchSketch
