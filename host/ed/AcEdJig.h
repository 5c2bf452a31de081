#pragma once
// A jig: an entity dragged by the cursor while the user answers one prompt. drag() shows the
// prompt and calls sampler() for each cursor sample of the scripted input (kSample events)
// until a final answer arrives; each time sampler answers kNormal, update() runs and entity()
// is drawn by the host's display context as a drag image (isDragging true; the drawing of the
// last update is kept, dragImage). A kNoChange answer skips update.
//
// The acquire functions read the input queue: a sample gives a value that is not final
// (kNormal, and drag goes on), a point, number or parsed text gives the final value (drag
// answers kNormal after the last update), Enter gives kNull when kNullResponseAccepted is set
// (otherwise the prompt is repeated), a keyword of setKeywordList gives kKW1.. by the position
// of the keyword matched in the list, Esc or the end of the queue kCancel. Samples are also
// handed to the input point manager.
//
// Points: queued points are UCS; acquirePoint answers WCS; base points are WCS. Distances are
// measured from the base point (the last point acquired when none is given); angles are the
// direction from the base point in the UCS XY plane, counter-clockwise from the UCS X axis, in
// radians (a typed number is read in degrees).

#include "db/AcDbArrays.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"
#include "rx/AcadErrorStatus.h"

#include <memory>
#include <string>

class AcDbDimData;
class AcDbEntity;
class AcDbObjectId;

namespace vdhost
{
class GiDisplayList;
class EdInputKeywords;
} // namespace vdhost

class AcEdJig : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdJig);

    enum UserInputControls
    {
        kGovernedByOrthoMode = 0x0001,
        kNullResponseAccepted = 0x0002,
        kDontEchoCancelForCtrlC = 0x0004,
        kDontUpdateLastPoint = 0x0008,
        kNoDwgLimitsChecking = 0x0010,
        kNoZeroResponseAccepted = 0x0020,
        kNoNegativeResponseAccepted = 0x0040,
        kAccept3dCoordinates = 0x0080,
        kAcceptMouseUpAsPoint = 0x0100,
        kAnyBlankTerminatesInput = 0x0200,
        kInitialBlankTerminatesInput = 0x0400,
        kAcceptOtherInputString = 0x0800
    };

    enum DragStatus
    {
        kModeless = -17,
        kNoChange = -6,
        kNull = -5,
        kCancel = -4,
        kOther = -3,
        kNormal = 0,
        kKW1 = 1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9
    };

    AcEdJig();
    ~AcEdJig() override;
    AcEdJig(const AcEdJig&) = delete;
    AcEdJig& operator=(const AcEdJig&) = delete;

    DragStatus drag();
    // The default samples nothing and answers kCancel.
    virtual DragStatus sampler();
    // The default changes nothing and answers true.
    virtual Adesk::Boolean update();
    // The entity drawn while dragging; the default has none.
    virtual AcDbEntity* entity() const;
    // Dynamic dimensions shown while dragging: the jig answers an array of dimension data it
    // keeps (and frees) itself, or null for none (the default). dimScale is the size of a
    // screen pixel in drawing units. setDimValue applies a value typed into one of them; the
    // default takes none (eNotImplementedYet).
    virtual AcDbDimDataPtrArray* dimData(const double dimScale);
    virtual Acad::ErrorStatus setDimValue(const AcDbDimData* dimData, const double dimValue);
    // Appends entity() to the current space of the working database; the null id when there
    // is no entity, no database, or the entity is already in a database.
    AcDbObjectId append();

    DragStatus acquirePoint(AcGePoint3d& point);
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);

    // printf-style (the host's formatting core).
    void setDispPrompt(const ACHAR* format, ...);
    const ACHAR* dispPrompt() const;
    // The acedInitGet keyword grammar.
    void setKeywordList(const ACHAR* keywords);
    const ACHAR* keywordList() const;
    void setUserInputControls(UserInputControls controls);
    UserInputControls userInputControls() const;

    // --- Host side ---
    // The drag image of the last update (empty before the first).
    const vdhost::GiDisplayList& dragImage() const;

private:
    enum class Measure
    {
        kPoint,
        kDist,
        kAngle
    };
    DragStatus acquire(Measure measure, AcGePoint3d* point, double* value, const AcGePoint3d* base);

    std::wstring m_prompt;
    std::wstring m_keywordList;
    std::unique_ptr<vdhost::EdInputKeywords> m_keywords;
    UserInputControls m_controls = static_cast<UserInputControls>(0);
    std::unique_ptr<vdhost::GiDisplayList> m_image;
    bool m_final = false;
    bool m_haveLast = false;
    AcGePoint3d m_lastPoint;
};
