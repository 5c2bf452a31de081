/*
 * Walks one line's elements along the pieces of a curve and turns them into drawn stretches and
 * placed signs. For each piece the loop collects signed spans, positive for drawn and negative for
 * a gap; a second pass sizes the fillers, and a last one merges the drawn spans into curves. Three
 * values pass from piece to piece: the length still owed (carry), the drawing state of that length
 * and the index of the next element. A result other than kDone leaves the output of the earlier
 * pieces in the members.
 */
#include "VdTcRuleLayout.h"

#include "VdGeImpSegment3d.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>

namespace
{
// A piece of the plan curve in its own arc-length terms.
struct Piece
{
    VdGeImpSegment3d segment; // parameter 0 at the start
    double length = 0.0;
    bool isArc = false;

    // An arc is evaluated by angle, a line by its fraction from 0 to 1: 10 along an arc of radius
    // 5 gives 2 radians, 2 along a line of length 8 gives 0.25. A line of zero length answers 0
    // instead of dividing by zero.
    double paramAt(double distance) const
    {
        return isArc ? distance / segment.radius() : (length > 0.0 ? distance / length : 0.0);
    }
    AcGePoint3d pointAt(double distance) const { return segment.evalPoint(paramAt(distance)); }
};

bool makePiece(const AcGeCurve3d& curve, Piece& piece)
{
    piece.segment = VdGeImpSegment3d(curve);
    if (piece.segment.kind() == VdGeImpSegment3d::kLine)
    {
        piece.length = piece.segment.startPoint().distanceTo(piece.segment.endPoint());
        return true;
    }
    if (piece.segment.kind() == VdGeImpSegment3d::kArc)
    {
        piece.isArc = true;
        // Radius times sweep; the range starts at 0, so its upper bound is the whole angle.
        piece.length = piece.segment.radius() * piece.segment.untrimmedRange().upperBound();
        return true;
    }
    return false;
}

// The stretch from a to b along the piece; `toEnd` ends it exactly at the piece's end.
std::unique_ptr<AcGeCurve3d> stretchOf(const Piece& piece, double a, double b, bool toEnd)
{
    // At the piece's end the range's own bound is used, so rounding in the distances cannot leave
    // the last stretch short of the vertex.
    const double upper = toEnd ? piece.segment.untrimmedRange().upperBound() : piece.paramAt(b);
    const AcGePoint3d start = piece.segment.evalPoint(piece.paramAt(a));
    const AcGePoint3d end = piece.segment.evalPoint(upper);
    // The point halfway along fixes which of the arcs between the two ends is meant.
    if (piece.isArc)
        return std::make_unique<AcGeCircArc3d>(start, piece.pointAt(0.5 * (a + b)), end);
    return std::make_unique<AcGeLineSeg3d>(start, end);
}
} // namespace

VdTcRuleLayout::VdTcRuleLayout(const CTpDataRuleLine& line, double scale, double indent, double border,
                               SignSource signs)
    : m_line(line), m_scale(scale), m_indent(indent), m_border(border), m_signSource(std::move(signs))
{
}

