#pragma once
// A picture of some entities of a drawing: the entities rendered by the graphics system's
// software device on a white ground, cropped to what they draw (their graphics' extents, texts
// included) with a small margin, and saved as a PNG. The scale follows the texts: the lowest
// text drawn is at least minTextPixels high, and the picture at least minWidth pixels across,
// unless that would make its longer side exceed maxSide pixels or the whole exceed maxPixels
// (the scale is then lowered to fit: picture readers refuse larger images). A profile view, a section view or a borehole view is pictured by handing it (and the
// entities that draw into it) to the writer.

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"

#include <string>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class QImage;

namespace vdhost
{
class GsPictureWriter
{
public:
    struct Options
    {
        double minTextPixels = 8.0;
        int minWidth = 1600;
        int maxSide = 12000;
        double maxPixels = 32e6;
        double margin = 0.02; // of the larger extent, on every side
        // With n > 0, the first n entities frame the picture: it is cropped to what they
        // draw and scaled for their texts, and the others are drawn where they fall inside
        // that frame (a view with the parts that draw into it and elsewhere too). A text of
        // the others whose middle lies in the framed stretch and that the frame would cut
        // widens the frame once to hold it whole (with the margin beyond it); a text of theirs
        // that the frame still cuts is left out, so that no text of a picture is cut at its
        // edge.
        int framing = 0;
    };

    // A text of a picture: its string and the corners of its box in pixels, x to the right
    // and y down from the picture's upper left corner (lower left, lower right, upper right,
    // upper left of the text).
    struct PictureText
    {
        std::wstring text;
        double corners[4][2] = {};
    };

    explicit GsPictureWriter(AcDbDatabase& db) : m_db(db) {}
    GsPictureWriter(AcDbDatabase& db, const Options& options) : m_db(db), m_options(options) {}

    // Renders the entities (those that do not open are left out). eNotApplicable when they
    // draw nothing; eOk with the picture otherwise.
    Acad::ErrorStatus render(const std::vector<AcDbObjectId>& ids, QImage& image);
    // Renders and writes the PNG whole (a temporary file beside it renamed over it; through a
    // link the file it points to); a device, FIFO or socket at `file` is refused with
    // eFileAccessErr and left as it is.
    Acad::ErrorStatus write(const std::vector<AcDbObjectId>& ids, const std::string& file);
    // The same for entities the caller holds (open, or not in any database: they draw in the
    // context of the writer's database).
    Acad::ErrorStatus renderEntities(const std::vector<AcDbEntity*>& entities, QImage& image);
    Acad::ErrorStatus writeEntities(const std::vector<AcDbEntity*>& entities, const std::string& file);

    // Of the last picture: pixels per drawing unit, the drawing point at its lower left corner
    // and the height in drawing units of its lowest text (0 without texts).
    double scale() const { return m_scale; }
    const AcGePoint3d& lowerLeft() const { return m_lowerLeft; }
    double lowestText() const { return m_lowestText; }
    // Of the last picture: the texts drawn in it (every one wholly inside it).
    const std::vector<PictureText>& texts() const { return m_texts; }

private:
    // Writes the picture that `render` makes.
    template <class Render> Acad::ErrorStatus writeRendered(const std::string& file, Render rendered);

    AcDbDatabase& m_db;
    Options m_options;
    double m_scale = 0.0;
    AcGePoint3d m_lowerLeft;
    double m_lowestText = 0.0;
    std::vector<PictureText> m_texts;
};
} // namespace vdhost
