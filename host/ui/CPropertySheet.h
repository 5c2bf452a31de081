#pragma once
// CPropertySheet: pages under tabs with OK, Cancel and Apply, run modally. Changing tabs asks
// the page being left (OnKillActive); OK asks the shown page, then hands OK to every page that
// was shown and ends with IDOK; Cancel hands Cancel to them and ends with IDCANCEL; Apply asks
// the shown page and applies every modified page. Escape is Cancel and Enter OK. Hidden while
// it runs (a page steps aside for a pick in the drawing), the sheet stays in its modal run.

#include "ui/CWnd.h"

#include <vector>

class CPropertyPage;
class CTabCtrl;
class CButton;
namespace vdui
{
class ModalLoop;
}

#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Shows the page (before DoModal: the page shown first); FALSE when the page being left
    // refuses or there is no such page.
    BOOL SetActivePage(int index);
    // IDOK or IDCANCEL; -1 without pages or when a page's template is missing.
    virtual INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* msg) override;
    // The Apply button follows whether any page is modified.
    void updateApply();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool activate(int index);
    void finish(int result);

    CString m_caption;
    CWnd* m_parent;
    std::vector<CPropertyPage*> m_pages;
    int m_active = 0;
    int m_result = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    CTabCtrl* m_tabs = nullptr;
    CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
    vdui::ModalLoop* m_loop = nullptr; // the modal run, while it runs
};
