#pragma once
// The style of a borehole view: the view's title, a text hung on an anchor point of the view's
// extents (the columns and their title strips), its content carrying value tokens of the view
// and its borehole, with an optional border around the text. The columns draw through their own
// column styles.
//
// Display components (plan list only): 0 "Заголовок окна - текст", 1 "Заголовок окна - граница".
//
// Title values: "Название", "Описание" (the view), "Вертикальный масштаб" (1000 / the view's
// vertical scale, truncated), "Абсолютная отметка", "Глубина", "Дата начала бурения", "Дата
// окончания бурения", "Номер выработки" (its borehole). They are answered only while a title is
// drawn; at any other time the callback answers 0.
//
// Filing (after the object style's record): version (UInt32, 1), title text style (hard
// pointer), text height (Double), content (String), location (UInt8), attachment (UInt8), offset
// X and Y (Double), border gap (Double). Version 0 reads nothing more; a newer version answers
// 301.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcGiWorldDraw;
class COleVariant;
class VdDbGeologyBoreholeView;
class VdRsDisplayStyle;
class VdStFeatureData;
class VdStValue;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyBoreholeViewStyle();
    VdDbGeologyBoreholeViewStyle(const VdDbGeologyBoreholeViewStyle& source);
    VdDbGeologyBoreholeViewStyle& operator=(const VdDbGeologyBoreholeViewStyle& source);
    ~VdDbGeologyBoreholeViewStyle() override;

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

    VdRsDisplayStyle* displayTitleText() const;
    VdRsDisplayStyle* displayTitleBorder() const;

    // Empties the feature data and registers the title value callback and the eight values.
    static void connectToTitleData(VdStFeatureData& data);
    // The title of the view in a plan view that is not dragged. A borehole that does not open
    // leaves the title out.
    void drawTitle(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view) const;

    // With any hard reference to the style, the drawing's borehole views redraw.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    AcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 2.0;
    CString m_titleContent;
    int m_titleLocation = VdSt::kAnchorLocationTopCenter;
    int m_titleAttachment = VdSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 5.0;
    double m_titleBorderGap = 1.75;
};
