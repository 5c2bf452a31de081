// Label styles: registration, the layout and its properties owned by the style, copies, the
// hierarchy of children (create, append, remove, erase and its undo through the parent or the
// tree node) and the filing ladders of the style and of its layout, with bounded counts.

#include "StoreTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelLayout.h"

#include "AbortRecorder.h"
#include "TempFolder.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/DbUndo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbLabelStyleTest
{
namespace
{
using vdStoreTest::addRoot;
using vdStoreTest::addUnder;
using vdStoreTest::fileOut;

// Gives each test a drawing of its own as the working database, with a root node to list styles
// in. The default layer of a style built on the stack is expected to be layer 0 of this drawing,
// so the switch must come before any style is made.
class VdDbLabelStyleTest : public vdStoreTest::StoreTest
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        m_root = addRoot(m_db);
    }
    // The drawing is a member and is destroyed after this runs, so the former working database is
    // put back first; otherwise the host would be left pointing at a dead drawing.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // A label style named so, listed in the root node.
    AcDbObjectId addStyle(const wchar_t* name)
    {
        // The name doubles as the key in the root node. addUnder takes over the pointer, closing
        // the style or deleting it, so only the id may be used afterwards.
        auto* style = new VdDbLabelStyle;
        style->setName(name);
        return addUnder(m_db, m_root, name, style);
    }

    // Lists the children in their stored order, which the erase and undo tests depend on. A parent
    // that cannot be opened gives an empty list, since the loop tests the open status before it
    // touches the object.
    std::vector<std::wstring> childNames(const AcDbObjectId& parentId)
    {
        std::vector<std::wstring> names;
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForRead);
        for (int i = 0; parent.openStatus() == Acad::eOk && i < parent->count(); ++i)
        {
            CString name;
            AcDbObjectId id;
            parent->at(i, name, id);
            names.emplace_back(static_cast<const wchar_t*>(name));
        }
        return names;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    // Null if the root node could not be added to the drawing.
    AcDbObjectId m_root;
};

TEST_F(VdDbLabelStyleTest, RegistersUnderTheStyleObjectWithItsName)
{
    AcRxClass* cls = VdDbLabelStyle::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbStyleObject::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBLABELSTYLE");
    EXPECT_STREQ(cls->appName(), L"VdStyles|Стиль подписей");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    // The created object is in no drawing, so the test owns it and the smart pointer deletes it.
    std::unique_ptr<AcRxObject> made(cls->create());
    auto* style = VdDbLabelStyle::cast(made.get());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->count(), 0);
    EXPECT_TRUE(style->parent().isNull());
}

// Covers the defaults, the way the style's accessors reach into its layout, and the write check
// made when a property is edited.
TEST_F(VdDbLabelStyleTest, TheLayoutStartsWithItsDefaultsAndBelongsToTheStyle)
{
    VdDbLabelStyle style;
    VdRsLabelLayout& layout = style.layout();
    EXPECT_EQ(layout.ownerStyle(), &style);
    EXPECT_EQ(layout.ownerDbObject(), &style);
    // Addresses are compared, not values: the style's accessors must hand out the layout's own
    // properties, so that an edit through either one is seen by both.
    EXPECT_EQ(&style.visibility(), &layout.visibility());
    EXPECT_EQ(&style.planReadableBias(), &layout.planReadableBias());
    EXPECT_EQ(style.visibility().value(), 1);
    EXPECT_EQ(style.displayMode().value(), 0u);
    EXPECT_EQ(layout.useScale().value(), 1);
    EXPECT_EQ(style.layer().value(), vdSymbolTest::layerZero(m_db));
    EXPECT_STREQ(style.textStyle().name(), L"Standard");
    EXPECT_EQ(style.orientationReference().value(), 0u);
    EXPECT_EQ(style.planReadableText().value(), 1);
    EXPECT_EQ(style.planReadableBias().value(), 1.9198621771937625);
    EXPECT_EQ(style.forceInsertionType().value(), 0u);
    EXPECT_EQ(style.forceInsideCurve().value(), 0);
    EXPECT_EQ(layout.entityAllowedType(), 7);
    EXPECT_EQ(layout.allowDisplayTag(), 0);
    EXPECT_EQ(layout.allowInsideCurve(), 0);
    EXPECT_EQ(layout.allowStationData(), 0);
    // The property knows the style it belongs to; that link is what the write check below goes
    // through.
    EXPECT_EQ(style.forceInsideCurve().ownerDbObject(), &style);

    // Editing a property asserts write access on the style.
    const AcDbObjectId id = addStyle(L"Пикеты");
    // Records aborts as messages, so that the test can count them and go on.
    AbortRecorder aborts;
    {
        // The style is open for read only, so setting the property must raise exactly one abort.
        // The inner scope closes the style before the count is checked.
        AcDbObjectPointer<VdDbLabelStyle> read(id, AcDb::kForRead);
        read->visibility().setValue(0);
    }
    EXPECT_EQ(aborts.messages().size(), 1u);
}

