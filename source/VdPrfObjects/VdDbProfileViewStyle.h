#pragma once
// The named style that decides how the frame of a profile view looks: the direction in which
// stations grow, the view title with its border, and four axes (left, right, top, bottom), each
// with a line, a title, major and minor ticks, tick texts and grid lines. It also carries the
// display components of two overlays taken from the view's alignment: hatched regions under
// the tangents, curves and spirals of the plan, and vertical grid lines at the plan's geometry
// points. Only the plan-view lists of the base are used: 38 display components and 3 hatch
// components at fixed indices.
//
// Drawing (VdDbProfileViewStyleDraw.cpp): every selectable line takes the running GS marker
// counter as its marker, the counter then grows by one, and the line's ends are appended to
// the view's segment start and end lists, so list index = marker - first counter value. Texts,
// the title border and the region hatches take no marker of their own.
//
// Filing: the VdDbObjectStyle part (the component lists); version (UInt32, 3); graph direction
// (UInt8), negate-offset flag (Boolean); the title text style (hard pointer), height, content,
// location and attachment (UInt8), offsets and border gap; both clip flags; the reserved flag
// and values; the left, right, top and bottom axis records. Version 1 has neither direction
// nor flag and no skip-first-tick flag in the axis records; version 2 adds the skip flag;
// version 0 has no own fields. Component lists of older drawings (35, 36 or 39 components) are
// brought to the 38 of today, any other short list is filled up with the default components.
// A version above 3 is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcGePolyline2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbProfileView;
class VdStFeatureData;
class VdStValue;
struct AcGiClipBoundary;

namespace VdPf
{
// The direction in which stations grow in a profile view. Only kRightToLeft reverses the graph;
// any other stored value draws left to right.
enum GraphDirectionType : int
{
    kLeftToRight = 0,
    kRightToLeft = 1
};
} // namespace VdPf

