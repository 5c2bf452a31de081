// The default corridor styles: building or completing the branch "Corridor_root" with its
// folders, the style "Стандартный" of every folder (and the extra point and link styles), the
// default label styles, the default code style set and the settings object; and the kind of a
// folder or style of the branch.

#include "VdCrStyleManager.h"

#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDescStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbTreeNode.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyString.h"
#include "VdStPropertyEnum.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstProductFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbLinetypeTable.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace vdCrStyleManagerDefaults
{
// styleStandard looks the styles up by this same text, so the two must stay equal.
const wchar_t* const kStandard = L"Стандартный";

// Creates the child nodes of the keys in the node of the id (an existing child is kept as it
// is); false when the node does not open for write.
bool createNodes(const AcDbObjectId& nodeId, std::initializer_list<const wchar_t*> keys, int needSort,
                 int keepSort = -1)
{
    // The node is closed again on return, so the caller can walk through it or open its children
    // straight afterwards.
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return false;
    // The key fills both text arguments here, while Corridor_root is created with a different
    // second text. needSort goes to the new children, not to the node itself.
    for (const wchar_t* key : keys)
        node->create(key, key, 0, needSort);
    // The default of -1 leaves the node's own sort setting alone. A value of 0 or more replaces
    // it, also on a node made earlier: createDatabase passes 1 and 0 for "Object", so its new
    // children get 1 and "Object" itself gets 0 at each run.
    if (keepSort >= 0)
        node->setNeedSort(keepSort);
    return true;
}

// The linetype "Dashed" of the drawing; null when the table does not open or has none.
AcDbObjectId dashedLinetype(AcDbDatabase* db)
{
    AcDbLinetypeTable* table = nullptr;
    if (db == nullptr || db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    // A failed lookup is turned into an explicit null id, so the caller never depends on what
    // getAt left in the variable.
    if (table->getAt(L"Dashed", id) != Acad::eOk)
        id = AcDbObjectId::kNull;
    // getLinetypeTable hands the table over open and no pointer object guards it, so it has to be
    // closed by hand on this path, found or not.
    table->close();
    return id;
}

// Colour index and linetype of a style's plan component 0.
void setPlanLook(VdDbObjectStyle* style, Adesk::UInt16 colorIndex, const AcDbObjectId* linetype)
{
    // Without a plan component, index 0 would be out of range; such a style keeps its look
    // unchanged.
    if (style->displayStyle2dCount() == 0)
        return;
    VdRsDisplayStyle* component = style->displayStyle2dAt(0);
    AcCmColor color;
    color.setColorIndex(colorIndex);
    component->setColor(color);
    // A null pointer means that the component keeps the linetype it has; the marked point style
    // uses this to change the colour alone.
    if (linetype != nullptr)
        component->setLinetypeId(*linetype);
}

// Adds the style to the drawing, names, types and stamps it and enters it in the open folder
// under its name; the id, or null when the drawing refuses it (the style is then deleted).
AcDbObjectId enter(VdDbTreeNode* folder, VdDbStyleObject* style, const CString& name, const CString& typeString,
                   AcDbDatabase* db)
{
    // The function takes the style over from its caller, who must not touch it afterwards: it ends
    // up either in the drawing or deleted. The folder must already be open for write, since setAt
    // changes it.
    style->setName(name);
    style->setTypeString(typeString);
    AcDbObjectId id;
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        // A refused object has no owner, so it is freed here. Once added it belongs to the drawing
        // and must be closed, never deleted.
        delete style;
        return AcDbObjectId::kNull;
    }
    // addAcDbObject leaves the style open for write, which the stamp needs, so the stamp has to
    // come before the close.
    style->updateCreated();
    style->close();
    folder->setAt(name, id);
    return id;
}

// A text of the element's current code, anchored at the labelled object.
VdDbLabelStyle* codeLabelStyle(const CString& name, const wchar_t* component, const wchar_t* value,
                               Adesk::UInt32 anchor)
{
    // The unique_ptr owns the style while it is being filled and gives it up only at the return.
    auto style = std::make_unique<VdDbLabelStyle>();
    style->setName(name);
    style->layout().useScale().setValue(0);
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(component);
    const std::unique_ptr<VdStValue> token(vdstDefaultValue(VdSt::kValueString, value, nullptr));
    // The contents receive the format string of the value object, not the bare name passed in. If
    // no value object is made, the contents are set to an empty text.
    text->contents().setValue(token ? token->formatString() : CString());
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(anchor);
    text->height().setValue(0.2);
    text->angle().setValue(0.0);
    text->offsetX().setValue(0.0);
    text->offsetY().setValue(0.0);
    text->attachment().setValue(7); // MText bottom centre
    text->color().setValue(vdedStringToColor(L"BYBLOCK"));
    // An answer of 0 means that the layout did not take the text, so it still belongs to this
    // function and is deleted. After a successful append it must not be freed here.
    if (style->layout().append(text) == 0)
        delete text;
    // The style is in no drawing yet, so the caller has to add it to one or delete it.
    return style.release();
}
} // namespace vdCrStyleManagerDefaults

