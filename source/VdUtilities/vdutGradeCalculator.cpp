#include "vdutGradeCalculator.h"

#include "VdUtDlgGradeCalculate.h"
#include "VdUtilitiesModule.h"

#include "ed/AcApDocManager.h"
#include "win/WinHost.h"

#include <cmath>

namespace
{
// The slope units last chosen in the dialog (an index of its units list).
int g_nGradeSlopeUnits = VdUtDlgGradeCalculate::kDegrees;

// The utilities module's resources current for the life of the object.
class VdutGradeResources
{
public:
    VdutGradeResources() { acDocManager->pushResourceHandle(vdutModuleInstance()); }
    ~VdutGradeResources() { acDocManager->popResourceHandle(); }
    VdutGradeResources(const VdutGradeResources&) = delete;
    VdutGradeResources& operator=(const VdutGradeResources&) = delete;
};

int vdutGradeDirect(int mode, double baseElevation, double& distance, double& grade, double& secondElevation)
{
    switch (mode)
    {
    case 0:
        secondElevation = baseElevation - distance * grade;
        return 1;
    case 1:
        if (distance == 0.0)
        {
            grade = 0.0;
            return 0;
        }
        grade = (baseElevation - secondElevation) / distance;
        return 1;
    case 2:
        if (grade == 0.0)
        {
            distance = 0.0;
            return 0;
        }
        distance = std::fabs((baseElevation - secondElevation) / grade);
        return 1;
    default:
        return 1;
    }
}
} // namespace

extern "C" VD_UTILITIES_API int vdutGradeCalculator(int mode, double& baseElevation, double& distance, double& grade,
                                                    double& secondElevation, int modesEnabled, int callerFlag,
                                                    int interactive, CWnd* parent)
{
    const VdutGradeResources resources;
    if (!interactive)
        return vdutGradeDirect(mode, baseElevation, distance, grade, secondElevation);

    VdUtDlgGradeCalculate dialog(parent);
    dialog.m_bAllowModeChoice = modesEnabled;
    dialog.m_bCallerFlag = callerFlag;
    dialog.m_nMode = mode;
    dialog.m_dBaseElevation = baseElevation;
    dialog.m_dProjectedLength = distance;
    dialog.m_dElevation = secondElevation;
    dialog.m_nSlopeUnits = g_nGradeSlopeUnits;
    // G is a tangent: the dialog takes it as an angle and as a value in its units.
    dialog.m_dSlopeAngle = VdUtDlgGradeCalculate::SlopeFromTangent(grade, VdUtDlgGradeCalculate::kDegrees);
    dialog.m_dSlopeValue = VdUtDlgGradeCalculate::SlopeFromTangent(grade, g_nGradeSlopeUnits);
    if (dialog.DoModal() != IDOK)
        return 0;
    baseElevation = dialog.m_dBaseElevation;
    distance = dialog.m_dProjectedLength;
    secondElevation = dialog.m_dElevation;
    // OK leaves the slope as the x of a ratio 1:x.
    grade = dialog.m_dSlopeValue == 0.0 ? 0.0 : 1.0 / dialog.m_dSlopeValue;
    g_nGradeSlopeUnits = dialog.m_nSlopeUnits;
    return 1;
}
