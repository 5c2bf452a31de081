#pragma once
// The style of a geological section view: the view's title (a text with value tokens hung on
// an anchor point of the view, with an optional border), its four axes, each with a title,
// major and minor ticks and their texts, and the fault lines. Its 27 display components are in
// the plan list; the other-views list stays empty (the view draws in plan alone).
//
// drawView (VdDbGeologySectionViewStyleDraw.cpp) draws the frame of a view; the four axis
// drawers (VdDbGeologySectionViewStyleAxes.cpp) draw its sides. Every axis line and tick takes
// the view's next selection marker and appends its ends to the view's two segment lists.
// Tick values run from the axis' start value by repeated addition of the step; a step that is
// not positive and finite draws no ticks of its kind, and one axis draws at most
// kMaxTicksPerAxis ticks (a kind whose run would pass that draws none).
//
// Filing: the VdDbObjectStyle part; version (UInt32, 1); title text style (hard pointer), height
// (double), content (string), location and attachment (UInt8), offsets X and Y and border gap
// (doubles), a reserved Boolean and two reserved doubles; then the axes left, right, top,
// bottom, each: side (UInt8), text style (hard pointer), title content (string), title height
// (double), title position (UInt8), title offsets X and Y, major step, tick length, text height,
// reserved (doubles), major text content (string), minor step, tick length, text height,
// reserved (doubles), minor text content (string). Version 0 holds nothing past the version; a
// version above 1 is refused with 301. A plan list stored shorter than 27 is completed with the
// default components it lacks.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbDwgFiler;
class AcDbMText;
class AcGePolyline2d;
class AcGiClipBoundary;
class AcGiWorldDraw;
class COleVariant;
class VdDbGeologySectionView;
class VdRsDisplayStyle;
class VdStFeatureData;
class VdStValue;

