/*
 * Runs the drag loop of a jig and turns queued input into points, distances, angles or status
 * codes. drag() calls the derived class's sampler(), which is expected to call one of the acquire
 * functions; these all end in acquire(), which takes events from the shared input queue. acquire()
 * reports through m_final whether the event was more than a cursor sample, and drag() reads that
 * to decide whether to go round again. Prompt, keywords and input controls must be set before the
 * acquire call that is to use them.
 */
#include "ed/AcEdJig.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdCommandRunner.h"
#include "ed/EdInputHost.h"
#include "ed/EdInputKeywords.h"
#include "ed/EdInputPrompt.h"
#include "ed/EdInputQueue.h"
#include "ed/EdInputTrans.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/FormatCore.h"

#include <cmath>
#include <cstdarg>
#include <numbers>

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdJig, AcRxObject);

using vdhost::EdInputEvent;

AcEdJig::AcEdJig()
    : m_keywords(std::make_unique<vdhost::EdInputKeywords>()),
      m_image(std::make_unique<vdhost::GiDisplayList>())
{
}

// Defined here because destroying the two unique_ptr members needs the complete types, which the
// header only declares.
AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::sampler()
{
    return kCancel;
}

Adesk::Boolean AcEdJig::update()
{
    return Adesk::kTrue;
}

AcDbEntity* AcEdJig::entity() const
{
    return nullptr;
}

AcDbDimDataPtrArray* AcEdJig::dimData(const double)
{
    return nullptr;
}

Acad::ErrorStatus AcEdJig::setDimValue(const AcDbDimData*, const double)
{
    return Acad::eNotImplementedYet;
}

AcEdJig::DragStatus AcEdJig::drag()
{
    m_image->clear();
    vdhost::EdInputQueue::instance().showPrompt(m_prompt.empty() ? nullptr : m_prompt.c_str());
    for (;;)
    {
        // Cleared each round, so that a sampler which calls no acquire function does not inherit
        // the answer of the round before.
        m_final = false;
        // Reading an event normally shortens the queue; m_final also covers a read that leaves the
        // size unchanged. Without this test, a sampler that answers kNormal without reading would
        // loop forever.
        const size_t before = vdhost::EdInputQueue::instance().size();
        DragStatus status = sampler();
        // A sampler that read nothing cannot be waited on: its answer stands.
        const bool readInput = vdhost::EdInputQueue::instance().size() != before || m_final;
        // This also runs for the final answer, so the entity and its image match the value the
        // user settled on.
        if (status == kNormal)
        {
            update();
            if (AcDbEntity* dragged = entity())
            {
                // Emptied only when there is an entity to draw, so the image holds one drawing and
                // not a trail of them.
                m_image->clear();
                vdhost::GiDisplayContext context(*m_image);
                context.setDragging(true);
                context.draw(dragged);
            }
        }
        // Keywords, kNull, kCancel and kOther end the drag at once. kNoChange only has meaning
        // between sampler and drag, so a caller gets kNormal instead.
        if (m_final || !readInput || (status != kNormal && status != kNoChange))
            return status == kNoChange ? kNormal : status;
    }
}

