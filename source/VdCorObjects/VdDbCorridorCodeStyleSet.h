#pragma once
// A code style set: by the codes of section points, links and shapes it decides how each is
// drawn and labelled. Per element kind it keeps a table of code entries (VdRsCorridorCodeStyle)
// in order of addition, a default entry ("<ПО УМОЛЧАНИЮ>") for elements whose codes match no
// entry and a no-code entry ("<БЕЗ КОДА>") for elements without codes. Codes compare without
// regard to letter case; appending and renaming keep the codes of a table unique in that
// sense. The set owns its entries.
//
// A set is a style object of the corridor style tree ("Style_Set"); when an owner object is
// set it behaves as a record embedded in that object, which then answers every open-state
// check of the set and its entries.
//
// Drawing: the design section and the subassembly hand the set their elements one by one; the
// set chooses the entry by the element's codes, draws the element through the entry's object
// style and places one label per matching code through the entry's label style, with the
// values of the corridor label generator (VdRsCorridorGenerator::layout_data).
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); per kind (points, links, shapes) the
// default entry, the no-code entry, the entry count (Int32) and the entries. A stored version
// 0 empties the tables and keeps the fixed entries; a version above 1 is refused with 301; a
// count the stream cannot hold answers eFilerError; a refused read keeps the set as it was.

#include "VdCorObjectsExport.h"

#include "VdDbLabelSet.h"
#include "VdRsCorridorCodeStyle.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcDbEntity;
class AcGiWorldDraw;
class VdDbLabelStyle;
class VdDbRedSection;
class VdDbSectionView;
class VdDbSettingsCorridor;
class VdDbSubassembly;
class VdRsCorridorElement;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;
class VdRsLabel;

class VD_COROBJECTS_API VdDbCorridorCodeStyleSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorCodeStyleSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The last suffix number that pointsNext and its kin try.
    static constexpr int kLastNextNumber = 999999;

    // The six fixed entries with their codes, empty tables, no owner.
    VdDbCorridorCodeStyleSet();
    // An empty set, then assigned.
    VdDbCorridorCodeStyleSet(const VdDbCorridorCodeStyleSet& source);
    // The label-set part, the fixed entries field by field and copies of every table entry in
    // order, all owned by this set's owner object (or the set); the owner stays. A set
    // assigned to itself keeps its entries.
    VdDbCorridorCodeStyleSet& operator=(const VdDbCorridorCodeStyleSet& source);
    ~VdDbCorridorCodeStyleSet() override;
    // A new set copied from this one.
    AcRxObject* clone() const override;
    // Assigns from another code style set; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The default contents: the fixed entries draw with the standard point, link and shape
    // styles of the working drawing's corridor branch, and entries for the codes "Помеченная
    // точка", "Компоновка", "Компоновка - да" and "Компоновка - нет" draw with the styles of
    // those names. Nothing is filled when the working drawing is not valid; a style folder
    // that does not open leaves null ids.
    virtual void createDefault();
    // The open-state checks, made on the owner object (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and makes it (or the set) the owner of every table entry;
    // the fixed entries keep theirs.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // The tables. Index arguments are not checked: 0 <= index < count is the caller's.
    VdRsCorridorCodeStyle* pointCodeDefault() const;
    VdRsCorridorCodeStyle* pointCodeNoCodes() const;
    int pointsCount() const;
    // 1 when an entry's code equals the code without regard to case.
    int pointsContains(const CString& code) const;
    // The code itself when no entry has it, else the code followed by " (i)" for the first
    // i from 1 that no entry has (the 999999th candidate is answered even when taken).
    CString pointsNext(const CString& code) const;
    // A new last entry with the code pointsNext gives and the default entry's style ids.
    VdRsCorridorCodeStyle* pointsAppend(const CString& code);
    // 1 when the entry took the code; 0 for exactly its own code or a code another entry has
    // (without regard to case).
    int pointsRename(int index, const CString& code);
    VdRsCorridorCodeStyle* pointAt(int index) const;
    // The first entry of the code without regard to case, or null.
    VdRsCorridorCodeStyle* pointAt(const CString& code) const;
    int pointRemoveAt(int index);
    // 1 when an entry of the code was removed, else 0.
    int pointRemove(const CString& code);
    // No open-state check: it also serves filing and destruction.
    void pointsRemoveAll();

    VdRsCorridorCodeStyle* linkCodeDefault() const;
    VdRsCorridorCodeStyle* linkCodeNoCodes() const;
    int linksCount() const;
    int linksContains(const CString& code) const;
    CString linksNext(const CString& code) const;
    VdRsCorridorCodeStyle* linksAppend(const CString& code);
    int linksRename(int index, const CString& code);
    VdRsCorridorCodeStyle* linkAt(int index) const;
    VdRsCorridorCodeStyle* linkAt(const CString& code) const;
    int linkRemoveAt(int index);
    int linkRemove(const CString& code);
    void linksRemoveAll();

    VdRsCorridorCodeStyle* shapeCodeDefault() const;
    VdRsCorridorCodeStyle* shapeCodeNoCodes() const;
    int shapesCount() const;
    int shapesContains(const CString& code) const;
    CString shapesNext(const CString& code) const;
    VdRsCorridorCodeStyle* shapesAppend(const CString& code);
    int shapesRename(int index, const CString& code);
    VdRsCorridorCodeStyle* shapeAt(int index) const;
    VdRsCorridorCodeStyle* shapeAt(const CString& code) const;
    int shapeRemoveAt(int index);
    int shapeRemove(const CString& code);
    void shapesRemoveAll();

    // Drawing. The entity is the object being drawn (a design section or a subassembly); the
    // origin is the point of the drawing frame from which label offsets and elevations are
    // measured; the view, when given, scales label values and bounds the edge anchors.
    // Labels are placed only in a plan view.
    void drawSinglePoint(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin,
                         VdRsCorridorPoint* point, VdDbSectionView* view) const;
    void drawSingleLink(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin, VdRsCorridorLink* link,
                        VdDbSectionView* view) const;
    // A shape without points draws nothing.
    void drawSingleShape(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin,
                         VdRsCorridorShape* shape, VdDbSectionView* view) const;
    // The marker or the plain line alone: no labels, no link style drawing.
    void drawSimplePoint(AcGiWorldDraw* context, AcDbEntity* entity, VdRsCorridorPoint* point) const;
    void drawSimpleLink(AcGiWorldDraw* context, AcDbEntity* entity, VdRsCorridorLink* link) const;
    // Draws the label from a copy of the style; with both settings and view the copy's text
    // heights and offsets are scaled by the view as the settings' label scale type says. The
    // style itself is never changed.
    void drawLabel(VdRsLabel& label, AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* entity,
                   VdDbSectionView* view, VdDbSettingsCorridor* settings) const;
    // Every element of the subassembly's own result: the simple forms (links, then points), or
    // points, shapes and links from the assembly's position (the origin (0, 0) when the
    // assembly does not open), without a view.
    void drawAll(AcGiWorldDraw* context, VdDbSubassembly* subassembly, int simple) const;
    // Every element of the design section's applied assembly: the simple forms (links, then
    // points), or points, shapes and links from its insertion point in the view.
    void drawAll(AcGiWorldDraw* context, VdDbRedSection* section, VdDbSectionView* view, int simple) const;

