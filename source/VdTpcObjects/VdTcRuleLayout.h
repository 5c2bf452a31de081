#pragma once
// Lays one line of a rule view out along the pieces of a plan curve (line segments and
// circular arcs at z = 0), before the line is moved to its offset: its elements in order,
// repeating, carried over from piece to piece. Length elements draw (positive) or leave a gap
// (negative); a sign sits in a gap as wide as its footprint, at least the vertex border away
// from the vertex at the start of its piece, and waits for a later piece when it does not fit
// before the vertex at the end; fillers take what a piece leaves and restart the pattern on the
// next piece. The result is the drawn stretches of every piece, consecutive drawn spans merged,
// and the placed signs.
//
// A pass over a whole pattern that neither advances along the piece nor places a sign ends the
// piece in the current drawing state (a pattern of zero lengths never ends otherwise), and
// elements of an unknown type are passed over.

#include "CTpDataRuleLine.h"
#include "CTpDataTrait.h"
#include "VdTpcObjectsExport.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class AcGeCurve3d;

// A sign laid out on a line: its definition (owned by the caller's source) and placement.
struct VdTcPlacedSign
{
    const CTpDataTrait* sign = nullptr;
    AcGePoint3d position;        // on the piece, z = 0
    double directionAngle = 0.0; // of the line's direction of travel there, from the X axis
    double signAngle = 0.0;      // the element's own angle
    double scale = 1.0;          // element scale × linetype scale
    double lineScale = 1.0;      // the linetype scale
    AcGeVector2d shift;          // the element's shift, in sign units
};

class VD_TPCOBJECTS_API VdTcRuleLayout
{
public:
    // The definition of a sign by its object id; null when it cannot be had.
    using SignSource = std::function<const CTpDataTrait*(const AcDbObjectId&)>;

    enum Result
    {
        kDone = 1,
        kMissingSign = 0, // a sign's definition could not be had: nothing should be drawn
        kTooMany = 2      // the spans passed the limit set
    };

    // scale: the linetype scale Q; indent: the line's indent × Q; border: the vertex border C.
    VdTcRuleLayout(const CTpDataRuleLine& line, double scale, double indent, double border, SignSource signs);

    // At most that many spans over the whole line (the caller's bound on the work of a pass).
    void setSpanLimit(size_t limit) { m_spanLimit = limit; }

    // Lays the line out along the pieces (line segments and circular arcs; others are passed
    // over as if they had no length).
    Result layout(const std::vector<const AcGeCurve3d*>& pieces);

    // The drawn stretches in order along the curve (new curves, owned by the layout until
    // taken) and the placed signs.
    std::vector<std::unique_ptr<AcGeCurve3d>>& stretches() { return m_stretches; }
    const std::vector<VdTcPlacedSign>& signs() const { return m_signs; }

private:
    enum class Record
    {
        kPlain,
        kSign,
        kFiller
    };
    struct Span
    {
        double length = 0.0;
        Record record = Record::kPlain;
        int fillerDirection = 1;
        size_t sign = 0; // index into the piece's signs for a sign record
    };

    const CTpDataRuleLine& m_line;
    double m_scale;
    double m_indent;
    double m_border;
    SignSource m_signSource;
    size_t m_spanLimit = std::numeric_limits<size_t>::max();
    size_t m_spanCount = 0;
    std::vector<std::unique_ptr<AcGeCurve3d>> m_stretches;
    std::vector<VdTcPlacedSign> m_signs;
};
