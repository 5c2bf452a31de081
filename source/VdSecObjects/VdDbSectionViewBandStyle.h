#pragma once
// The common base of the styles that draw one data band of a section view: the band height,
// the text style of the band's labels, the title box left of the band (its width, its gap to
// the band, its text, height, style, attachment and inset) and a registry of the label
// layouts that a derived style owns, walked by index with their names. The base draws the
// band's frame, the title box and the title (drawBandBorder); the derived styles draw the
// contents (segments: VdDbSectionViewBandStyleSegment, section data:
// VdDbSectionViewBandStyleSection).
//
// Display components (plan list; the 3-D list holds switched-off copies at the same indexes):
// 0 the band's frame, 1 the title box, 2 the title text. Derived styles append theirs after 2.
//
// The title's value tokens ("Тип полоски", "Описание полоски", "Стиль полоски") read the band
// and the style being drawn from one module-wide drawing context (layout_data), set only while
// the title is formatted: drawing is single-threaded and not re-entrant.
//
// Filing: the object style part; version (UInt32, 2); height (Double), text style (hard
// pointer), title width, title offset, title text height (Double), title text style (hard
// pointer), title text content (String), title attachment (UInt8), title text offset
// (Double). Version 1 ends after the title content; version 0 reads nothing more; a newer
// version is refused with 301. The registry is neither filed nor copied: the derived styles
// file their layouts after this part.

#include "VdSecObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcGiWorldDraw;
class COleVariant;
class VdDbSectionView;
class VdRsDisplayStyle;
class VdRsLabelEntity;
class VdRsLabelLayout;
class VdRsSectionViewBand;
class VdStFeatureData;
class VdStValue;

class VD_SECOBJECTS_API VdDbSectionViewBandStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewBandStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Indexes of the base's display components.
    enum : int
    {
        kDisplayBandBorder = 0,
        kDisplayTitleBorder = 1,
        kDisplayTitleText = 2,
        kBaseComponentCount = 3
    };

    // What the title tokens read while a title is formatted.
    struct LayoutData
    {
        const VdRsSectionViewBand* band = nullptr;
        const VdDbSectionViewBandStyle* style = nullptr;
    };
    static LayoutData layout_data;

    // Height 8, the working drawing's standard text style for labels and title, title box 80
    // wide at 5 from the band, title text "Заголовок" 2 high, middle centre, inset 1.
    VdDbSectionViewBandStyle();
    ~VdDbSectionViewBandStyle() override;

    double height() const;
    void setHeight(double height);
    AcDbObjectId textStyle() const;
    // Also the text style of every registered layout.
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
    void setTitleTextAttachmentType(VdSt::TextAttachmentType type);
    double titleTextOffset() const;
    void setTitleTextOffset(double offset);

    VdRsDisplayStyle* displayBandBorder() const;
    VdRsDisplayStyle* displayTitleBorder() const;
    VdRsDisplayStyle* displayTitleText() const;

    // The registry of the derived style's layouts; the index must lie within it.
    int layoutCount() const;
    VdRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    // Draws, in a plan view, the frame of the band rectangle min..max (four selectable sides:
    // left, top, right, bottom, each taking the next marker and appending its ends to the two
    // lists), the title box left of it and the title text.
    void drawBandBorder(AcGiWorldDraw* worldDraw, VdDbSectionView* view, VdRsSectionViewBand* band,
                        const AcGePoint2d& minimum, const AcGePoint2d& maximum, int& marker,
                        AcArray<AcGePoint2d>& segmentStarts, AcArray<AcGePoint2d>& segmentEnds) const;
    // Empties the feature data and gives it the title's three string values and callback.
    static void connectToTitleData(VdStFeatureData& data);

    // Regenerates the section views of the current project when the style is referenced.
    void referenceUpdate() const override;
    // Write check only: the base has no contents.
    virtual void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    VdDbSectionViewBandStyle(const VdDbSectionViewBandStyle& source);
    // The object style part and the scalar fields; the registry is emptied (the derived style
    // registers its own layouts again).
    VdDbSectionViewBandStyle& operator=(const VdDbSectionViewBandStyle& source);

    // Appends a component visible (or not) to the plan list and a switched-off copy to the 3-D
    // list.
    void appendComponent(const wchar_t* name, const wchar_t* color, int visible);
    // The layout joins the registry under the name, scaled by nothing, owned by this style and
    // using its text style; its feature data is emptied and given the callbacks.
    void registerLayout(VdRsLabelLayout* layout, const CString& name);
    // registerLayout, then the layout's feature data gets the derived style's callbacks and the
    // anchors of a cell, numbered from 50 by rows (top, middle, bottom) and columns (start,
    // centre, end): all nine, or only the centre column (51, 54, 57). Returns that feature data,
    // for the derived style to append its values.
    VdStFeatureData& connectLayout(VdRsLabelLayout* layout, const CString& name,
                                   int (*location)(unsigned long anchor, AcGePoint2d& point,
                                                   const VdRsLabelEntity* entity),
                                   int (*value)(const CString& name, COleVariant& value, const VdStValue* format),
                                   bool allAnchors);

    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // Default label components of the derived styles, colour 7, anchored on the labelled band
    // ("<ОБЪЕКТ>"): a text (angle in radians) and a line between two anchors.
    static void appendText(VdRsLabelLayout& layout, const wchar_t* name, const CString& contents,
                           unsigned long anchor, double angle, double height, double offsetX, double offsetY,
                           VdSt::TextAttachmentType attachment);
    static void appendLine(VdRsLabelLayout& layout, const wchar_t* name, unsigned long startAnchor,
                           unsigned long endAnchor);
    // The token of a new default value of the kind and name.
    static CString token(VdSt::ValueType type, const wchar_t* name);

private:
    double m_height = 8.0;
    AcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    AcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    AcArray<CString> m_layoutNames;
    AcArray<VdRsLabelLayout*> m_layouts; // not owned
    VdSt::TextAttachmentType m_titleTextAttachmentType = VdSt::kTextAttachmentMiddleCenter;
    double m_titleTextOffset = 1.0;
};
