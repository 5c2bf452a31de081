#pragma once
// The display style of geological sections: which parts of a section and of the borehole
// columns drawn in it are shown, and how, separately for plan views (the plan lists) and all
// other views (the other-views lists); the hatch of each soil consistency; the widths of the
// borehole columns (multiplied by the view's horizontal scale); the place and size of probe
// signs (drawing units); the label styles of the borehole labels; the extrapolation of the
// section's ends; and which kinds of node offer grips.
//
// Display components, the same 22 in both lists (plan list: 0 to 17 visible, 18 to 21 not;
// other-views list: none visible), and 8 consistency hatch components in both hatch lists, in
// the order of their accessors. A list that a stored style holds shorter is completed with the
// default components behind what it holds, so every accessor has its component; an index past
// a list answers null.
//
// Filing (after the object style's record): version (UInt32, 3); the label styles of
// boreholes, layer tops, layer bottoms, the left column, probes and aquifers (hard pointers);
// use element colour (Boolean); left, right and consistency column widths, probe sign offsets
// X and Y and size (Doubles); extrapolate left and right (Booleans); left and right extension
// widths (Doubles); version 2 on: the three grip switches (Booleans); version 3 on: the label
// style of the right column (hard pointer). Fields an older version lacks keep their values;
// version 0 reads no own field; a newer version answers 301. A style stored with 21 display
// components (before the right column had its label) gets component 13 renamed for the left
// column and a new component 14 for the right column, whatever its version.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"

class AcGiWorldDraw;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;

