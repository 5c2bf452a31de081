/*
 * Shows message boxes, reads and formats the module's texts, and converts text heights by the
 * drawing's output scale. Formatting and printing both fetch their format through the one loader,
 * which holds the module's resources current during the lookup. The scale comes from a callback
 * kept by the application object and is asked for at each call, with nothing stored here.
 */
#include "vdutMessages.h"

#include "VdUtUtilitiesApp.h"
#include "VdUtilitiesModule.h"
#include "vdbsModalState.h"

#include "ed/AcApDocManager.h"
#include "ed/acedOutput.h"
#include "ui/CWnd.h"
#include "ui/WinActiveWindow.h"
#include "win/WinHost.h"
#include "win/WinResources.h"

#include <cstdarg>
#include <string_view>

namespace
{
// The utilities module's resources current for the life of the object, also when the reading
// throws.
class VdutResourceScope
{
public:
    VdutResourceScope() { acDocManager->pushResourceHandle(vdutModuleInstance()); }
    ~VdutResourceScope() { acDocManager->popResourceHandle(); }
    // A copy would pop the resource handle a second time.
    VdutResourceScope(const VdutResourceScope&) = delete;
    VdutResourceScope& operator=(const VdutResourceScope&) = delete;
};

double vdutOutputScale(AcDbDatabase* db)
{
    // A missing application object or callback gives 1, so paper and drawing heights are then
    // equal.
    const VdUtUtilitiesApp* app = vdutModuleApp();
    double (*scale)(AcDbDatabase*) = app != nullptr ? app->GetOutputScaleFunc() : nullptr;
    return scale != nullptr ? scale(db) : 1.0;
}
} // namespace

extern "C" VD_UTILITIES_API int vdutMessage(const wchar_t* text, UINT type, CWnd* parent,
                                            const wchar_t* caption)
{
    const HWND owner = parent != nullptr ? parent->GetSafeHwnd() : GetActiveWindow();
    vdbsBeginModalState();
    const int answer = MessageBoxW(owner, text, caption != nullptr ? caption : L"Vardino", type);
    vdbsEndModalState();
    return answer;
}

extern "C" VD_UTILITIES_API CString vdutLoadString(int id)
{
    // Read from the module's own table: a missing id must not fall through to another module's
    // text of the same number.
    const VdutResourceScope resources;
    std::wstring_view text;
    // A negative id is refused before the cast, which would turn it into a large unsigned number.
    if (id < 0 || !vdhost::findStringResource(vdutModuleInstance(), static_cast<UINT>(id), text))
        return CString();
    return CString(text);
}

extern "C" VD_UTILITIES_API CString vdutFormatString(int id, ...)
{
    const CString format = vdutLoadString(id);
    CString text;
    va_list args;
    va_start(args, id);
    // The arguments must match the text's conversions in type and order, as nothing checks them.
    // An id without a text gives an empty format and so an empty result.
    text.FormatV(format, args);
    va_end(args);
    return text;
}

extern "C" VD_UTILITIES_API void vdutPrintf(int id, ...)
{
    const CString format = vdutLoadString(id);
    CString text;
    va_list args;
    va_start(args, id);
    text.FormatV(format, args);
    va_end(args);
    // The finished text goes through "%s", so a percent sign in it is not taken for a conversion.
    acutPrintf(L"%s", static_cast<const wchar_t*>(text));
}

extern "C" VD_UTILITIES_API int vdutGetTxtHeightType()
{
    return 1;
}

extern "C" VD_UTILITIES_API double vdutGetTxtHeightKoef(AcDbDatabase* db)
{
    return vdutOutputScale(db);
}

extern "C" VD_UTILITIES_API double vdutCalculateTxtHeightToDrw(double height, AcDbDatabase* db)
{
    // At a scale of 100 a paper height of 2.5 becomes 250; the division below turns 250 back into
    // 2.5.
    return height * vdutOutputScale(db);
}

extern "C" VD_UTILITIES_API double vdutCalculateTxtHeightToDlg(double height, AcDbDatabase* db)
{
    return height / vdutOutputScale(db);
}
