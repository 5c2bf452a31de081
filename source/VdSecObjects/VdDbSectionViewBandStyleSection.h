#pragma once
// The section-data band of a section view: labels at chosen offsets across the section (major
// and minor offset steps, the points of one or two cross sections, projected objects, the axes
// of other alignments) and, in cells between consecutive chosen offsets, the distance between
// them. Seven label layouts do all the text and line work; the style feeds them anchor points
// and values through two callbacks that read one module-wide drawing context (layout_data),
// written by drawBand before each layout is drawn: drawing is single-threaded and not
// re-entrant.
//
// Display components after the base's three: 3 major offsets, 4 minor offsets, 5 section 1
// points, 6 section 2 points, 7 distance cells, 8 projections, 9 alignment axes.
//
// A step list of an interval s > 0 over the view's offsets (left, right) holds 0 (when the
// window spans it) and the multiples of s strictly between left and right, in the order 0,
// -s, -2s, ..., s, 2s, ...; at most kMaxStepCount values a list, so a tiny interval cannot
// run away.
//
// Filing: the band style part; version (UInt32, 3); the seven layouts (major, minor, section 1,
// section 2, distance, projection, alignment); precision (Int32); major and minor intervals
// (Double); centre line, existing alignments, designed alignments, major, minor, section 1
// points, section 2 points, projections use (Boolean); mute distance (Double). Versions 1
// and 2 have neither the last two layouts nor the projection flag (version 1 neither the
// alignment flags); reading them adds the components 8 and 9 (switched off). Version 0 reads
// nothing more; a newer version is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdDbSectionViewBandStyle.h"
#include "VdRsLabelLayout.h"

#include "ge/AcGeArrays.h"

class VdDbCrossSection;
class VdRsSectionViewAlignment;
class VdRsSectionViewProjection;
class VdRsStyleSelector;