// The two ways of copying differ in the name: copyData leaves the target's own, while the copy
// constructor takes the source's. In both, the layout and its properties must refer to the new
// style, or an edit of the copy would check write access on the source.
TEST_F(VdDbLabelStyleTest, CopiesTakeParentChildrenAndLayoutButKeepTheirOwnership)
{
    const AcDbObjectId child = addStyle(L"Дочерний");
    VdDbLabelStyle source;
    source.setName(L"Источник");
    source.layout().setAllowStationData(1);
    source.planReadableBias() = 0.5;
    // The source is in no drawing, so the child is listed without handing over ownership.
    source.append(child, false);

    VdDbLabelStyle data;
    data.setName(L"Своё имя");
    data.copyData(source);
    EXPECT_STREQ(data.name(), L"Своё имя");
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0), child);
    EXPECT_EQ(data.planReadableBias().value(), 0.5);
    EXPECT_EQ(data.layout().allowStationData(), 1);
    EXPECT_EQ(data.layout().ownerStyle(), &data);
    EXPECT_EQ(data.planReadableBias().ownerDbObject(), &data);

    VdDbLabelStyle assigned(source);
    EXPECT_STREQ(assigned.name(), L"Источник");
    EXPECT_EQ(assigned.layout().ownerStyle(), &assigned);
    EXPECT_EQ(assigned.visibility().ownerDbObject(), &assigned);
    // Editing the copy leaves the source at 0.5, which shows that the layouts are separate and not
    // shared.
    assigned.planReadableBias() = 1.0;
    EXPECT_EQ(source.planReadableBias().value(), 0.5);
}

// A child starts as a copy of its parent's layout but not of its list of children, and is owned by
// the parent. A name that already exists gives back the existing child.
TEST_F(VdDbLabelStyleTest, CreateMakesAChildWithoutChildrenUnderThisParent)
{
    const AcDbObjectId parentId = addStyle(L"Родитель");
    const AcDbObjectId other = addStyle(L"Прочий");
    AcDbObjectId first, same, upper;
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForWrite);
        // Set before create is called, so that the children can be seen to take 0.25 from the
        // parent instead of the default.
        parent->planReadableBias() = 0.25;
        parent->append(other, false);
        first = parent->create(L"Отметка");
        // Asking for the same name again adds nothing. Names are compared with case, so the
        // upper-case one is a child of its own, and the count is 3: the appended style and two
        // created ones.
        same = parent->create(L"Отметка");
        upper = parent->create(L"ОТМЕТКА");
        EXPECT_EQ(parent->count(), 3);
        EXPECT_TRUE(parent->isNameExist(L"Отметка"));
        EXPECT_FALSE(parent->isNameExist(L"отметка"));
        EXPECT_EQ(parent->at(CString(L"ОТМЕТКА")), upper);
    }
    EXPECT_EQ(first, same);
    EXPECT_NE(first, upper);
    // Both children are opened only after the scope above has closed the parent and they have
    // become readable by id.
    for (const AcDbObjectId& id : {first, upper})
    {
        AcDbObjectPointer<VdDbLabelStyle> child(id, AcDb::kForRead);
        ASSERT_EQ(child.openStatus(), Acad::eOk);
        EXPECT_EQ(child->count(), 0); // none of the parent's children
        EXPECT_EQ(child->parent(), parentId);
        // The parent link and the drawing's owner are separate data; create must set both to the
        // same style.
        EXPECT_EQ(child->ownerId(), parentId);
        EXPECT_EQ(child->planReadableBias().value(), 0.25);
        EXPECT_EQ(child->layout().ownerStyle(), child.object());
    }
    EXPECT_EQ(childNames(parentId), (std::vector<std::wstring>{L"Прочий", L"Отметка", L"ОТМЕТКА"}));

    // A style outside a drawing makes no child.
    VdDbLabelStyle loose;
    // Without a drawing there is nowhere to add the child, so the answer is a null id and the list
    // stays empty.
    EXPECT_TRUE(loose.create(L"Отметка").isNull());
    EXPECT_EQ(loose.count(), 0);
}

