#pragma once
// The sheet of the host program's demo picture of design sections: cells in rows of two, each
// showing one computed design section about its origin with its title (station and design
// elevation), its ground line and its points, links and shapes drawn through the code style
// set. Heights are drawn exaggerated (offsets 1:1, elevations times the factor) so that cross
// slopes of a few percent show; the section's applied assembly is scaled for the drawing and
// scaled back after it. Not a drawing object: it is handed to the picture writer only.

#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

#include <vector>

class VdDbRedSection;

class VdCrDemoSheet : public AcDbEntity
{
public:
    struct Cell
    {
        VdDbRedSection* section = nullptr; // not owned
        CString title;
        // The ground in section coordinates (offset, elevation relative to the origin).
        std::vector<AcGePoint2d> ground;
    };

    // The code style set draws the elements; heights are multiplied by the exaggeration.
    VdCrDemoSheet(const AcDbObjectId& codeStyleSet, double exaggeration);

    void append(const Cell& cell);
    int cellCount() const { return static_cast<int>(m_cells.size()); }
    // Where the origin of the cell's section is drawn.
    AcGePoint2d cellOrigin(int index) const;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* context) override;

private:
    struct Frame
    {
        double left, right, bottom, top;
    };

    // Rows of two: each cell's origin and frame (as wide as the widest cell, as high as the
    // cells of its row, with room for the title above).
    void layOut();

    AcDbObjectId m_codeStyleSet;
    double m_exaggeration;
    std::vector<Cell> m_cells;
    std::vector<AcGePoint2d> m_origins;
    std::vector<Frame> m_frames;
};
