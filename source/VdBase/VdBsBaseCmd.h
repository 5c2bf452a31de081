#pragma once
// The base module's command group "VdBase"; it holds no command.

#include "VdBsCmd.h"

class VdBsBaseCmd : public VdBsCmd
{
public:
    VdBsBaseCmd();
    ~VdBsBaseCmd() override;
    void RegisterCommands() override;
};
