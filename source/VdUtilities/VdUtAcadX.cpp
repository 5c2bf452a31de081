// Zooms, regeneration, view corners and inserts (blocks, texts, multiline texts) into the
// active space, done through the editor and the drawing database as the user commands do.

#include "VdUtAcadX.h"

#include "vdedColors.h"
#include "vdutCoordinates.h"

#include "db/AcCmColor.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbViewport.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdScreen.h"
#include "ed/acedCommand.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>
#include <functional>

namespace
{
AcDbDatabase* vdutAcadXDatabase(AcApDocument* document)
{
    return document != nullptr ? document->database() : nullptr;
}

// The text style of that name in the database; null when there is none or it is a shape file.
AcDbObjectId vdutAcadXTextStyle(AcDbDatabase* db, const CString& name)
{
    AcDbObjectId id;
    if (db == nullptr || name.IsEmpty())
        return id;
    AcDbObjectPointer<AcDbTextStyleTable> table(db->textStyleTableId(), AcDb::kForRead);
    if (table.openStatus() != Acad::eOk || table->getAt(name, id) != Acad::eOk)
        return AcDbObjectId::kNull;
    // The name alone is not enough: the style table also holds records for shape files, which
    // carry no text font, so the record is opened to tell them apart.
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk || style->isShapeFile())
        return AcDbObjectId::kNull;
    return id;
}

// Gives the text the obliquing angle and width factor of its style.
void vdutAcadXTakeStyleShape(AcDbText* text)
{
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(text->textStyle(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    text->setOblique(style->obliquingAngle());
    text->setWidthFactor(style->xScale());
}

// Leaves value untouched on failure. The type is checked before the read because resval is a
// union, and rreal means something only for RTREAL.
bool vdutAcadXReadReal(const wchar_t* name, double& value)
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTREAL)
        return false;
    value = rb.resval.rreal;
    return true;
}

bool vdutAcadXReadPoint(const wchar_t* name, AcGePoint3d& point)
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || (rb.restype != RTPOINT && rb.restype != RT3DPOINT))
        return false;
    // A 2D point fills only two coordinates, so z becomes 0 instead of being read from the buffer.
    point.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0);
    return true;
}

// The colour a colour text gives, starting from the entity's own: an RGB text sets the true
// colour, an index or colour name the index, "book|name" a colour of an accepted colour book.
AcCmColor vdutAcadXColorFromText(const AcCmColor& current, const CString& text)
{
    // Starting from the current colour means that a text no parser accepts changes nothing.
    AcCmColor color = current;
    AcCmColor parsed;
    if (accmGetColorFromRGBName(parsed, text) == Acad::eOk)
    {
        // The accm call only decides whether the text is an RGB one; the components come from
        // vdedStringToColor.
        const AcCmColor rgb = vdedStringToColor(text);
        color.setRGB(rgb.red(), rgb.green(), rgb.blue());
    }
    else if (accmGetColorFromACIName(parsed, text) == Acad::eOk)
        color.setColorIndex(parsed.colorIndex());
    // Tested whatever the parsers above answered, so a colour book match wins. For "book|name" the
    // bar is at 4: Left(4) gives "book" and Mid(5) gives "name".
    const int bar = text.Find(L'|');
    if (bar >= 0)
    {
        const CString book = text.Left(bar);
        const CString name = text.Mid(bar + 1);
        if (accmGetColorFromColorBookName(parsed, book, name) == Acad::eOk)
            color = parsed;
    }
    return color;
}
} // namespace

// The document is taken once, here. Inserts keep using its database even when another document
// becomes current later, whereas acedCommand and acedGetVar work on the current one.
VdUtAcadX::VdUtAcadX() : m_pDocument(acDocManager->curDocument())
{
}

VdUtAcadX::~VdUtAcadX() = default;

void VdUtAcadX::ZoomWindow(AcGePoint3d lowerLeft, AcGePoint3d upperRight)
{
    vdhost::zoomWindow(lowerLeft, upperRight);
}

