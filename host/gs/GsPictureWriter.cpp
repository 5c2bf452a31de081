/*
 * Renders entities into an image through a temporary off-screen device, view and model, and can
 * save the result as a PNG. Each entity is first drawn into a display list; these lists give the
 * frame, the scale and the positions of the texts, and only then is the device created and the
 * entities drawn again into it. Both write methods go through writeRendered, which takes the
 * rendering step as a callable, and the id versions open the entities and hand them to the entity
 * versions. The figures about the last picture are filled in along the way and are replaced by the
 * next rendering.
 */
#include "gs/GsPictureWriter.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiPrimitive.h"
#include "gs/AcGs.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "win/WinFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>
#include <utility>

namespace vdhost
{
Acad::ErrorStatus GsPictureWriter::render(const std::vector<AcDbObjectId>& ids, QImage& image)
{
    std::vector<AcDbEntity*> entities;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk)
            entities.push_back(entity);
    }
    // The entities stay open while they are drawn, and are closed afterwards whatever the status
    // is.
    const Acad::ErrorStatus es = renderEntities(entities, image);
    for (AcDbEntity* entity : entities)
        entity->close();
    return es;
}

namespace
{
// The plan box of a text primitive (its four corners); false for a primitive that is no text
// or has no finite box.
bool textBox(const GiPrimitive& primitive, double& x0, double& y0, double& x1, double& y1)
{
    if (primitive.kind != GiPrimitive::kText || primitive.text.empty() || primitive.points.size() != 4)
        return false;
    // The box starts inside out, so the first corner sets all four sides.
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (const AcGePoint3d& p : primitive.points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return true;
}

// The display list of an entity as the writer's database draws it.
void drawInto(GiDisplayList& list, AcDbEntity* entity, AcDbDatabase& db)
{
    GiDisplayContext context(list);
    context.setDatabase(&db);
    context.draw(entity);
}
} // namespace

Acad::ErrorStatus GsPictureWriter::renderEntities(const std::vector<AcDbEntity*>& entities, QImage& image)
{
    // Reset first, so a rendering that draws nothing reports no scale and no texts. The lower left
    // corner is not reset and means something only after a picture was made.
    m_scale = 0.0;
    m_lowestText = 0.0;
    m_texts.clear();
    AcGePoint3d low, high;
    bool any = false;
    // A count above the number of entities is cut to it: framing 5 with 3 entities frames by all
    // 3.
    const std::size_t framing = m_options.framing > 0
                                    ? std::min(entities.size(), static_cast<std::size_t>(m_options.framing))
                                    : entities.size();
    // Every entity's display list: the framing ones set the frame, the texts of all of them
    // are kept in pixels once the frame is known.
    std::vector<GiDisplayList> lists(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i)
        drawInto(lists[i], entities[i], m_db);
    for (std::size_t i = 0; i < framing; ++i)
    {
        const GiDisplayList& list = lists[i];
        AcGePoint3d from, to;
        if (list.extents(from, to))
        {
            if (!any)
            {
                low = from;
                high = to;
                any = true;
            }
            low.set(std::min(low.x, from.x), std::min(low.y, from.y), std::min(low.z, from.z));
            high.set(std::max(high.x, to.x), std::max(high.y, to.y), std::max(high.z, to.z));
        }
        // Zero stands for no text seen yet, so the first text with a positive height is taken and
        // later ones only when lower. Only framing entities count here, so a tiny text of another
        // entity does not raise the scale.
        for (const GiPrimitive& primitive : list)
            if (primitive.kind == GiPrimitive::kText && primitive.height > 0.0 && !primitive.text.empty() &&
                (m_lowestText == 0.0 || primitive.height < m_lowestText))
                m_lowestText = primitive.height;
    }
    Acad::ErrorStatus es = any ? Acad::eOk : Acad::eNotApplicable;
    if (any)
    {
        // Extents of 100 by 50 with a margin of 0.02 grow by 2 on every side, to 104 by 54. The
        // floor of 1e-6 keeps a positive margin from vanishing when the entities draw a single
        // point, since the frame's width and height are divisors below.
        const double margin = std::max({high.x - low.x, high.y - low.y, 1e-6}) * m_options.margin;
        low.x -= margin;
        low.y -= margin;
        high.x += margin;
        high.y += margin;
        // A text of the other entities whose middle lies in the framed stretch but which the
        // frame cuts widens it, once, to hold the text whole with the margin beyond it; texts
        // whose middle lies outside belong to what lies beyond the stretch, and those the
        // (widened) frame cuts are left out of the picture.
        const AcGePoint3d stretchLow = low, stretchHigh = high;
        // Texts are tested against the copy of the frame, not the growing one. Otherwise one
        // widening could bring the middle of a further text inside, and the result would depend on
        // the order of the entities.
        for (std::size_t i = framing; i < lists.size(); ++i)
            for (const GiPrimitive& primitive : lists[i])
            {
                double x0, y0, x1, y1;
                if (!textBox(primitive, x0, y0, x1, y1))
                    continue;
                const double middleX = (x0 + x1) / 2.0, middleY = (y0 + y1) / 2.0;
                const bool inStretch = middleX >= stretchLow.x && middleX <= stretchHigh.x &&
                                       middleY >= stretchLow.y && middleY <= stretchHigh.y;
                const bool whole = x0 >= stretchLow.x && x1 <= stretchHigh.x && y0 >= stretchLow.y &&
                                   y1 <= stretchHigh.y;
                if (!inStretch || whole)
                    continue;
                low.set(std::min(low.x, x0 - margin), std::min(low.y, y0 - margin), low.z);
                high.set(std::max(high.x, x1 + margin), std::max(high.y, y1 + margin), high.z);
            }
        const double width = high.x - low.x, height = high.y - low.y;
        // The two minimums raise the scale, then the two limits lower it, so the limits win. A
        // frame of 104 by 54 needs 1600 / 104 = 15.4 pixels per unit for its width, and 8 / 0.2 =
        // 40 for a lowest text of 0.2. The limits allow 115 and 75, so 40 stands and the picture
        // is 4160 by 2160 pixels.
        double scale = m_options.minWidth / width;
        if (m_lowestText > 0.0)
            scale = std::max(scale, m_options.minTextPixels / m_lowestText);
        scale = std::min({scale, m_options.maxSide / std::max(width, height),
                          std::sqrt(m_options.maxPixels / (width * height))});
        // A very long, thin frame could round to zero pixels on its short side, hence the floor of
        // one.
        const int pixelsAcross = std::max(1, static_cast<int>(std::lround(width * scale)));
        const int pixelsDown = std::max(1, static_cast<int>(std::lround(height * scale)));
        m_scale = scale;
        m_lowerLeft = low;
        for (const GiDisplayList& list : lists)
            for (const GiPrimitive& primitive : list)
            {
                double x0, y0, x1, y1;
                // The texts drawn: those wholly inside the frame.
                if (!textBox(primitive, x0, y0, x1, y1) || x0 < low.x || x1 > high.x || y0 < low.y ||
                    y1 > high.y)
                    continue;
                PictureText text;
                text.text = primitive.text;
                for (int k = 0; k < 4; ++k)
                {
                    text.corners[k][0] = (primitive.points[k].x - low.x) * scale;
                    // Drawing y grows upwards and picture rows downwards, so y is measured from
                    // the top of the frame.
                    text.corners[k][1] = (high.y - primitive.points[k].y) * scale;
                }
                m_texts.push_back(std::move(text));
            }

        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->setBackgroundColor(AcGsColor{255, 255, 255, 0});
        device->onSize(pixelsAcross, pixelsDown);
        AcGsView* view = manager->getGSClassFactory()->createView();
        AcGsModel* model = manager->createAutoCADModel();
        device->add(view);
        // The view then leaves out texts cut by the frame, in keeping with the list gathered
        // above.
        view->setWholeTextsOnly(true);
        for (AcDbEntity* entity : entities)
            view->add(entity, model);
        view->zoomExtents(AcGePoint3d(low.x, low.y, 0.0), AcGePoint3d(high.x, high.y, 0.0));
        device->update();
        image = device->image();
        // The image is fetched before this teardown because the device goes with it. The view lets
        // go of the entities, which belong to the caller, before view, model and device are
        // removed.
        view->eraseAll();
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
        if (image.isNull())
            es = Acad::eOutOfMemory;
    }
    return es;
}

template <class Render> Acad::ErrorStatus GsPictureWriter::writeRendered(const std::string& file, Render rendered)
{
    // Nothing is rendered for a path that cannot take the picture (noted as its write would
    // have failed: a folder, or something else that is not a regular file).
    if (const std::string refusal = outputRefusal(file); !refusal.empty())
    {
        noteWriteFailure(file, refusal == "a folder" ? EISDIR : kOutputNotRegularFile);
        return Acad::eFileAccessErr;
    }
    QImage image;
    const Acad::ErrorStatus es = rendered(image);
    if (es != Acad::eOk)
        return es;
    // The PNG is encoded in memory first, so a failed encoding leaves an existing file untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return Acad::eFileAccessErr;
    return replaceFileContents(file, std::string_view(bytes.constData(), size_t(bytes.size()))) == 0
               ? Acad::eOk
               : Acad::eFileAccessErr;
}

Acad::ErrorStatus GsPictureWriter::write(const std::vector<AcDbObjectId>& ids, const std::string& file)
{
    return writeRendered(file, [&](QImage& image) { return render(ids, image); });
}

Acad::ErrorStatus GsPictureWriter::writeEntities(const std::vector<AcDbEntity*>& entities, const std::string& file)
{
    return writeRendered(file, [&](QImage& image) { return renderEntities(entities, image); });
}
} // namespace vdhost
