/*
 * Holds one trench segment: its input measurements, the user's choices, the calculated volumes and
 * areas, two section outlines and a list of pipe runs. Callers reach the values through typed
 * accessors or through numbered properties, where overloads on the value's type return 1 when they
 * handle the property and 0 when they do not. Setters store values without recalculating the
 * outputs; a change of piling or joint does refresh the work zones of the runs concerned. The
 * segment owns its runs, outlines and drawing polylines through raw pointers and frees them
 * itself. Filing writes the fields in a fixed order that the reader repeats, with a version number
 * in front.
 */
#include "VdRsNetTrenchSegment.h"

#include "VdRsNetTrenchSegmentParams.h"
#include "vdntRecordFiling.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace vdRsNetTrenchSegment
{
// A copy of a polyline belonging to no database.
AcDbPolyline* copyOf(const AcDbPolyline& source)
{
    // The caller owns the result. The section getters hand out such copies so that a caller can
    // change or delete them without touching the outlines kept in the segment.
    auto* copy = new AcDbPolyline();
    copy->copyFrom(&source);
    return copy;
}

// A double property and where its value lives; `settable` says whether setProperty stores it.
struct DoubleProperty
{
    // The key that findDoubleProperty compares. The member's address is not in the table;
    // doubleField maps this number to it.
    VdRsNetTrenchSegment::PropertyType number;
    // When false, as for the elevations and the two derived middle values, setProperty returns 0
    // and changes nothing.
    bool settable;
};
} // namespace vdRsNetTrenchSegment

// The two outlines must exist before the body runs, because resetOutputParams dereferences both.
// The run list is still empty here, so the resets' loops over runs do nothing.
VdRsNetTrenchSegment::VdRsNetTrenchSegment()
    : m_startContour(new AcDbPolyline()), m_endContour(new AcDbPolyline())
{
    resetInputParams();
    resetUserParams();
    resetOutputParams();
    // Index 5 is blue in the AutoCAD colour table. The highlight colour is neither copied by
    // getCopy nor filed, so a copied segment starts with this one.
    m_highlightColor.setColorIndex(5);
}

// Runs, drawing polylines and both outlines are owned here, so pointers obtained from params or
// getDrawingEntities must not be used once the segment is gone.
VdRsNetTrenchSegment::~VdRsNetTrenchSegment()
{
    for (VdRsNetTrenchSegmentParams* run : m_params)
        delete run;
    for (AcDbPolyline* polyline : m_drawingEntities)
        delete polyline;
    delete m_startContour;
    delete m_endContour;
}

// Gives null both when there is no owner and when the owner is some other kind of object, so
// callers test the result.
VdDbNetTrench* VdRsNetTrenchSegment::ownerTrench() const
{
    return dynamic_cast<VdDbNetTrench*>(ownerDbObject());
}

// Does nothing for a segment that has no trench as its owner, which lets runs be removed from a
// detached segment.
void VdRsNetTrenchSegment::markTrenchForUpdate()
{
    if (VdDbNetTrench* trench = ownerTrench())
        trench->setNeedToUpdate(1);
}

// Builds a separate segment that the caller owns. Inputs, user choices, outlines and runs are
// carried over; the calculated volumes and areas, the index in the group, the highlight colour and
// the drawing polylines stay as the constructor left them.
VdRsNetTrenchSegment* VdRsNetTrenchSegment::getCopy() const
{
    assertReadEnabled();
    auto* copy = new VdRsNetTrenchSegment();
    copy->m_number = m_number;
    copy->m_startElevation = m_startElevation;
    copy->m_endElevation = m_endElevation;
    copy->m_length = m_length;
    copy->m_startHeight = m_startHeight;
    copy->m_endHeight = m_endHeight;
    copy->m_bottomWidth = m_bottomWidth;
    // The constructor has already given the copy its own polylines, so the contents are copied
    // into them and no pointer is shared between the two segments.
    copy->m_startContour->copyFrom(m_startContour);
    copy->m_endContour->copyFrom(m_endContour);
    copy->m_grade = m_grade;
    copy->m_density = m_density;
    copy->m_pipePilling = m_pipePilling;
    copy->m_bucket = m_bucket;
    copy->m_shortage = m_shortage;
    copy->m_description = m_description;
    copy->m_color = m_color;
    // Each run is duplicated, since both segments delete their own. The copies go straight into
    // the list and not through addParams, so no owner is set here; setOwnerDbObject on the copy
    // passes one on.
    for (const VdRsNetTrenchSegmentParams* run : m_params)
        copy->m_params.push_back(run->getCopy());
    return copy;
}

