/*
 * Gives CStringArray its run-time class and archive support, schema number 0.
 */
#include "mfc/CStringArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