// The flag of append decides whether the parent also becomes the owner. Removing only shortens the
// list: the style is neither erased nor given another owner.
TEST_F(VdDbLabelStyleTest, AppendRemoveAndRemoveAllEditTheListOnly)
{
    const AcDbObjectId parentId = addStyle(L"Родитель");
    const AcDbObjectId kept = addStyle(L"Свой");
    const AcDbObjectId adopted = addStyle(L"Принятый");
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForWrite);
        EXPECT_EQ(parent->append(kept, false), 1);
        // A style already listed is refused with 0, and the flag of the refused call has no
        // effect: the style is still owned by the root node, as checked below.
        EXPECT_EQ(parent->append(kept, true), 0);
        EXPECT_EQ(parent->append(adopted, true), 1);
        EXPECT_EQ(parent->count(), 2);
    }
    {
        AcDbObjectPointer<VdDbLabelStyle> child(kept, AcDb::kForRead);
        EXPECT_EQ(child->ownerId(), m_root);
        // Closed early because the pointer would otherwise hold the style open until the end of
        // the block.
        child.close();
        AcDbObjectPointer<VdDbLabelStyle> other(adopted, AcDb::kForRead);
        EXPECT_EQ(other->ownerId(), parentId);
    }
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForWrite);
        // An unknown name and a null id are both ignored, so a caller need not look first.
        parent->remove(CString(L"Нет такого"));
        parent->remove(AcDbObjectId());
        EXPECT_EQ(parent->count(), 2);
        parent->remove(CString(L"Свой"));
        EXPECT_EQ(parent->count(), 1);
        EXPECT_EQ(parent->at(0), adopted);
        // Listed again so that removeAll has both a style owned elsewhere and an adopted one to
        // drop.
        parent->append(kept, false);
        parent->removeAll();
        EXPECT_EQ(parent->count(), 0);
    }
    AcDbObjectPointer<VdDbLabelStyle> child(adopted, AcDb::kForRead);
    ASSERT_EQ(child.openStatus(), Acad::eOk);
    EXPECT_FALSE(child->isErased());
    // The adopted style still names the parent as owner although the parent no longer lists it.
    EXPECT_EQ(child->ownerId(), parentId);
}

