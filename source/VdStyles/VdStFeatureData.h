#pragma once
// What a labelled object hands a label layout while one of its labels is drawn: the value
// prototypes that the label's tokens may name, the anchor locations that components may be
// attached to, and six callbacks through which the components ask for values, points,
// directions, station-data values and the reversed-graph flag of the object being labelled.
//
// The content is transient: the labelled module fills it right before drawing and empties it
// with removeAll right after; nothing of it is filed. The callbacks carry no context, so the
// module keeps the object being labelled in its own module-wide state, and drawing a label is
// not re-entrant. Every callback is optional; a query without its callback answers 0.
//
// The value prototypes are owned: removeAll, assignment and the destructor delete them. The
// callbacks are shared by copies.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class AcGePoint2d;
class AcGeVector2d;
class COleVariant;
class VdRsLabelEntity;
class VdStValue;

class VD_STYLES_API VdStFeatureData
{
public:
    // The point of an anchor number in drawing coordinates; the component asking (null for the
    // leader of a dragged label) lets the module read its station-data names. 0: no point.
    typedef int (*FeatureGetLocationFunc)(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    // The value of a token name. The format is the prototype clone carrying the token's format
    // codes, or null where the caller passes none. 0: no value.
    typedef int (*FeatureGetValueFunc)(const CString& name, COleVariant& value, const VdStValue* format);
    // The value of a station-data item by name, of the requested value type. 0: no value.
    typedef int (*FeatureGetStationDataFunc)(const CString& name, VdSt::ValueType type, COleVariant& value);
    // The direction of the labelled object (not normalised).
    typedef int (*FeatureGetDirectionFunc)(AcGeVector2d& direction);
    // The direction of the labelled object at an anchor number.
    typedef int (*FeatureGetDirectionOnLocationFunc)(AcGeVector2d& direction, unsigned long anchor);
    // Sets the flag to non-zero when the labelled graph runs in the reversed sense.
    typedef int (*FeatureGetIsGraphReversedFunc)(int& reversed);

    // No prototypes, no anchors, no callbacks.
    VdStFeatureData();
    VdStFeatureData(const VdStFeatureData& source);
    // Takes the source's callbacks, then replaces the lists by the source's anchors, clones of
    // its prototypes in order and its use-in-editor flags.
    VdStFeatureData& operator=(const VdStFeatureData& source);
    ~VdStFeatureData();

    // Deletes the prototypes and empties the four lists; the callbacks stay.
    void removeAll();

    // Appends a prototype, which the feature data then owns, and its use-in-editor flag.
    void valueAppend(VdStValue* value, int useInEditor);
    int valueCount() const;
    // The prototype at a valid index.
    VdStValue* valueAt(int index) const;
    // The first prototype of that name (case-sensitive), or null.
    VdStValue* valueAt(const CString& name) const;
    // The use-in-editor flag at a valid index.
    int valueUseInEditor(int index) const;

    // Appends an anchor: its caption for editors and the number given to the location callback.
    void locationAppend(const CString& caption, unsigned long number);
    int locationCount() const;
    // The caption; an index outside the list raises the invalid-argument exception.
    CString locationCaption(int index) const;
    // The anchor number at a valid index.
    unsigned long locationNumber(int index) const;

    // Store or answer a callback; null clears it.
    void setFeatureGetLocationFunc(FeatureGetLocationFunc func);
    FeatureGetLocationFunc featureGetLocationFunc() const;
    void setFeatureGetValueFunc(FeatureGetValueFunc func);
    FeatureGetValueFunc featureGetValueFunc() const;
    void setFeatureGetStationDataFunc(FeatureGetStationDataFunc func);
    FeatureGetStationDataFunc featureGetStationDataFunc() const;
    void setFeatureGetDirectionFunc(FeatureGetDirectionFunc func);
    FeatureGetDirectionFunc featureGetDirectionFunc() const;
    void setFeatureGetDirectionOnLocationFunc(FeatureGetDirectionOnLocationFunc func);
    FeatureGetDirectionOnLocationFunc featureGetDirectionOnLocationFunc() const;
    void setFeatureGetIsGraphReversedFunc(FeatureGetIsGraphReversedFunc func);
    FeatureGetIsGraphReversedFunc featureGetIsGraphReversedFunc() const;

    // The callback's answer with the same arguments; 0 without the callback.
    int getLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component) const;
    int getValue(const CString& name, COleVariant& value, const VdStValue* format) const;
    int getStationData(const CString& name, VdSt::ValueType type, COleVariant& value) const;
    // The direction-on-location callback when registered (the direction callback is then not
    // called), else the direction callback; 0 when neither is registered.
    int getFeatureDirection(AcGeVector2d& direction, unsigned long anchor) const;
    // The flag that the callback leaves in a variable set to 0 first (its own answer is not
    // consulted); 0 without the callback.
    int isGraphReversed() const;

private:
    AcArray<VdStValue*> m_values;
    AcArray<int> m_useInEditor;
    AcArray<CString> m_locationCaptions;
    AcArray<unsigned long> m_locationNumbers;
    FeatureGetLocationFunc m_getLocation = nullptr;
    FeatureGetValueFunc m_getValue = nullptr;
    FeatureGetStationDataFunc m_getStationData = nullptr;
    FeatureGetDirectionFunc m_getDirection = nullptr;
    FeatureGetDirectionOnLocationFunc m_getDirectionOnLocation = nullptr;
    FeatureGetIsGraphReversedFunc m_getIsGraphReversed = nullptr;
};
