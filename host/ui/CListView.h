#pragma once
// CListView: a list control shown as a view in a frame or splitter, creatable by class name
// (CreateObject). The view is its own list control: GetListCtrl answers the view itself.

#include "ui/CListCtrl.h"

class CListView : public CListCtrl
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView() = default;
    CListCtrl& GetListCtrl() const { return *const_cast<CListView*>(this); }
};