namespace defaults = vdCrStyleManagerDefaults;

// --- kinds ---------------------------------------------------------------------------------

VdCr::StyleType VdCrStyleManager::styleType(const AcDbObjectId& id) const
{
    const auto none = static_cast<VdCr::StyleType>(0);
    // A null id fails to open as well, so it needs no test of its own.
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return none;
    // The tests below compare class descriptors for equality, so an object of a class derived from
    // one of these does not match it.
    const AcRxClass* cls = object->isA();
    if (cls == VdDbTreeNode::desc())
    {
        // Only the key is compared, not the node's place in the tree. A folder added to the branch
        // needs a row here as well as in the table that nodeOf walks, or its kind comes back as 0.
        static const struct
        {
            const wchar_t* key;
            VdCr::StyleType type;
        } kNodes[] = {
            {L"Corridor_root", VdCr::kStyleRoot},
            {L"Common", VdCr::kStyleCommon},
            {L"Style_Set", VdCr::kStyleSet},
            {L"Object", VdCr::kStyleObject},
            {L"Label", VdCr::kStyleLabel},
            {L"Object_Point_Style", VdCr::kStyleObjectPoint},
            {L"Object_Link_Style", VdCr::kStyleObjectLink},
            {L"Object_Shape_Style", VdCr::kStyleObjectShape},
            {L"Object_Slope_Style", VdCr::kStyleSlope},
            {L"Object_Surface_Desc_Style", VdCr::kStyleSurfaceDescObject},
            {L"Assembly", VdCr::kStyleAssemblyRoot},
            {L"Assembly_style", VdCr::kStyleAssembly},
            {L"Label_Point_Style", VdCr::kStyleLabelPoint},
            {L"Label_Link_Style", VdCr::kStyleLabelLink},
            {L"Label_Shape_Style", VdCr::kStyleLabelShape},
            {L"Surface_description", VdCr::kStyleSurfaceDesc},
        };
        const CString key = VdDbTreeNode::cast(object.object())->key();
        for (const auto& node : kNodes)
            if (key == node.key)
                return node.type;
        return none;
    }
    if (cls == VdDbCorridorAssemblyStyle::desc())
        return VdCr::kStyleAssembly;
    if (cls == VdDbCorridorPointStyle::desc())
        return VdCr::kStyleObjectPoint;
    if (cls == VdDbCorridorLinkStyle::desc())
        return VdCr::kStyleObjectLink;
    if (cls == VdDbCorridorShapeStyle::desc())
        return VdCr::kStyleObjectShape;
    if (cls == VdDbCorridorSlopeStyle::desc())
        return VdCr::kStyleSlope;
    if (cls == VdDbCorridorSurfaceDescStyle::desc())
        return VdCr::kStyleSurfaceDescObject;
    if (cls == VdDbCorridorCodeStyleSet::desc())
        return VdCr::kStyleSet;
    if (cls != VdDbLabelStyle::desc())
        return none;
    // The owner id is taken while the object is still open; after the close the object can no
    // longer be read.
    const AcDbObjectId ownerId = object->ownerId();
    object.close();
    if (ownerId.isNull())
        return none;
    // An owner that does not open answers nothing, as any object that does not open.
    AcDbObjectPointer<AcDbObject> owner(ownerId, AcDb::kForRead);
    if (owner.openStatus() != Acad::eOk)
        return none;
    // In a folder, the key alone decides between the three label kinds. A label style kept in a
    // folder with another key gets 0, even though its class is known.
    if (const VdDbTreeNode* folder = VdDbTreeNode::cast(owner.object()))
    {
        const CString key = folder->key();
        if (key == L"Label_Point_Style")
            return VdCr::kStyleLabelPoint;
        if (key == L"Label_Link_Style")
            return VdCr::kStyleLabelLink;
        if (key == L"Label_Shape_Style")
            return VdCr::kStyleLabelShape;
        return none;
    }
    // The owner is not a folder, so its own kind is the answer. If it is itself a label style, the
    // recursion climbs from owner to owner until it meets a folder. Closing first means that the
    // climb holds only one object open, however long the chain is.
    owner.close();
    return styleType(ownerId);
}