// Takes over what the user chooses and leaves the measurements, number and calculated values
// alone. A null source changes nothing.
void VdRsNetTrenchSegment::copyUserParams(const VdRsNetTrenchSegment* other)
{
    assertWriteEnabled();
    if (other == nullptr)
        return;
    m_grade = other->grade();
    m_density = other->density();
    m_pipePilling = other->pipePilling();
    // The bucket is copied as a whole and not through its setters, which would derive a new
    // shortage; the source's own shortage is taken on the next line, even if it was set by hand.
    m_bucket = other->m_bucket;
    m_shortage = other->shortage();
    m_description = other->description();
    m_color = other->color();
    // Runs are paired by position, not by net name. With three runs here and two in the source,
    // the first two are updated and the third keeps its values.
    const size_t common = std::min(m_params.size(), other->m_params.size());
    for (size_t i = 0; i < common; ++i)
        if (other->m_params[i] != nullptr)
            m_params[i]->copyUserParams(other->m_params[i]);
}

// Returns the measured values to zero, in the segment and in its runs. The runs themselves stay in
// the list.
void VdRsNetTrenchSegment::resetInputParams()
{
    assertWriteEnabled();
    // An index of -1 means that no place in a group is set; getProperty then works the number out
    // from the trench.
    m_number = m_indexInGroup = -1;
    m_startElevation = m_endElevation = m_length = m_startHeight = m_endHeight = m_bottomWidth = 0.0;
    for (VdRsNetTrenchSegmentParams* run : m_params)
        run->resetInputParams();
}

// Restores the default choices here and in each run. The shortage is zeroed directly, not derived
// from the new bucket.
void VdRsNetTrenchSegment::resetUserParams()
{
    assertWriteEnabled();
    m_pipePilling = kPillingNone;
    // The starting slope must stay above kTolerance, the lower bound that setGrade keeps.
    m_grade = 2.0;
    m_density = 0.0;
    m_bucket = vdnt::TrenchBucket();
    m_shortage = 0.0;
    m_description.Empty();
    for (VdRsNetTrenchSegmentParams* run : m_params)
        run->resetUserParams();
}

void VdRsNetTrenchSegment::resetOutputParams()
{
    assertWriteEnabled();
    // A loop over the members' addresses clears the calculated values in one place; a new output
    // has to be added to this list to be cleared with the rest.
    for (double* output : {&m_bottomArea, &m_sandVolume, &m_filingUpVolume, &m_pipesVolume, &m_trenchVolume,
                           &m_startSectionArea, &m_endSectionArea, &m_manualDiggingVolume,
                           &m_mechanizedDiggingVolume, &m_excessVolume, &m_excessWeight})
        *output = 0.0;
    // The outlines are emptied in place. The polyline objects stay, so the two pointers are valid
    // for the whole life of the segment.
    m_startContour->reset(false, 0);
    m_endContour->reset(false, 0);
}

// Runs are reset but not removed, and the drawing polylines are kept; removeAllParams and
// setDrawingEntities deal with those.
void VdRsNetTrenchSegment::resetAll()
{
    resetInputParams();
    resetUserParams();
    resetOutputParams();
}

// Plain accessors: read check for the getters, write check for the setters.
#define VDNT_SEGMENT_FIELD(getter, setter, member)                                                           \
    double VdRsNetTrenchSegment::getter() const                                                              \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return member;                                                                                       \
    }                                                                                                        \
    void VdRsNetTrenchSegment::setter(double value)                                                          \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        member = value;                                                                                      \
    }

// These setters store the value as given: no range check, no recalculation and no update mark on
// the trench. Setting a new length, for instance, leaves the volumes as they were. The grade is
// not in this list because its setter applies a lower bound.
VDNT_SEGMENT_FIELD(startElevation, setStartElevation, m_startElevation)
VDNT_SEGMENT_FIELD(endElevation, setEndElevation, m_endElevation)
VDNT_SEGMENT_FIELD(length, setLength, m_length)
VDNT_SEGMENT_FIELD(startHeight, setStartHeight, m_startHeight)
VDNT_SEGMENT_FIELD(endHeight, setEndHeight, m_endHeight)
VDNT_SEGMENT_FIELD(bottomWidth, setBottomWidth, m_bottomWidth)
VDNT_SEGMENT_FIELD(density, setDensity, m_density)
VDNT_SEGMENT_FIELD(shortage, setShortage, m_shortage)
VDNT_SEGMENT_FIELD(bottomArea, setBottomArea, m_bottomArea)
VDNT_SEGMENT_FIELD(sandVolume, setSandVolume, m_sandVolume)
VDNT_SEGMENT_FIELD(filingUpVolume, setFilingUpVolume, m_filingUpVolume)
VDNT_SEGMENT_FIELD(pipesVolume, setPipesVolume, m_pipesVolume)
VDNT_SEGMENT_FIELD(trenchVolume, setTrenchVolume, m_trenchVolume)
VDNT_SEGMENT_FIELD(startSectionArea, setStartSectionArea, m_startSectionArea)
VDNT_SEGMENT_FIELD(endSectionArea, setEndSectionArea, m_endSectionArea)
VDNT_SEGMENT_FIELD(manualDiggingVolume, setManualDiggingVolume, m_manualDiggingVolume)
VDNT_SEGMENT_FIELD(mechanizedDiggingVolume, setMechanizedDiggingVolume, m_mechanizedDiggingVolume)
VDNT_SEGMENT_FIELD(excessVolume, setExcessVolume, m_excessVolume)
VDNT_SEGMENT_FIELD(excessWeight, setExcessWeight, m_excessWeight)
#undef VDNT_SEGMENT_FIELD

