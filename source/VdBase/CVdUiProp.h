#pragma once
// CVdUiProp: one row of the property grid (CVdUiPropManager) and, with the same class, the
// value of one row in one value column. A group row owns the rows shown under it; a value
// row owns one value object per value column; the grid paints the name from the row and each
// cell from the value object of its column. Setters called on either side reach the other:
// the caller keeps the object it created and added under a group as its handle, and that
// object is the value of the first column.

#include "VdBaseExport.h"

#include "mfc/CList.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"
#include "mfc/ComVariant.h"
#include "ui/CBitmap.h"
#include "ui/CFont.h"
#include "ui/CRect.h"
#include "ui/WinUser.h"

class CDC;
class CWnd;
class CVdUiPropManager;
class CVdUiPropInplaceEdit;
class CVdUiPropInplaceComboBox;

// The kinds of the typed rows (GetType); a plain row answers VdUiPropBase.
enum VdUiPropType
{
    VdUiPropBase = 0,
    VdUiPropBitmapType = 1,
    VdUiPropColorType = 2,
    VdUiPropFileType = 3,
    VdUiPropFontType = 4,
    VdUiPropLayerType = 5,
    VdUiPropLineTypeType = 6,
    VdUiPropLineWeightType = 7,
    VdUiPropPointType = 8,
    VdUiPropTextStyleType = 10,
};

class VD_BASE_API CVdUiProp : public CObject
{
    DECLARE_DYNAMIC(CVdUiProp)
    friend class CVdUiPropManager;
    friend class CVdUiPropPoint;

public:
    // Where a point hits a row: 0 the expand box of a group, 1 the name, 2 the value
    // columns, 3 left of the row (its icon), 4 the point zone of a point row.
    enum ClickArea
    {
        ClickExpandBox = 0,
        ClickName = 1,
        ClickValue = 2,
        ClickLeft = 3,
        ClickPoint = 4,
    };

    // A value row; a yes/no value makes a drop-down that cannot be typed in.
    CVdUiProp(const CString& name, const _variant_t& value, const wchar_t* description = nullptr, DWORD data = 0);
    // A group row of the grid `owner`.
    CVdUiProp(const CString& name, CVdUiPropManager* owner, DWORD data = 0);
    ~CVdUiProp() override;

    CVdUiProp(const CVdUiProp&) = delete;
    CVdUiProp& operator=(const CVdUiProp&) = delete;

    // Row attributes: getters answer from the row, setters reach the row and its first value.
    CString GetName() const;
    void SetName(const CString& name);
    CString GetDescription() const;
    void SetDescription(const CString& description);
    DWORD GetData() const { return m_dwData; }
    void SetData(DWORD data);
    CString GetStrKey() const { return m_strKey; }
    void SetStrKey(const CString& key);
    void Enable(int enable);
    int IsEnabled() const { return m_bEnabled; }
    void AllowEdit(int allow);
    int IsAllowEdit() const { return m_bAllowEdit; }
    void EnableButton();
    int HasButton() const { return m_nButtonKind == 1 || m_nButtonKind == 2; }
    int GetButtonKind() const { return m_nButtonKind; }
    int IsGroup() const { return m_bGroup; }
    int IsPoint() const { return m_bPoint; }
    int IsExpanded() const { return m_bExpanded; }
    int IsBitmap() const { return m_bBitmap; }
    int IsInPlaceEditing() const { return m_bEditing; }
    int IsVaries() const { return m_bVaries; }
    void SetVaries(int varies) { m_bVaries = varies; }
    bool IsValue() const { return m_values.IsEmpty(); }
    CRect GetRect() const { return m_rect; }
    CRect GetButtonRect() const { return m_rectButton; }
    int GetSubPropsCount() const { return static_cast<int>(m_subItems.GetCount()); }
    CVdUiProp* GetParent() const { return m_pParent; }
    CVdUiPropManager* GetOwnerList() const { return m_pOwner; }
    int GetPrecision() const { return m_nPrecision; }
    void SetPrecision(int precision) { m_nPrecision = precision; }
    bool IsVisible() const;
    void SetVisible(bool visible, bool redraw);
    int IsPressed() const { return m_bPressed; }

