#pragma once
// Watches the switch between model space and a layout (TILEMODE): before it, the view
// direction is noted as the working drawing's last view direction; after it, the drawing is
// marked switched, and the end of the command that switched redraws every parametric 3-D
// polyline and 2-D slope and clears the mark. While the mark is set they decide plan drawing
// from the noted direction. It attaches itself to the editor when there is one.

#include "ed/AcEditorReactor.h"

class VdTcObEditorReactor : public AcEditorReactor
{
public:
    VdTcObEditorReactor();
    ~VdTcObEditorReactor() override;
    VdTcObEditorReactor(const VdTcObEditorReactor&) = delete;
    VdTcObEditorReactor& operator=(const VdTcObEditorReactor&) = delete;

    void sysVarWillChange(const ACHAR* varName) override;
    void sysVarChanged(const ACHAR* varName, Adesk::Boolean success) override;
    void commandEnded(const ACHAR* cmdStr) override;

private:
    int m_added = 0;
};