int VdRsNetTrenchSegment::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsNetTrenchSegment::setNumber(int number)
{
    assertWriteEnabled();
    m_number = number;
}

double VdRsNetTrenchSegment::grade() const
{
    assertReadEnabled();
    return m_grade;
}

// Keeps the slope at kTolerance or more, because it is used as a divisor.
void VdRsNetTrenchSegment::setGrade(double value)
{
    assertWriteEnabled();
    // A value of 2.0 is stored unchanged, while 0 or -1 becomes kTolerance. A value that is not a
    // number fails the comparison and is bounded too.
    m_grade = value > vdnt::kTolerance ? value : vdnt::kTolerance;
}

double VdRsNetTrenchSegment::bucketVolume() const
{
    assertReadEnabled();
    return m_bucket.volume;
}

// The bucket returns the shortage that goes with its new state, and this replaces the current one.
// A shortage chosen by hand must therefore be set after the bucket's volume, type or volume type.
void VdRsNetTrenchSegment::setBucketVolume(double value)
{
    assertWriteEnabled();
    m_shortage = m_bucket.setVolume(value);
}

VdRsNetTrenchSegment::PipePillingType VdRsNetTrenchSegment::pipePilling() const
{
    assertReadEnabled();
    return m_pipePilling;
}

// The piling takes part in the minimum bottom width, so the work zone of each run is worked out
// again. Work zones entered by hand are overwritten.
void VdRsNetTrenchSegment::setPipePilling(PipePillingType pilling)
{
    assertWriteEnabled();
    m_pipePilling = pilling;
    // The new piling is stored before this loop because updateWorkZone reads it from the member.
    for (size_t i = 0; i < m_params.size(); ++i)
        updateWorkZone(static_cast<int>(i));
}

// Derives a run's work zone from its diameter, its joint and the segment's piling. An index
// outside the list is ignored.
void VdRsNetTrenchSegment::updateWorkZone(int index)
{
    VdRsNetTrenchSegmentParams* run = params(index);
    if (run == nullptr)
        return;
    const double diameter = run->pipeDiameter();
    // The work zone is the free space on one side of the pipe, hence the halving. For a minimum
    // width of 1.1 and a diameter of 0.5 it is (1.1 - 0.5) / 2 = 0.3.
    run->setWorkZone((minBottomWidthByParams(diameter, m_pipePilling, run->jointConnection()) - diameter) /
                     2.0);
}

VdDbNetTrench::BucketType VdRsNetTrenchSegment::bucketType() const
{
    assertReadEnabled();
    return m_bucket.type;
}

void VdRsNetTrenchSegment::setBucketType(VdDbNetTrench::BucketType type)
{
    assertWriteEnabled();
    // Replaces the shortage as well, in the same way as setBucketVolume.
    m_shortage = m_bucket.setType(type);
}

VdDbNetTrench::BucketVolumeType VdRsNetTrenchSegment::bucketVolumeType() const
{
    assertReadEnabled();
    return m_bucket.volumeType;
}

void VdRsNetTrenchSegment::setBucketVolumeType(VdDbNetTrench::BucketVolumeType type)
{
    assertWriteEnabled();
    // The shortage follows the bucket here too, so a value set earlier by hand is lost.
    m_shortage = m_bucket.setVolumeType(type);
}

CString VdRsNetTrenchSegment::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsNetTrenchSegment::setDescription(const CString& text)
{
    assertWriteEnabled();
    m_description = text;
}

AcCmColor VdRsNetTrenchSegment::color() const
{
    assertReadEnabled();
    return m_color;
}

// The unnamed second argument has no effect, and the result is eOk in every case.
Acad::ErrorStatus VdRsNetTrenchSegment::setColor(const AcCmColor& color, int)
{
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}