// --- the branch ----------------------------------------------------------------------------

int VdCrStyleManager::createDatabase(AcDbDatabase* db)
{
    using defaults::createNodes;
    if (db == nullptr)
        return 0;
    {
        // The inner block closes the styles root before root(db) has to open it for read. Were it
        // still open for write, that open would fail, the lookup would give the null id and the
        // first createNodes would end the work with 0.
        AcDbObjectPointer<VdDbTreeNode> stylesRoot(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (stylesRoot.openStatus() != Acad::eOk)
            return 0;
        if (!stylesRoot->isKeyExist(CString(L"Corridor_root")))
            stylesRoot->create(L"Corridor_root", L"КОРИДОРЫ", 0, 0);
    }
    // A node that does not open ends the work with 0; what was made by then stays.
    if (!createNodes(root(db), {L"Common", L"Surface_description", L"Assembly"}, 0) ||
        !createNodes(rootCommon(db), {L"Style_Set", L"Object", L"Label"}, 1) ||
        !createNodes(rootObjects(db), {L"Object_Point_Style", L"Object_Link_Style", L"Object_Shape_Style"}, 1, 0))
        return 0;
    const CString standard(defaults::kStandard);
    // The answers of these calls are not tested, because null is the normal result on a later
    // load, when the folder already has its standard style. The folders must exist by now:
    // addStyles finds them through styleRoot and makes nothing when one is missing.
    createDefaultObjectStylePoint(standard, db);
    createDefaultObjectStyleLink(standard, db);
    createDefaultObjectStyleShape(standard, db);
    // The set's defaults refer to the standard element styles made just now.
    createDefaultCorridorStyleSet(standard, db);
    // rootLabels finds "Label" only because the second createNodes above made it. Its three
    // children get sort flag 1 and "Label" itself gets 0, as with "Object".
    if (!createNodes(rootLabels(db), {L"Label_Point_Style", L"Label_Link_Style", L"Label_Shape_Style"}, 1, 0))
        return 0;
    createDefaultCorridorLabelStylePoint(standard, db);
    createDefaultCorridorLabelStyleLink(standard, db);
    createDefaultCorridorLabelStyleShape(standard, db);
    // The two folders of "Surface_description" are created one at a time, each directly before its
    // standard style. A failure at the second therefore leaves the slope folder and its style in
    // place.
    if (!createNodes(rootSurfaceDesc(db), {L"Object_Slope_Style"}, 1))
        return 0;
    createDefaultObjectStyleSlope(standard, db);
    if (!createNodes(rootSurfaceDesc(db), {L"Object_Surface_Desc_Style"}, 1))
        return 0;
    createDefaultObjectStyleSurfaceDesc(standard, db);
    if (!createNodes(rootAssembly(db), {L"Assembly_style"}, 1))
        return 0;
    createDefaultObjectStyleAssembly(standard, db);

    // The settings last: their defaults name the standard assembly style and code style set.
    AcDbObjectPointer<VdDbTreeNode> corridorRoot(root(db), AcDb::kForRead);
    if (corridorRoot.openStatus() != Acad::eOk)
        return 0;
    AcDbObjectId settingsId;
    // A drawing that already has the entry keeps its settings object: no second one is made and no
    // defaults are written over it.
    if (corridorRoot->at(CString(L"Corridor_Settings"), settingsId) != 0)
    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForWrite);
        return 1;
    }
    auto* settings = new VdDbSettingsCorridor(db);
    // The defaults are filled in before the object joins the drawing. Corridor_root is open only
    // for read at this point, so lookups through styleRoot, which open it for read too, still
    // succeed.
    settings->createDefault(db);
    if (db->addAcDbObject(settingsId, settings) != Acad::eOk)
    {
        // The drawing did not take the object, so it is still owned here.
        delete settings;
        return 0;
    }
    settings->close();
    // Write access is taken only for the one setAt. Held from the start, it would block each
    // lookup that passes through this node.
    if (corridorRoot->upgradeOpen() != Acad::eOk)
        return 0;
    corridorRoot->setAt(L"Corridor_Settings", settingsId);
    return 1;
}

