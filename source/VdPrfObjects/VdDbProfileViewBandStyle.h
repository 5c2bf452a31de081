#pragma once
// The common base of the band styles: the named style that draws the data rows (bands) a
// profile view stacks under and over its graph. It holds what every band shares: the band
// height, the title block left of the band with its text, the text style handed to the band's
// label layouts, the draw-label mode, and the registry of the label layouts that the kinds own.
// It draws the band's frame, title block and title (drawBandBorder); each kind then draws the
// band's contents with its own drawBand.
//
// Plan-view display components 0 to 2 are the base's ("Граница полоски", "Граница заголовка",
// "Текст заголовка"); every kind appends its own from index 3.
//
// Label layouts of a kind. Every kind holds its layouts as members, connects each of them in
// its default constructor and again in its assignment operator (after copying the layout
// members), and draws them through static callbacks that read the kind's static context:
//
//     // in the kind's class:      struct LayoutData { VdDbProfileView* view = nullptr; ... };
//     //                           static LayoutData layout_data;
//     connectLayout(m_layoutX, L"Caption", VdPf::kDrawLabelBoth, &layout_FeatureGetLocation,
//                   &layout_FeatureGetValue);               // registry, useScale, owner, text style
//     VdStFeatureData& data = m_layoutX.featureData();
//     appendValue(data, VdSt::kValueStation, L"Пикет");     // one per token, in order
//     appendGridAnchors(data);                              // 80..88, or appendGridAnchor(data, 84)
//
//     int VdDbProfileViewBandStyleX::drawBand(...) const
//     {
//         LayoutDataScope<LayoutData> scope(layout_data);   // pointers back to null on return
//         layout_data.view = view; ...
//         m_layoutX.drawLayout(worldDraw, view);
//     }
//
// A callback answers 0 ("no value", "no anchor") while the context's pointers are null. The
// anchors of the common grid come from gridAnchorPoint.
//
// Filing: the VdDbObjectStyle part (the display components), version (UInt32, 3), height,
// text style (hard pointer), title width, offset and text height, title text style (hard
// pointer), title text, then since version 2 the title attachment (UInt8) and text offset, since
// version 3 the draw-label mode (Int32). Versions 1 and 2 (and 0, which reads no own field) get
// the extended draw-label mode; fields an older version lacks keep their values. A version above
// 3 is refused with 301 and nothing changes. The registry is not filed: each kind files its own
// layouts after this record.

#include "VdPrfObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"
#include "VdStFeatureData.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class VdDbProfileView;
class VdRsDisplayStyle;
class VdRsLabelLayout;
class VdRsProfileViewBand;
class VdRsStyleSelector;

namespace VdPf
{
// The labelling mode of a band style (0 or 1), and the tag of a registered layout that serves
// both modes (2).
enum ViewBandDrawLabelMode : int
{
    kDrawLabelSimple = 0,
    kDrawLabelExtended = 1,
    kDrawLabelBoth = 2
};
} // namespace VdPf