Acad::ErrorStatus VdRsNetTrenchSegment::setColorIndex(Adesk::UInt16 colorIndex, int)
{
    assertWriteEnabled();
    m_color.setColorIndex(colorIndex);
    return Acad::eOk;
}

AcCmColor VdRsNetTrenchSegment::highlightColor() const
{
    assertReadEnabled();
    return m_highlightColor;
}

void VdRsNetTrenchSegment::setHighlightColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_highlightColor = color;
}

double VdRsNetTrenchSegment::middleHeight() const
{
    assertReadEnabled();
    return (m_startHeight + m_endHeight) / 2.0;
}

// The plain mean of the end areas, so 3.0 and 5.0 give 4.0. It is not stored, and is only as
// current as the two areas set from outside.
double VdRsNetTrenchSegment::middleSectionArea() const
{
    assertReadEnabled();
    return (m_startSectionArea + m_endSectionArea) / 2.0;
}

int VdRsNetTrenchSegment::numberPipes() const
{
    assertReadEnabled();
    return static_cast<int>(m_params.size());
}

// The range check and the read check are both made in params. A wrong index gives an empty name,
// which looks the same as a run without a name.
CString VdRsNetTrenchSegment::netName(int index) const
{
    const VdRsNetTrenchSegmentParams* run = params(index);
    return run != nullptr ? run->netName() : CString();
}

void VdRsNetTrenchSegment::setNetName(int index, const CString& name)
{
    assertWriteEnabled();
    // A wrong index is passed over silently, as in the other setters that take a run's index;
    // numberPipes gives the upper limit.
    if (VdRsNetTrenchSegmentParams* run = params(index))
        run->setNetName(name);
}

double VdRsNetTrenchSegment::workZone(int index) const
{
    const VdRsNetTrenchSegmentParams* run = params(index);
    return run != nullptr ? run->workZone() : 0.0;
}

// The value lasts until the piling or this run's joint is set again, since both recalculate the
// work zone.
void VdRsNetTrenchSegment::setWorkZone(int index, double value)
{
    assertWriteEnabled();
    if (VdRsNetTrenchSegmentParams* run = params(index))
        run->setWorkZone(value);
}

double VdRsNetTrenchSegment::pouringHeight(int index) const
{
    const VdRsNetTrenchSegmentParams* run = params(index);
    return run != nullptr ? run->pouringHeight() : 0.0;
}

void VdRsNetTrenchSegment::setPouringHeight(int index, double value)
{
    assertWriteEnabled();
    if (VdRsNetTrenchSegmentParams* run = params(index))
        run->setPouringHeight(value);
}

double VdRsNetTrenchSegment::filingUpHeight(int index) const
{
    const VdRsNetTrenchSegmentParams* run = params(index);
    return run != nullptr ? run->filingUpHeight() : 0.0;
}

void VdRsNetTrenchSegment::setFilingUpHeight(int index, double value)
{
    assertWriteEnabled();
    if (VdRsNetTrenchSegmentParams* run = params(index))
        run->setFilingUpHeight(value);
}

// A wrong index gives kJointNone, which cannot be told apart from a run that really has that
// value.
VdRsNetTrenchSegment::JointConnectionType VdRsNetTrenchSegment::jointConnection(int index) const
{
    const VdRsNetTrenchSegmentParams* run = params(index);
    return run != nullptr ? run->jointConnection() : kJointNone;
}

void VdRsNetTrenchSegment::setJointConnection(int index, JointConnectionType joint)
{
    assertWriteEnabled();
    if (VdRsNetTrenchSegmentParams* run = params(index))
    {
        // The joint has to be stored first, because updateWorkZone reads it back from the run to
        // find the minimum width.
        run->setJointConnection(joint);
        updateWorkZone(index);
    }
}

// The new run belongs to the segment; the returned pointer is for filling it in and must not be
// deleted. The trench is not marked for update here, in contrast to removeParam.
VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* VdRsNetTrenchSegment::addParams()
{
    assertWriteEnabled();
    auto* run = new VdRsNetTrenchSegmentParams();
    // The run receives the segment's own owner, not the segment, so both refer to the same
    // database object.
    run->setOwnerDbObject(ownerDbObject());
    m_params.push_back(run);
    return run;
}

// Takes ownership of the run, which must have been made with new and must not be in any segment's
// list already, since each list entry is deleted. Null is ignored.
void VdRsNetTrenchSegment::addParams(VdRsNetTrenchSegmentParams* run)
{
    assertWriteEnabled();
    if (run == nullptr)
        return;
    run->setOwnerDbObject(ownerDbObject());
    m_params.push_back(run);
}