class VD_GEOOBJECTS_API VdDbGeologySectionStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // The number of display components and of consistency hatch components in each list.
    static constexpr int kDisplayCount = 22;
    static constexpr int kHatchCount = 8;

    VdDbGeologySectionStyle();
    // Starts from an empty style and assigns the source.
    VdDbGeologySectionStyle(const VdDbGeologySectionStyle& source);
    // The object style's part (copies of every component) and every own field.
    VdDbGeologySectionStyle& operator=(const VdDbGeologySectionStyle& source);
    ~VdDbGeologySectionStyle() override;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for a source that is no
    // section style; else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    // Per component: display... the plan list's in a plan view, else the other-views list's;
    // display2d... always the plan list's; display3d... always the other-views list's.
    VdRsDisplayStyle* displaySectionTopBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dSectionTopBorder() const;
    VdRsDisplayStyle* display3dSectionTopBorder() const;
    VdRsDisplayStyle* displaySectionBottomBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dSectionBottomBorder() const;
    VdRsDisplayStyle* display3dSectionBottomBorder() const;
    VdRsDisplayStyle* displaySectionLeftBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dSectionLeftBorder() const;
    VdRsDisplayStyle* display3dSectionLeftBorder() const;
    VdRsDisplayStyle* displaySectionRightBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dSectionRightBorder() const;
    VdRsDisplayStyle* display3dSectionRightBorder() const;
    VdRsDisplayStyle* displayElementBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dElementBorder() const;
    VdRsDisplayStyle* display3dElementBorder() const;
    VdRsDisplayStyle* displayElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dElementHatch() const;
    VdRsDisplayStyle* display3dElementHatch() const;
    VdRsDisplayStyle* displayAquiferBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dAquiferBorder() const;
    VdRsDisplayStyle* display3dAquiferBorder() const;
    VdRsDisplayStyle* displayBoreholeRightElementColumn(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeRightElementColumn() const;
    VdRsDisplayStyle* display3dBoreholeRightElementColumn() const;
    VdRsDisplayStyle* displayBoreholeLeftElementColumn(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeLeftElementColumn() const;
    VdRsDisplayStyle* display3dBoreholeLeftElementColumn() const;
    VdRsDisplayStyle* displayBoreholeConsistencyElementColumn(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeConsistencyElementColumn() const;
    VdRsDisplayStyle* display3dBoreholeConsistencyElementColumn() const;
    VdRsDisplayStyle* displayBoreholeLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeLabel() const;
    VdRsDisplayStyle* display3dBoreholeLabel() const;
    VdRsDisplayStyle* displayBoreholeUpperBoundaryLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeUpperBoundaryLabel() const;
    VdRsDisplayStyle* display3dBoreholeUpperBoundaryLabel() const;
    VdRsDisplayStyle* displayBoreholeBottomBoundaryLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeBottomBoundaryLabel() const;
    VdRsDisplayStyle* display3dBoreholeBottomBoundaryLabel() const;
    VdRsDisplayStyle* displayBoreholeLeftElementLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeLeftElementLabel() const;
    VdRsDisplayStyle* display3dBoreholeLeftElementLabel() const;
    VdRsDisplayStyle* displayBoreholeRightElementLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeRightElementLabel() const;
    VdRsDisplayStyle* display3dBoreholeRightElementLabel() const;
    VdRsDisplayStyle* displayBoreholeProbeSign(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeProbeSign() const;
    VdRsDisplayStyle* display3dBoreholeProbeSign() const;
    VdRsDisplayStyle* displayBoreholeProbeLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeProbeLabel() const;
    VdRsDisplayStyle* display3dBoreholeProbeLabel() const;
    VdRsDisplayStyle* displayBoreholeAquiferLabel(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeAquiferLabel() const;
    VdRsDisplayStyle* display3dBoreholeAquiferLabel() const;
    VdRsDisplayStyle* displayBoreholeElementBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeElementBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display3dBoreholeElementBorder(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayBoreholeConsistencyHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeConsistencyHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display3dBoreholeConsistencyHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayBoreholeLeftElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeLeftElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display3dBoreholeLeftElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayBoreholeRightElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display2dBoreholeRightElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* display3dBoreholeRightElementHatch(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyUnknown(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencySolid(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyHalfsolid(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyHardplastic(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyPlastic(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencySoftplastic(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyRunplastic(AcGiWorldDraw* draw) const;
    VdRsDisplayHatchStyle* displayHatchConsistencyRun(AcGiWorldDraw* draw) const;
    // The hatch of the consistency (-1 unknown to 6); null for any other value.
    VdRsDisplayHatchStyle* displayHatchConsistency(VdGo::ConsistencyType consistency, AcGiWorldDraw* draw) const;

    AcDbObjectId boreholeLabelStyle() const;
    void setBoreholeLabelStyle(const AcDbObjectId& id);
    AcDbObjectId upperBoundaryLabelStyle() const;
    void setUpperBoundaryLabelStyle(const AcDbObjectId& id);
    AcDbObjectId bottomBoundaryLabelStyle() const;
    void setBottomBoundaryLabelStyle(const AcDbObjectId& id);
    AcDbObjectId leftElementLabelStyle() const;
    void setLeftElementLabelStyle(const AcDbObjectId& id);
    AcDbObjectId probeLabelStyle() const;
    void setProbeLabelStyle(const AcDbObjectId& id);
    AcDbObjectId aquiferLabelStyle() const;
    void setAquiferLabelStyle(const AcDbObjectId& id);
    AcDbObjectId rightElementLabelStyle() const;
    void setRightElementLabelStyle(const AcDbObjectId& id);
    int useElementColor() const;
    void setUseElementColor(int value);
    int extrapolateLeftSide() const;
    void setExtrapolateLeftSide(int value);
    int extrapolateRightSide() const;
    void setExtrapolateRightSide(int value);
    int showGripBoreholeElement() const;
    void setShowGripBoreholeElement(int value);
    int showGripThinning() const;
    void setShowGripThinning(int value);
    int showGripThinningLens() const;
    void setShowGripThinningLens(int value);
    double leftElementColumnWidth() const;
    void setLeftElementColumnWidth(double value);
    double rightElementColumnWidth() const;
    void setRightElementColumnWidth(double value);
    double consistencyColumnWidth() const;
    void setConsistencyColumnWidth(double value);
    double probeSignOffsetX() const;
    void setProbeSignOffsetX(double value);
    double probeSignOffsetY() const;
    void setProbeSignOffsetY(double value);
    double probeSignSize() const;
    void setProbeSignSize(double value);
    double sectionLeftSideWidth() const;
    void setSectionLeftSideWidth(double value);
    double sectionRightSideWidth() const;
    void setSectionRightSideWidth(double value);

    // With any hard reference to the style, the drawing's sections of this style are brought
    // up to date and every section redraws.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    VdRsDisplayStyle* displayFor(AcGiWorldDraw* draw, int index) const;
    VdRsDisplayStyle* display2dAtIndex(int index) const;
    VdRsDisplayStyle* display3dAtIndex(int index) const;
    VdRsDisplayHatchStyle* hatchFor(AcGiWorldDraw* draw, int index) const;
    // Converts a list of 21 display components and completes lists stored shorter.
    void adaptComponentLists();

    AcDbObjectId m_boreholeLabelStyle;
    AcDbObjectId m_upperBoundaryLabelStyle;
    AcDbObjectId m_bottomBoundaryLabelStyle;
    AcDbObjectId m_leftElementLabelStyle;
    AcDbObjectId m_probeLabelStyle;
    AcDbObjectId m_aquiferLabelStyle;
    AcDbObjectId m_rightElementLabelStyle;
    int m_useElementColor = 1;
    int m_extrapolateLeftSide = 0;
    int m_extrapolateRightSide = 0;
    int m_showGripBoreholeElement = 0;
    int m_showGripThinning = 1;
    int m_showGripThinningLens = 1;
    double m_leftElementColumnWidth = 3.0;
    double m_rightElementColumnWidth = 3.0;
    double m_consistencyColumnWidth = 1.0;
    double m_probeSignOffsetX = 0.5;
    double m_probeSignOffsetY = 0.5;
    double m_probeSignSize = 1.0;
    double m_sectionLeftSideWidth = 0.5;
    double m_sectionRightSideWidth = 0.5;
};
