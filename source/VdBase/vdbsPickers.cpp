// The pickers that commands open through the base module's exports.

#include "vdbsPickers.h"

#include "VdBsDlgGetLineWeight.h"
#include "VdBsDlgSelectHatch.h"
#include "vdbsPickerResources.h"
#include "vdbsResources.h"

#include "ed/AcApDocManager.h"

namespace vdbsPickers
{
namespace
{
// The base module's resources are current while one of its dialogs is made and runs.
class BaseResources
{
public:
    BaseResources() { acDocManager->pushResourceHandle(vdbsGetInstance()); }
    ~BaseResources() { acDocManager->popResourceHandle(); }
    BaseResources(const BaseResources&) = delete;
    BaseResources& operator=(const BaseResources&) = delete;
};
} // namespace
} // namespace vdbsPickers

extern "C" VD_BASE_API int vdbsGetLineWeight(AcDb::LineWeight* weight, int allowLogical, CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgGetLineWeight dialog(parent);
    dialog.m_bAllowLogical = allowLogical;
    if (weight != nullptr)
        dialog.m_nWeight = *weight;
    if (dialog.DoModal() != IDOK)
        return 0;
    if (weight != nullptr)
        *weight = static_cast<AcDb::LineWeight>(dialog.m_nWeight);
    return 1;
}

extern "C" VD_BASE_API CString vdbsLineWeightToString(AcDb::LineWeight weight)
{
    switch (weight)
    {
    case AcDb::kLnWtByLwDefault:
        return vdbsLoadString(IDS_VDBS_LINEWEIGHT_DEFAULT);
    case AcDb::kLnWtByBlock:
        return vdbsLoadString(1002); // "ПоБлоку"
    case AcDb::kLnWtByLayer:
        return vdbsLoadString(1001); // "ПоСлою"
    default:
        break;
    }
    // Hundredths of a millimetre: at least three digits, the point after the first.
    CString digits;
    digits.Format(L"%i", static_cast<int>(weight));
    while (digits.GetLength() < 3)
        digits.Insert(0, L'0');
    digits.Insert(1, L'.');
    return vdbsFormatString(IDS_VDBS_LINEWEIGHT_MM, (LPCTSTR)digits);
}

extern "C" VD_BASE_API int vdbsGetHatchPattern(int* done, CString* pattern, const CString* folder, CWnd* parent)
{
    vdbsPickers::BaseResources resources;
    VdBsDlgSelectHatch dialog(parent);
    if (pattern != nullptr)
        dialog.m_strName = *pattern;
    if (folder != nullptr)
        dialog.m_strFolder = *folder;
    if (dialog.DoModal() != IDOK)
        return 0;
    if (done != nullptr)
        *done = 1;
    if (pattern != nullptr)
        *pattern = dialog.m_strName;
    return 1;
}