// The central lookup for the accessors that take a run's index. Valid indices run from 0 to
// numberPipes() - 1 and others give null. The pointer stays owned by the segment and is good until
// that run is removed or the segment is read again.
VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* VdRsNetTrenchSegment::params(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        return nullptr;
    return m_params[static_cast<size_t>(index)];
}

// Later runs move down by one: after removing run 0, the former run 1 is found at 0. Indices and
// pointers to the removed run held elsewhere no longer apply.
void VdRsNetTrenchSegment::removeParam(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        return;
    delete m_params[static_cast<size_t>(index)];
    m_params.erase(m_params.begin() + index);
    // Marked after the list has changed, and skipped for a wrong index, because nothing was
    // removed then.
    markTrenchForUpdate();
}

// Goes through removeParam so that each run is freed and the trench is marked. With no runs the
// loop does not start and the trench stays unmarked.
void VdRsNetTrenchSegment::removeAllParams()
{
    while (!m_params.empty())
        removeParam(0);
}

// Passes the owner on to the runs already in the list; runs added later receive it in addParams.
// Without this the runs would keep their former owner.
void VdRsNetTrenchSegment::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsNetTrenchSegmentParams* run : m_params)
        run->setOwnerDbObject(owner);
}

// ---- properties ----

namespace vdRsNetTrenchSegment
{
using Segment = VdRsNetTrenchSegment;

// The double properties; middle height (10) and middle section (13) are derived.
const DoubleProperty kDoubleProperties[] = {
    {Segment::kLength, true},
    {Segment::kStartHeight, true},
    {Segment::kStartElevation, false},
    {Segment::kEndHeight, true},
    {Segment::kEndElevation, false},
    {Segment::kMiddleHeight, false},
    {Segment::kStartSectionArea, true},
    {Segment::kEndSectionArea, true},
    {Segment::kMiddleSectionArea, false},
    {Segment::kGrade, true},
    {Segment::kShortage, true},
    {Segment::kPipesVolume, true},
    {Segment::kTrenchVolume, true},
    {Segment::kSandVolume, true},
    {Segment::kFilingUpVolume, true},
    {Segment::kManualDiggingVolume, true},
    {Segment::kMechanizedDiggingVolume, true},
    {Segment::kExcessVolume, true},
    {Segment::kExcessWeight, true},
    {Segment::kDensity, true},
};

// Also serves as the test for whether a property is a double: the number, the texts and the values
// kept per run are not in the table and give null.
const DoubleProperty* findDoubleProperty(Segment::PropertyType property)
{
    for (const DoubleProperty& entry : kDoubleProperties)
        if (entry.number == property)
            return &entry;
    return nullptr;
}
} // namespace vdRsNetTrenchSegment

// Maps a property to the member that stores it. A property added to the table needs a case here as
// well, unless it is derived like the two middle values.
double* VdRsNetTrenchSegment::doubleField(PropertyType property)
{
    switch (property)
    {
    case kLength:
        return &m_length;
    case kStartHeight:
        return &m_startHeight;
    case kStartElevation:
        return &m_startElevation;
    case kEndHeight:
        return &m_endHeight;
    case kEndElevation:
        return &m_endElevation;
    case kStartSectionArea:
        return &m_startSectionArea;
    case kEndSectionArea:
        return &m_endSectionArea;
    case kGrade:
        return &m_grade;
    case kShortage:
        return &m_shortage;
    case kPipesVolume:
        return &m_pipesVolume;
    case kTrenchVolume:
        return &m_trenchVolume;
    case kSandVolume:
        return &m_sandVolume;
    case kFilingUpVolume:
        return &m_filingUpVolume;
    case kManualDiggingVolume:
        return &m_manualDiggingVolume;
    case kMechanizedDiggingVolume:
        return &m_mechanizedDiggingVolume;
    case kExcessVolume:
        return &m_excessVolume;
    case kExcessWeight:
        return &m_excessWeight;
    case kDensity:
        return &m_density;
    default:
        // The middle height and middle section area end here, having no member of their own, so
        // callers must deal with them before using the pointer.
        return nullptr;
    }
}

// The segment's number is the one integer property; for others the value is left untouched and the
// result is 0.
int VdRsNetTrenchSegment::getProperty(PropertyType property, int& value) const
{
    assertReadEnabled();
    if (property != kNumber)
        return 0;
    // An index in the group, when set, takes precedence over the position in the trench.
    if (m_indexInGroup != -1)
        value = m_indexInGroup;
    else
    {
        const VdDbNetTrench* trench = ownerTrench();
        // Positions are shown from 1, so index 0 in the trench reads as 1. Without a trench the
        // value is 0, and the call still reports success.
        value = trench != nullptr ? trench->segmentIndexByNumber(m_number) + 1 : 0;
    }
    return 1;
}

