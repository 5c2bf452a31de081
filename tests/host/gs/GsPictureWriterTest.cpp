// The picture writer: only the entities handed to it, on a white ground, cropped to what they
// draw with its margin, at a scale that makes the lowest text at least 8 pixels high; written
// whole as a PNG, and never over a FIFO.

#include "TempFolder.h"
#include "TestPicture.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbExtents.h"
#include "db/AcDbText.h"
#include "gs/GsPictureWriter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace gsPictureWriterTest
{
namespace
{
AcDbObjectId add(AcDbDatabase& db, AcDbEntity* entity, Adesk::UInt16 color)
{
    entity->setColorIndex(color);
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    model->close();
    return id;
}

// The pixels tinted towards the colour's strongest channel (lines are antialiased: a line on
// a pixel boundary paints two rows at half strength).
int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb p = image.pixel(x, y);
            const int tint = colour == 0xFFFF0000u ? qRed(p) - std::max(qGreen(p), qBlue(p))
                                                   : qGreen(p) - std::max(qRed(p), qBlue(p));
            count += tint > 60 ? 1 : 0;
        }
    return count;
}

class GsPictureWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_line = add(m_db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), 1);
        m_text = add(m_db, new AcDbText(AcGePoint3d(0, 10, 0), L"Band 12", m_db.textstyle(), 2.0), 7);
        // Inside the frame of the two, but not handed to the writer.
        m_left = add(m_db, new AcDbCircle(AcGePoint3d(50, 5, 0), AcGeVector3d::kZAxis, 3.0), 3);
    }

    AcDbDatabase m_db;
    AcDbObjectId m_line, m_text, m_left;
};

TEST_F(GsPictureWriterTest, OnlyTheEntitiesGivenOnWhiteCroppedAndScaledForTheirTexts)
{
    vdhost::GsPictureWriter::Options options;
    options.minWidth = 100;
    vdhost::GsPictureWriter writer(m_db, options);
    QImage image;
    ASSERT_EQ(writer.render({m_line, m_text}, image), Acad::eOk);
    vdtest::savePicture(image, "line-and-text");
    // The lowest text (2 units) at 8 pixels: 4 pixels a unit.
    EXPECT_DOUBLE_EQ(writer.lowestText(), 2.0);
    EXPECT_DOUBLE_EQ(writer.scale(), 4.0);
    // The frame: from the line's start, 2 % of the 100 units' extent beyond each side.
    EXPECT_NEAR(writer.lowerLeft().x, -2.0, 1e-9);
    EXPECT_NEAR(writer.lowerLeft().y, -2.0, 1e-9);
    EXPECT_EQ(image.width(), std::lround(104.0 * 4.0));
    EXPECT_GT(image.height(), std::lround(14.0 * 4.0));
    EXPECT_LT(image.height(), std::lround(30.0 * 4.0));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_GT(countPixels(image, 0xFFFF0000u), 300); // the red line, 400 pixels long
    EXPECT_EQ(countPixels(image, 0xFF00FF00u), 0);   // the green circle was not given
    int dark = 0; // the text, black on white
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 20);

    // A picture that would grow beyond its largest side is scaled down to it.
    options.maxSide = 208;
    vdhost::GsPictureWriter small(m_db, options);
    ASSERT_EQ(small.render({m_line, m_text}, image), Acad::eOk);
    EXPECT_DOUBLE_EQ(small.scale(), 2.0);
    EXPECT_EQ(image.width(), 208);
    // So is one with more pixels than allowed: about 2000 here.
    options.maxSide = 12000;
    options.maxPixels = 2000.0;
    vdhost::GsPictureWriter few(m_db, options);
    ASSERT_EQ(few.render({m_line, m_text}, image), Acad::eOk);
    EXPECT_LT(few.scale(), 1.2);
    EXPECT_NEAR(image.width() * image.height(), 2000.0, 150.0);
    EXPECT_EQ(small.render({}, image), Acad::eNotApplicable);
}

TEST_F(GsPictureWriterTest, WrittenWholeAndNeverOverAFifo)
{
    TempFolder folder("vd-picture");
    vdhost::GsPictureWriter writer(m_db);
    const std::filesystem::path png = folder / "picture.png";
    ASSERT_EQ(writer.write({m_line, m_text}, png.string()), Acad::eOk);
    QImage read;
    ASSERT_TRUE(read.load(QString::fromStdString(png.string()), "PNG"));
    EXPECT_EQ(read.width(), 1600); // the least width, wider than the texts ask
    EXPECT_EQ(fileNamesIn(folder.path()).size(), 1u);

    const std::filesystem::path fifo = folder / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writer.write({m_line, m_text}, fifo.string()), Acad::eFileAccessErr);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(fileNamesIn(folder.path()).size(), 2u);
}

