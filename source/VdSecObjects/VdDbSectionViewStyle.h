#pragma once
// The style of a section view's frame: the view title placed at an anchor of the window, four
// axes (left and right carry elevations, top and bottom carry offsets) each with its line,
// title, major and minor ticks, tick texts and grid lines, whether grid lines are clipped to
// the cross section's outline, and the centreline at offset 0. Its 36 display components live
// in the plan list only (the frame is drawn in plan views alone); the last one, the points of
// horizontal geometry, is kept for style editors and not drawn here.
//
// drawView (VdDbSectionViewStyleDraw.cpp) draws the frame of a view: every selectable line
// takes the view's next selection marker and appends its ends to the view's two segment lists.
// Tick runs need a positive, finite interval (another draws no tick) and hold at most
// kMaxTicksPerRun values.
//
// Filing: the VdDbObjectStyle part; version (UInt32, 2); title text style (hard pointer),
// height (double), content (string), location and attachment (UInt8), offsets X and Y and
// border gap (doubles), the two clipping switches (Booleans), then the axes left, right, top,
// bottom, each: side (UInt8), text style (hard pointer), title text (string), title height
// (double), title position (UInt8), title offsets X, Y, major interval, tick size, text height,
// reserved (doubles), major text format (string), skip-start-tick (Boolean, from version 2),
// minor interval, tick size, text height, reserved (doubles), minor text format (string).
// A stored plan list of 35 components gains the 36th; a version above 2 is refused with 301,
// and so is a plan list of any other length than 36.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbDwgFiler;
class AcGeLineSeg2d;
class AcGePolyline2d;
class AcGiClipBoundary;
class AcGiWorldDraw;
class COleVariant;
class VdDbSectionView;
class VdRsDisplayStyle;
class VdStFeatureData;
class VdStValue;

