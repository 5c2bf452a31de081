#pragma once
// VdBsProgress: reports a long operation in a small modeless window (a text line, a progress
// bar and "Прервать") and tells the caller when the user cancelled it. It runs on the thread
// that calls it: every report and every poll drains that thread's message queue, which paints
// the window and delivers the click on "Прервать".
//
// Calling protocol: the owner of the window calls Init; the worker calls StartOperation with
// the bounds, then for each item IsCanceled (non-zero: abandon the work) and
// SetOperationProgress with the item's index, and finally CompleteOperation. While the object
// is not active (before Init, after the end of the operation) the reporting calls do nothing and
// IsCanceled keeps answering the last cancelled state.
//
// Outside callers call the virtual operations through the table, so their order is part of the
// exported interface.

#include "VdBaseExport.h"
#include "VdBsDlgProgress.h"

#include "mfc/CString.h"

class CWnd;

class VD_BASE_API VdBsProgress
{
public:
    VdBsProgress();
    virtual ~VdBsProgress();
    VdBsProgress(const VdBsProgress&) = delete;
    VdBsProgress& operator=(const VdBsProgress&) = delete;

    // The position filter: SetOperationProgress moves the bar only at multiples of the step
    // (a step below 1 is taken as 1). A later StartOperation with distinct bounds replaces it.
    virtual void SetStep(int step);
    // ShowWindow on the window, whether the operation is active or not.
    virtual void Show(int showCommand);
    // Shows the window (template 0: the base module's own; another id: the template of the
    // current resources, which needs controls 2033, 2034 and IDCANCEL) with the title and text,
    // disables the parent (if any) and becomes active. Nothing while active; the parent stays
    // enabled and the object inactive when the window cannot be made.
    virtual void Init(UINT templateId, CWnd* parent, const CString& title, const CString& text);
    // Sets the bar's range when the bounds differ (the step becomes a two-hundredth of the
    // range, at least 1); clears the cancelled state and repaints in any case.
    virtual void StartOperation(int lower, int upper);
    // Cancelled, inactive, the parent enabled again; the window is left as it is.
    virtual void CancelOperation();
    // The bar at its upper end, the parent enabled again, the window destroyed, inactive.
    virtual void CompleteOperation();
    // Drains the message queue, then answers non-zero when the operation was cancelled.
    virtual int IsCanceled();
    virtual void SetOperationText(const CString& text);
    virtual void SetOperationTitle(const CString& title);
    virtual void SetOperationProgress(int pos);

    CWnd* GetWnd();
    CWnd* GetParent() const { return m_pParent; }
    // After a modal dialog shown during the operation: the parent disabled again and the
    // progress window enabled.
    void AfterModalDialog();

protected:
    // Delivers every waiting message of the calling thread.
    void PumpMessages();
    // Enables the parent again and gives it the focus.
    void ReleaseParent();

    CWnd* m_pParent = nullptr;
    int m_bCanceled = 0;
    int m_bActive = 0;
    VdBsDlgProgress m_dlgProgress;
    int m_nStep = 1;
};
