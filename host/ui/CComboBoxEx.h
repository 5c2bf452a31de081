#pragma once
// CComboBoxEx: a combo box whose items carry an image of its image list besides their text.
// The members of CComboBox work on it as well.

#include "ui/CComboBox.h"

class CImageList;

#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_LPARAM 0x00000020

struct COMBOBOXEXITEMW
{
    UINT mask;
    INT_PTR iItem; // -1: at the end
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
};
typedef COMBOBOXEXITEMW COMBOBOXEXITEM;

class CComboBoxEx : public CComboBox
{
    DECLARE_DYNAMIC(CComboBoxEx)
public:
    CComboBoxEx() = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    using CComboBox::Create;

    // Answers the item's index, -1 on failure.
    int InsertItem(const COMBOBOXEXITEM* item);
    int DeleteItem(int index) { return DeleteString(static_cast<UINT>(index)); }
    BOOL GetItem(COMBOBOXEXITEM* item) const;
    BOOL SetItem(const COMBOBOXEXITEM* item);
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_images; }
    // The combo box itself.
    CComboBox* GetComboBoxCtrl() { return this; }

private:
    void applyImage(int index);
    CImageList* m_images = nullptr;
};
