#pragma once
// The style of a geological section view: the view's title (a text with value tokens hung on
// an anchor point of the view, with an optional border), and its four axes, each with a title,
// major and minor ticks and their texts. Its 27 display components are in the plan list.
//
// So far the class holds its data with their defaults and their accessors; its filing, drawing
// and label values come with the geological section view, and until then the module does not
// register it (the style manager makes no style of a class the host does not know).

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VdRsDisplayStyle;

class VD_GEOOBJECTS_API VdDbGeologySectionViewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewStyle);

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

private:
    VdRsDisplayStyle* component(int index) const;

    AcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 5.0;
    CString m_titleContent;
    int m_titleLocation = VdSt::kAnchorLocationTopCenter;
    int m_titleAttachment = VdSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 25.0;
    double m_titleBorderGap = 3.75;
    // Kept for the stored record; no use.
    int m_reservedFlag = 0;
    double m_reservedFirst = 0.0;
    double m_reservedSecond = 0.0;
    mutable Axe m_axeTop;
    mutable Axe m_axeBottom;
    mutable Axe m_axeLeft;
    mutable Axe m_axeRight;
};