    // Values and value objects.
    _variant_t GetValue(int column = 0);
    void SetValue(const _variant_t& value, int column = 0);
    CVdUiProp* GetSubValue(int column) const;
    int GetSubValuesCount() const { return static_cast<int>(m_values.GetCount()); }
    CVdUiProp* GetSubProp(int index) const;
    CVdUiProp* GetFirstVal(int index) const;
    void AddSubValue(CVdUiProp* value, int redraw);
    // The object that was in the column is detached and handed back (the caller deletes it).
    CVdUiProp* SetSubValue(int column, CVdUiProp* value, int redraw);
    int AddSubItem(CVdUiProp* row, int redraw = FALSE);
    CVdUiProp* FindSubItemByData(DWORD data) const;

    // Options of the drop-down list.
    int AddOption(const wchar_t* text);
    void RemoveAllOptions();
    int GetOptionsCount() const;
    void SetCurOption(int index);
    int GetCurOption() const;

    // Range: integers lower..upper; `list` makes the button a drop-down of them.
    void SetRange(double lower, double upper, int list);
    void ResetRange();
    void SetRangeMode(int mode);
    int GetRangeMode() const { return m_nRangeMode; }
    bool HasRange() const { return m_dLower != m_dUpper; }

    // Grid state.
    CVdUiProp* HitTest(CPoint point, ClickArea* area);
    void Expand(int expand);
    int GetExpandedSubItems() const;
    int IsParentExpanded() const;
    int GetHierarchyLevel() const;
    int IsSelected() const;
    void Redraw();
    void Invalidate();
    void Remove();

    // Pictures: left of the name (called on a value object: on its row) and on the button
    // (called on a row: on its first value object), from a module's table by id (module null:
    // wherever the resource chain finds it) or from a file (a bare name: in the folder of the
    // running program). An icon and a bitmap exclude each other. Non-zero when loaded.
    int SetIcon(UINT id, HINSTANCE module = nullptr, int redraw = TRUE);
    int SetIconBmp(UINT id, HINSTANCE module = nullptr, int redraw = TRUE);
    int SetIcon(const CString& file, int redraw = TRUE);
    int SetIconBmp(const CString& file, int redraw = TRUE);
    int SetButtonIcon(UINT id, HINSTANCE module = nullptr);
    int SetButtonIconBmp(UINT id, HINSTANCE module = nullptr);
    int SetButtonIcon(const CString& file);
    int SetButtonIconBmp(const CString& file);
    HICON GetRowIcon() const { return m_hIcon; }
    const CBitmap& GetRowBitmap() const { return m_bmpRow; }
    HICON GetButtonIconHandle() const { return m_hButtonIcon; }
    const CBitmap& GetButtonBitmap() const { return m_bmpButton; }

    // `precision` -20 means the row's precision, or the grid's when that is 0 or less.
    CString vduiDblToStrPrecision(double value, int precision) const;