class VD_SECOBJECTS_API VdDbSectionViewBandStyleSection : public VdDbSectionViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewBandStyleSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    enum : int
    {
        kDisplayMajorOffset = 3,
        kDisplayMinorOffset = 4,
        kDisplaySurface1Point = 5,
        kDisplaySurface2Point = 6,
        kDisplayDistance = 7,
        kDisplayProjection = 8,
        kDisplayAlignment = 9
    };

    // The most values one step list holds.
    static constexpr int kMaxStepCount = 10000;

    // What the label callbacks read while a layout is drawn.
    struct LayoutData
    {
        const VdDbCrossSection* section1 = nullptr;
        const VdDbCrossSection* section2 = nullptr;
        const VdRsSectionViewProjection* projection = nullptr;
        const VdRsSectionViewAlignment* alignment = nullptr;
        double offset = 0.0;
        double section1Elevation = 0.0;
        double section2Elevation = 0.0;
        double cellStart = 0.0;
        double cellEnd = 0.0;
        double muteDistance = 100.0;
        double tolerance = 0.0001;
        double cellLeft = 0.0;
        double cellRight = 0.0;
        double cellTop = 0.0;
        double cellBottom = 0.0;
    };
    static LayoutData layout_data;

    // Height 10, title "Данные сечения", precision 4, intervals 10 and 5, section 1 points the
    // only distance boundaries, mute distance 0; the seven layouts registered and connected
    // but empty; components 3 and 4 visible, 5 to 9 switched off.
    VdDbSectionViewBandStyleSection();
    VdDbSectionViewBandStyleSection(const VdDbSectionViewBandStyleSection& source);
    // The band style part, the seven layouts (connected again) and every setting. Itself:
    // nothing changes.
    VdDbSectionViewBandStyleSection& operator=(const VdDbSectionViewBandStyleSection& source);
    ~VdDbSectionViewBandStyleSection() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    int precision() const;
    void setPrecision(int precision);
    double majorOffsetInterval() const;
    void setMajorOffsetInterval(double interval);
    double minorOffsetInterval() const;
    void setMinorOffsetInterval(double interval);
    int centerlineUse() const;
    void setCenterlineUse(int use);
    int alignmentExistingUse() const;
    void setAlignmentExistingUse(int use);
    int alignmentDesignedUse() const;
    void setAlignmentDesignedUse(int use);
    int majorOffsetUse() const;
    void setMajorOffsetUse(int use);
    int minorOffsetUse() const;
    void setMinorOffsetUse(int use);
    int surface1UsePoint() const;
    void setSurface1UsePoint(int use);
    int surface2UsePoint() const;
    void setSurface2UsePoint(int use);
    int projectionUse() const;
    void setProjectionUse(int use);
    double muteDistance() const;
    void setMuteDistance(double distance);

    VdRsLabelLayout& layoutMajorOffset();
    VdRsLabelLayout& layoutMinorOffset();
    VdRsLabelLayout& layoutSurface1Point();
    VdRsLabelLayout& layoutSurface2Point();
    VdRsLabelLayout& layoutDistance();
    VdRsLabelLayout& layoutProjection();
    VdRsLabelLayout& layoutAlignment();
    VdRsDisplayStyle* displayMajorOffset() const;
    VdRsDisplayStyle* displayMinorOffset() const;
    VdRsDisplayStyle* displaySurface1Point() const;
    VdRsDisplayStyle* displaySurface2Point() const;
    VdRsDisplayStyle* displayDistance() const;
    VdRsDisplayStyle* displayProjection() const;
    VdRsDisplayStyle* displayAlignment() const;

    // Empties the seven layouts and gives each its default components.
    void createDefault() override;
    // createDefault, height 15, only the two section point components shown.
    virtual void createDefaultElevation();
    // createDefault, height 10, only the distance cells shown.
    virtual void createDefaultDistance();

    // The step list of the interval over the window left..right (empty for an interval that is
    // not a positive finite number).
    static void stepList(double interval, double left, double right, AcGeDoubleArray& steps);

    // Draws the band whose bottom edge lies at y = bottom: offset labels, the points of the two
    // sections (either may be null; weeding drops points nearer than that to the last kept
    // one), projections, alignment axes and distance cells, each when its component is shown.
    // The selector, when on, chooses another section-data style for a distance cell by the
    // cell's drawn width. 0 when the view is not a plan view, else 1.
    int drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbSectionView* view, VdDbCrossSection* section1,
                 VdDbCrossSection* section2, double weeding, const VdRsStyleSelector* selector) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    void connectToLayout(VdRsLabelLayout* layout, const CString& name);
    void connectToLayoutDistance(VdRsLabelLayout* layout, const CString& name);
    void connectToLayoutAlignment(VdRsLabelLayout* layout, const CString& name);
    void connectToLayoutProjection(VdRsLabelLayout* layout, const CString& name);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    void connectLayouts();
    // The distance boundaries of the band, sorted, those within the tolerance of the one
    // before dropped.
    void distanceList(const VdDbSectionView* view, const VdDbCrossSection* section1,
                      const VdDbCrossSection* section2, double weeding, double tolerance,
                      AcGeDoubleArray& offsets) const;

    VdRsLabelLayout m_layoutMajorOffset;
    VdRsLabelLayout m_layoutMinorOffset;
    VdRsLabelLayout m_layoutSurface1Point;
    VdRsLabelLayout m_layoutSurface2Point;
    VdRsLabelLayout m_layoutDistance;
    VdRsLabelLayout m_layoutProjection;
    VdRsLabelLayout m_layoutAlignment;
    int m_precision = 4;
    double m_majorOffsetInterval = 10.0;
    double m_minorOffsetInterval = 5.0;
    int m_centerlineUse = 0;
    int m_alignmentExistingUse = 0;
    int m_alignmentDesignedUse = 0;
    int m_majorOffsetUse = 0;
    int m_minorOffsetUse = 0;
    int m_surface1UsePoint = 1;
    int m_surface2UsePoint = 0;
    int m_projectionUse = 0;
    double m_muteDistance = 0.0;
};