// Erasing a child edits the parent's list as well, so the parent must be free to be opened for
// write. That is why each step has its own scope, which closes its objects before the next one
// starts.
TEST_F(VdDbLabelStyleTest, ErasingAChildTakesItOutOfItsParentAndUnerasingPutsItLast)
{
    const AcDbObjectId parentId = addStyle(L"Родитель");
    AcDbObjectId a, b, c;
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForWrite);
        a = parent->create(L"А");
        b = parent->create(L"Б");
        c = parent->create(L"В");
    }
    {
        AcDbObjectPointer<VdDbLabelStyle> child(a, AcDb::kForWrite);
        ASSERT_EQ(child->erase(), Acad::eOk);
    }
    EXPECT_EQ(childNames(parentId), (std::vector<std::wstring>{L"Б", L"В"}));
    {
        // The last argument allows an erased object to be opened; without it the child could not
        // be reached to be restored.
        AcDbObjectPointer<VdDbLabelStyle> child(a, AcDb::kForWrite, true);
        ASSERT_EQ(child->erase(false), Acad::eOk);
    }
    // Unerasing appends, so the child that was first now comes last; its old position is not
    // remembered.
    EXPECT_EQ(childNames(parentId), (std::vector<std::wstring>{L"Б", L"В", L"А"}));

    // Undo brings the parent's list back as it was.
    vdhost::beginUndoGroup(&m_db);
    {
        // The first child of the present order is erased, so that the undo check can tell a
        // restored list from an appended one: appending would give a different order, with this
        // child at the end.
        AcDbObjectPointer<VdDbLabelStyle> child(b, AcDb::kForWrite);
        ASSERT_EQ(child->erase(), Acad::eOk);
    }
    vdhost::endUndoGroup(&m_db);
    EXPECT_EQ(childNames(parentId), (std::vector<std::wstring>{L"В", L"А"}));
    // Undo puts back the parent's list itself, so the child returns to the first place.
    ASSERT_EQ(vdhost::undoLastGroup(&m_db), Acad::eOk);
    EXPECT_EQ(childNames(parentId), (std::vector<std::wstring>{L"Б", L"В", L"А"}));

    // A parent that cannot be opened ends in the abort.
    AbortRecorder aborts;
    // Held open for read on purpose: while this pointer lives, erasing the child cannot open the
    // parent for write. The erase itself still answers eOk, and the failure shows only as an
    // abort.
    AcDbObjectPointer<VdDbLabelStyle> reader(parentId, AcDb::kForRead);
    {
        AcDbObjectPointer<VdDbLabelStyle> child(c, AcDb::kForWrite);
        EXPECT_EQ(child->erase(), Acad::eOk);
    }
    ASSERT_EQ(aborts.messages().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the message.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdDbLabelStyle@", 0), 0u);
}

TEST_F(VdDbLabelStyleTest, ErasingAListedStyleRemovesTheNodeEntryAndUndoRestoresIt)
{
    const AcDbObjectId id = addStyle(L"Стиль");
    // A second entry, so that a count of 1 after the erase shows that only the erased style's
    // entry went.
    addStyle(L"Другой");
    {
        AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForWrite);
        // Renamed after it was listed and before the undo group begins, so the undo cannot take
        // the name back. The restored entry must be found under the new name, not under the key it
        // was added with.
        style->setName(L"Переименованный");
    }
    vdhost::beginUndoGroup(&m_db);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForWrite);
        ASSERT_EQ(style->erase(), Acad::eOk);
    }
    vdhost::endUndoGroup(&m_db);
    {
        // The node is read in a scope of its own, because the undo that follows has to change it.
        AcDbObjectPointer<VdDbTreeNode> node(m_root, AcDb::kForRead);
        EXPECT_FALSE(node->isObjectExist(id));
        EXPECT_EQ(node->count(), 1);
    }
    ASSERT_EQ(vdhost::undoLastGroup(&m_db), Acad::eOk);
    AcDbObjectPointer<VdDbTreeNode> node(m_root, AcDb::kForRead);
    EXPECT_EQ(node->at(CString(L"Переименованный")), id);
}

