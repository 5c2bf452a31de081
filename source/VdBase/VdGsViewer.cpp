#include "VdGsViewer.h"

unsigned VdGsViewer::sm_nDrawPreviewCount = 0;
