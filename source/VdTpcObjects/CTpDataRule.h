#pragma once
// A topographic rule: how one kind of topographic line is drawn along a parametric polyline.
// It has a name and views, each stored under its own view number (16-bit key) and owned by
// the rule; copies are deep.
//
// DWG: name (string); view count (Int16); each view in the map's order.
// DXF: 1 name; 280 view count; each view. More than 255 views have no DXF form.

#include "CTpDataRuleView.h"

#include "mfc/CMapWordToPtr.h"
#include "mfc/CTypedPtrMap.h"

class VD_TPCOBJECTS_API CTpDataRule : public CTpDataBase
{
public:
    CTpDataRule();
    CTpDataRule(const CTpDataRule& other);
    CTpDataRule& operator=(const CTpDataRule& other);
    ~CTpDataRule() override;

    // Refuses (0) an empty name and one that is not a valid symbol name (no vertical bar).
    int SetName(const CString& name);
    CString GetName() const { return m_name; }

    // Stores the view under the number (replacing and deleting the one there) and takes it;
    // the view's number becomes the number. 0 for a null view.
    int SetView(const int& number, CTpDataRuleView*& view);
    // The view under the number, or null; the rule keeps it.
    CTpDataRuleView* GetView(const int& number) const;
    // The index-th view in the map's order; null out of range.
    CTpDataRuleView* GetViewByIndex(const int& index) const;
    int GetCountView() const { return static_cast<int>(m_views.GetCount()); }

    void Dump() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    void removeAll();
    void storeView(CTpDataRuleView* view);

    CString m_name;
    CTypedPtrMap<CMapWordToPtr, WORD, CTpDataRuleView*> m_views;
};