// --- object styles -------------------------------------------------------------------------

namespace vdCrStyleManagerDefaults
{
using Maker = std::function<VdDbStyleObject*()>;
// A further style created along with the first one of a folder: the name it is entered under and
// the function that builds it.
struct Extra
{
    const wchar_t* name;
    Maker make;
};

// Makes the style of the name in the folder of the type when the folder opens and lacks the
// name, then the extra styles (without testing their names); the id of the last style made.
AcDbObjectId addStyles(const VdCrStyleManager& manager, VdCr::StyleType type, const CString& name,
                       AcDbDatabase* db, const Maker& make, std::initializer_list<Extra> extras = {})
{
    // styleRoot has closed the nodes above by the time the folder is opened for write, and the
    // folder stays open until all its styles are entered.
    AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(type, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk || folder->isKeyExist(name))
        return AcDbObjectId::kNull;
    const CString typeString = manager.styleTypeString(type);
    // The maker runs only after both tests have passed, so nothing is allocated for a name that is
    // already there. It runs while the folder is open for write, so a maker must not open that
    // same folder.
    AcDbObjectId last = enter(folder.object(), make(), name, typeString, db);
    // On a new drawing the link folder gets "Стандартный" and three extras, and the answer is the
    // id of "Компоновка - нет". On the next load "Стандартный" exists, so none of the four is made
    // and an extra deleted by the user does not return. If an extra is refused, the id of the one
    // before it stays.
    for (const Extra& extra : extras)
        if (const AcDbObjectId id = enter(folder.object(), extra.make(), extra.name, typeString, db); !id.isNull())
            last = id;
    return last;
}
} // namespace vdCrStyleManagerDefaults

AcDbObjectId VdCrStyleManager::createDefaultObjectStylePoint(const CString& name, AcDbDatabase* db) const
{
    // This extra differs from the standard point style in its marker and in plan colour index 1,
    // which is red; its linetype stays as constructed.
    const auto marked = [] {
        auto* style = new VdDbCorridorPointStyle;
        style->setMarkerType(VdCr::kMarkerCross);
        style->setAdditionalMarkerType(3); // square and circle
        defaults::setPlanLook(style, 1, nullptr);
        return static_cast<VdDbStyleObject*>(style);
    };
    return defaults::addStyles(
        *this, VdCr::kStyleObjectPoint, name, db, [] { return new VdDbCorridorPointStyle; },
        {{L"Помеченная точка", marked}});
}

AcDbObjectId VdCrStyleManager::createDefaultObjectStyleLink(const CString& name, AcDbDatabase* db) const
{
    // Looked up once and copied into each maker. When the drawing has no such linetype, the copies
    // hold the null id.
    const AcDbObjectId dashed = defaults::dashedLinetype(db);
    const auto look = [dashed](Adesk::UInt16 colorIndex) {
        // The inner function captures by value because it runs later, inside addStyles, when the
        // colorIndex parameter of the outer call no longer exists.
        return [dashed, colorIndex] {
            auto* style = new VdDbCorridorLinkStyle;
            defaults::setPlanLook(style, colorIndex, &dashed);
            return static_cast<VdDbStyleObject*>(style);
        };
    };
    // The standard link style keeps the look of its constructor; only the extras are recoloured,
    // two with index 1 (red) and one with index 5 (blue).
    return defaults::addStyles(*this, VdCr::kStyleObjectLink, name, db, [] { return new VdDbCorridorLinkStyle; },
                               {{L"Компоновка", look(1)}, {L"Компоновка - да", look(1)}, {L"Компоновка - нет", look(5)}});
}

AcDbObjectId VdCrStyleManager::createDefaultObjectStyleShape(const CString& name, AcDbDatabase* db) const
{
    // With no extras given, the answer is the id of this one style, or null when the name is taken
    // or the drawing refuses the style.
    return defaults::addStyles(*this, VdCr::kStyleObjectShape, name, db, [] { return new VdDbCorridorShapeStyle; });
}