int VdRsNetTrenchSegment::getProperty(PropertyType property, double& value) const
{
    assertReadEnabled();
    if (vdRsNetTrenchSegment::findDoubleProperty(property) == nullptr)
        return 0;
    // The derived values are picked out first, because doubleField gives null for them and the
    // last branch dereferences its result. The const_cast there is needed only to call a non-const
    // function; the member is just read.
    if (property == kMiddleHeight)
        value = middleHeight();
    else if (property == kMiddleSectionArea)
        value = middleSectionArea();
    else
        value = *const_cast<VdRsNetTrenchSegment*>(this)->doubleField(property);
    return 1;
}

int VdRsNetTrenchSegment::getProperty(PropertyType property, CString& value) const
{
    assertReadEnabled();
    if (property != kDescription)
        return 0;
    value = m_description;
    return 1;
}

// Tries the typed overloads in turn, the type of the local variable choosing the overload, and
// formats the first value that is accepted.
int VdRsNetTrenchSegment::getPropertyAsString(PropertyType property, CString& value) const
{
    assertReadEnabled();
    if (property == kDescription)
        return getProperty(property, value);
    int number = 0;
    if (getProperty(property, number) != 0)
    {
        value = vdutIntToStr(number, 0);
        return 1;
    }
    double real = 0.0;
    if (getProperty(property, real) != 0)
    {
        // Two decimals, so a depth of 1.8 is written as 1.80.
        value = vdutDoubleToStr(real, 2, TRUE);
        return 1;
    }
    // Reached for properties that hold one value per run, such as the net name or work zone;
    // getPropertyArray serves those, and the string is left as it was.
    return 0;
}

// No integer property can be set this way; the segment's number is changed through setNumber.
int VdRsNetTrenchSegment::setProperty(PropertyType, const int&)
{
    return 0;
}

int VdRsNetTrenchSegment::setProperty(PropertyType property, const double& value)
{
    const vdRsNetTrenchSegment::DoubleProperty* entry = vdRsNetTrenchSegment::findDoubleProperty(property);
    if (entry == nullptr || !entry->settable)
        return 0;
    // The slope takes the route through setGrade so that its lower bound holds here too. A direct
    // write could store 0.
    if (property == kGrade)
    {
        setGrade(value);
        return 1;
    }
    // The pointer used next is not tested: each settable entry of the table has a case in
    // doubleField, and this must remain so when entries are added.
    assertWriteEnabled();
    *doubleField(property) = value;
    return 1;
}

int VdRsNetTrenchSegment::setProperty(PropertyType property, const CString& value)
{
    if (property != kDescription)
        return 0;
    setDescription(value);
    return 1;
}

// There are no integer values per run, so the array is emptied and the result is 0.
int VdRsNetTrenchSegment::getPropertyArray(PropertyType, AcArray<int>& values) const
{
    assertReadEnabled();
    values.setLogicalLength(0);
    return 0;
}

int VdRsNetTrenchSegment::getPropertyArray(PropertyType property, AcArray<double>& values) const
{
    assertReadEnabled();
    values.setLogicalLength(0);
    // A pointer to a member function lets the switch choose the getter once, and a single loop
    // then collects one value per run in list order.
    double (VdRsNetTrenchSegmentParams::*getter)() const = nullptr;
    switch (property)
    {
    case kStartStation:
        getter = &VdRsNetTrenchSegmentParams::startStation;
        break;
    case kEndStation:
        getter = &VdRsNetTrenchSegmentParams::endStation;
        break;
    case kWorkZone:
        getter = &VdRsNetTrenchSegmentParams::workZone;
        break;
    case kPouringHeight:
        getter = &VdRsNetTrenchSegmentParams::pouringHeight;
        break;
    case kFilingUpHeight:
        getter = &VdRsNetTrenchSegmentParams::filingUpHeight;
        break;
    default:
        // The array has already been emptied at this point, so a refused property does not leave
        // old values in it.
        return 0;
    }
    for (const VdRsNetTrenchSegmentParams* run : m_params)
        values.append((run->*getter)());
    // The result is 1 even for a segment without runs, in which case the array is empty.
    return 1;
}

// Follows the pattern of the double version: the array is emptied first, then receives one text
// per run in list order.
int VdRsNetTrenchSegment::getPropertyArray(PropertyType property, CStringArray& values) const
{
    assertReadEnabled();
    values.RemoveAll();
    if (property != kNetName && property != kPipeInscription)
        return 0;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
        values.Add(property == kNetName ? run->netName() : run->pipeInscription());
    return 1;
}