// Entities held by the caller, outside any database, picture as the same entities in the
// drawing do: the same frame, scale and pixels.
TEST_F(GsPictureWriterTest, EntitiesOutsideTheDrawingPictureAsTheDrawingsOwn)
{
    vdhost::GsPictureWriter::Options options;
    options.minWidth = 100;
    vdhost::GsPictureWriter inDrawing(m_db, options);
    QImage expected;
    ASSERT_EQ(inDrawing.render({m_line, m_text}, expected), Acad::eOk);

    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    line.setColorIndex(1);
    AcDbText text(AcGePoint3d(0, 10, 0), L"Band 12", m_db.textstyle(), 2.0);
    text.setColorIndex(7);
    vdhost::GsPictureWriter held(m_db, options);
    QImage image;
    ASSERT_EQ(held.renderEntities({&line, &text}, image), Acad::eOk);
    EXPECT_DOUBLE_EQ(held.scale(), inDrawing.scale());
    EXPECT_EQ(held.lowerLeft(), inDrawing.lowerLeft());
    EXPECT_EQ(image, expected);
    EXPECT_EQ(held.renderEntities({}, image), Acad::eNotApplicable);

    TempFolder folder("vd-picture-held");
    const std::filesystem::path png = folder / "held.png";
    ASSERT_EQ(held.writeEntities({&line, &text}, png.string()), Acad::eOk);
    QImage read;
    ASSERT_TRUE(read.load(QString::fromStdString(png.string()), "PNG"));
    EXPECT_EQ(read.size(), expected.size());
}

// With framing, the first entities alone frame the picture and set its scale; the others are
// drawn where they fall inside it (a text far off lowers neither the frame nor the scale).
TEST_F(GsPictureWriterTest, TheFramingEntitiesCropThePictureTheOthersAreDrawnInside)
{
    const AcDbObjectId inside = add(m_db, new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 1.5), 3);
    const AcDbObjectId far = add(m_db, new AcDbText(AcGePoint3d(0, 500, 0), L"far", m_db.textstyle(), 0.5), 3);
    vdhost::GsPictureWriter::Options options;
    options.minWidth = 416;
    options.framing = 1;
    vdhost::GsPictureWriter writer(m_db, options);
    QImage image;
    ASSERT_EQ(writer.render({m_line, inside, far, m_text}, image), Acad::eOk);
    vdtest::savePicture(image, "framed-by-the-line");
    // The line's 100 units and 2 % about them: 104 x 4 units at 4 pixels a unit.
    EXPECT_NEAR(writer.lowerLeft().x, -2.0, 1e-9);
    EXPECT_NEAR(writer.lowerLeft().y, -2.0, 1e-9);
    EXPECT_DOUBLE_EQ(writer.scale(), 4.0);
    EXPECT_EQ(image.width(), 416);
    EXPECT_EQ(image.height(), 16);
    EXPECT_DOUBLE_EQ(writer.lowestText(), 0.0);
    EXPECT_GT(countPixels(image, 0xFFFF0000u), 300);
    // The circle inside the frame: about 2 pi x 1.5 x 4 = 38 pixels of its outline.
    EXPECT_GT(countPixels(image, 0xFF00FF00u), 15);

    // More framing entities than given: all of them frame it, the circle's bottom included.
    options.framing = 5;
    vdhost::GsPictureWriter all(m_db, options);
    ASSERT_EQ(all.render({m_line, inside}, image), Acad::eOk);
    EXPECT_NEAR(all.lowerLeft().y, -3.5, 0.05); // the circle drawn as a polygon
    EXPECT_EQ(image.width(), 416);
}

