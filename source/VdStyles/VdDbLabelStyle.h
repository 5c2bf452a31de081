#pragma once
// The label style: a label layout (the label's properties: text style, visibility, display
// mode, layer, orientation, plan readability, insertion) and a hierarchy of its own, an ordered
// list of child label styles and the id of a parent style. Children are separate database
// objects; `create` and `append` with ownership make this style their owner, and erasing a
// child takes it out of its parent's list (unerasing puts it back at the end).
//
// Filing: the style object part, version (UInt32, 1), the layout's record, the parent (hard
// pointer), the number of children (Int32) and their ids (hard pointers). Version 0 keeps the
// constructed layout, parent and children; a version above 1 is refused with eMakeMeProxy;
// a child count the stream cannot hold answers eFilerError.

#include "VdDbStyleObject.h"
#include "VdRsLabelLayout.h"
#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"

class VD_STYLES_API VdDbLabelStyle : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbLabelStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbLabelStyle();
    VdDbLabelStyle(const VdDbLabelStyle& source);
    // The style object part (write access), then as copyData.
    VdDbLabelStyle& operator=(const VdDbLabelStyle& source);
    ~VdDbLabelStyle() override;

    // Parent, children and layout from the source; the layout stays this style's. The name,
    // description, stamps and type string are not touched.
    void copyData(const VdDbLabelStyle& source);

    VdRsLabelLayout& layout();
    const VdRsLabelLayout& layout() const;
    VdStPropertyTextStyle& textStyle();
    VdStPropertyBoolean& visibility();
    VdStPropertyEnum& displayMode();
    VdStPropertyLayer& layer();
    VdStPropertyEnum& orientationReference();
    VdStPropertyBoolean& planReadableText();
    VdStPropertyDouble& planReadableBias();
    VdStPropertyEnum& forceInsertionType();
    VdStPropertyBoolean& forceInsideCurve();

    AcDbObjectId parent() const;

    int count() const;
    // The index must lie in 0 to count - 1.
    AcDbObjectId at(int index) const;
    // The child and its name (the child is opened for read).
    AcDbObjectId at(int index, CString& name, AcDbObjectId& id) const;
    // The first child whose name equals the name exactly; the null id when none.
    AcDbObjectId at(const CString& name) const;
    bool isNameExist(const CString& name) const;

    // The child of that name, made when missing as a copy of this style's part and layout
    // that starts without children, with this style as owner and parent. The null id when
    // the copy cannot be made (a style outside a drawing).
    AcDbObjectId create(const CString& name);
    // Adds an existing label style at the end: 0 when it is a child already, else 1. With
    // takeOwnership the child's owner becomes this style.
    int append(const AcDbObjectId& id, bool takeOwnership);
    // The children leave the list; they are not erased.
    void remove(const AcDbObjectId& id);
    void remove(const CString& name);
    void removeAll();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    VdRsLabelLayout m_layout;
    AcDbObjectId m_parentId;
    AcDbObjectIdArray m_children;
};