AcDbObjectId AcEdJig::append()
{
    AcDbEntity* dragged = entity();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // An entity that already has a database cannot be appended a second time.
    if (dragged == nullptr || db == nullptr || dragged->database() != nullptr)
        return AcDbObjectId();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(id, dragged) != Acad::eOk)
        return AcDbObjectId();
    return id;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point)
{
    return acquire(Measure::kPoint, &point, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint)
{
    return acquire(Measure::kPoint, &point, nullptr, &basePoint);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance)
{
    return acquire(Measure::kDist, nullptr, &distance, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint)
{
    return acquire(Measure::kDist, nullptr, &distance, &basePoint);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle)
{
    return acquire(Measure::kAngle, nullptr, &angle, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint)
{
    return acquire(Measure::kAngle, nullptr, &angle, &basePoint);
}

namespace
{
AcGePoint3d ucsToWcs(const AcGePoint3d& p)
{
    ads_point in = {p.x, p.y, p.z};
    ads_point out;
    // The last argument false converts a position, so the UCS origin counts as well as its axes.
    acdbUcs2Wcs(in, out, false);
    return {out[0], out[1], out[2]};
}

// The direction from a to b (WCS) in the UCS XY plane, counter-clockwise from the UCS X axis.
double ucsAngle(const AcGePoint3d& a, const AcGePoint3d& b)
{
    ads_point d = {b.x - a.x, b.y - a.y, b.z - a.z};
    ads_point u;
    // The last argument true converts a displacement: only the axes count, not the UCS origin.
    acdbWcs2Ucs(d, u, true);
    double angle = std::atan2(u[1], u[0]);
    // atan2 answers negative angles below the X axis; a full turn is added to them. The direction
    // (0, -1) gives -pi/2 and so answers 3*pi/2.
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}
} // namespace

// Reads events until one gives an answer. point must be set for kPoint and value for the other two
// measures, since they are written without a test. Inside the switch, continue rejects the event
// and reads the next one, while break goes on to the measuring below.
AcEdJig::DragStatus AcEdJig::acquire(Measure measure, AcGePoint3d* point, double* value,
                                     const AcGePoint3d* base)
{
    vdhost::EdInputQueue& queue = vdhost::EdInputQueue::instance();
    const AcGePoint3d from = base != nullptr ? *base : (m_haveLast ? m_lastPoint : AcGePoint3d::kOrigin);
    for (;;)
    {
        EdInputEvent event = queue.take();
        m_final = event.kind != EdInputEvent::kSample;
        AcGePoint3d picked;
        bool isPoint = false;
        double number = 0.0;
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            vdhost::noteInputCancelled();
            return kCancel;
        case EdInputEvent::kEnter:
            // Set before the control is tested, so an Enter that is refused is recorded as well.
            vdhost::setInputErrno(vdhost::kErrnoEmptyInput);
            if ((m_controls & kNullResponseAccepted) != 0)
                return kNull;
            vdhost::echoToCommandLine(L"\nThis prompt requires a value.");
            continue;
        case EdInputEvent::kSample:
            // After the input point manager has seen it, a sample is measured like a picked point;
            // only m_final tells the two apart.
            vdhost::dispatchInputSample(event);
            [[fallthrough]];
        case EdInputEvent::kPoint:
        case EdInputEvent::kPick:
        case EdInputEvent::kMiss:
            picked = ucsToWcs(event.point);
            isPoint = true;
            break;
        case EdInputEvent::kReal:
        case EdInputEvent::kInt:
            if (measure == Measure::kPoint)
            {
                vdhost::echoToCommandLine(L"\nInvalid point.");
                continue;
            }
            number = event.kind == EdInputEvent::kReal ? event.real : event.integer;
            break;
        case EdInputEvent::kText:
        {
            // Keywords are tried first, so a keyword wins over text that would also parse as a
            // number or point. Index 0 answers kKW1 and index 2 answers kKW3.
            int index = m_keywords->match(event.text);
            if (index >= 0)
            {
                vdhost::EdInputQueue::instance().setLastInput(m_keywords->global(index));
                return static_cast<DragStatus>(kKW1 + index);
            }
            AcGePoint3d typed;
            if (measure != Measure::kPoint && vdhost::EdInputPrompt::parseReal(event.text, number))
            {
                // Typed angles are in degrees, the result in radians: 90 becomes about 1.5708.
                if (measure == Measure::kAngle)
                    number *= std::numbers::pi / 180.0;
                break;
            }
            // Reached for distances and angles too, when the text is no number: the typed point is
            // then measured from the base point.
            if (vdhost::EdInputPrompt::parsePoint(event.text, typed))
            {
                picked = ucsToWcs(typed);
                isPoint = true;
                break;
            }
            if ((m_controls & kAcceptOtherInputString) != 0)
            {
                vdhost::EdInputQueue::instance().setLastInput(event.text);
                return kOther;
            }
            vdhost::echoToCommandLine(L"\nInvalid input.");
            continue;
        }
        }
        if (isPoint)
        {
            if (measure == Measure::kPoint)
            {
                *point = picked;
                // Samples do not move the last point, or a distance measured from it would shift
                // its own base during the drag.
                if (m_final && (m_controls & kDontUpdateLastPoint) == 0)
                {
                    m_lastPoint = picked;
                    m_haveLast = true;
                }
                return kNormal;
            }
            // With base (0, 0, 0) and a pick at (3, 4, 0) the distance is 5.
            number = measure == Measure::kDist ? (picked - from).length() : ucsAngle(from, picked);
        }
        // Only final values are refused. A sample lying on the base point gives distance 0 and
        // still answers kNormal, so the drag goes on.
        if (m_final && (((m_controls & kNoZeroResponseAccepted) != 0 && number == 0.0) ||
                        ((m_controls & kNoNegativeResponseAccepted) != 0 && number < 0.0)))
        {
            vdhost::echoToCommandLine(L"\nInvalid value.");
            continue;
        }
        *value = number;
        return kNormal;
    }
}

// The text is formatted at once, so the arguments need not outlive the call. Null clears the
// prompt, and drag() then shows none.
void AcEdJig::setDispPrompt(const ACHAR* format, ...)
{
    if (format == nullptr)
    {
        m_prompt.clear();
        return;
    }
    va_list args;
    va_start(args, format);
    m_prompt = vdhost::formatWideV(format, args);
    va_end(args);
}

const ACHAR* AcEdJig::dispPrompt() const
{
    return m_prompt.c_str();
}

// The text is kept for keywordList(), the parsed form for acquire(). The order of the list fixes
// which kKW value each keyword answers.
void AcEdJig::setKeywordList(const ACHAR* keywords)
{
    m_keywordList = keywords != nullptr ? keywords : L"";
    m_keywords->parse(keywords);
}

const ACHAR* AcEdJig::keywordList() const
{
    return m_keywordList.c_str();
}

// Replaces the whole set of flags, so flags to be combined must be passed in one call.
void AcEdJig::setUserInputControls(UserInputControls controls)
{
    m_controls = controls;
}

AcEdJig::UserInputControls AcEdJig::userInputControls() const
{
    return m_controls;
}

const vdhost::GiDisplayList& AcEdJig::dragImage() const
{
    return *m_image;
}
