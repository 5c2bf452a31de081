/*
 * Defines the virtual destructor out of line; there is nothing to release.
 */
#include "VdUtSettings.h"

VdUtSettings::~VdUtSettings() = default;