    // The operations the grid calls.
    virtual void OnDrawName(CDC* dc, CRect rect);
    virtual void OnDrawValue(CDC* dc, CRect rect);
    virtual void OnDrawButton(CDC* dc, CRect rect);
    virtual void OnDrawExpandBox(CDC* dc, CRect rect);
    virtual void OnDrawExpandBoxCVdUi(CDC* dc, CRect rect);
    virtual void OnDrawTrapecia(CDC* dc, CRect rect, bool leftEnd);
    virtual void OnDrawIcon(CDC* dc, CRect rect);
    virtual CString FormatProperty();
    virtual int OnUpdateValue();
    virtual int OnEdit(LPPOINT point);
    virtual int OnEndEdit();
    virtual void OnClickName(CPoint point);
    virtual void OnClickButton(CPoint point);
    virtual int OnDblClick(CPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual void OnClickPointEx();
    virtual int PushChar(UINT ch);
    virtual int OnSetCursor() const;
    virtual CString GetNameTooltip();
    virtual CString GetValueTooltip();
    virtual VdUiPropType GetType() const { return VdUiPropBase; }
    virtual void SetCopy(CVdUiProp* copy);
    virtual CVdUiProp* GetCopy();
    // The colours of the in-place edit, asked by the grid: a number, text or yes/no value that
    // cannot be changed shows on the window colour (the brush answered); null keeps the edit's.
    virtual HBRUSH OnCtlColor(CDC* dc, UINT kind);
    virtual void OnDestroyWindow();
    virtual int OnKillFocus(CWnd* newWnd);
    virtual int IsProcessFirstClick() const { return 1; }

    CWnd* GetInplaceEdit() const;
    CWnd* GetInplaceCombo() const;
    // The right half of a spin button was pressed (set by the grid before OnClickButton).
    int m_bRightHalf = 0;

protected:
    void Init();
    void SetFlags();
    void SetOwnerList(CVdUiPropManager* owner);
    void Repos(int& y);
    void AddTerminalProp(CList<CVdUiProp*, CVdUiProp*>& list);
    bool IsSubPoint() const;
    bool IsSubItem(CVdUiProp* row) const;
    int SetNumValues(int count);
    // A picture file (a bare name: in the running program's folder) or a bitmap of a module's
    // table (module null: wherever the resource chain finds it) into `bitmap`; false when it
    // cannot be loaded.
    static bool LoadPictureBitmap(CBitmap& bitmap, const CString& file);
    static bool LoadPictureBitmap(CBitmap& bitmap, UINT id, HINSTANCE module);
    // The object that holds the row picture (the nearest with value objects) and the one that
    // holds the button picture (the first value object of a row).
    CVdUiProp* RowPictureHolder();
    CVdUiProp* ButtonPictureHolder();
    void SetRowIconHandle(HICON icon);
    void SetRowBitmap(CBitmap& bitmap);
    void SetButtonIconHandle(HICON icon);
    void SetButtonBitmap(CBitmap& bitmap);
    CVdUiPropInplaceComboBox* CreateCombo(CWnd* parent, CRect rect);
    // The one edit rectangle of OnEdit; also sets the button rectangle.
    CRect EditRect();
    // Sends `message` to the grid's owner (else its parent), wParam the grid's id, lParam this.
    void NotifyGridOwner(UINT message);
    // Toggles a yes/no value or steps the options; the double click's value part.
    int StepValue();
    // The text shown or typed: the in-place edit's text, else FormatProperty.
    CString CurrentText();

    CList<CVdUiProp*, CVdUiProp*> m_subItems;
    CList<CVdUiProp*, CVdUiProp*> m_values;
    CVdUiProp* m_pPointOwner = nullptr;
    int m_bBitmap = 0;
    int m_bByBlockLabel = 0;
    CFont m_fontEdit;
    CFont m_fontCombo;
    CString m_strName;
    _variant_t m_value;
    CVdUiPropManager* m_pOwner = nullptr;
    DWORD m_dwData = 0;
    CString m_strKey;
    CString m_strDescription;
    CString m_strValueText;
    CStringList m_options;
    int m_bEditing = 0;
    CVdUiPropInplaceEdit* m_pEdit = nullptr;
    CVdUiPropInplaceComboBox* m_pCombo = nullptr;
    CRect m_rect;
    CRect m_rectButton;
    int m_bPressed = 0;
    int m_bGroup = 0;
    int m_bExpanded = 0;
    int m_bEnabled = 1;
    int m_bAllowEdit = 1;
    int m_nButtonKind = 0;
    int m_bPoint = 0;
    BYTE m_bCoordinate = 0;
    int m_nPrecision = -1;
    int m_bRepaintPoint = 0;
    int m_nRangeMode = 0;
    double m_dLower = -1.0;
    double m_dUpper = -1.0;
    int m_bVaries = 0;
    bool m_bVisible = true;
    int m_bNameTruncated = 0;
    int m_bValueTruncated = 0;
    HICON m_hIcon = nullptr;
    CBitmap m_bmpRow;
    CBitmap m_bmpButton;
    HICON m_hButtonIcon = nullptr;
    int m_nTextIndent = 0; // extra room left of the value text (a colour's swatch)
    CVdUiProp* m_pParent = nullptr;

    static const wchar_t* m_strFormatShort;
    static const wchar_t* m_strFormatLong;
    static const wchar_t* m_strFormatFloat;
};
