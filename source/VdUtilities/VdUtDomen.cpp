/*
 * Stores the two range ends as given, without ordering them.
 */
#include "VdUtDomen.h"

VdUtDomen::VdUtDomen(int from, int to) : m_from(from), m_to(to) {}

VdUtDomen::~VdUtDomen() = default;
