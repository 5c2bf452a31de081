#pragma once
// The display style of a sample line: four display components (the line, its vertices, its
// insertion point and its marked source points), each in a plan-view list and in a list for
// all other views, and four switches about grips and dimensions. A new style draws sample
// lines in plan views only: every component of the other-views list is switched off.
//
// Filing: the VdDbObjectStyle part (which holds the component lists); version (UInt32, 1);
// the four switches as Booleans (insertion grip, end-point grips, extension grips, extension
// dimensions). Version 0 reads the switches too; a version above 1 is refused with 301.
// Component lists of any length other than four are refused, so every accessor's index exists.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"

class AcGiWorldDraw;
class VdRsDisplayStyle;

class VD_SECOBJECTS_API VdDbSampleLineStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSampleLineStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentCount = 4;

    VdDbSampleLineStyle();
    VdDbSampleLineStyle(const VdDbSampleLineStyle& source);
    // The base part with copies of the component lists, then the four switches.
    VdDbSampleLineStyle& operator=(const VdDbSampleLineStyle& source);
    ~VdDbSampleLineStyle() override;
    AcRxObject* clone() const override;
    // Assigns from another sample line style; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The component of the list that applies to the draw context (plan view: the plan list).
    VdRsDisplayStyle* displayLine(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayVertex(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayPosition(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayPoint(AcGiWorldDraw* context) const;

    int gripInsertion() const;
    void setGripInsertion(int value);
    int gripEndPoint() const;
    void setGripEndPoint(int value);
    int gripExtension() const;
    void setGripExtension(int value);
    int showDimExtension() const;
    void setShowDimExtension(int value);

    // With a hard reference held to the style, every sample line of the current project is
    // redrawn.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    VdRsDisplayStyle* display(AcGiWorldDraw* context, int index) const;

    int m_gripInsertion = 1;
    int m_gripEndPoint = 1;
    int m_gripExtension = 1;
    int m_showDimExtension = 1;
};
