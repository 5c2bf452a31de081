#pragma once
// Everything that labels one alignment: the label generators that lay labels out along it, the
// single labels placed one by one, the profile aliases through which generators find the
// profiles they label by name, and one running number per single-label kind.
//
// A set lives either embedded in an alignment, which makes itself the set's owner, or as a
// style object of the label-set folder, without owner. The owner answers every open-state check
// of the set, its generators and its labels: an embedded set is read only while its alignment
// is open for read and changed only while it is open for write. The owner is neither filed
// nor copied.
//
// Rules the operations keep: the alias names and profiles are parallel lists; names added or
// renamed through the alias operations are non-empty and unique (case-sensitive); a minor-
// stations generator is appended only right after a major-stations one; an unnumbered single
// label of a numbered kind takes its kind's counter, and counters only grow, so no number is
// given twice.
//
// Filing: the VdDbLabelSet part; version (UInt32, 2); the seven counters (Int32: PI,
// station-offset, point on alignment, tangent, curve, spiral, break); generator count (Int32)
// and records; label count (Int32) and records; alias count (Int32) and per alias its name
// (String) and profile (soft pointer). Version 1 has only the generators and labels (counters
// and aliases keep their contents), version 0 nothing; a version above 2 is refused with
// eMakeMeProxy.

#include "VdAg.h"
#include "VdAgPIValues.h"
#include "VdAlgObjectsExport.h"
#include "VdDbLabelSet.h"
#include "VdRsAlignmentGenerator.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"

class AcDbDatabase;
class AcGiWorldDraw;
class AcGeVector2d;
class COleVariant;
class VdDbAlignment;
class VdDbLabelStyle;
class VdDbStyleEntity;
class VdRsAlignmentLabel;
class VdRsEntity;
class VdRsLabelEntity;
class VdStValue;

