#pragma once
// What is known of one drawn label part under a selection marker: the marker itself and three
// integers and one real that the drawing module records for it (-1 and 0.0: not set). The
// marker factory only stores, copies and files them.

#include "rx/AdeskTypes.h"

struct VdStLabelMarkerData
{
    Adesk::Int32 marker = 0;
    Adesk::Int32 firstValue = -1;
    Adesk::Int32 secondValue = -1;
    Adesk::Int32 thirdValue = -1;
    double realValue = 0.0;
};
