#pragma once
// A design point of site grading: a marker at the point and up to four label texts (design
// elevation, existing elevation, work elevation = design minus existing with its sign, and a
// description), each with its colour and visibility bit, joined to the marker by an optional
// leader. The texts stand around a movable text position: at offsets the user dragged, or in a
// column computed from the board location.
//
// Offsets are vectors in the label frame (built from the stored normal and reference angle, or
// from the current UCS when the point is oriented by the UCS X axis), before the rotation by the
// text direction angle. The layout record (tagDataForDraw) is computed anew for every drawing,
// grip and edit: in the default mode (world axes, the default table of the board location) to
// reset offsets, in the stored mode to draw. A label whose text position lies behind the point
// is turned (mirrored to the other side) when text turn is on; its texts still read left to
// right.
//
// Elevations are stored trimmed to the module's design-point trim precision (a negative
// precision trims to whole units). Filing: version 7 (UInt16) with the ladder of dwgInFields;
// DXF carries the number and the surface name.

#include "VdDbEntity.h"
#include "VdSrfObjectsExport.h"

#include "db/AcCmColor.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"
#include "mfc/CString.h"

class VD_SRFOBJECTS_API VdDbRedPoint : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbRedPoint);

    enum BoardLocation : Adesk::UInt8
    {
        kBoardAroundAxis = 0, // design over existing right of the text position, work over description left
        kBoardAboveAxis = 1,  // both rows above the label axis
        kBoardBelowAxis = 2   // both rows below it
    };

    // Visibility bits.
    static constexpr Adesk::UInt8 kLeaderBit = 1;
    static constexpr Adesk::UInt8 kDescriptionBit = 2;
    static constexpr Adesk::UInt8 kRedBit = 4;
    static constexpr Adesk::UInt8 kBlackBit = 8;
    static constexpr Adesk::UInt8 kWorkBit = 16;

    static constexpr Adesk::UInt16 kCurrentVersionNumber = 7;
    // Gap and line spacing per unit of text height.
    static constexpr double kGapPerHeight = 0.7692307692307692;
    static constexpr double kSpacingPerHeight = 0.4615384615384615;

    // The layout of one computation.
    struct tagDataForDraw
    {
        AcGePoint3d redPlace;
        AcGePoint3d workPlace;
        AcGePoint3d blackPlace;
        AcGePoint3d descPlace;
        AcGeVector3d direction = AcGeVector3d::kXAxis;
        AcGeVector3d normal = AcGeVector3d::kZAxis;
        AcGeVector3d side = AcGeVector3d::kXAxis;
        double f = 0.0;
        double g = 0.0;
        double c = 0.0;
        AcGePoint2d redExtents;
        AcGePoint2d blackExtents;
        AcGePoint2d workExtents;
        AcGePoint2d descExtents;
        CString redText;
        CString blackText;
        CString workText;
        CString descText;
        AcGiTextStyle style;
        AcGeMatrix3d worldToFrame;
        AcGeMatrix3d frameToWorld;
        int turned = 0;
    };

    VdDbRedPoint();
    ~VdDbRedPoint() override;

    int number() const;
    Acad::ErrorStatus setNumber(int number);
    double redElevation() const;
    Acad::ErrorStatus setRedElevation(double elevation);
    double blackElevation() const;
    Acad::ErrorStatus setBlackElevation(double elevation);
    double workElevation() const;
    Acad::ErrorStatus setWorkElevation(double elevation);
    CString description() const;
    Acad::ErrorStatus setDescription(const wchar_t* description);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d textPosition() const;
    AcGePoint2d textPosition2d() const;
    Acad::ErrorStatus setTextPosition(const AcGePoint2d& position);
    Adesk::UInt8 type() const;
    Acad::ErrorStatus setType(Adesk::UInt8 type);
    int markerTurn() const;
    Acad::ErrorStatus setMarkerTurn(int turn);
    double markerDirAngle() const;
    Acad::ErrorStatus setMarkerDirAngle(double angle);
    CString textStyleName() const;
    // eNoTextStyle, nothing changed, when the working drawing has no style of that name.
    Acad::ErrorStatus setTextStyleName(const wchar_t* name);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    double textDirAngle() const;
    Acad::ErrorStatus setTextDirAngle(double angle);
    int textTurn() const;
    Acad::ErrorStatus setTextTurn(int turn);
    AcCmColor descriptionColor() const;
    Acad::ErrorStatus setDescriptionColor(const AcCmColor& color);
    AcCmColor redElevationColor() const;
    Acad::ErrorStatus setRedElevationColor(const AcCmColor& color);
    AcCmColor blackElevationColor() const;
    Acad::ErrorStatus setBlackElevationColor(const AcCmColor& color);
    AcCmColor workElevationColor() const;
    Acad::ErrorStatus setWorkElevationColor(const AcCmColor& color);
    Adesk::UInt8 visibilityMask() const;
    Acad::ErrorStatus setVisibilityMask(Adesk::UInt8 mask);
    int leaderVisibility() const;
    Acad::ErrorStatus setLeaderVisibility(int visible);
    int descriptionVisibility() const;
    Acad::ErrorStatus setDescriptionVisibility(int visible);
    int redElevationVisibility() const;
    Acad::ErrorStatus setRedElevationVisibility(int visible);
    int blackElevationVisibility() const;
    Acad::ErrorStatus setBlackElevationVisibility(int visible);
    int workElevationVisibility() const;
    Acad::ErrorStatus setWorkElevationVisibility(int visible);
    CString surfaceName() const;
    Acad::ErrorStatus setSurfaceName(const wchar_t* name);
    Adesk::UInt8 pointType() const;
    Acad::ErrorStatus setPointType(Adesk::UInt8 type);
    int ColumnIndicator() const;
    Acad::ErrorStatus setColumnIndicator(int column);
    // Text position plus the stored offset; the setters store the point minus the text
    // position as it stands (no conversion into the label frame).
    AcGePoint3d RedPosition() const;
    Acad::ErrorStatus setRedPosition(const AcGePoint3d& point);
    AcGePoint3d BlackPosition() const;
    Acad::ErrorStatus setBlackPosition(const AcGePoint3d& point);
    AcGePoint3d WorkPosition() const;
    Acad::ErrorStatus setWorkPosition(const AcGePoint3d& point);
    AcGePoint3d DescriptPosition() const;
    Acad::ErrorStatus setDescriptPosition(const AcGePoint3d& point);
    int isTextOrientByAxisX() const;
    void setTextOrientByAxisX(int orient);
    AcGeVector3d normal() const;
    // eInvalidInput for a zero normal; the reference angle is xDirection's angle about the
    // normal (0 for a zero xDirection).
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal, const AcGeVector3d& xDirection);
    double koefMarkerText() const;
    Acad::ErrorStatus setKoefMarkerText(double factor);
    int isEndLeader() const;
    Acad::ErrorStatus setEndLeader(int endLeader);
    int isVerticalLine() const;
    Acad::ErrorStatus setVerticalLine(int verticalLine);
    BoardLocation boardLocation() const;
    // eInvalidInput above 2; the current location changes nothing.
    Acad::ErrorStatus setBoardLocation(BoardLocation location);

    // The hexagon glyph of the text grips.
    static bool GripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);

    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Design points take no part in COPY, WBLOCK or INSERT.
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;

