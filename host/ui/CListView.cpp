/*
 * Registers CListView for creation by class name, with CListCtrl as base.
 */
#include "ui/CListView.h"

IMPLEMENT_DYNCREATE(CListView, CListCtrl)
