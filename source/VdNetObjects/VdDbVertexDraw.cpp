// Drawing of a vertex: the dispatch between plan and 3-D drawings, the inscription (turned to
// the screen's horizontal, and by the layout's plot rotation while plotting) with its degree
// circle, and the text bounds recorded for the intersections with pipes.
#include "VdDbVertex.h"
#include "vdntPartDrawing.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "vdutCoordinates.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/acdbUcs.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace
{
constexpr double kPi = 3.141592653589793;
// Radius of the degree circle, drawing units.
constexpr double kDegreeCircleRadius = 0.2;

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The plot rotation (0..3, quarter turns) of the layout that is the working database's
// current space; 0 in model space or without a layout.
int currentLayoutPlotRotation()
{
    AcDbDatabase* db = workingDatabase();
    if (db == nullptr || db->tilemode())
        return 0;
    AcDbObjectId layoutId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForRead);
        if (space.openStatus() != Acad::eOk)
            return 0;
        layoutId = space->getLayoutId();
    }
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    if (layout.openStatus() != Acad::eOk)
        return 0;
    return static_cast<int>(layout->plotRotation());
}

// The width and height of a text's extents; false when it has none.
bool textSize(const AcDbText& text, double& width, double& height)
{
    AcDbExtents extents;
    if (text.getGeomExtents(extents) != Acad::eOk)
        return false;
    width = extents.maxPoint().x - extents.minPoint().x;
    height = extents.maxPoint().y - extents.minPoint().y;
    return true;
}
} // namespace

int VdDbVertex::worldDraw(AcGiWorldDraw* draw)
{
    if (m_bVirtualMode != 0 || draw == nullptr)
        return 1;
    vdnt::drawForRegenType(*this, m_pOwnerNet, draw);
    return 1;
}

int VdDbVertex::draw2d(AcGiWorldDraw* draw) const
{
    if (m_pOwnerNet == nullptr)
        return 1;
    if (m_pOwnerNet->isNumberShaftVisible() != 0 && m_bDrawVertexNumber != 0)
        drawInscription(draw);
    if (isSchemeShown())
        m_pNodeScheme->draw2d(draw);
    return 1;
}

int VdDbVertex::draw3d(AcGiWorldDraw* draw) const
{
    if (m_pOwnerNet != nullptr && m_pOwnerNet->isNumberShaftVisible() != 0 && m_bDrawVertexNumber != 0)
        drawInscription(draw);
    return 1;
}

void VdDbVertex::drawText(AcDbText& text, AcGiWorldDraw* draw) const
{
    text.setLayer(draw->subEntityTraits().layerId());
    if (m_bDrawForIntersect)
        drawTextBound(&text, draw);
    else
        draw->geometry().draw(&text);
}