// A label style record of the given versions: the style object part, the style's version, the
// layout (version, ten properties, mask, permissions, component count, one component of an
// unknown kind when the count is 1), parent and children.
void writeLabelStyle(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, Adesk::UInt32 layoutVersion,
                     Adesk::Int32 components, Adesk::Int32 children, const AcDbObjectId& parent,
                     const AcDbObjectId& child)
{
    // A blank style supplies a valid leading part. The qualified call writes only the parent
    // class's fields, so the versions and everything after them are under the test's control.
    VdDbLabelStyle blank;
    ASSERT_EQ(blank.VdDbStyleObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // Version 0 of the style has nothing behind its version number, so neither the layout nor the
    // children are written.
    if (version == 0)
        return;
    filer.writeUInt32(layoutVersion);
    if (layoutVersion >= 1)
    {
        // The order of these writes is the order in which the layout reads. Values such as 0.75
        // for the bias differ from the defaults, so a read that was applied can be told from one
        // that was refused.
        VdStPropertyTextStyle(AcDbObjectId(), nullptr).dwgOutFields(&filer);
        VdStPropertyBoolean(0).dwgOutFields(&filer); // visibility
        VdStPropertyEnum(2).dwgOutFields(&filer);
        VdStPropertyBoolean(0).dwgOutFields(&filer); // use scale
        VdStPropertyLayer(AcDbObjectId(), nullptr).dwgOutFields(&filer);
        VdStPropertyEnum(1).dwgOutFields(&filer);
        VdStPropertyBoolean(0).dwgOutFields(&filer);
        VdStPropertyDouble(0.75).dwgOutFields(&filer);
        VdStPropertyEnum(3).dwgOutFields(&filer);
        VdStPropertyBoolean(1).dwgOutFields(&filer);
        filer.writeUInt8(3);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        // The station-data permission came with layout version 2. For version 1 it must be left
        // out, or the reader would take it for the start of the component count.
        if (layoutVersion >= 2)
            filer.writeBoolean(true);
        // The count is written as given, even when no components follow; this is how a count
        // larger than the stream is made.
        filer.writeInt32(components);
        if (components == 1)
        {
            filer.writeInt32(9); // no component kind has this code
            filer.writeUInt32(2);
        }
    }
    filer.writeHardPointerId(parent);
    filer.writeInt32(children);
    // The limit of 100 keeps the huge count from being written out: for 2147483647 no id is
    // written at all, and a negative count also writes none. The reader then meets a count that
    // the stream cannot satisfy.
    for (int i = 0; i < children && children < 100; ++i)
        filer.writeHardPointerId(child);
}

// Checks each version of the style and of its layout, and the damaged counts, against one rule: a
// read either succeeds or leaves the style as it was.
TEST_F(VdDbLabelStyleTest, FilingLaddersOfTheStyleAndItsLayout)
{
    const AcDbObjectId parent = addStyle(L"Родитель");
    const AcDbObjectId child = addStyle(L"Дочерний");
    struct Case
    {
        const char* what;
        Adesk::UInt32 version;
        Adesk::UInt32 layoutVersion;
        Adesk::Int32 components;
        Adesk::Int32 children;
        Acad::ErrorStatus status;
        double bias;     // the layout's bias after the read (0.75 read, else the default: a refused
                         // read, at any level, changes nothing)
        int stationData; // the station-data permission after the read
        // A successful read replaces the list, so the style's earlier child is not added to the
        // count.
        int childCount;  // children after the read (the style held one)
        bool parentRead;
    };
    const double kDefault = VdRsLabelLayout::kDefaultPlanReadableBias;
    // The writer lists the same child twice for a count of 2, and 2 are expected back: the filed
    // list is taken as it stands, unlike append, which refuses a duplicate. Layout version 0 has
    // no fields, yet parent and children still follow it. Layout version 3 is written like version
    // 2, so only its number makes it unreadable.
    const Case cases[] = {
        {"style version 0 keeps everything", 0, 2, 0, 2, Acad::eOk, kDefault, 0, 1, false},
        {"layout version 1 has no station data", 1, 1, 0, 2, Acad::eOk, 0.75, 0, 2, true},
        {"layout version 2", 1, 2, 0, 2, Acad::eOk, 0.75, 1, 2, true},
        {"layout version 0 reads no fields", 1, 0, 0, 1, Acad::eOk, kDefault, 0, 1, true},
        {"newer style", 2, 2, 0, 2, Acad::eMakeMeProxy, kDefault, 0, 1, false},
        {"newer layout", 1, 3, 0, 2, Acad::eMakeMeProxy, kDefault, 0, 1, false},
        {"stored component of an unknown kind", 1, 2, 1, 2, Acad::eIllegalEntityType, kDefault, 0, 1, false},
        {"component count past the stream", 1, 2, 2147483647, 2, Acad::eFilerError, kDefault, 0, 1, false},
        {"child count past the stream", 1, 2, 0, 2147483647, Acad::eFilerError, kDefault, 0, 1, false},
        {"negative child count", 1, 2, 0, -1, Acad::eFilerError, kDefault, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vdhost::DwgMemoryFiler filer;
        writeLabelStyle(filer, c.version, c.layoutVersion, c.components, c.children, parent, child);
        filer.rewind();
        VdDbLabelStyle style;
        // Gives the style something to lose: after a refused read this one child must still be
        // there.
        style.append(child, false);
        EXPECT_EQ(style.dwgInFieldsWhole(&filer), c.status);
        EXPECT_EQ(style.planReadableBias().value(), c.bias);
        EXPECT_EQ(style.layout().allowStationData(), c.stationData);
        EXPECT_EQ(style.count(), c.childCount);
        EXPECT_EQ(style.parent(), c.parentRead ? parent : AcDbObjectId());
        // Holds for refused reads as well: whatever happens to the stream, the layout and its
        // properties stay tied to this style.
        EXPECT_EQ(style.layout().ownerStyle(), &style);
        EXPECT_EQ(style.planReadableBias().ownerDbObject(), &style);
    }
}

// Goes first through a memory filer, where ids stay the same, and then through a saved file, where
// the objects come back under new ids.
TEST_F(VdDbLabelStyleTest, RoundTripsThroughTheFilerAndTheDrawingFile)
{
    const AcDbObjectId textStyle = vdSymbolTest::addTextStyle(m_db, L"Надписи");
    const AcDbObjectId layer = vdSymbolTest::addLayer(m_db, L"Подписи");
    const AcDbObjectId parentId = addStyle(L"Родитель");
    AcDbObjectId childId;
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(parentId, AcDb::kForWrite);
        parent->textStyle() = textStyle;
        parent->layer() = layer;
        parent->orientationReference() = 2u;
        // The lock is filed beside the property's value, so it is set on a property whose value
        // stays at its default.
        parent->displayMode().setLocked(1);
        parent->layout().setEntityAllowedType(5);
        parent->layout().setAllowDisplayTag(1);
        // Created after the edits, while the parent is still open for write, so that the filed
        // record below already lists the child.
        childId = parent->create(L"Дочерний");

        vdhost::DwgMemoryFiler filer;
        fileOut(*parent.object(), filer);
        VdDbLabelStyle read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_STREQ(read.name(), L"Родитель");
        EXPECT_EQ(read.textStyle().value(), textStyle);
        EXPECT_EQ(read.layer().value(), layer);
        EXPECT_EQ(read.orientationReference().value(), 2u);
        EXPECT_EQ(read.displayMode().locked(), 1);
        EXPECT_EQ(read.layout().entityAllowedType(), 5);
        EXPECT_EQ(read.layout().allowDisplayTag(), 1);
        EXPECT_EQ(read.count(), 1);
        EXPECT_EQ(read.at(0), childId);
    }

    TempFolder folder("vd-label-style");
    const std::filesystem::path file = folder / "labels.vdw";
    ASSERT_EQ(m_db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    // Built without the default contents and without a document, since readDwgFile fills the
    // drawing itself.
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbObjectId readParent, readChild;
    // Object ids are valid only within one drawing session, while handles are saved with the file,
    // so the handles find the same styles in the second drawing.
    ASSERT_EQ(again.getAcDbObjectId(readParent, false, parentId.handle()), Acad::eOk);
    ASSERT_EQ(again.getAcDbObjectId(readChild, false, childId.handle()), Acad::eOk);
    {
        AcDbObjectPointer<VdDbLabelStyle> parent(readParent, AcDb::kForRead);
        ASSERT_EQ(parent.openStatus(), Acad::eOk);
        // Compared by name because the ids from the first drawing mean nothing here; the names
        // also show that the references lead to the records that were read.
        EXPECT_STREQ(parent->textStyle().name(), L"Надписи");
        EXPECT_STREQ(parent->layer().name(), L"Подписи");
        ASSERT_EQ(parent->count(), 1);
        EXPECT_EQ(parent->at(0), readChild);
    }
    AcDbObjectPointer<VdDbLabelStyle> child(readChild, AcDb::kForRead);
    ASSERT_EQ(child.openStatus(), Acad::eOk);
    EXPECT_STREQ(child->name(), L"Дочерний");
    // The links between parent and child must point to the objects of the second drawing, not to
    // those of the one that was saved.
    EXPECT_EQ(child->parent(), readParent);
    EXPECT_EQ(child->ownerId(), readParent);
}
} // namespace
} // namespace vdDbLabelStyleTest