CString VdRsNetTrenchSegment::propertyName(PropertyType property)
{
    // The property's number is the index into this table, so the order must match the enumeration.
    // Middle height, number 10, finds the eleventh entry. A name inserted in the middle would
    // shift all that follow.
    static const wchar_t* const kNames[] = {L"Номер",
                                            L"Сеть",
                                            L"Труба",
                                            L"Пикет начала",
                                            L"Пикет конца",
                                            L"Длина",
                                            L"Глубина от, м",
                                            L"Отметка земли в начале",
                                            L"Глубина до, м",
                                            L"Отметка земли в конце",
                                            L"Средняя глубина",
                                            L"Площадь начального сечения",
                                            L"Площадь конечного сечения",
                                            L"Среднее сечение",
                                            L"Откос",
                                            L"Рабочая зона",
                                            L"Толщина недобора",
                                            L"Объем труб",
                                            L"Объем",
                                            L"Высота подсыпки",
                                            L"Высота засыпки",
                                            L"Объем подсыпки песка",
                                            L"Местный грунт",
                                            L"Объем ручной копки",
                                            L"Объем механизированной копки",
                                            L"Объем лишнего грунта",
                                            L"Вес лишнего грунта",
                                            L"Плотность грунта",
                                            L"Описание"};
    // Taken from the table itself, so the range check below follows when names are added at the
    // end.
    const int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return property >= 0 && property < count ? CString(kNames[property]) : CString();
}

// ---- section contours and drawing entities ----

namespace vdRsNetTrenchSegment
{
// The array stores untyped pointers, so each entry must be an entity that the array's holder owns
// and that is in no database. The length is set to zero afterwards so that no freed pointer
// remains.
void deleteEntities(AcDbVoidPtrArray& entities)
{
    for (int i = 0; i < entities.length(); ++i)
        delete static_cast<AcDbEntity*>(entities[i]);
    entities.setLogicalLength(0);
}
} // namespace vdRsNetTrenchSegment

// Whatever the array holds on entry is deleted, so it must be empty or contain entities that may
// be freed. It leaves with one polyline owned by the caller.
void VdRsNetTrenchSegment::getStartSectionContours(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    vdRsNetTrenchSegment::deleteEntities(entities);
    entities.append(vdRsNetTrenchSegment::copyOf(*m_startContour));
}

void VdRsNetTrenchSegment::getEndSectionContours(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    vdRsNetTrenchSegment::deleteEntities(entities);
    entities.append(vdRsNetTrenchSegment::copyOf(*m_endContour));
}

// Unlike the section getters, this hands out the segment's own polylines, not copies. They remain
// the segment's to free.
void VdRsNetTrenchSegment::getDrawingEntities(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    vdRsNetTrenchSegment::deleteEntities(entities);
    for (AcDbPolyline* polyline : m_drawingEntities)
        entities.append(polyline);
}

// Replaces the drawing polylines and takes ownership of the new ones. The entries are cast without
// a check, so each must be a polyline made with new.
void VdRsNetTrenchSegment::setDrawingEntities(const AcDbVoidPtrArray& entities)
{
    assertWriteEnabled();
    for (AcDbPolyline* polyline : m_drawingEntities)
        delete polyline;
    m_drawingEntities.clear();
    for (int i = 0; i < entities.length(); ++i)
        m_drawingEntities.push_back(static_cast<AcDbPolyline*>(entities[i]));
}

bool VdRsNetTrenchSegment::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    if (worldDraw == nullptr)
        return true;
    // The outlines are made for this call and held by unique_ptr, so they are freed when the loop
    // ends; only the raw pointers go to the geometry.
    for (const std::unique_ptr<AcDbPolyline>& outline : upContour())
        worldDraw->geometry().draw(outline.get());
    // True tells the graphics system that the drawing is complete and needs no separate pass for
    // each viewport.
    return true;
}

// ---- filing ----