// The texts of the other entities whose middle lies in the framed stretch and that the frame
// would cut widen it, once, to hold them whole; texts wholly inside or wholly outside leave it
// as the framing entities set it, and a text whose middle lies outside that the frame cuts
// (also one that a widening brought under the frame's edge) is left out of the picture. Every
// text in the picture lies whole inside it, read from the writer's display lists, the frame is
// checked against the texts' own extents, and no ink of a left-out text is in the picture.
TEST_F(GsPictureWriterTest, NoTextIsCutByTheFrame)
{
    struct Placed
    {
        double x, y, height;
        const wchar_t* text;
        bool pictured;
    };
    struct Case
    {
        const char* name;
        std::vector<Placed> texts;
        bool widens;
    };
    // The frame of the line alone: x -2..102, y -2..2.
    const Case cases[] = {
        {"inside and far off", {{10, -1.5, 0.5, L"inside", true}, {0, 500, 0.5, L"far", false}}, false},
        {"across the right edge", {{98, 0.5, 1.0, L"12+60.00", true}}, true},
        {"across the lower edge", {{40, -2.5, 2.0, L"ПК 9", true}}, true},
        {"across the left edge, its middle outside", {{-6, 0.0, 1.0, L"ПК 13", false}}, false},
        // The first text takes the frame to 2 beyond its end, across the start of the second,
        // which is left out instead of widening the frame again.
        {"one widening cuts the next", {{99, -1.0, 1.0, L"first", true}, {102.5, -1.0, 3.0, L"second", false}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<AcDbText*> texts;
        std::vector<AcDbEntity*> pictured;
        AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
        pictured.push_back(&line);
        double x0 = -2.0, y0 = -2.0, x1 = 102.0, y1 = 2.0; // the frame the texts' extents give
        std::vector<AcDbExtents> boxes;
        for (const Placed& placed : c.texts)
        {
            AcDbText text(AcGePoint3d(placed.x, placed.y, 0), placed.text, m_db.textstyle(), placed.height);
            AcDbExtents extents;
            ASSERT_EQ(text.getGeomExtents(extents), Acad::eOk);
            boxes.push_back(extents);
        }
        for (const AcDbExtents& extents : boxes)
        {
            const AcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
            const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
            const bool middleIn = mx >= -2.0 && mx <= 102.0 && my >= -2.0 && my <= 2.0;
            const bool whole = a.x >= -2.0 && b.x <= 102.0 && a.y >= -2.0 && b.y <= 2.0;
            if (middleIn && !whole)
            {
                x0 = std::min(x0, a.x - 2.0);
                y0 = std::min(y0, a.y - 2.0);
                x1 = std::max(x1, b.x + 2.0);
                y1 = std::max(y1, b.y + 2.0);
            }
        }
        for (const Placed& placed : c.texts)
        {
            texts.push_back(new AcDbText(AcGePoint3d(placed.x, placed.y, 0), placed.text, m_db.textstyle(),
                                         placed.height));
            pictured.push_back(texts.back());
        }
        vdhost::GsPictureWriter::Options options;
        options.minWidth = 400;
        options.framing = 1;
        vdhost::GsPictureWriter writer(m_db, options);
        QImage image;
        ASSERT_EQ(writer.renderEntities(pictured, image), Acad::eOk);
        EXPECT_NEAR(writer.lowerLeft().x, x0, 1e-6);
        EXPECT_NEAR(writer.lowerLeft().y, y0, 1e-6);
        EXPECT_NEAR(image.width(), (x1 - x0) * writer.scale(), 1.0);
        EXPECT_NEAR(image.height(), (y1 - y0) * writer.scale(), 1.0);
        EXPECT_EQ(x0 < -2.0 || y0 < -2.0 || x1 > 102.0 || y1 > 2.0, c.widens);
        for (std::size_t i = 0; i < c.texts.size(); ++i)
        {
            const Placed& placed = c.texts[i];
            const auto found = std::find_if(writer.texts().begin(), writer.texts().end(),
                                            [&](const auto& text) { return text.text == placed.text; });
            EXPECT_EQ(found != writer.texts().end(), placed.pictured) << "text " << i;
            if (placed.pictured)
                continue;
            // The part of a left-out text's box inside the picture holds no ink (the line
            // left aside: the texts here lie off it or beyond its end).
            const AcGePoint3d a = boxes[i].minPoint(), b = boxes[i].maxPoint();
            const int left = std::max(0, int(std::ceil((a.x - x0) * writer.scale())) + 1);
            const int right = std::min(image.width() - 1, int(std::floor((b.x - x0) * writer.scale())) - 1);
            const int top = std::max(0, int(std::ceil((y1 - b.y) * writer.scale())) + 1);
            const int bottom = std::min(image.height() - 1, int(std::floor((y1 - a.y) * writer.scale())) - 1);
            int inked = 0;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    if (std::abs(y - (y1 * writer.scale())) > 3.0 && (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                        ++inked;
            EXPECT_EQ(inked, 0) << "text " << i;
        }
        for (const vdhost::GsPictureWriter::PictureText& text : writer.texts())
            for (const auto& corner : text.corners)
            {
                EXPECT_GE(corner[0], -1e-6);
                EXPECT_LE(corner[0], image.width() + 1e-6);
                EXPECT_GE(corner[1], -1e-6);
                EXPECT_LE(corner[1], image.height() + 1e-6);
            }
        for (AcDbText* text : texts)
            delete text;
    }
}
} // namespace
} // namespace gsPictureWriterTest