AcDbObjectId VdCrStyleManager::createDefaultCorridorStyleSet(const CString& name, AcDbDatabase* db) const
{
    return defaults::addStyles(*this, VdCr::kStyleSet, name, db, [] {
        auto* set = new VdDbCorridorCodeStyleSet;
        // This runs while the set is still outside the drawing, since enter adds it only after the
        // maker has returned.
        set->createDefault();
        return static_cast<VdDbStyleObject*>(set);
    });
}

AcDbObjectId VdCrStyleManager::createDefaultObjectStyleSlope(const CString& name, AcDbDatabase* db) const
{
    // The constructor alone decides the look; the name and the type text are added by enter.
    return defaults::addStyles(*this, VdCr::kStyleSlope, name, db, [] { return new VdDbCorridorSlopeStyle; });
}

AcDbObjectId VdCrStyleManager::createDefaultObjectStyleSurfaceDesc(const CString& name, AcDbDatabase* db) const
{
    return defaults::addStyles(*this, VdCr::kStyleSurfaceDescObject, name, db,
                               [] { return new VdDbCorridorSurfaceDescStyle; });
}

AcDbObjectId VdCrStyleManager::createDefaultObjectStyleAssembly(const CString& name, AcDbDatabase* db) const
{
    return defaults::addStyles(*this, VdCr::kStyleAssembly, name, db, [] { return new VdDbCorridorAssemblyStyle; });
}

// --- label styles --------------------------------------------------------------------------

AcDbObjectId VdCrStyleManager::createDefaultCorridorLabelStylePoint(const CString& name, AcDbDatabase* db) const
{
    // Going through createDefaultLabelStyle keeps the folder's standard style the same as one a
    // caller asks for directly. Name and type text are then set once more by enter, to the same
    // values.
    return defaults::addStyles(*this, VdCr::kStyleLabelPoint, name, db,
                               [this, name] { return createDefaultLabelStyle(VdCr::kStyleLabelPoint, name); });
}

AcDbObjectId VdCrStyleManager::createDefaultCorridorLabelStyleLink(const CString& name, AcDbDatabase* db) const
{
    return defaults::addStyles(*this, VdCr::kStyleLabelLink, name, db,
                               [this, name] { return createDefaultLabelStyle(VdCr::kStyleLabelLink, name); });
}

AcDbObjectId VdCrStyleManager::createDefaultCorridorLabelStyleShape(const CString& name, AcDbDatabase* db) const
{
    return defaults::addStyles(*this, VdCr::kStyleLabelShape, name, db,
                               [this, name] { return createDefaultLabelStyle(VdCr::kStyleLabelShape, name); });
}

VdDbLabelStyle* VdCrStyleManager::createDefaultLabelStyle(VdCr::StyleType type, const CString& name) const
{
    VdDbLabelStyle* style = nullptr;
    switch (type)
    {
    case VdCr::kStyleLabelPoint:
        style = createDefaultLabelStylePoint(name);
        break;
    case VdCr::kStyleLabelLink:
        style = createDefaultLabelStyleLink(name);
        break;
    case VdCr::kStyleLabelShape:
        style = createDefaultLabelStyleShape(name);
        break;
    default:
        // An unsupported kind leaves before anything is allocated, so there is nothing to free.
        return nullptr;
    }
    // Each of the three builders returns a new style, so the pointer needs no null test here.
    style->setTypeString(styleTypeString(type));
    style->layout().useScale().setValue(0);
    // Stamped here as well as in enter, because a caller may use the style without passing through
    // addStyles.
    style->updateCreated();
    return style;
}

// Anchors are those the corridor label generator offers: 0 the label position of a point or a
// shape, 4 the middle of a link.
VdDbLabelStyle* VdCrStyleManager::createDefaultLabelStylePoint(const CString& name) const
{
    // The second text is the name of the text component; the third names the value whose format
    // string becomes its contents.
    return defaults::codeLabelStyle(name, L"Текст", L"Текущий код точки", 0);
}

VdDbLabelStyle* VdCrStyleManager::createDefaultLabelStyleLink(const CString& name) const
{
    return defaults::codeLabelStyle(name, L"Уклон (Текст)", L"Текущий код звена", 4);
}

VdDbLabelStyle* VdCrStyleManager::createDefaultLabelStyleShape(const CString& name) const
{
    return defaults::codeLabelStyle(name, L"Площадь (Текст)", L"Текущий код фигуры", 0);
}
