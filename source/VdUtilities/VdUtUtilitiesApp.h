#pragma once
// The utilities module's application object: the module "VdUtilities" (VdUtilities10.arx),
// which needs the base module loaded first, with one empty command group.
//
// It also keeps what several modules share through the utilities module while it is loaded:
// the output-scale callback that the objects module installs (the scale of a drawing, by which
// paper text heights are multiplied into drawing units) and the state and id of the project
// that the project module has open. All three are zero until set.

#include "VdBsApp.h"
#include "VdUtSettings.h"
#include "VdUtilitiesExport.h"

#include "win/WinGuid.h"

class AcDbDatabase;

class VD_UTILITIES_API VdUtUtilitiesApp : public VdBsApp
{
public:
    VdUtUtilitiesApp();

    AcRx::AppRetCode OnkInitAppMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    ~VdUtUtilitiesApp() override;
    void RegisterCommandObjects() override;

    // The output-scale callback: the scale of the database it is given; null when none is
    // installed (a null one may be installed, which removes the previous).
    double (*GetOutputScaleFunc() const)(AcDbDatabase*) { return m_pGetOutputScaleFunc; }
    void SetOutputScaleFunc(double (*func)(AcDbDatabase*)) { m_pGetOutputScaleFunc = func; }

    // The open project: a non-zero state while one is open, and its id.
    void GetProjectData(int& state, GUID& id) const
    {
        state = m_nProjectState;
        id = m_guidProject;
    }
    void SetProjectData(int state, const GUID& id)
    {
        m_nProjectState = state;
        m_guidProject = id;
    }

private:
    VdUtSettings m_settings;
    double (*m_pGetOutputScaleFunc)(AcDbDatabase*) = nullptr;
    int m_nProjectState = 0;
    GUID m_guidProject = GUID_NULL;
};
