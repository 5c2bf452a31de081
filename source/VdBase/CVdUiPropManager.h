#pragma once
// CVdUiPropManager: the property grid. A child window that lists named properties in rows,
// grouped under collapsible group rows or as one flat list, with a header, an optional
// description area, its own scroll bars and one or more value columns (one per edited object)
// right of the name column. It owns its rows, lays them out, scrolls, paints the frame of each
// row and asks the rows to paint their names, values, buttons and boxes. Its owner (else its
// parent) hears of the user's actions: WM_USER + 105 a value changed, + 106 a press left of a
// row, + 108 a button action wanted, + 111 the selection moved; wParam the grid's id, lParam
// the row or value object.

#include "VdBaseExport.h"

#include "CVdUiProp.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CUIntArray.h"
#include "ui/CBitmap.h"
#include "ui/CFont.h"
#include "ui/CHeaderCtrl.h"
#include "ui/CScrollBar.h"
#include "ui/CToolTipCtrl.h"
#include "ui/CWnd.h"

class VD_BASE_API CVdUiPropManager : public CWnd
{
    DECLARE_DYNCREATE(CVdUiPropManager)
    friend class CVdUiProp;
    friend class CVdUiPropAliasRange;
    friend class CVdUiPropColor;
    friend class CVdUiPropLineWeight;
    friend class CVdUiPropLineType;
    friend class CVdUiPropLayer;
    friend class CVdUiPropFile;
    friend class CVdUiPropPoint;
    friend class CVdUiPropBitmap;
    friend class CVdUiPropFont;

public:
    CVdUiPropManager();
    ~CVdUiPropManager() override;