private:
    // The layout in the default (1) or stored (0) mode.
    void layout(tagDataForDraw& data, int mode) const;

    enum TextKind
    {
        kRed,
        kBlack,
        kWork,
        kDescription
    };
    AcGeVector3d& offsetOf(TextKind kind);
    const AcGeVector3d& offsetOf(TextKind kind) const;
    static const AcGePoint3d& placeOf(const tagDataForDraw& data, TextKind kind);
    static double widthOf(const tagDataForDraw& data, TextKind kind);
    // Offsets := the default layout of the board location.
    void resetLayout();
    // The offsets of the board location's default and column tables for the record's widths.
    AcGeVector3d defaultOffset(const tagDataForDraw& data, TextKind kind) const;
    AcGeVector3d columnOffset(const tagDataForDraw& data, TextKind kind) const;
    // Keeps the texts that a value change touches in place (see the .cpp).
    void keepInPlace(const tagDataForDraw& before, const tagDataForDraw& stored, TextKind kind, bool mirror,
                     bool width);
    bool atDefaultPlace(const tagDataForDraw& defaults, TextKind kind) const;
    void mirrorUpdate(const tagDataForDraw& before, const tagDataForDraw& after, TextKind kind);
    void widthUpdate(const tagDataForDraw& before, const tagDataForDraw& after, TextKind kind);
    void setVisibilityBit(Adesk::UInt8 bit, int visible);
    void copyFields(const VdDbRedPoint& source);
    // The own record after the version, into this (scratch) point.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt16 version);

    Adesk::Int32 m_number = 0;
    double m_redElevation = 0.0;
    double m_blackElevation = 0.0;
    CString m_description;
    AcGePoint3d m_position;
    AcGePoint3d m_textPosition;
    Adesk::UInt8 m_pointType = 0;
    Adesk::UInt8 m_type = 1;
    int m_markerTurn = 1;
    double m_markerDirAngle = 0.0;
    CString m_textStyleName;
    double m_textHeight = 2.6;
    double m_textDirAngle = 0.0;
    int m_textTurn = 1;
    AcCmColor m_descriptionColor;
    AcCmColor m_redElevationColor;
    AcCmColor m_blackElevationColor;
    AcCmColor m_workElevationColor;
    Adesk::UInt8 m_visibilityMask = 0;
    CString m_surfaceName;
    int m_columnIndicator = 0;
    AcGeVector3d m_redOffset;
    AcGeVector3d m_blackOffset;
    AcGeVector3d m_workOffset;
    AcGeVector3d m_descOffset;
    int m_textOrientByAxisX = 0;
    double m_frameAngle = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_koefMarkerText = 1.0;
    int m_endLeader = 0;
    int m_verticalLine = 0;
    Adesk::UInt8 m_boardLocation = kBoardAroundAxis;
};