class VD_PRFOBJECTS_API VdDbProfileViewBandStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };
    // The base's plan-view display components.
    static constexpr int kComponentBandBorder = 0;
    static constexpr int kComponentTitleBorder = 1;
    static constexpr int kComponentTitleText = 2;
    static constexpr int kComponentCount = 3;

    // The common anchor grid of band layouts: the top, middle and bottom line of the band
    // crossed with the start, middle and end of the current element.
    enum GridAnchor : unsigned long
    {
        kAnchorTopStart = 80,
        kAnchorTopMiddle = 81,
        kAnchorTopEnd = 82,
        kAnchorMiddleStart = 83,
        kAnchorMiddleMiddle = 84,
        kAnchorMiddleEnd = 85,
        kAnchorBottomStart = 86,
        kAnchorBottomMiddle = 87,
        kAnchorBottomEnd = 88
    };

    // The title being drawn: the band record and the style. Set by drawBandBorder while the
    // title's tokens are resolved; null outside it.
    struct LayoutData
    {
        VdRsProfileViewBand* band = nullptr;
        const VdDbProfileViewBandStyle* style = nullptr;
    };
    static LayoutData layout_data;

    // Height 8, title block 80 wide and 5 from the band, title text "Заголовок" 2 high, middle
    // centre, inset 1, the working drawing's standard text style, simple labelling, the three
    // base components (frame and title border colour 5, title text colour 7).
    VdDbProfileViewBandStyle();
    VdDbProfileViewBandStyle(const VdDbProfileViewBandStyle& source);
    // The components (copies), the fields and the mode; the registry is emptied: the kind
    // registers its own layouts again after copying them.
    VdDbProfileViewBandStyle& operator=(const VdDbProfileViewBandStyle& source);
    // Frees the registry (the layouts are the kind's).
    ~VdDbProfileViewBandStyle() override;

    double height() const;
    void setHeight(double height);
    AcDbObjectId textStyle() const;
    // Stores the id and gives it to the text style of every registered layout.
    void setTextStyle(const AcDbObjectId& id);
    double titleWidth() const;
    void setTitleWidth(double width);
    double titleOffset() const;
    void setTitleOffset(double offset);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    AcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const AcDbObjectId& id);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& content);
    VdSt::TextAttachmentType titleTextAttachmentType() const;
    // A value outside 0..8 is refused and the old value kept.
    void setTitleTextAttachmentType(VdSt::TextAttachmentType type);
    double titleTextOffset() const;
    void setTitleTextOffset(double offset);
    VdPf::ViewBandDrawLabelMode drawLabelMode() const;
    // Stores the mode, then lets the kind mark the components of the mode.
    void setDrawLabelMode(VdPf::ViewBandDrawLabelMode mode);

    VdRsDisplayStyle* displayBandBorder() const;
    VdRsDisplayStyle* displayTitleBorder() const;
    VdRsDisplayStyle* displayTitleText() const;

    // The layout registry: entries are appended by the kinds; a mode query counts the entries
    // tagged with the mode or with kDrawLabelBoth, in registration order.
    void layoutAppend(VdRsLabelLayout* layout, const CString& caption, VdPf::ViewBandDrawLabelMode mode);
    int layoutCount(VdPf::ViewBandDrawLabelMode mode) const;
    // Null (or "") for an index outside the entries of the mode.
    VdRsLabelLayout* layoutObjectAt(int index, VdPf::ViewBandDrawLabelMode mode) const;
    CString layoutNameAt(int index, VdPf::ViewBandDrawLabelMode mode) const;

    // The band's frame (with selection markers: the segment of marker m is appended at index
    // m - 1 of both lists), the title block left of it and the title text, in a plan view only.
    // p1 and p2 are the band's lower-left and upper-right corners.
    void drawBandBorder(AcGiWorldDraw* worldDraw, VdDbProfileView* view, VdRsProfileViewBand* band,
                        const AcGePoint2d& p1, const AcGePoint2d& p2, int& marker,
                        AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds) const;
    // Empties the feature data and fills it with the title's value callback and its three
    // values ("Тип полоски", "Описание полоски", "Стиль полоски").
    static void connectToTitleData(VdStFeatureData& data);

    // With the style in a drawing and referenced, the drawing's profile views are redrawn.
    void referenceUpdate() const override;
    // The base has no default layouts.
    virtual void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The kinds mark (hidden flag) the components that serve only the other mode.
    virtual void updateDisplayStyleForDrawLabelMode();

    // 1 when lo <= x <= hi, each end with the global point tolerance; else 0.
    int inRange(double x, double lo, double hi) const;
    // The same against the band's station range (its own ends where it fixes them, else the
    // view's); 0 for a null band or a band without an owning view that fixes no end.
    int inRange(double x, const VdRsProfileViewBand* band) const;

    // The title value callback: the band's type caption, description and style name.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // -- The label-layout mechanism of the kinds --

    // Registers the layout (caption, mode), switches its output scaling off, makes this style
    // its owner and gives it the style's text style; empties its feature data and sets the
    // location and value callbacks, then the direction-on-location and reversed-graph
    // callbacks where given.
    void connectLayout(VdRsLabelLayout& layout, const CString& caption, VdPf::ViewBandDrawLabelMode mode,
                       VdStFeatureData::FeatureGetLocationFunc location, VdStFeatureData::FeatureGetValueFunc value,
                       VdStFeatureData::FeatureGetDirectionOnLocationFunc direction = nullptr,
                       VdStFeatureData::FeatureGetIsGraphReversedFunc reversed = nullptr);
    // A value of the kind and name (no format string), used in editors.
    static void appendValue(VdStFeatureData& data, VdSt::ValueType type, const CString& name);
    // One anchor of the common grid under its caption; numbers outside 80..88 are ignored.
    static void appendGridAnchor(VdStFeatureData& data, unsigned long number);
    // All nine anchors of the grid, 80 to 88.
    static void appendGridAnchors(VdStFeatureData& data);
    // The caption of a grid anchor; "" outside 80..88.
    static CString gridAnchorCaption(unsigned long number);
    // The point of a grid anchor for an element from startX to endX in a band from bottomY to
    // topY: the middle column is (startX + endX) / 2, the middle row (bottomY + topY) / 2. 0
    // for a number outside 80..88.
    static int gridAnchorPoint(unsigned long number, double startX, double endX, double bottomY, double topY,
                               AcGePoint2d& point);
    // The drawing x of a station through the view's transformation without breaks.
    static double stationToX(const VdDbProfileView* view, double station);
    // The style the selector names for a drawn width: the null id when there is no selector,
    // it is not in use or no range holds the width.
    static AcDbObjectId selectedStyleId(const VdRsStyleSelector* selector, double width);
    // A two-point polyline at z = 0 through the world draw's geometry (no normal, base marker -1).
    static void drawLine(AcGiWorldDraw* worldDraw, const AcGePoint2d& start, const AcGePoint2d& end);
    // The plan-view component at the index; null outside the list (a style of an older or
    // foreign record may hold fewer).
    VdRsDisplayStyle* displayComponentAt(int index) const;

    // Resets a kind's static context to its defaults (null pointers) when the drawing leaves.
    template <class Data> class LayoutDataScope
    {
    public:
        explicit LayoutDataScope(Data& data) : m_data(data) {}
        ~LayoutDataScope() { m_data = Data{}; }
        LayoutDataScope(const LayoutDataScope&) = delete;
        LayoutDataScope& operator=(const LayoutDataScope&) = delete;

    private:
        Data& m_data;
    };

private:
    double m_height = 8.0;
    AcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    AcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    VdPf::ViewBandDrawLabelMode m_drawLabelMode = VdPf::kDrawLabelSimple;
    AcArray<CString> m_layoutNames;
    AcArray<VdRsLabelLayout*> m_layouts; // not owned: members of the kind
    AcArray<VdPf::ViewBandDrawLabelMode> m_layoutModes;
    Adesk::UInt8 m_titleTextAttachmentType = VdSt::kTextAttachmentMiddleCenter;
    double m_titleTextOffset = 1.0;
};