VdTcRuleLayout::Result VdTcRuleLayout::layout(const std::vector<const AcGeCurve3d*>& pieces)
{
    m_stretches.clear();
    m_signs.clear();
    m_spanCount = 0;
    const int n = m_line.GetCountSubObject();
    // The indent is treated like an element cut off by an earlier piece: its size is the length
    // owed, its sign tells whether that length is drawn.
    double carry = std::fabs(m_indent);
    int state = m_indent >= 0.0 ? 1 : -1;
    int index = 0;

    for (const AcGeCurve3d* curve : pieces)
    {
        Piece piece;
        // Skipped before carry, state and index are touched, so the next usable piece goes on
        // where the last one stopped.
        if (curve == nullptr || !makePiece(*curve, piece))
            continue;
        const double L = piece.length;
        double K = carry;
        bool repeat = true;
        int fillerDirection = 1;
        int fillerCount = 0;
        std::vector<Span> spans;
        std::vector<VdTcPlacedSign> placed;
        const auto add = [&](double length, Record record = Record::kPlain, int direction = 1, size_t sign = 0)
        {
            spans.push_back({length, record, direction, sign});
            ++m_spanCount;
        };

        // The owed length covers the whole piece: with 7 owed and a piece of 5, all 5 take the
        // state and 2 are carried on.
        if (L <= K)
        {
            add(state * L);
        }
        else
        {
            if (K != 0.0)
                add(state * K);
            int idle = 0; // elements in a row that neither advanced nor placed a sign
            while (K < L)
            {
                // The count runs over all pieces and is tested before each element, so a few spans
                // past the limit can be added before the stop.
                if (m_spanCount > m_spanLimit)
                    return kTooMany;
                // Tested before the idle count, so that a pattern made only of fillers still
                // reaches the filler pass.
                if (index >= n)
                {
                    if (!repeat)
                        break; // to the fillers
                    index = 0;
                }
                // An empty pattern also stops here, before an element is asked for.
                if (n == 0 || idle >= n)
                {
                    // The pattern does not advance: the rest of the piece keeps the state.
                    add((L - K) * state);
                    K = L;
                    break;
                }
                const CTpDataRuleSign* element = m_line.GetSubObject(index);
                const int type = element->GetType();
                if (type == CTpDataRuleSign::kLength)
                {
                    const double W = element->GetLength() * m_scale;
                    state = W >= 0.0 ? 1 : -1;
                    // An element that reaches past the end is cut at the vertex while K takes its
                    // full length. On a piece of 9 with the pattern 4, -2 the spans are 4, -2 and
                    // 3, K ends at 10, and the next piece starts with 1 drawn.
                    add(K + std::fabs(W) < L ? W : (L - K) * state);
                    ++index;
                    idle = std::fabs(W) > 0.0 ? 0 : idle + 1;
                    K += std::fabs(W);
                }
                else if (type == CTpDataRuleSign::kSign)
                {
                    const CTpDataTrait* sign = m_signSource ? m_signSource(element->GetID()) : nullptr;
                    if (sign == nullptr)
                        return kMissingSign;
                    const double f = element->GetScale() * m_scale;
                    const double left = sign->getBoundLeftBottom().x * f;
                    const double right = sign->getBoundRightTop().x * f;
                    const double B = std::fabs(left) + std::fabs(right);
                    // Fills up to the border in the current state: with a border of 3 and K at 1,
                    // P is 2 and the footprint begins at 3.
                    const double P = K > m_border ? 0.0 : m_border - K;
                    if (L < std::max(K, P) + B + m_border)
                    {
                        // It waits for a later piece; this one ends in the current state.
                        add((L - K) * state);
                        // Nothing is carried and the index stays on this sign, so the next piece
                        // tries it first.
                        K = L;
                        break;
                    }
                    if (P != 0.0)
                    {
                        add(state * P);
                        K += P;
                    }
                    if (left != 0.0)
                        add(left);
                    // K now includes the border fill. With K at 3, left at -1 and right at 2, the
                    // sign sits at 4 and K moves on to 6.
                    const double d = std::fabs(left) + K;
                    const AcGeVector3d direction = piece.segment.direction(piece.paramAt(d));
                    VdTcPlacedSign placement;
                    placement.sign = sign;
                    placement.position = piece.pointAt(d);
                    placement.position.z = 0.0;
                    placement.directionAngle = std::atan2(direction.y, direction.x);
                    placement.signAngle = element->GetAngle();
                    placement.scale = element->GetScale() * m_scale;
                    placement.lineScale = m_scale;
                    placement.shift.set(element->GetShiftX(), element->GetShiftY());
                    placed.push_back(placement);
                    // A record of no length marks the sign's place among the spans, so that the
                    // filler pass can find its point again.
                    add(0.0, Record::kSign, 1, placed.size() - 1);
                    if (right != 0.0)
                        add(-right);
                    ++index;
                    idle = 0;
                    K += B;
                }
                else if (type == CTpDataRuleSign::kFiller)
                {
                    const int direction = element->GetLength() * m_scale >= 0.0 ? 1 : -1;
                    add(0.0, Record::kFiller, direction);
                    fillerDirection = direction;
                    ++fillerCount;
                    repeat = false;
                    ++index;
                    ++idle;
                }
                else
                {
                    ++index; // an unknown element is passed over
                    ++idle;
                }
            }
            if (!repeat)
            {
                if (L - K >= 0.0)
                {
                    // Fillers share the rest equally: on a piece of 20, the elements 4, filler, 4
                    // leave K at 8 and the filler gets 12. Until now fillers counted as 0, so the
                    // points of signs behind them are found again from the distance walked.
                    const double share = fillerCount > 0 ? (L - K) / fillerCount : 0.0;
                    double along = 0.0;
                    for (Span& span : spans)
                    {
                        if (span.record == Record::kFiller)
                            span.length = share * span.fillerDirection;
                        else if (span.record == Record::kSign)
                            placed[span.sign].position = piece.pointAt(along);
                        along += std::fabs(span.length);
                    }
                }
                else
                {
                    // The fixed elements overrun the piece: it is drawn in the fillers' last
                    // direction, without signs.
                    spans.clear();
                    placed.clear();
                    add(fillerDirection * L);
                }
                K = L;
            }
        }

        m_signs.insert(m_signs.end(), placed.begin(), placed.end());
        // K is at or past L here; the excess is what the last element still has to run.
        carry = std::fabs(L - K);

        // Consecutive drawn spans form one stretch.
        double t = 0.0;
        double run = 0.0;
        // Spans 3, 2, -1, 4 give stretches from 0 to 5 and from 6 to 10. A span of zero length
        // also ends a run.
        for (const Span& span : spans)
        {
            if (span.length > 0.0)
            {
                run += span.length;
            }
            else if (run > 0.0)
            {
                m_stretches.push_back(stretchOf(piece, t - run, t, false));
                run = 0.0;
            }
            t += std::fabs(span.length);
        }
        if (run > 0.0)
            m_stretches.push_back(stretchOf(piece, L - run, L, true));
    }
    return kDone;
}
