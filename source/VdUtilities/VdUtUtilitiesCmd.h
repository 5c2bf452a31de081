#pragma once
// The utilities module's command group "VdUtilities"; it holds no command.

#include "VdBsCmd.h"

class VdUtUtilitiesCmd : public VdBsCmd
{
public:
    VdUtUtilitiesCmd();
    ~VdUtUtilitiesCmd() override;
    void RegisterCommands() override;
};