    // `rows` value columns; one value column fills the width right of the name column.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int rows = 1);
    virtual CHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }

    void EnableHeaderCtrl(BOOL enable, LPCTSTR nameCaption = L"Property", LPCTSTR valueCaption = L"Value");
    void EnableDescriptionArea(BOOL enable = TRUE);
    void SetDescriptionHeight(int height);
    void SetAlphabeticMode(BOOL alphabetic = TRUE);
    void SetListStyle(BOOL style);
    void SetVSDotNetLook(BOOL look = TRUE);
    void SetAcadStyle(BOOL look = TRUE);
    void SetScrollMode(int mode) { m_nScrollMode = mode; }
    int GetScrollMode() const { return m_nScrollMode; }
    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }
    void SetConstPrecision(bool constant, bool redraw = true);
    bool IsConstPrecision() const { return m_bConstPrecision; }
    void SetBoolLabels(LPCTSTR trueText, LPCTSTR falseText);
    CString GetTrueLabel() const { return m_strTrueLabel; }
    CString GetFalseLabel() const { return m_strFalseLabel; }
    CString GetByBlockLabel() const { return m_strByBlockLabel; }
    void SetColumnWidth(int column, int width);
    int GetPropertyColumnWidth(int column) const;
    void SetWndFont(CWnd* window, CFont& font);
    void UpdateSysColors();

    BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
    BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
    int GetDescriptionHeight() const { return m_nDescriptionHeight; }
    BOOL IsAlphabeticMode() const { return m_bAlphabeticMode; }
    BOOL IsListStyle() const { return m_bListStyle; }
    BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
    BOOL IsAcadStyle() const { return m_bAcadStyle; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetRowHeight() const { return m_nRowHeight; }
    CRect GetListRect() const { return m_rectList; }
    COLORREF GetLineColor() const { return m_clrLine; }
    int GetFirstVisibleLine() const { return m_nFirstVisible; }
    int GetLineTotal() const { return m_nLineTotal; }
    int GetLinesPerPage() const { return m_nLinesPerPage; }

    // Value columns (k = 1..N; 0 is the name column).
    int GetRowsCount() const { return m_nRows; }
    void SetRows(int count);
    void SetRowName(int column, LPCTSTR caption);
    void InsertRowAt(int position, int width, LPCTSTR caption);
    void DeleteRow(int position);

    // Rows.
    int AddProperty(CVdUiProp* row, BOOL redraw = TRUE);
    void RemoveAll();
    CVdUiProp* GetProperty(int index) const;
    int GetPropertyCount() const { return static_cast<int>(m_properties.GetCount()); }
    CVdUiProp* FindItemByData(DWORD data) const;
    CVdUiProp* HitTest(CPoint point, CVdUiProp::ClickArea* area = nullptr);
    // The rows shown in alphabetic mode, in display order.
    const CList<CVdUiProp*, CVdUiProp*>& GetDisplayList() const { return m_displayList; }

    static CString GetVariesItemText();
    static void SetVariesItemText(const CString& text);

    // Selection and editing.
    CVdUiProp* GetCurSel() const;
    void SetCurSel(CVdUiProp* object, BOOL redraw = TRUE, BOOL edit = FALSE);
    void EnsureVisible(CVdUiProp* row);
    virtual BOOL EndEditItem(BOOL save = TRUE);
    virtual void AdjustLayout();
    // A colour chosen outside the grid for the selected colour row.
    void UpdateColor(DWORD rgb);

    // Layers and line types that the rows' pickers added to the drawing.
    void AppendLayer(const AcDbObjectId& layer) { m_createdLayers.append(layer); }
    void AppendLineType(AcDbObjectId lineType) { m_loadedLineTypes.append(lineType); }
    AcArray<AcDbObjectId> GetCreatedLayers() const { return m_createdLayers; }
    AcArray<AcDbObjectId> GetLoadedLineTypes() const { return m_loadedLineTypes; }
    // Empties the chosen lists; with `erase`, first erases those of their records that
    // nothing in the drawing refers to (a layer some entity is on stays).
    void ResetCreated(bool layers, bool lineTypes, bool erase);
    BOOL EraseObject(AcDbObjectId id);
    static BOOL IsLayerNameValid(const CString& name);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // After the base processing, a tip about to show (TTN_SHOW) is brought to the top.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void Init();
    virtual void InitHeader();
    virtual BOOL EditItem(CVdUiProp* object, POINT* point);
    virtual void OnChangeSelection(CVdUiProp* newSelection, CVdUiProp* oldSelection);
    virtual void OnClickButton(CPoint point);
    virtual BOOL OnDrawProperty(CDC* dc, CVdUiProp* row);
    virtual void OnPropertyChanged(CVdUiProp* object) const;
    virtual void OnDrawBorder(CDC*) {}
    virtual void OnDrawList(CDC* dc);
    virtual void OnDrawDescription(CDC* dc, CRect rect);

    void PreSubclassWindow() override;
    void PostNcDestroy() override {}

    LRESULT OnCreateMessage(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnDestroy();
    LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM) { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnCancelModeMessage(WPARAM, LPARAM);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    LRESULT OnSetFontMessage(WPARAM, LPARAM);
    void OnHeaderItemChanged(NMHDR*, LRESULT*) {}
    // A header divider dragged: the width held to the column's limits and the track line drawn;
    // at the end, the width taken. Both answer 0.
    void OnHeaderTrack(NMHDR* header, LRESULT* result);
    void OnHeaderEndTrack(NMHDR* header, LRESULT* result);
    LRESULT OnSettingChangeMessage(WPARAM, LPARAM);
    void OnSysColorChange();
    // With WS_BORDER: one more pixel of frame on each side, drawn as a sunken edge.
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnMcopy();
    // The in-place edit's colours: the selection's answer (CVdUiProp::OnCtlColor) when it is
    // not null, else the default.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnSelectCombo();
    void OnCloseCombo();
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

protected:
    void ReposProperties();
    void SetScrollSizes();
    int GetTotalItems() const;
    // Scrolls to `first` (limited), ending an edit and laying out again; false when unchanged.
    bool ScrollTo(int first);
    // The width of column k, 0 when there is no such entry.
    int ColumnWidth(int column) const;
    void SetFont();
    void CreateBoldFont();
    void UpdateColors();
    void DrawPickBitmap(CDC* dc, CRect rect);
    void Notify(UINT message, CVdUiProp* object) const;
    // The button rectangle of AdjustLayout's last step on `object`.
    void SetButtonRect(CVdUiProp* object);
    // The last row shown: the last top-level row followed down through expanded children.
    CVdUiProp* LastRow() const;
    CVdUiProp* FirstRow() const;
    // The row at a point, for keyboard navigation.
    CVdUiProp* RowAt(CPoint point);
    void CleanMemory();
    // The right edge of column k in client coordinates: L.left - hpos + W[0] + ... + W[k].
    int ColumnEdge(int column) const;
    // The column whose right edge lies within 2 pixels of x, -1 when none.
    int ColumnEdgeAt(int x) const;
    // Whether y lies within 2 pixels of the description area's top edge.
    bool IsOnDescriptionEdge(int y) const;
    void TrackHeader(int x);
    // Keeps the name column within 2 x row height of either side of the list, gives the value
    // column the rest and records the name column's share of the client width (scroll mode 0).
    void LimitNameColumn();
    void TrackDescr(int y);
    // Registers a tooltip tool over the rectangle (its text is asked for when it shows).
    void AddToolTip(const CRect& rect);
    // The row and the area that a click or the cursor at `point` concerns, for the copy text
    // and the tooltips: the name when left of the values, else the value whose cell holds it.
    CVdUiProp* CellAt(CPoint point, bool& name);
    // Paints the client area into `dc`.
    void PaintClient(CDC* dc, const CRect& client);

    CToolTipCtrl m_wndToolTip;
    CString m_strByBlockLabel = L"ПоБлоку";
    bool m_bPrevRowSelected = false;
    CFont m_fontHeader;
    AcArray<AcDbObjectId> m_createdLayers;
    AcArray<AcDbObjectId> m_loadedLineTypes;
    CHeaderCtrl m_wndHeader;
    BOOL m_bHeaderCtrl = FALSE;
    BOOL m_bDescriptionArea = FALSE;
    int m_nDescriptionHeight = 0;
    int m_nToolCount = 0;
    BOOL m_bAlphabeticMode = FALSE;
    BOOL m_bVSDotNetLook = TRUE;
    CString m_strTrueLabel = L"Да";
    CString m_strFalseLabel = L"Нет";
    CScrollBar m_wndScrollVert;
    CScrollBar m_wndScrollHorz;
    CFont m_fontBold;
    CFont m_fontList;
    int m_nHeaderHeight = 0;
    CRect m_rectList;
    int m_nRowHeight = 0;
    int m_nSideMargin = 5;
    int m_nGroupBand = 5;
    int m_nPrecision = 8;
    bool m_bConstPrecision = false;
    BOOL m_bAcadStyle = TRUE;
    BOOL m_bListStyle = TRUE;
    CBitmap m_bmpPick;
    double m_dDescriptionFraction = 0.0;
    double m_dNameFraction = 0.5;
    int m_nScrollMode = 1;
    CString m_strCopy;
    CUIntArray m_widths;
    int m_nRows = 1;
    int m_nFirstVisible = 0;
    int m_nLineTotal = 0;
    int m_nLinesPerPage = 0;
    int m_nHOverflow = 0;
    int m_nHScrollPos = 0;
    int m_nTrackColumn = 0;
    CRect m_rectTrackHeader;
    CRect m_rectTrackDescr;
    BOOL m_bTrackingHeader = FALSE;
    BOOL m_bTrackingDescr = FALSE;
    CList<CVdUiProp*, CVdUiProp*> m_properties;
    CList<CVdUiProp*, CVdUiProp*> m_displayList;
    CVdUiProp* m_pCurSel = nullptr;
    CVdUiProp* m_pFocusedGroupCell = nullptr;
    BOOL m_bFocus = FALSE;
    COLORREF m_clrLine = 0;

    static CString sm_strVariesItemText;
};