class VD_SECOBJECTS_API VdDbSectionViewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };
    static constexpr int kComponentCount = 36;
    // The ticks one run of an axis draws at most.
    static constexpr int kMaxTicksPerRun = 10000;

    // One axis of the frame; intervals, sizes and heights in view units (intervals in offsets
    // or elevations, sizes and heights in drawing units).
    struct Axe
    {
        Adesk::UInt8 side = 0; // 0 left, 1 right, 2 top, 3 bottom; kept only
        AcDbObjectId textStyle;
        CString titleText;
        double titleHeight = 0.0;
        Adesk::UInt8 titlePosition = 0; // 0 start, 1 middle, 2 end of the axis segment
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorInterval = 0.0;
        double majorTickSize = 0.0;
        double majorTextHeight = 0.0;
        double majorReserved = 0.0;
        CString majorTextFormat;
        int skipStartTick = 0;
        double minorInterval = 0.0;
        double minorTickSize = 0.0;
        double minorTextHeight = 0.0;
        double minorReserved = 0.0;
        CString minorTextFormat;
    };

    // The context that the token callback reads while a view is drawn: the view, the value of
    // the tick being labelled and that value less the first value of its run.
    struct LayoutData
    {
        VdDbSectionView* view = nullptr;
        double value = 0.0;
        double relativeValue = 0.0;
    };
    static LayoutData layout_data;

    // The default frame; text styles the working drawing's standard text style.
    VdDbSectionViewStyle();
    VdDbSectionViewStyle(const VdDbSectionViewStyle& source);
    // The base part with copies of the components, then every field and the four axes.
    VdDbSectionViewStyle& operator=(const VdDbSectionViewStyle& source);
    ~VdDbSectionViewStyle() override;
    AcRxObject* clone() const override;
    // Assigns from another section view style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    AcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const AcDbObjectId& id);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    CString titleContent() const;
    void setTitleContent(const CString& content);
    VdSt::AnchorLocationType titleLocation() const;
    void setTitleLocation(VdSt::AnchorLocationType location);
    VdSt::TextAttachmentType titleAttachment() const;
    void setTitleAttachment(VdSt::TextAttachmentType attachment);
    double titleOffsetX() const;
    void setTitleOffsetX(double offset);
    double titleOffsetY() const;
    void setTitleOffsetY(double offset);
    double titleBorderGap() const;
    void setTitleBorderGap(double gap);
    int clipHorizontalGrid() const;
    void setClipHorizontalGrid(int clip);
    int clipVerticalGrid() const;
    void setClipVerticalGrid(int clip);

    // The axes; a caller that changes one holds the style open for write.
    Axe& axeLeft() const;
    Axe& axeRight() const;
    Axe& axeTop() const;
    Axe& axeBottom() const;

    VdRsDisplayStyle* displayTitleText() const;
    VdRsDisplayStyle* displayTitleBorder() const;
    VdRsDisplayStyle* displayLeftAxeLine() const;
    VdRsDisplayStyle* displayLeftAxeTitle() const;
    VdRsDisplayStyle* displayLeftAxeMajorText() const;
    VdRsDisplayStyle* displayLeftAxeMinorText() const;
    VdRsDisplayStyle* displayLeftAxeMajorTick() const;
    VdRsDisplayStyle* displayLeftAxeMinorTick() const;
    VdRsDisplayStyle* displayLeftAxeMajorGrid() const;
    VdRsDisplayStyle* displayLeftAxeMinorGrid() const;
    VdRsDisplayStyle* displayRightAxeLine() const;
    VdRsDisplayStyle* displayRightAxeTitle() const;
    VdRsDisplayStyle* displayRightAxeMajorText() const;
    VdRsDisplayStyle* displayRightAxeMinorText() const;
    VdRsDisplayStyle* displayRightAxeMajorTick() const;
    VdRsDisplayStyle* displayRightAxeMinorTick() const;
    VdRsDisplayStyle* displayRightAxeMajorGrid() const;
    VdRsDisplayStyle* displayRightAxeMinorGrid() const;
    VdRsDisplayStyle* displayTopAxeLine() const;
    VdRsDisplayStyle* displayTopAxeTitle() const;
    VdRsDisplayStyle* displayTopAxeMajorText() const;
    VdRsDisplayStyle* displayTopAxeMinorText() const;
    VdRsDisplayStyle* displayTopAxeMajorTick() const;
    VdRsDisplayStyle* displayTopAxeMinorTick() const;
    VdRsDisplayStyle* displayTopAxeMajorGrid() const;
    VdRsDisplayStyle* displayTopAxeMinorGrid() const;
    VdRsDisplayStyle* displayBottomAxeLine() const;
    VdRsDisplayStyle* displayBottomAxeTitle() const;
    VdRsDisplayStyle* displayBottomAxeMajorText() const;
    VdRsDisplayStyle* displayBottomAxeMinorText() const;
    VdRsDisplayStyle* displayBottomAxeMajorTick() const;
    VdRsDisplayStyle* displayBottomAxeMinorTick() const;
    VdRsDisplayStyle* displayBottomAxeMajorGrid() const;
    VdRsDisplayStyle* displayBottomAxeMinorGrid() const;
    VdRsDisplayStyle* displayCenterline() const;

    // The frame of the view in a plan view: the four axes, then (not while dragged) the title
    // with its border and the centreline. Grid lines are clipped to the outline when one is given
    // and the axis' clipping switch is set.
    void drawView(AcGiWorldDraw* context, VdDbSectionView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                  AcArray<AcGePoint2d>& segmentEnds, const AcGePolyline2d* clipOutline) const;
    void drawAxeLeft(AcGiWorldDraw* context, VdDbSectionView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                     AcArray<AcGePoint2d>& segmentEnds, const AcGiClipBoundary* boundary) const;
    void drawAxeRight(AcGiWorldDraw* context, VdDbSectionView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                      AcArray<AcGePoint2d>& segmentEnds, const AcGiClipBoundary* boundary) const;
    void drawAxeTop(AcGiWorldDraw* context, VdDbSectionView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                    AcArray<AcGePoint2d>& segmentEnds, const AcGiClipBoundary* boundary) const;
    void drawAxeBottom(AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                       AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                       const AcGiClipBoundary* boundary) const;

    // The tick values of an elevation axis from datum to maximum, and of the rightward (0, i,
    // 2i ...) and leftward (-i, -2i ...) runs of an offset axis; each run empty for an interval
    // that is not positive and finite, and at most kMaxTicksPerRun long.
    static AcArray<double> elevationTicks(double datum, double maximum, double interval, int skipStartTick);
    static AcArray<double> offsetTicksRight(double right, double interval);
    static AcArray<double> offsetTicksLeft(double left, double interval, int skipStartTick);

    // The value tokens that the title, the axis titles and the tick texts may hold: each empties
    // the feature data, installs the token callback and appends the tokens' value prototypes.
    static void connectToTitleData(VdStFeatureData& data);
    static void connectToAxeTitleData(VdStFeatureData& data);
    static void connectToTickHorizontalData(VdStFeatureData& data);
    static void connectToTickVerticalData(VdStFeatureData& data);

    // With a hard reference held to the style, every section view of the current project is
    // redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The value of a token of layout_data.view or of the tick being labelled: 1, or 0 (no value)
    // when the view's sample line, its container or its alignment is missing for a sample line
    // token, or a scale token has no whole number.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    struct Fields
    {
        AcDbObjectId titleTextStyle;
        double titleTextHeight = 5.0;
        CString titleContent;
        Adesk::UInt8 titleLocation = VdSt::kAnchorLocationTopCenter;
        Adesk::UInt8 titleAttachment = VdSt::kTextAttachmentBottomCenter;
        double titleOffsetX = 0.0;
        double titleOffsetY = 25.0;
        double titleBorderGap = 3.75;
        int clipHorizontalGrid = 1;
        int clipVerticalGrid = 1;
        Axe top;
        Axe bottom;
        Axe left;
        Axe right;
    };

    static void writeAxe(AcDbDwgFiler* filer, const Axe& axe);
    static bool readAxe(AcDbDwgFiler* filer, Axe& axe, Adesk::UInt32 version);
    // Draws one axis of the frame; the per-axis values are the side's.
    void drawAxe(int side, AcGiWorldDraw* context, VdDbSectionView* view, int& marker,
                 AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                 const AcGiClipBoundary* boundary) const;

    mutable Fields m_fields;
};
