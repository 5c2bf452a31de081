#pragma once
// The extension line: a leader from a base point (the labelled point) to a cross point,
// continued by a shelf that carries up to two texts, the first above the shelf and the second
// below it. In the texts "$" is drawn as a diameter sign and "@" as a degree sign. Utility
// lines draw their station and corner labels through temporary extension lines; outside
// modules also place them in drawings.
//
// The shelf runs along the stored direction pair: xDirection for a horizontal shelf,
// yDirection for a vertical one (the texts then read along it). With automatic inclination the
// pair follows the current UCS's axes at every drawing and the shelf grows away from the base
// point; without it the pair is taken from the UCS once (at the first drawing) and kept, and
// only the shelf-end grip turns it. Texts of text height 0 take the height of the text style.
//
// Grips: 0 the base point (moves the whole leader), 1 the cross point, 2 the shelf end (only
// without automatic inclination: turns the shelf). End-point snap: the base point. While the
// host drags the entity a guide line 80 long is drawn across the leader's base.
//
// Filing: entity part, version (Int16, 2), template, base and cross point, automatic
// inclination, the direction pair (only without automatic inclination), vertical, text style,
// text height, space height, both texts, drag status (Int16) and the dragging flag. Version 1
// has no template; a version above 2 answers 301. DXF: 70 version, 10 base point, 10 cross
// point, 290 automatic inclination, 10 and 10 the direction pair (only without automatic
// inclination), 290 vertical, 1 text style, 40 text height, 40 space height, 1 and 1 the texts,
// 70 drag status, 290 dragging; an item of another group is refused with eInvalidDxfCode.

#include "VdNetObjectsExport.h"

#include "VdDbEntity.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcGiTextStyle;
class AcGiWorldDraw;

class VD_NETOBJECTS_API VdDbExtensionLine : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbExtensionLine);

    static constexpr int kCurrentVersion = 2;

    VdDbExtensionLine();
    // The direction pair starts as the current UCS's X and Y axes in WCS; a null second text is
    // empty, a null or empty text style is "Standard".
    VdDbExtensionLine(const AcGePoint3d& basePoint, const AcGePoint3d& crossPoint, const wchar_t* firstText,
                      const wchar_t* secondText, bool vertical, const wchar_t* textStyle,
                      bool autoInclination, double textHeight, double spaceHeight);
    ~VdDbExtensionLine() override;

    // Moves the cross point by the same displacement, so the leader keeps its shape.
    void SetBasePoint(const AcGePoint3d& point);
    AcGePoint3d GetBasePoint() const;
    void SetCrossPoint(const AcGePoint3d& point);
    AcGePoint3d GetCrossPoint() const;
    void SetFirstText(const wchar_t* text);
    CString GetFirstText() const;
    void SetSecondText(const wchar_t* text);
    CString GetSecondText() const;
    // An empty (or null) name stores "Standard".
    void SetTextStyle(const wchar_t* name);
    CString GetTextStyle() const;
    void SetTextHeight(double height);
    // The stored height, or the text style's size when it is exactly 0.
    double GetTextHeight() const;
    void SetSpaceHeight(double height);
    double GetSpaceHeight() const;
    void SetVertical(bool vertical);
    bool GetVertical() const;
    // Switching it off forgets the direction pair (the next drawing takes the UCS axes again).
    void SetAutoInclination(bool on);
    bool GetAutoInclination() const;
    // A free text kept and filed with the entity; no open-mode checks.
    void setTemplate(const CString& text) { m_template = text; }
    CString getTemplate() const { return m_template; }
    // The stored direction pair (WCS) and whether it has been taken.
    AcGeVector3d xDirection() const;
    AcGeVector3d yDirection() const;
    bool isDirectionsSet() const;
    bool isDragging() const;

    // The host's drag notification: stored; a drag start sets the dragging flag, any other
    // status clears it.
    void dragStatus(const AcDb::DragStat status) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // Base and cross point; the direction pair stays.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The drawing of a copy as plain entities (polylines, circles, texts); the texts take the
    // text style record of the entity's style when the working drawing has one.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // The end of the shelf: the third vertex of the three-vertex polyline of the exploded
    // drawing; 0 when there is none.
    int getSecondPoint(AcGePoint3d& point) const;

private:
    // The width of a text as drawn: each part before a symbol its measured width plus the gap,
    // each symbol the height plus the gap, the last part its measured width alone.
    virtual double GetTextWidth(const CString& text, double height, double gap, const AcGiTextStyle& style,
                                AcGiWorldDraw* draw) const;
    // Draws the text from the origin along direction with the symbols as geometry.
    virtual void DrawTextW(const CString& text, double height, double gap, const AcGeVector3d& direction,
                           const AcGeVector3d& normal, const AcGePoint3d& origin, const AcGiTextStyle& style,
                           AcGiWorldDraw* draw) const;

    AcGePoint3d m_basePoint;
    AcGePoint3d m_crossPoint;
    bool m_autoInclination = false;
    bool m_directionsSet = false;
    AcGeVector3d m_xDirection = AcGeVector3d::kXAxis;
    AcGeVector3d m_yDirection = AcGeVector3d::kYAxis;
    CString m_textStyle;
    double m_textHeight = 2.0;
    double m_spaceHeight = 1.0;
    CString m_firstText;
    CString m_secondText;
    bool m_vertical = false;
    int m_dragStatus = AcDb::kDragEnd;
    bool m_dragging = false;
    CString m_template;
};
