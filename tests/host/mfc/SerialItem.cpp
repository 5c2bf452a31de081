/*
 * Gives SerialItem, a CObject, its serialization support under schema number 1.
 */
#include "SerialItem.h"

IMPLEMENT_SERIAL(SerialItem, CObject, 1)
