#pragma once
// The civil objects module's editor reactor. It follows the switch between model space and
// paper space ("TILEMODE", in any case) on the current document's record: before the switch it
// records the view direction ("VIEWDIR", normalised), after a switch that succeeded it marks the
// fences for drawing again, and at the end of the next command (whatever it is) it draws them
// again and clears the mark.

#include "VdCivObjectsExport.h"

#include "ed/AcEditorReactor.h"

class VD_CIVOBJECTS_API VdCvObEditorReactor : public AcEditorReactor
{
public:
    VdCvObEditorReactor() = default;
    ~VdCvObEditorReactor() override = default;

    void commandEnded(const ACHAR* cmdStr) override;
    void sysVarChanged(const ACHAR* varName, Adesk::Boolean success) override;
    void sysVarWillChange(const ACHAR* varName) override;
};
