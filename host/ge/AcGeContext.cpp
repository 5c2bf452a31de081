/*
 * Defines the one tolerance object that the curves' default arguments read.
 */
#include "ge/AcGeContext.h"

AcGeTol AcGeContext::gTol;