class VD_PRFOBJECTS_API VdDbProfileViewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };
    static constexpr int kComponentCount = 38;
    static constexpr int kHatchComponentCount = 3;

    // One axis of the frame. Members are changed directly through the reference the axis
    // accessors return (open the style for write first).
    struct VD_PRFOBJECTS_API Axe
    {
        Adesk::UInt8 side = 0; // 0 left, 1 right, 2 top, 3 bottom; filed and copied only
        AcDbObjectId textStyle; // of the title and of every tick text
        CString titleContent;
        double titleTextHeight = 5.0;
        Adesk::UInt8 titleLocation = 1; // base point on the axis: 0 start, 1 middle, 2 end
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorInterval = 10.0; // elevation units (left, right) or station units (top, bottom)
        double majorTickSize = 2.5;  // drawing units, centred on the axis line
        double majorTextHeight = 2.5;
        double majorReserved = 0.0;
        CString majorTextContent;
        int skipFirstTick = 0; // leave out the tick on the edge where the ticks start
        double minorInterval = 2.5;
        double minorTickSize = 1.6;
        double minorTextHeight = 1.6;
        double minorReserved = 0.0;
        CString minorTextContent;

        Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
        // Reads the record of a style version (1 has no skip flag; it keeps its value).
        Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    };

    // The state the label value callback reads while the style draws: the view being drawn,
    // the value of the tick being labelled and that value less the first tick's of its kind.
    struct LayoutData
    {
        VdDbProfileView* view = nullptr;
        double value = 0.0;
        double relativeValue = 0.0;
    };
    static LayoutData layout_data;

    // The defaults of a new drawing: 38 display and 3 hatch components, the working drawing's
    // standard text style, default tick texts from the drawing's elevation and station values.
    VdDbProfileViewStyle();
    VdDbProfileViewStyle(const VdDbProfileViewStyle& source);
    // The base part (copies of the component lists), then direction, flag, title members,
    // clip flags, reserved members and the four axes.
    VdDbProfileViewStyle& operator=(const VdDbProfileViewStyle& source);
    ~VdDbProfileViewStyle() override;
    AcRxObject* clone() const override;
    // Assigns from another view style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    VdPf::GraphDirectionType graphDirection() const;
    void setGraphDirection(VdPf::GraphDirectionType direction);
    // True only for the stored direction 1.
    bool isGraphReversed() const;
    int useNegateOffset() const;
    void setUseNegateOffset(int use);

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

    // The axis records (read access only: a caller that changes one opens the style for write).
    Axe& axeLeft();
    Axe& axeRight();
    Axe& axeTop();
    Axe& axeBottom();
    const Axe& axeLeft() const;
    const Axe& axeRight() const;
    const Axe& axeTop() const;
    const Axe& axeBottom() const;

    // The plan-view components at their fixed indices.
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
    VdRsDisplayStyle* displayHGPGrid() const;
    VdRsDisplayStyle* displayRegionTangent() const;
    VdRsDisplayStyle* displayRegionCurve() const;
    VdRsDisplayStyle* displayRegionSpiral() const;
    VdRsDisplayHatchStyle* displayHatchRegionTangent() const;
    VdRsDisplayHatchStyle* displayHatchRegionCurve() const;
    VdRsDisplayHatchStyle* displayHatchRegionSpiral() const;

    // With a hard reference held to the style, every profile view of its drawing is redrawn.
    void referenceUpdate() const override;

    // Fill a feature data with the values the title, the axis titles and the tick texts may
    // name (the value callback below and one prototype per value).
    static void connectToTitleData(VdStFeatureData& data);
    static void connectToAxeTitleData(VdStFeatureData& data);
    static void connectToTickHorizontalData(VdStFeatureData& data);
    static void connectToTickVerticalData(VdStFeatureData& data);
    // The value of a feature of layout_data.view (window, scales, name) or of the tick being
    // labelled; 1 for every name, an unknown name leaves the value untouched.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // The frame of a view or sub-view: the plan's regions, the four axes and the grid at the
    // plan's geometry points. The clip outline (fit points form a polygon) cuts the grid of the
    // axes whose clip flag is set.
    void drawView(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                  AcArray<AcGePoint2d>& segmentEnds, AcGePolyline2d* clipPolyline) const;
    // One axis each; the boundary (may be null) clips the grid lines when the axis's clip flag
    // is set.
    void drawAxeLeft(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                     AcArray<AcGePoint2d>& segmentEnds, AcGiClipBoundary* boundary) const;
    void drawAxeRight(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                      AcArray<AcGePoint2d>& segmentEnds, AcGiClipBoundary* boundary) const;
    void drawAxeTop(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                    AcArray<AcGePoint2d>& segmentEnds, AcGiClipBoundary* boundary) const;
    void drawAxeBottom(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                       AcArray<AcGePoint2d>& segmentEnds, AcGiClipBoundary* boundary) const;
    // The view title and its border; the marker counter is not used.
    void drawViewTitle(AcGiWorldDraw* context, VdDbProfileView* view, int& marker) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // The fields after the base, copied and read as one record.
    struct Fields
    {
        Adesk::UInt8 graphDirection = VdPf::kLeftToRight;
        int useNegateOffset = 1;
        AcDbObjectId titleTextStyle;
        double titleTextHeight = 5.0;
        CString titleContent;
        Adesk::UInt8 titleLocation = VdSt::kAnchorLocationTopCenter;
        Adesk::UInt8 titleAttachment = VdSt::kTextAttachmentBottomCenter;
        double titleOffsetX = 0.0;
        double titleOffsetY = 25.0;
        double titleBorderGap = 3.75;
        int clipHorizontalGrid = 0;
        int clipVerticalGrid = 0;
        int reservedFlag = 0;
        double reservedValue1 = 0.0;
        double reservedValue2 = 0.0;
        Axe axeLeft;
        Axe axeRight;
        Axe axeTop;
        Axe axeBottom;
    };

    // Which axis an axis operation draws.
    enum AxeKind : int
    {
        kAxeLeft = 0,
        kAxeRight = 1,
        kAxeTop = 2,
        kAxeBottom = 3
    };
    void drawAxe(AxeKind kind, AcGiWorldDraw* context, VdDbProfileView* view, int& marker,
                 AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds,
                 AcGiClipBoundary* boundary) const;
    void drawRegions(AcGiWorldDraw* context, VdDbProfileView* view) const;
    void drawHGPGrid(AcGiWorldDraw* context, VdDbProfileView* view, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                     AcArray<AcGePoint2d>& segmentEnds) const;

    // Display components missing at the end of either plan list are added with their defaults.
    void completeComponents();
    // Brings a plan list of an older drawing (35, 36 or 39 components) to today's 38.
    void upgradeComponents();

    Fields m_fields;
};