class VD_GEOOBJECTS_API VdDbGeologySectionViewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentCount = 27;
    // The ticks one axis draws at most, major and minor together.
    static constexpr int kMaxTicksPerAxis = 10000;

    // One axis of the view. Lengths, heights and offsets are drawing units; steps are view units
    // (elevations for the left and right axes, stations for the top and bottom ones).
    struct Axe
    {
        Adesk::UInt8 side = 0; // 0 left, 1 right, 2 top, 3 bottom
        AcDbObjectId textStyle;
        CString titleContent;
        double titleTextHeight = 0.0;
        Adesk::UInt8 titlePosition = 0; // 0 start of the side, 1 its middle, 2 its end
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorStep = 0.0;
        double majorTickLength = 0.0;
        double majorTextHeight = 0.0;
        double majorReserved = 0.0;
        CString majorTextContent;
        double minorStep = 0.0;
        double minorTickLength = 0.0;
        double minorTextHeight = 0.0;
        double minorReserved = 0.0;
        CString minorTextContent;
    };

    // What the value callback reads while a view is drawn: the view, the value of the tick
    // being labelled (a station or an elevation) and that value less the axis' start value.
    struct LayoutData
    {
        VdDbGeologySectionView* view = nullptr;
        double value = 0.0;
        double axisValue = 0.0;
    };
    static LayoutData layout_data;

    // The defaults: title "Окно разреза" 5.0 high at the middle of the top side, bottom centre,
    // 25 above it, border gap 3.75, "Standard" text style; the axes and the display components
    // as the style's table gives them.
    VdDbGeologySectionViewStyle();
    VdDbGeologySectionViewStyle(const VdDbGeologySectionViewStyle& source);
    VdDbGeologySectionViewStyle& operator=(const VdDbGeologySectionViewStyle& source);
    ~VdDbGeologySectionViewStyle() override;

    AcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const AcDbObjectId& style);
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

    // The axis records, for reading and changing in place (read access is checked; a change is
    // not recorded for undo).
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
    VdRsDisplayStyle* displayRightAxeLine() const;
    VdRsDisplayStyle* displayRightAxeTitle() const;
    VdRsDisplayStyle* displayRightAxeMajorText() const;
    VdRsDisplayStyle* displayRightAxeMinorText() const;
    VdRsDisplayStyle* displayRightAxeMajorTick() const;
    VdRsDisplayStyle* displayRightAxeMinorTick() const;
    VdRsDisplayStyle* displayTopAxeLine() const;
    VdRsDisplayStyle* displayTopAxeTitle() const;
    VdRsDisplayStyle* displayTopAxeMajorText() const;
    VdRsDisplayStyle* displayTopAxeMinorText() const;
    VdRsDisplayStyle* displayTopAxeMajorTick() const;
    VdRsDisplayStyle* displayTopAxeMinorTick() const;
    VdRsDisplayStyle* displayBottomAxeLine() const;
    VdRsDisplayStyle* displayBottomAxeTitle() const;
    VdRsDisplayStyle* displayBottomAxeMajorText() const;
    VdRsDisplayStyle* displayBottomAxeMinorText() const;
    VdRsDisplayStyle* displayBottomAxeMajorTick() const;
    VdRsDisplayStyle* displayBottomAxeMinorTick() const;
    VdRsDisplayStyle* displayFaultGrid() const;

    // The value tokens that the title, the axis titles and the tick texts may hold: each empties
    // the feature data, installs the value callback and appends the tokens' value prototypes.
    static void connectToTitleData(VdStFeatureData& data);
    static void connectToAxeTitleData(VdStFeatureData& data);
    static void connectToTickHorizontalData(VdStFeatureData& data);
    static void connectToTickVerticalData(VdStFeatureData& data);

    // The frame of the view in a plan view: the four axes (left, right, top, bottom), then, not
    // while dragged, the title with its border and the fault lines. The outline is not used.
    void drawView(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                  AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                  const AcGePolyline2d* outline) const;
    // One side each: its line, and not while dragged its title, major and minor ticks and their
    // texts. The clip boundary is not used.
    void drawAxeLeft(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                     AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                     const AcGiClipBoundary* boundary) const;
    void drawAxeRight(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                      AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                      const AcGiClipBoundary* boundary) const;
    void drawAxeTop(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                    AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                    const AcGiClipBoundary* boundary) const;
    void drawAxeBottom(AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                       AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                       const AcGiClipBoundary* boundary) const;

    // The tick values of one kind on an axis from `start` to `end`: start, start + step, ... by
    // repeated addition while not above end. Empty for a step that is not positive and finite,
    // and when more than `limit` values would come.
    static AcArray<double> tickValues(double start, double end, double step, int limit);

    // The value of a token of layout_data.view or of the tick being labelled. 1 for every name,
    // known or not (an unknown one leaves the variant as it came); 0 (no value) for a view token
    // while no view is drawn, and for a scale token whose scale gives no whole number.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // With a hard reference held to the style, every geological section view of the drawing is
    // redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    VdRsDisplayStyle* component(int index) const;
    // Draws one side; `side` 0 left, 1 right, 2 top, 3 bottom.
    void drawAxe(int side, AcGiWorldDraw* context, VdDbGeologySectionView* view, int& marker,
                 AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds) const;
    // A text of the view's drawing: the view's database defaults, then the text style (kept
    // when null), height, rotation (radians) and MText attachment (1 top left .. 9 bottom right).
    static void prepareText(AcDbMText& text, const VdDbGeologySectionView* view, const AcDbObjectId& textStyle,
                            double height, double rotation, int attachment);
    static void writeAxe(AcDbDwgFiler* filer, const Axe& axe);
    static void readAxe(AcDbDwgFiler* filer, Axe& axe);

    AcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 5.0;
    CString m_titleContent;
    Adesk::UInt8 m_titleLocation = VdSt::kAnchorLocationTopCenter;
    Adesk::UInt8 m_titleAttachment = VdSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 25.0;
    double m_titleBorderGap = 3.75;
    // Kept for the stored record; no use.
    bool m_reservedFlag = false;
    double m_reservedFirst = 0.0;
    double m_reservedSecond = 0.0;
    mutable Axe m_axeTop;
    mutable Axe m_axeBottom;
    mutable Axe m_axeLeft;
    mutable Axe m_axeRight;
};
