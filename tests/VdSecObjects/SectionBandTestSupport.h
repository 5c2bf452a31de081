#pragma once
// What a section view's band style drew, as the recording draw context keeps it: the texts
// (contents and insertion point) and the lines (end points) in drawing order.

#include "VdGiWorldDraw.h"

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <vector>

struct SectionBandText
{
    CString contents;
    AcGePoint3d location;
    int attachment = 0;
    double width = 0.0;
};

struct SectionBandDrawing
{
    std::vector<SectionBandText> texts;
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> lines;

    std::vector<CString> contents() const
    {
        std::vector<CString> result;
        for (const SectionBandText& t : texts)
            result.push_back(t.contents);
        return result;
    }
    // The start x of every line whose ends share one x (the vertical lines), in order.
    std::vector<double> verticalXs() const
    {
        std::vector<double> result;
        for (const auto& [a, b] : lines)
            if (a.x == b.x)
                result.push_back(a.x);
        return result;
    }
};

// Takes over and deletes what the recorder holds.
inline SectionBandDrawing sectionBandRecorded(VdGiWorldDraw& recorder)
{
    SectionBandDrawing drawing;
    AcDbVoidPtrArray entities;
    recorder.entityArray(entities);
    for (void* item : entities)
    {
        auto* entity = static_cast<AcDbEntity*>(item);
        if (AcDbMText* text = AcDbMText::cast(entity); text != nullptr)
        {
            ACHAR* contents = text->contents();
            drawing.texts.push_back({CString(contents), text->location(), text->attachment(), text->width()});
            acutDelString(contents);
        }
        else if (AcDbLine* segment = AcDbLine::cast(entity); segment != nullptr)
        {
            const AcGePoint3d a = segment->startPoint();
            const AcGePoint3d b = segment->endPoint();
            drawing.lines.emplace_back(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
        }
        else if (AcDbPolyline* line = AcDbPolyline::cast(entity); line != nullptr)
        {
            for (unsigned int i = 0; i + 1 < line->numVerts(); ++i)
            {
                AcGePoint2d a;
                AcGePoint2d b;
                line->getPointAt(i, a);
                line->getPointAt(i + 1, b);
                drawing.lines.emplace_back(a, b);
            }
        }
        delete entity;
    }
    return drawing;
}