int VdDbVertex::drawInscription(AcGiWorldDraw* draw) const
{
    if (m_bVirtualMode != 0 || m_pOwnerNet == nullptr || draw == nullptr)
        return 1;
    const CString inscription = textInscription();
    if (inscription.IsEmpty())
        return 1;

    // The screen's horizontal in world coordinates.
    resbuf fromDisplay;
    fromDisplay.restype = RTSHORT;
    fromDisplay.resval.rint = 2;
    resbuf toWorld;
    toWorld.restype = RTSHORT;
    toWorld.resval.rint = 0;
    ads_point origin = {0.0, 0.0, 0.0};
    ads_point unitX = {1.0, 0.0, 0.0};
    ads_point worldOrigin = {0.0, 0.0, 0.0};
    ads_point worldX = {1.0, 0.0, 0.0};
    acedTrans(origin, &fromDisplay, &toWorld, 0, worldOrigin);
    acedTrans(unitX, &fromDisplay, &toWorld, 0, worldX);
    double angle = AcGeVector2d(worldX[0] - worldOrigin[0], worldX[1] - worldOrigin[1]).angle();

    const short color = m_nInscriptionColorIndex;
    draw->subEntityTraits().setColor(static_cast<Adesk::UInt16>(color));

    // A plotted layout turned by quarter turns turns its inscriptions back with it.
    if (draw->context() != nullptr && draw->context()->isPlotGeneration())
    {
        static const double kPlotTurn[4] = {0.0, kPi / 2.0, kPi, 4.71238898038469};
        const int rotation = currentLayoutPlotRotation();
        if (rotation >= 0 && rotation <= 3)
            angle -= kPlotTurn[rotation];
    }

    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGePoint3d ucsZ(0.0, 0.0, 1.0);
    vdutTransToWcs(ucsZ);
    if (ucsZ.z < 0.0)
    {
        normal = -AcGeVector3d::kZAxis;
        angle = kPi - angle;
    }
    if (VdDbNet::m_bUseRotate)
        normal = VdDbNet::m_objUCSNormal;

    // The net's text style; a shape file or a missing style falls back to "STANDARD", and
    // without either the text keeps the database's defaults (no obliquing, width 1).
    AcDbDatabase* db = workingDatabase();
    AcDbObjectId styleId;
    double oblique = 0.0;
    double widthFactor = 1.0;
    if (db != nullptr)
    {
        AcDbTextStyleTable* table = nullptr;
        if (db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk)
        {
            const CString names[2] = {m_pOwnerNet->textStyle(), CString(L"STANDARD")};
            for (const CString& name : names)
            {
                if (name.IsEmpty())
                    continue;
                AcDbTextStyleTableRecord* record = nullptr;
                if (table->getAt(static_cast<const wchar_t*>(name), record, AcDb::kForRead) != Acad::eOk)
                    continue;
                const bool usable = !record->isShapeFile();
                if (usable)
                {
                    styleId = record->objectId();
                    oblique = record->obliquingAngle();
                    widthFactor = record->xScale();
                }
                record->close();
                if (usable)
                    break;
            }
            table->close();
        }
    }

    const double scale = outputScale();
    const AcGePoint3d position = pointInscription();
    const double textHeight = scale * m_pOwnerNet->linetypeScale() * m_pOwnerNet->vertexNumberTextHeight();
    // Every text of the inscription is set up alike; only string and rotation differ.
    const auto setUp = [&](AcDbText& text, const CString& string, double rotation) {
        if (!styleId.isNull())
            text.setTextStyle(styleId);
        text.setTextString(static_cast<const wchar_t*>(string));
        text.setHeight(textHeight);
        text.setNormal(normal);
        text.setOblique(oblique);
        text.setWidthFactor(widthFactor);
        text.setRotation(rotation);
        text.setColorIndex(static_cast<Adesk::UInt16>(color));
        text.setHorizontalMode(AcDb::kTextMid);
        text.setVerticalMode(AcDb::kTextVertMid);
        text.setPosition(position);
        text.setAlignmentPoint(position);
        text.adjustAlignment(db);
    };

    const int degree = inscription.Find(L'@');
    AcDbText text;
    if (degree < 0)
    {
        setUp(text, inscription, angle);
        drawText(text, draw);
        return 1;
    }

    // The degree mark: the text with blanks for "@", and a small circle at the top of the
    // place of the first "@".
    CString shown = inscription;
    shown.Replace(L'@', L' ');
    setUp(text, shown, angle);
    drawText(text, draw);

    // Measured unturned: half width and height of the whole text, the width before "@" and
    // half the width of a digit.
    AcDbText flat;
    setUp(flat, shown, 0.0);
    double width = 0.0;
    double height = 0.0;
    if (!textSize(flat, width, height))
        return 1;
    double before = 0.0;
    double ignored = 0.0;
    if (degree > 0)
    {
        AcDbText part;
        setUp(part, inscription.Left(degree), 0.0);
        textSize(part, before, ignored);
    }
    double digit = 0.0;
    if (degree < inscription.GetLength() - 1)
    {
        AcDbText two;
        setUp(two, CString(L"2"), 0.0);
        textSize(two, digit, ignored);
        digit *= 0.5;
        if (degree == 0)
            digit = -digit;
    }
    AcGeVector3d offset(before - width / 2.0 + digit, height / 2.0, 0.0);
    // The offset was measured along the unturned text: turn it with the text, then into the
    // world by the UCS.
    offset.rotateBy(angle, AcGeVector3d::kZAxis);
    AcGeMatrix3d ucs;
    acdbUcsMatrix(ucs, db);
    offset.transformBy(ucs);
    draw->geometry().circle(position + offset, kDegreeCircleRadius, AcGeVector3d::kZAxis);
    return 1;
}

int VdDbVertex::drawTextBound(AcDbText* text, AcGiWorldDraw* draw) const
{
    if (text == nullptr || draw == nullptr)
        return 1;
    AcDbExtents extents;
    if (text->getGeomExtents(extents) != Acad::eOk)
        return 1;
    if (extents.minPoint().distanceTo(extents.maxPoint()) < vdnt::kTolerance && text->textStringConst() != nullptr &&
        text->textStringConst()[0] != L'\0')
    {
        // A text that measures as a point (blanks only): the extents of "O" in its setting.
        const CString own = text->textStringConst();
        text->setTextString(L"O");
        extents = AcDbExtents();
        const Acad::ErrorStatus es = text->getGeomExtents(extents);
        text->setTextString(static_cast<const wchar_t*>(own));
        if (es != Acad::eOk)
            return 1;
    }
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    AcDbPolyline bound;
    bound.addVertexAt(0, AcGePoint2d(low.x, low.y));
    bound.addVertexAt(1, AcGePoint2d(low.x, high.y));
    bound.addVertexAt(2, AcGePoint2d(high.x, high.y));
    bound.addVertexAt(3, AcGePoint2d(high.x, low.y));
    bound.setClosed(true);
    bound.setColorIndex(static_cast<Adesk::UInt16>(m_nInscriptionColorIndex));
    draw->geometry().draw(&bound);
    return 1;
}