void VdUtAcadX::ZoomCenter(AcGePoint3d center, double height)
{
    // Height 0 stands for "keep the present magnification" and is replaced by VIEWSIZE, the height
    // of the current view; if that cannot be read, nothing is zoomed.
    if (height == 0.0 && !vdutAcadXReadReal(L"VIEWSIZE", height))
        return;
    vdhost::zoomCenter(center, height);
}

void VdUtAcadX::ZoomExtents()
{
    vdhost::zoomExtents();
}

void VdUtAcadX::Regen()
{
    // The underscore makes the command name language independent, and the dot picks the built-in
    // command even if it has been undefined.
    acedCommand(RTSTR, L"_.REGENALL", RTNONE);
}

// Returns 0 and leaves both corners untouched when a system variable cannot be read or the screen
// height is not above 0, which would break the division below.
int VdUtAcadX::getScreenCorners(AcGePoint3d& upperLeft, AcGePoint3d& lowerRight) const
{
    AcGePoint3d screen;
    AcGePoint3d centre;
    double viewSize = 0.0;
    if (!vdutAcadXReadPoint(L"SCREENSIZE", screen) || !vdutAcadXReadReal(L"VIEWSIZE", viewSize) ||
        !vdutAcadXReadPoint(L"VIEWCTR", centre) || !(screen.y > 0.0))
        return 0;
    // VIEWSIZE is the view's height in drawing units, and the pixel ratio gives the width. With
    // 1600 by 800 pixels and VIEWSIZE 10, halfWidth is 10 and halfHeight 5, so a centre at 0,0
    // gives the corners -10,5 and 10,-5.
    const double halfWidth = screen.x * viewSize / screen.y / 2.0;
    const double halfHeight = viewSize / 2.0;
    upperLeft.set(centre.x - halfWidth, centre.y + halfHeight, centre.z);
    lowerRight.set(centre.x + halfWidth, centre.y - halfHeight, centre.z);
    // VIEWCTR is expressed in the current UCS, so the corners are built along the UCS axes and
    // converted only afterwards.
    vdutTransToWcs(upperLeft);
    vdutTransToWcs(lowerRight);
    return 1;
}

int VdUtAcadX::ZoomCenterInPViewPort(Adesk::Int64 viewportId, AcGePoint2d center, double scale)
{
    AcDbDatabase* db = vdutAcadXDatabase(m_pDocument);
    // A scale the viewport cannot take is refused before anything changes.
    if (db == nullptr || db->tilemode() || !(scale > 0.0) || !std::isfinite(scale))
        return 0;
    AcDbObjectId id;
    // The caller passes the integer form of the object id, not a handle.
    id.setFromOldId(static_cast<Adesk::IntPtr>(viewportId));
    // The twist that shows the UCS X axis to the right: the angle of the world X axis on the
    // UCS plane.
    const AcGePlane ucs(db->ucsorg(), db->ucsxdir(), db->ucsydir());
    // With a UCS turned 30 degrees about world Z, the world X axis lies at -30 degrees in the UCS
    // plane, that is 330; this twist turns the view so that the UCS X axis runs level.
    const double twist = AcGeVector3d::kXAxis.angleOnPlane(ucs);
    double height = 0.0;
    {
        // The inner scope closes the viewport before acedMspace and the zoom, which work on the
        // same viewport and could not change it while it is open for write here.
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (viewport.openStatus() != Acad::eOk || acedSetCurrentVPort(viewport.object()) != Acad::eOk ||
            viewport->setTwistAngle(twist) != Acad::eOk)
            return 0;
        height = viewport->height();
    }
    // Zoomed inside the viewport to its own height: one model unit per paper unit, then scaled.
    if (acedMspace() != Acad::eOk)
        return 0;
    // A viewport 200 high first shows 200 drawing units, which is scale 1. A custom scale of 0.5
    // set below then makes it show 400 around the same centre.
    ZoomCenter(AcGePoint3d(center.x, center.y, 0.0), height);
    acedPspace();
    AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForWrite);
    if (viewport.openStatus() != Acad::eOk || viewport->setCustomScale(scale) != Acad::eOk)
        return 0;
    return 1;
}

