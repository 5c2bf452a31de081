#pragma once
// Where the label texts of a band must stand while the band draws them: inside a box (the band's
// rectangle, or a cell of it) and off the lines the band draws across that box (cell lines,
// graph lines). A band opens a fence around the drawing of its label layouts; every text
// component drawn while the fence is open is moved by `fit` before it is drawn, so that a value
// at the band's first or last station or one centred on a cell line is set beside the border or
// the line instead of being struck through by it.
//
// The box is axis-aligned in drawing coordinates with x along the band (the bands of profile,
// section and geological section views run along X). A text is moved along X by the smallest
// distance that puts its box inside the box and off every line, keeping a clearance; across the
// band it is moved only when it sticks out of the box and fits in it. Its anchor stays as the
// layout placed it otherwise.
//
// A band draws its contents through drawInside: once into a recording context with its texts
// left out, to learn every line it draws (its own cell and graph lines and those of its label
// layouts, whichever is drawn first), then for real, each text fitted against all of them.
//
// Fences nest: the innermost open one is the one in force. Drawing runs on the host's main
// thread, one band at a time; a fence is opened and closed within one drawing call.

#include "VdStylesExport.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <functional>
#include <string>
#include <vector>

class AcDbEntity;
class AcGiWorldDraw;

class VD_STYLES_API VdStTextFence
{
public:
    // Opens a fence over the box from lower (left, bottom) to upper (right, top), drawing units,
    // without lines; it is in force until it is destroyed.
    VdStTextFence(const AcGePoint2d& lower, const AcGePoint2d& upper);
    // Puts back the fence that was in force before this one (or none).
    ~VdStTextFence();
    VdStTextFence(const VdStTextFence&) = delete;
    VdStTextFence& operator=(const VdStTextFence&) = delete;

    // A line the band draws across the box, which no text may cross.
    void addLine(const AcGePoint2d& from, const AcGePoint2d& to);

    const AcGePoint2d& lower() const { return m_lower; }
    const AcGePoint2d& upper() const { return m_upper; }

    // The move that sets a text whose box has these four corners (any order) inside the box,
    // off every line and off the texts placed so far, with at least `gap` (drawing units)
    // between the text and a border, a line or a placed text: along X the smallest move that
    // does so (of two equal ones, the one towards the middle of the box, or to the right for a
    // text in the middle) and that is at most twice the text's larger side and two gaps long; when no
    // such move keeps it clear (a long
    // line runs through it), the smallest that puts it inside the box; when even that cannot be (the
    // text is longer than the box), it is centred in the box. Across the band it moves only
    // when its box sticks out and fits inside. A text already inside and clear does not move.
    AcGeVector2d fit(const AcGePoint2d corners[4], double gap) const;
    // fit, and the moved box is kept as placed: later texts keep off it. A text of the same
    // contents as one placed before whose box differs from that one's by no more than the gap on
    // every side (a value written twice at one station, or at two points closer than the gap)
    // takes that one's move and adds nothing.
    AcGeVector2d place(const std::wstring& contents, const AcGePoint2d corners[4], double gap);

    // While a fence collects, label texts are not drawn: the drawing only shows its lines.
    bool collecting() const { return m_collecting; }

    // Draws a band's contents (draw, called twice with the context to draw into) with its texts
    // inside the box from lower to upper and clear of every line the contents draw: first into
    // a recording context with texts left out, whose lines, polylines, arcs and ellipses (as
    // chords) become the fence's lines, then into worldDraw with the texts fitted.
    static void drawInside(AcGiWorldDraw* worldDraw, const AcGePoint2d& lower, const AcGePoint2d& upper,
                           const std::function<void(AcGiWorldDraw*)>& draw);

    // The innermost open fence, or null when none is open.
    static VdStTextFence* current();

private:
    struct Line
    {
        AcGePoint2d from;
        AcGePoint2d to;
    };
    // An axis-aligned box: x0 <= x1, y0 <= y1.
    struct Box
    {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    };
    struct Placed
    {
        std::wstring contents;
        Box given;  // as the layout put it
        Box placed; // where it stands
        AcGeVector2d move;
    };
    static Box boxOf(const AcGePoint2d corners[4]);
    // The segments of a recorded curve: a line's two ends, a polyline's vertices, 32 chords of
    // any other curve; nothing of what is not a curve.
    void addCurve(const AcDbEntity* entity);
    // Whether the line passes through the box from (x0, y0) to (x1, y1) (touching is not).
    static bool crosses(const Line& line, double x0, double y0, double x1, double y1);

    AcGePoint2d m_lower;
    AcGePoint2d m_upper;
    std::vector<Line> m_lines;
    std::vector<Placed> m_placed;
    bool m_collecting = false;
    VdStTextFence* m_outer = nullptr; // the fence this one replaced while it is open
};
