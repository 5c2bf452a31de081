/*
 * Registers the DWORD array's runtime class, schema 0, for archive filing.
 */
#include "mfc/CDWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
