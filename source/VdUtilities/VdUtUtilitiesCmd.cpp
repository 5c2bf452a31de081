/*
 * Sets the command group's name and registers no commands.
 */
#include "VdUtUtilitiesCmd.h"

VdUtUtilitiesCmd::VdUtUtilitiesCmd()
{
    m_strGroupName = L"VdUtilities";
}

VdUtUtilitiesCmd::~VdUtUtilitiesCmd() = default;

void VdUtUtilitiesCmd::RegisterCommands() {}
