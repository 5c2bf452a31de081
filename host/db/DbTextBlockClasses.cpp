// Registration of the texts, attributes and block references, and their geometry for
// intersections: a text's box outline, a block reference's exploded contents.

#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbMInsertBlock.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/DbEntityClasses.h"
#include "db/DbEntityGeometry.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/RxClassRegistrar.h"

namespace
{
// The outline of a box from its corners top left, top right, bottom left, bottom right.
bool boxGeometry(const AcGePoint3dArray& corners, vdhost::DbEntityGeometry& out)
{
    if (corners.length() != 4)
        return false;
    const AcGePoint3d ring[4] = {corners[0], corners[1], corners[3], corners[2]};
    bool any = false;
    for (int i = 0; i < 4; ++i)
    {
        const AcGePoint3d& from = ring[i];
        const AcGePoint3d& to = ring[(i + 1) % 4];
        if (from.isEqualTo(to))
            continue;
        vdhost::DbGeometryPiece piece;
        piece.curve.reset(new AcGeLineSeg3d(from, to));
        out.pieces.push_back(std::move(piece));
        any = true;
    }
    return any;
}

// A text's or multiline text's box outline.
template <class Text> bool textGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const Text* text = Text::cast(&entity);
    AcGePoint3dArray corners;
    return text != nullptr && text->getBoundingPoints(corners) == Acad::eOk && boxGeometry(corners, out);
}

// The pieces of the exploded contents, each with its own geometry.
bool blockReferenceGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    AcDbVoidPtrArray pieces;
    if (entity.explode(pieces) != Acad::eOk)
        return false;
    const size_t before = out.pieces.size();
    for (void* item : pieces)
    {
        AcDbEntity* piece = static_cast<AcDbEntity*>(item);
        vdhost::entityGeometry(*piece, out);
        delete piece;
    }
    return out.pieces.size() > before;
}

void registerTextBlockClasses()
{
    vdhost::registerDbEntityClasses();
    AcDbText::rxInit();
    AcDbAttributeDefinition::rxInit();
    AcDbAttribute::rxInit();
    AcDbMText::rxInit();
    AcDbBlockReference::rxInit();
    AcDbMInsertBlock::rxInit();
    vdhost::registerEntityGeometry(AcDbText::desc(), &textGeometry<AcDbText>);
    vdhost::registerEntityGeometry(AcDbMText::desc(), &textGeometry<AcDbMText>);
    vdhost::registerEntityGeometry(AcDbBlockReference::desc(), &blockReferenceGeometry);
    vdhost::registerEntityGeometry(AcDbMInsertBlock::desc(), &blockReferenceGeometry);
}
} // namespace

static vdhost::RxClassRegistrar s_textBlockRegistrar(&registerTextBlockClasses);
