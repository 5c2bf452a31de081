/*
 * Replaces the inherited default group name and registers nothing under it.
 */
#include "VdBsBaseCmd.h"

VdBsBaseCmd::VdBsBaseCmd()
{
    m_strGroupName = L"VdBase";
}

VdBsBaseCmd::~VdBsBaseCmd() = default;

void VdBsBaseCmd::RegisterCommands() {}