private:
    friend struct VdDbCorridorCodeStyleSetTestAccess;
    using CodeList = AcArray<VdRsCorridorCodeStyle*>;

    // The entries of one element kind.
    struct Table
    {
        VdRsCorridorCodeStyle* codeDefault;
        VdRsCorridorCodeStyle* codeNoCodes;
        CodeList* codes;
    };
    enum Kind : int
    {
        kPoints = 0,
        kLinks = 1,
        kShapes = 2
    };
    Table table(Kind kind) const;

    static void removeAll(CodeList& list);
    static VdRsCorridorCodeStyle* find(const CodeList& list, const CString& code);
    static int findIndex(const CodeList& list, const CString& code);
    static CString next(const CodeList& list, const CString& code);
    VdRsCorridorCodeStyle* append(Table table, const CString& code);
    static int rename(CodeList& list, int index, const CString& code);
    static int remove(CodeList& list, const CString& code);

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    Acad::ErrorStatus readTable(AcDbDwgFiler* filer, VdRsCorridorCodeStyle& codeDefault,
                                VdRsCorridorCodeStyle& codeNoCodes, CodeList& codes) const;
    static void writeTable(AcDbDwgFiler* filer, const VdRsCorridorCodeStyle& codeDefault,
                           const VdRsCorridorCodeStyle& codeNoCodes, const CodeList& codes);

    // The entry that draws an element of the codes: the first code whose entry is visible (or
    // the only code's entry), else the last code's entry; when that code has none, the
    // default entry (codes) or the no-code entry (none), and `fallback` is set.
    const VdRsCorridorCodeStyle* chooseEntry(Kind kind, const VdRsCorridorElement& element, bool& fallback) const;
    // Places the element's labels: one pass with the fallback entry, else one per code with
    // its own entry. `fill` writes the generator's layout data for the pass's entry;
    // `connect` connects the label style for the element kind.
    template <class Fill>
    void labelLoop(AcGiWorldDraw* context, AcDbEntity* entity, Kind kind, const VdRsCorridorElement& element,
                   const VdRsCorridorCodeStyle* chosen, bool fallback, VdDbSectionView* view,
                   VdDbSettingsCorridor* settings, const Fill& fill, void (*connect)(VdDbLabelStyle*)) const;

    // The generator's layout data for one label of the element through the entry.
    void fillCodes(Kind kind, const VdRsCorridorElement& element, const VdRsCorridorCodeStyle& entry) const;
    void fillPoint(const VdRsCorridorPoint& point, const VdRsCorridorCodeStyle& entry, const AcGePoint2d& origin,
                   AcDbEntity* entity, VdDbSectionView* view) const;
    void fillLink(const VdRsCorridorLink& link, const VdRsCorridorCodeStyle& entry, const AcGePoint2d& origin,
                  AcDbEntity* entity, VdDbSectionView* view) const;
    void fillShape(const VdRsCorridorShape& shape, const VdRsCorridorCodeStyle& entry, const AcGePoint2d& origin,
                   VdDbSectionView* view) const;

    VdRsCorridorCodeStyle m_pointCodeDefault;
    VdRsCorridorCodeStyle m_pointCodeNoCodes;
    CodeList m_pointCodes;
    VdRsCorridorCodeStyle m_linkCodeDefault;
    VdRsCorridorCodeStyle m_linkCodeNoCodes;
    CodeList m_linkCodes;
    VdRsCorridorCodeStyle m_shapeCodeDefault;
    VdRsCorridorCodeStyle m_shapeCodeNoCodes;
    CodeList m_shapeCodes;
    AcDbObject* m_pOwner = nullptr; // not owned
};