class VD_ALGOBJECTS_API VdDbAlignmentLabelSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAlignmentLabelSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };
    // The single-label kinds with a counter, in their filed order.
    static constexpr int kCounterCount = 7;
    static const VdAg::StyleType kCountedKinds[kCounterCount];

    // The single label being drawn: where the labelled thing lies and the values its text may
    // ask for, handed to the label callbacks (which get no context of their own). One record
    // for the process; a field a label kind does not compute keeps what the previous label
    // left, and the callbacks read only what the label's kind computes. Stations and lengths
    // are lengths along a plan from its start.
    struct LayoutData : VdAgPIValues
    {
        VdDbAlignment* labelledAlignment = nullptr;
        // The alignment a PI or point-on label refers to (possibly the labelled one).
        VdDbAlignment* otherAlignment = nullptr;
        VdDbStyleEntity* profile1 = nullptr;
        VdDbStyleEntity* profile2 = nullptr;
        const VdRsAlignmentLabel* currentLabel = nullptr;
        const VdRsEntity* currentEntity = nullptr;
        // x: length along the labelled alignment, y: offset.
        AcGePoint2d labelStationOffset{-1e20, -1e20};
        AcGePoint2d labelPoint{-1e20, -1e20};
        AcGePoint2d otherStationOffset{-1e20, -1e20};
        AcGePoint2d otherPoint{-1e20, -1e20};
        int numberPI = 0;
        CString descriptionTextPI;
        // A curve label: set when a PI record holds the curve and the PI values are its own.
        bool curveHasPI = false;
    };
    static LayoutData layout_data;

    // Empty lists, every counter 1, no owner.
    VdDbAlignmentLabelSet();
    // An empty set without owner, then assigned.
    VdDbAlignmentLabelSet(const VdDbAlignmentLabelSet& source);
    // Replaces generators, labels (copies keep their numbers), counters and aliases by the
    // other set's; the owner stays.
    VdDbAlignmentLabelSet& operator=(const VdDbAlignmentLabelSet& source);
    ~VdDbAlignmentLabelSet() override;

    // Replaces the generators and aliases by the other set's; labels and counters stay.
    void load(const VdDbAlignmentLabelSet& source);

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every generator and label.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // Generators; indices are not range-checked.
    int count() const;
    VdRsAlignmentGenerator* at(int index) const;
    // Takes the generator and returns 1, or refuses it and returns 0 (the caller keeps it): a
    // minor-stations generator is taken only right after a major-stations one.
    int append(VdRsAlignmentGenerator* generator);
    // A new generator of the type with the label style, appended; null when it is refused
    // (it is then deleted).
    VdRsAlignmentGenerator* append(VdRsAlignmentGenerator::GeneratorType type, const AcDbObjectId& style);
    // Inserts before the index (the count appends) whatever the type.
    void insertAt(int index, VdRsAlignmentGenerator* generator);
    void removeAt(int index);
    void removeAll();
    // Ascending generator type; equal types in no guaranteed order.
    void sort();
    // Appends the default generators of a new label-set style: major stations with the
    // standard station label style, then start and end with the "Начало и Конец" style (or
    // its older key) when the folder has it. The styles are those of the database given, else
    // of the set's own database or its owner's; outside any drawing the major-stations
    // generator has no style. A missing station label folder ends in the host's abort; one
    // that exists but does not open gives no styles.
    void createDefault(AcDbDatabase* db = nullptr);

    // Single labels; indices are not range-checked.
    int labelCount() const;
    VdRsAlignmentLabel* labelAt(int index) const;
    // Takes the label; an unnumbered label of a counted kind takes its kind's counter.
    void labelAppend(VdRsAlignmentLabel* label);
    void labelRemoveAt(int index);
    void labelRemoveAll();

    // Profile aliases (names compare exactly, case-sensitive).
    int aliasCount() const;
    // 0 for an empty name or one already present, else appended and 1.
    int aliasAppend(const CString& name, const AcDbObjectId& profile);
    CString aliasNameAt(int index) const;
    // 0 when the name is empty, equals the entry's own or is present anywhere; else 1.
    int aliasSetNameAt(int index, const CString& name);
    // The profile when it opens as a styled entity, else the null id.
    AcDbObjectId aliasProfileAt(int index) const;
    // The profile of the first entry with the name; null when none has it.
    AcDbObjectId aliasProfileAt(const CString& name) const;
    void aliasSetProfileAt(int index, const AcDbObjectId& profile);
    // 0 when no entry has the name, else the first one's profile is replaced and 1.
    int aliasSetProfileAt(const CString& name, const AcDbObjectId& profile);
    void aliasRemoveAt(int index);
    void aliasRemoveAll();

    // Drawing. drawAll draws every generator's labels, then every single label i under the
    // selection marker -(i + 1); generateLabels only the single labels listed (all of them for
    // null), each under its marker. Both set the record's labelled alignment (open for read).
    void drawAll(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateLabels(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment, const AcArray<int>* indices) const;
    // Draws one single label of the labelled alignment set in the record. Nothing is drawn for a
    // hidden label, a label style that does not open or is hidden, a PI or element the plan no
    // longer has, or a PI or point-on label whose referred alignment does not open.
    void generateLabel(VdRsAlignmentLabel* label, AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;

    // Register in the style's feature data the values and anchors of a single-label kind with
    // the label callbacks, or empty it.
    static void connectToLabelStylePI(VdDbLabelStyle* style);
    static void connectToLabelStyleSO(VdDbLabelStyle* style);
    static void connectToLabelStylePointOn(VdDbLabelStyle* style);
    static void connectToLabelStyleTangent(VdDbLabelStyle* style);
    static void connectToLabelStyleCurve(VdDbLabelStyle* style);
    static void connectToLabelStyleSpiral(VdDbLabelStyle* style);
    static void connectToLabelStyleBreak(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

private:
    static int counterIndex(VdAg::StyleType kind);
    int aliasIndex(const CString& name) const;
    void assignFrom(const VdDbAlignmentLabelSet& source, bool withLabels);
    void deleteGenerators();
    void deleteLabels();

    AcArray<VdRsAlignmentGenerator*> m_generators;
    AcArray<VdRsAlignmentLabel*> m_labels;
    int m_counters[kCounterCount] = {1, 1, 1, 1, 1, 1, 1};
    CStringArray m_aliasNames;
    AcDbObjectIdArray m_aliasProfiles;
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