Acad::ErrorStatus VdRsNetTrenchSegment::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the writes is the record's format, and readFields must repeat it exactly. The
    // index in the group and the highlight colour are not stored.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    m_startContour->dwgOutFields(filer);
    m_endContour->dwgOutFields(filer);
    // These twenty values are matched by position with the address list in readFields. The grade,
    // for example, comes before the bottom width in both, and swapping a pair in one list alone
    // would exchange their values on reading.
    for (const double value : {m_startElevation,
                               m_endElevation,
                               m_length,
                               m_startHeight,
                               m_endHeight,
                               m_grade,
                               m_bottomWidth,
                               m_bottomArea,
                               m_sandVolume,
                               m_filingUpVolume,
                               m_pipesVolume,
                               m_trenchVolume,
                               m_density,
                               m_shortage,
                               m_startSectionArea,
                               m_endSectionArea,
                               m_manualDiggingVolume,
                               m_mechanizedDiggingVolume,
                               m_excessVolume,
                               m_excessWeight})
        filer->writeDouble(value);
    // The enumerations are stored as 32-bit integers, so the numeric values of their members are
    // part of the format.
    filer->writeInt32(m_pipePilling);
    filer->writeInt32(m_bucket.type);
    filer->writeInt32(m_bucket.volumeType);
    filer->writeDouble(m_bucket.volume);
    filer->writeString(m_description);
    // The count goes in front of the runs because the reader needs it to know how many to create;
    // the drawing polylines are written the same way.
    filer->writeInt32(static_cast<Adesk::Int32>(m_params.size()));
    for (const VdRsNetTrenchSegmentParams* run : m_params)
        run->dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(m_drawingEntities.size()));
    for (const AcDbPolyline* polyline : m_drawingEntities)
        polyline->dwgOutFields(filer);
    m_color.dwgOut(filer);
    // Results of the single writes are not looked at; an error met along the way is reported
    // through the filer's status here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsNetTrenchSegment::dwgInFields(AcDbDwgFiler* filer)
{
    // The reader and the writer passed here both work on this segment, so readFields and
    // dwgOutFields must agree on the layout.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsNetTrenchSegment::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this code is refused before any field is changed, and eMakeMeProxy asks
    // for the object to be kept as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // For version 0 nothing more is read, and the segment keeps the values it had.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_number = number;
    // Vertices from an earlier state are dropped before the stored outlines are read into the same
    // polylines.
    m_startContour->reset(false, 0);
    m_endContour->reset(false, 0);
    Acad::ErrorStatus es = m_startContour->dwgInFields(filer);
    if (es == Acad::eOk)
        es = m_endContour->dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    for (double* value : {&m_startElevation,
                          &m_endElevation,
                          &m_length,
                          &m_startHeight,
                          &m_endHeight,
                          &m_grade,
                          &m_bottomWidth,
                          &m_bottomArea,
                          &m_sandVolume,
                          &m_filingUpVolume,
                          &m_pipesVolume,
                          &m_trenchVolume,
                          &m_density,
                          &m_shortage,
                          &m_startSectionArea,
                          &m_endSectionArea,
                          &m_manualDiggingVolume,
                          &m_mechanizedDiggingVolume,
                          &m_excessVolume,
                          &m_excessWeight})
        filer->readDouble(value);
    // The initial values stand in if a read delivers nothing. The order is piling, bucket type,
    // bucket volume type, as written.
    Adesk::Int32 kinds[3] = {kPillingNone, VdDbNetTrench::kBucketNone, VdDbNetTrench::kVolumeOther};
    for (Adesk::Int32& kind : kinds)
        filer->readInt32(&kind);
    m_pipePilling = static_cast<PipePillingType>(kinds[0]);
    // The bucket's fields are filled directly. Its setters would return a shortage derived from
    // the bucket, whereas the stored shortage has already been read and must be kept.
    m_bucket.type = static_cast<VdDbNetTrench::BucketType>(kinds[1]);
    m_bucket.volumeType = static_cast<VdDbNetTrench::BucketVolumeType>(kinds[2]);
    filer->readDouble(&m_bucket.volume);
    vdnt::readText(filer, m_description);
    // One check covers the reads since the outlines, before the old runs are given up.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // The walls' runs divide by the slope: a stored slope of 0 (or below, or no number) is
    // bounded as setGrade bounds it.
    if (!(m_grade > vdnt::kTolerance))
        m_grade = vdnt::kTolerance;

    // Runs and polylines are read one at a time, so a damaged count stops at the end of the data.
    for (VdRsNetTrenchSegmentParams* run : m_params)
        delete run;
    // Cleared at once after the deletion, so that an early return below leaves no freed pointers
    // for the destructor.
    m_params.clear();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // A negative count would simply skip the loop and misread what follows, so it is reported as
    // invalid input.
    if (count < 0)
        return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The run enters the list, and gets its owner, before it is read. If reading fails, the
        // segment already owns it and will free it.
        VdRsNetTrenchSegmentParams* run = addParams();
        if ((es = run->dwgInFields(filer)) != Acad::eOk)
            return es;
    }
    for (AcDbPolyline* polyline : m_drawingEntities)
        delete polyline;
    // Emptied before the count is read, for the same reason as the runs.
    m_drawingEntities.clear();
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (count < 0)
        return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* polyline = new AcDbPolyline();
        // Stored before reading, so a polyline that fails halfway is still freed by the segment.
        m_drawingEntities.push_back(polyline);
        if ((es = polyline->dwgInFields(filer)) != Acad::eOk)
            return es;
    }
    // The colour closes the record, after both lists, just as it was written.
    if ((es = m_color.dwgIn(filer)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}