// Takes ownership of the entity: on failure it is deleted and a null id returned, so the caller
// must not touch it again. On success it is still open for write, and the caller must close it. A
// non-null colorText takes precedence over colorIndex.
AcDbObjectId VdUtAcadX::appendToActiveSpace(AcDbEntity* entity, const CString* colorText, int colorIndex,
                                            const CString& layer)
{
    AcDbDatabase* db = vdutAcadXDatabase(m_pDocument);
    AcDbObjectId id;
    if (db == nullptr)
    {
        delete entity;
        return id;
    }
    // Comes before the colour and layer below, which would otherwise be overwritten by the
    // drawing's current settings.
    entity->setDatabaseDefaults(db);
    {
        // Model space also while a floating viewport's model space is active.
        const AcDbObjectId spaceId = db->tilemode() || !vdhost::activeFloatingViewport().isNull()
                                         ? db->modelSpaceId()
                                         : db->paperSpaceId();
        AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForWrite);
        if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(id, entity) != Acad::eOk)
        {
            delete entity;
            return AcDbObjectId::kNull;
        }
    }
    if (colorText != nullptr)
    {
        const AcCmColor color = vdutAcadXColorFromText(entity->color(), *colorText);
        // The text "-1", like the index -1 below, keeps the colour given by setDatabaseDefaults.
        if (colorText->Compare(L"-1") != 0)
            entity->setColor(color);
    }
    else if (colorIndex != -1)
        entity->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    // An empty name keeps the current layer. So does a name the drawing does not have, because
    // setLayer then fails and changes nothing.
    if (!layer.IsEmpty())
        entity->setLayer(layer);
    return id;
}

namespace
{
// Shared by both InsertBlock overloads, which differ only in the append callback that carries
// their kind of colour. Returns a null id when the block is unknown or the append fails.
AcDbObjectId vdutAcadXInsertBlock(AcDbDatabase* db, const CString& blockName, AcGePoint3d point,
                                  double rotation, AcGeScale3d scale, const CString& textStyle,
                                  const std::function<AcDbObjectId(AcDbEntity*)>& append)
{
    AcDbObjectId blockId;
    {
        // Without a database the null table id fails to open, so this case leaves by the same
        // return as an unknown block.
        AcDbObjectPointer<AcDbBlockTable> table(db != nullptr ? db->blockTableId() : AcDbObjectId::kNull,
                                                AcDb::kForRead);
        if (table.openStatus() != Acad::eOk || blockName.IsEmpty() || table->getAt(blockName, blockId) != Acad::eOk)
            return AcDbObjectId::kNull;
    }
    auto* reference = new AcDbBlockReference(point, blockId);
    // Rotation and scale have to be set before the attributes are made, since blockTransform is
    // built from them.
    reference->setRotation(rotation);
    reference->setScaleFactors(scale);
    const AcDbObjectId id = append(reference);
    // The append has already deleted the reference in this case.
    if (id.isNull())
        return id;
    const AcDbObjectId style = vdutAcadXTextStyle(db, textStyle);
    // The attributes with the definitions' defaults, as the insert command adds them.
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block.openStatus() == Acad::eOk && block->newIterator(it) == Acad::eOk && it != nullptr)
    {
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            auto* definition = AcDbAttributeDefinition::cast(entity);
            // Constant attributes are skipped because their text is displayed from the block
            // definition itself.
            if (definition != nullptr && !definition->isConstant())
            {
                auto* attribute = new AcDbAttribute();
                // The transform carries the definition's position into the drawing: for a block
                // based at the origin, inserted at 10,10 with scale 2 and no rotation, a
                // definition at 1,0 yields an attribute at 12,10.
                attribute->setAttributeFromBlock(definition, reference->blockTransform());
                if (!style.isNull())
                    attribute->setTextStyle(style);
                // Has to follow setTextStyle, as it reads the style the attribute has by then. A
                // null style leaves the one from the definition.
                vdutAcadXTakeStyleShape(attribute);
                // After a successful append the database owns the attribute, so it is only closed;
                // otherwise it still belongs to this code and is deleted.
                if (reference->appendAttribute(attribute) == Acad::eOk)
                    attribute->close();
                else
                    delete attribute;
            }
            // Reached for non-attribute entities too, since getEntity opened each of them.
            entity->close();
        }
        delete it;
    }
    // Kept open until here because the loop needs it for blockTransform and appendAttribute.
    reference->close();
    return id;
}
} // namespace

