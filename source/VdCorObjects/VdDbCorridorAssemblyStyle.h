#pragma once
// How an assembly is drawn in plan: at the base point a marker (VdCrMarker) and a vertical line
// four marker heights up and down, the same in other colours at each further assembly offset,
// and a title whose text is composed from value tokens of the assembly (name, description,
// number of offsets). The same title can be shown beside each design section drawn in a
// section view, scaled by the view.
//
// Display components, the same names, order and colours in the plan list and the other-views
// list, all on: 0 "Точка вставки" (red), 1 "Базовая линия" (red), 2 "Точка смещения" (blue),
// 3 "Смещение" (blue), 4 "Заголовок" (ByBlock). Components 0 to 3 are applied but never hide
// what they govern; component 4 hides the title.
//
// Defaults: a cross (type 3) with a circle (additional 2), size 0.5 drawing units (size type
// 1); the title "<[Название констуркции(Cp)]>" at anchor 0, bottom-centre attached (7), offset
// (0, 1.5), 0.3 high, in the "Standard" text style of the style's own database (the working
// database while the style belongs to none), not shown beside design sections.
//
// Filing: the VdDbObjectStyle part; version (UInt32, 2); the marker's ten fields; title
// content (String); location, attachment (UInt8); offset X, offset Y (Double); use for design
// sections (Boolean); title text style (hard pointer; null stands for the database's
// "Standard"); title text height (Double). Version 1 ends before the text style and keeps the
// default text style and height 0.3; version 0 ends after the marker and keeps every title
// default. After any version a list of exactly four components gains "Заголовок" (ByBlock);
// a list of fewer than four is refused with eFilerError, as is a negative marker size; a
// version above 2 is refused with 301.

#include "VdCorObjectsExport.h"
#include "VdCr.h"
#include "VdCrMarkerStyle.h"

#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbEntity;
class AcGiWorldDraw;
class COleVariant;
class VdDbAssembly;
class VdDbRedSection;
class VdDbSectionView;
class VdRsDisplayStyle;
class VdStFeatureData;
class VdStValue;

class VD_COROBJECTS_API VdDbCorridorAssemblyStyle : public VdCrMarkerStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorAssemblyStyle);

    static const unsigned long kCurrentVersionNumber;
    static constexpr int kComponentCount = 5;

    // The assembly whose values the title being drawn shows: set for the one title drawing
    // and cleared after it (null between drawings). Not owned.
    struct LayoutData
    {
        const VdDbAssembly* assembly = nullptr;
    };
    static LayoutData layout_data;

    // The names of the title's values.
    static const wchar_t* const kValueName;
    static const wchar_t* const kValueDescription;
    static const wchar_t* const kValueOffsetCount;

    VdDbCorridorAssemblyStyle();
    VdDbCorridorAssemblyStyle(const VdDbCorridorAssemblyStyle& source);
    // The base part (components as copies), the marker and every title field.
    VdDbCorridorAssemblyStyle& operator=(const VdDbCorridorAssemblyStyle& source);
    ~VdDbCorridorAssemblyStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no assembly style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The marker accessors are VdCrMarkerStyle's.

    // The stored text style, or, while none is stored, the "Standard" text style of the
    // style's database (the working database while the style belongs to none).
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
    int titleUseForRedSection() const;
    void setTitleUseForRedSection(int use);

    // Component `index` of the list for the view, of the plan list, of the other-views list;
    // the index is not checked.
    VdRsDisplayStyle* displayMarker(AcGiWorldDraw* context, int index) const;
    VdRsDisplayStyle* display2dMarker(int index) const;
    VdRsDisplayStyle* display3dMarker(int index) const;
    // Component 0 of those lists.
    VdRsDisplayStyle* displayView3d(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dView3d() const;
    VdRsDisplayStyle* display3dView3d() const;
    // Component 4 of the list for the view.
    VdRsDisplayStyle* displayTitleText(AcGiWorldDraw* context) const;

    // The base point's marker (component 0) and line (component 1), and the title at the
    // assembly's anchor of the title location when component 4 is visible for the assembly.
    // Without a marker height (VIEWSIZE unreadable for size type 2, a size type without a
    // rule) only the marker is drawn.
    void drawBasePoint(AcGiWorldDraw* context, VdDbAssembly* assembly, const AcGePoint2d& basePoint) const;
    // An offset point's marker (component 2) and line (component 3).
    void drawOffsetPoint(AcGiWorldDraw* context, VdDbAssembly* assembly, const AcGePoint2d& offsetPoint) const;
    // The title beside a design section (in the section's coordinates as the caller has
    // placed them), when the style shows it there and component 4 is visible for the
    // assembly: at the section's anchor of the title location, the offsets scaled by the
    // view's horizontal and vertical scale and the height by its vertical scale (1 and 1
    // without a view), with the assembly's values; component 4 resolves against the section.
    void drawTitleInRedSetion(AcGiWorldDraw* context, VdDbAssembly* assembly, VdDbRedSection* section,
                              VdDbSectionView* view) const;

    // Empties the feature data and fills it with the title's value callback and its three
    // values (name and description as strings, the offset count as an integer), each offered
    // in editors.
    static void connectToTitleData(VdStFeatureData& data);

protected:
    // The title's value callback: the name, the description or the offset count (as text) of
    // the assembly in layout_data for exactly those names; 1 when it answered. Any other name,
    // and any name while layout_data holds no assembly, leaves the value as it is and answers 0.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);


private:
    // Marker (component `markerIndex`) and line (the next component) at the point.
    // Answers whether the line was drawn (a marker height was available).
    bool drawPointAndLine(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& point,
                          int markerIndex) const;
    // The title MText at anchor + offset with the height, component 4 resolved against the
    // entity, the values of the assembly.
    void drawTitle(AcGiWorldDraw* context, AcDbEntity* entity, const VdDbAssembly* assembly,
                   const AcGePoint2d& anchor, double offsetX, double offsetY, double height) const;

    AcDbObjectId m_titleTextStyle; // null: "Standard" of the style's database
    double m_titleTextHeight;
    CString m_titleContent;
    int m_titleLocation;
    int m_titleAttachment;
    double m_titleOffsetX;
    double m_titleOffsetY;
    int m_titleUseForRedSection = 0;
};
