#pragma once
// The grading module's application object: the module "VdSrfObjects" (VdSrfObjects10.dbx),
// which needs the styles module loaded first. Registering the module's database objects
// registers its classes, the service "VardinoSrfObjectsService" and the property-filter veto of
// the contour preview; unregistering removes them again. The module registers no commands.
//
// The object owns the module's footprint link reactor (VdSfGrdReactor): at each drawing load
// it links the drawing's grading objects to their curves, at each unload it drops the pairs of
// that drawing.
//
// The object keeps what outside callers install or read through the module's exports: the
// grading implementation (not owned), the trim precision of design points, and the number and
// closed flag of the breakline or boundary split last (written by the splits, read by nobody
// inside the module; INT_MIN means no number).

#include "VdBsApp.h"
#include "VdSrfObjectsExport.h"

#include <climits>

class VdMtGrade;
class VdSfGrdReactor;

class VD_SRFOBJECTS_API VdSfObjectsApp : public VdBsApp
{
public:
    VdSfObjectsApp();
    ~VdSfObjectsApp() override;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;

    VdSfGrdReactor* reactor() const { return m_pReactor; }

    VdMtGrade* m_pMathematicsGrade = nullptr; // installed by an outside module, never deleted here
    int m_nLastSplitBreaklineNumber = INT_MIN;
    int m_nLastSplitBoundaryNumber = INT_MIN;
    int m_bLastSplitClosed = 0;
    int m_nRedPointTrimPrecision = 2;

private:
    VdSfGrdReactor* m_pReactor = nullptr; // owned
};