AcDbObjectId VdUtAcadX::InsertBlock(const CString& blockName, AcGePoint3d point, double rotation, AcGeScale3d scale,
                                    CString color, const CString& layer, const CString& textStyle)
{
    return vdutAcadXInsertBlock(vdutAcadXDatabase(m_pDocument), blockName, point, rotation, scale, textStyle,
                                [&](AcDbEntity* e) { return appendToActiveSpace(e, &color, -1, layer); });
}

AcDbObjectId VdUtAcadX::InsertBlock(const CString& blockName, AcGePoint3d point, double rotation, AcGeScale3d scale,
                                    int color, const CString& layer, const CString& textStyle)
{
    return vdutAcadXInsertBlock(vdutAcadXDatabase(m_pDocument), blockName, point, rotation, scale, textStyle,
                                [&](AcDbEntity* e) { return appendToActiveSpace(e, nullptr, color, layer); });
}

namespace
{
AcDbObjectId vdutAcadXInsertText(AcDbDatabase* db, const CString& text, AcGePoint3d point, double height,
                                 double rotation, const CString& textStyle,
                                 const std::function<AcDbObjectId(AcDbEntity*)>& append)
{
    if (db == nullptr)
        return AcDbObjectId::kNull;
    // Begins with the drawing's current text style, which stays when the requested name is empty,
    // unknown or a shape file.
    auto* entity = new AcDbText(point, text, db->textstyle(), height, 0.0);
    const AcDbObjectId id = append(entity);
    if (id.isNull())
        return id;
    if (!textStyle.IsEmpty())
    {
        const AcDbObjectId style = vdutAcadXTextStyle(db, textStyle);
        if (!style.isNull())
            entity->setTextStyle(style);
    }
    entity->setRotation(rotation);
    // Runs after the style is settled, and also when no style was requested, so the current
    // style's angle and width factor apply then.
    vdutAcadXTakeStyleShape(entity);
    entity->close();
    return id;
}
} // namespace

AcDbObjectId VdUtAcadX::InsertText(const CString& text, AcGePoint3d point, double height, double rotation,
                                   CString color, const CString& layer, const CString& textStyle)
{
    return vdutAcadXInsertText(vdutAcadXDatabase(m_pDocument), text, point, height, rotation, textStyle,
                               [&](AcDbEntity* e) { return appendToActiveSpace(e, &color, -1, layer); });
}

AcDbObjectId VdUtAcadX::InsertText(const CString& text, AcGePoint3d point, double height, double rotation,
                                   int color, const CString& layer, const CString& textStyle)
{
    return vdutAcadXInsertText(vdutAcadXDatabase(m_pDocument), text, point, height, rotation, textStyle,
                               [&](AcDbEntity* e) { return appendToActiveSpace(e, nullptr, color, layer); });
}

AcDbObjectId VdUtAcadX::InsertMText(const CString& text, AcGePoint3d point, double height, double rotation,
                                    CString color, const CString& layer, const CString& textStyle)
{
    AcDbDatabase* db = vdutAcadXDatabase(m_pDocument);
    if (db == nullptr)
        return AcDbObjectId::kNull;
    auto* entity = new AcDbMText();
    entity->setLocation(point);
    entity->setContents(text);
    const AcDbObjectId id = appendToActiveSpace(entity, &color, -1, layer);
    // A null id means the entity is already deleted, so none of the settings below may run on it.
    if (id.isNull())
        return id;
    if (!textStyle.IsEmpty())
    {
        const AcDbObjectId style = vdutAcadXTextStyle(db, textStyle);
        if (!style.isNull())
            entity->setTextStyle(style);
    }
    entity->setRotation(rotation);
    // A height the text cannot take (not above 0) leaves the drawing's TEXTSIZE.
    entity->setTextHeight(height);
    entity->setBackgroundFill(true);
    // Factor 1.0 ends the fill at the text's own frame; 1.5, for instance, would extend it by half
    // the text height.
    entity->setBackgroundScaleFactor(1.0);
    entity->close();
    return id;
}
