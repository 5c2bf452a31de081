// Style objects and the plain styles: registration, renaming that keeps the tree key in step,
// erase and undo through the owning node, stamps, reference counts, copies and the version
// ladders of the base and of the plain classes.

#include "StoreTestSupport.h"

#include "VdDbLabelSet.h"
#include "VdDbStationDataSet.h"
#include "VdDbStyleObject.h"
#include "VdDbTableStyle.h"

#include "AbortRecorder.h"

#include "db/AcDbDate.h"
#include "db/DbUndo.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace vdDbStyleObjectTest
{
namespace
{
using vdStoreTest::addRoot;
using vdStoreTest::addUnder;
using vdStoreTest::fileOut;

// Reads the LOGINNAME system variable, so that the expected stamps match whichever user runs the
// tests. A failed read, or a value that is not a string, gives an empty name.
std::wstring loginName()
{
    resbuf value{};
    if (acedGetVar(L"LOGINNAME", &value) != RTNORM || value.restype != RTSTR)
        return L"";
    // The text has to be copied before acutDelString releases the buffer, which acedGetVar
    // allocated and left to the caller.
    std::wstring name = value.resval.rstring;
    acutDelString(value.resval.rstring);
    return name;
}

// Opens the node by id and returns its keys in list order. The open status is part of the loop
// condition, so a node that cannot be opened gives an empty list instead of a failure. Call it
// after a write open of the same node has ended, because the read open is refused until then.
std::vector<std::wstring> keysOf(const AcDbObjectId& nodeId)
{
    std::vector<std::wstring> keys;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    for (int i = 0; node.openStatus() == Acad::eOk && i < node->count(); ++i)
    {
        CString key;
        AcDbObjectId id;
        node->at(i, key, id);
        keys.emplace_back(static_cast<const wchar_t*>(key));
    }
    return keys;
}

// Takes the day first, while setDate takes the month first. dateOf(5, 3, 2009, 7, 4, 9) is
// therefore 5 March 2009, which the styles print as "05.03.2009 07:04:09".
AcDbDate dateOf(int day, int month, int year, int hour, int minute, int second)
{
    AcDbDate date;
    date.setDate(month, day, year);
    date.setTime(hour, minute, second, 0);
    return date;
}

// A style object record of the given version with every field, as an older drawing holds it.
void writeStyleRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version)
{
    // The record has to begin with the AcDbObject part. The qualified call writes just that part
    // of a fresh object and bypasses the class's own dwgOutFields, so the version number that
    // follows can be chosen freely. The caller rewinds the filer before reading.
    VdDbLabelSet blank;
    ASSERT_EQ(blank.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // A version 0 record carries no style fields: the plain class's own version follows the base
    // version directly.
    if (version == 0)
    {
        filer.writeUInt32(1);
        return;
    }
    filer.writeString(L"Стиль");
    filer.writeString(L"Описание");
    filer.writeString(L"Автор");
    dateOf(5, 3, 2009, 7, 4, 9).dwgOut(&filer);
    filer.writeString(L"Правщик");
    dateOf(31, 12, 2010, 23, 59, 58).dwgOut(&filer);
    // The type string belongs to the record from version 3 on. A version 2 record goes from the
    // modified date straight to the plain class's version.
    if (version >= 3)
        filer.writeString(L"Набор подписей профиля");
    filer.writeUInt32(1); // the plain class's own version
}

class VdDbStyleObjectTest : public vdStoreTest::StoreTest
{
};

TEST_F(VdDbStyleObjectTest, RegistersTheBaseAbstractAndThePlainStylesWithTheirNames)
{
    struct Case
    {
        AcRxClass* cls;
        const wchar_t* dxf;
        const wchar_t* app;
        int proxyFlags;
    };
    // A null DXF name marks the row of the abstract base. It selects AcDbObject as the expected
    // parent and the branch in which create() has to return null.
    const Case cases[] = {
        {VdDbStyleObject::desc(), nullptr, nullptr, 0},
        {VdDbLabelSet::desc(), L"VDDBLABELSET", L"VdStyles|Набор подписей", 3071},
        {VdDbTableStyle::desc(), L"VDDBTABLESTYLE", L"VdStyles|Стиль таблиц", 3071},
        {VdDbStationDataSet::desc(), L"VDDBSTATIONDATASET", L"VdStyles|Набор пикетажных данных", 3071},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.cls, nullptr);
        SCOPED_TRACE(c.cls->name());
        EXPECT_EQ(c.cls->myParent(), c.dxf == nullptr ? AcDbObject::desc() : VdDbStyleObject::desc());
        EXPECT_EQ(c.cls->proxyFlags(), c.proxyFlags);
        int dwg = 0, maint = 0;
        c.cls->getClassVersion(dwg, maint);
        if (c.dxf == nullptr)
        {
            EXPECT_EQ(c.cls->dxfName(), nullptr);
            EXPECT_EQ(c.cls->appName(), nullptr);
            EXPECT_EQ(c.cls->create(), nullptr);
            // The remaining checks need an instance, which the abstract base cannot supply, so its
            // row ends here.
            continue;
        }
        EXPECT_STREQ(c.cls->dxfName(), c.dxf);
        EXPECT_STREQ(c.cls->appName(), c.app);
        EXPECT_EQ(dwg, 29);
        EXPECT_EQ(maint, 6);
        // The created object belongs to no database, so the unique_ptr has to delete it.
        std::unique_ptr<AcRxObject> made(c.cls->create());
        auto* style = VdDbStyleObject::cast(made.get());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(made->isA(), c.cls);
        EXPECT_STREQ(style->typeString(), L"Базовый объект стиля");
        EXPECT_STREQ(style->name(), L"");
    }
}

// Runs three renames in a row on one style that sits in a tree node: to the name it already has,
// to the same word in other case, and to a new word. The first has to leave the stamp alone. The
// second counts as a real change, although key lookups ignore case.
TEST_F(VdDbStyleObjectTest, RenamingKeepsTheTreeKeyAndStampsOnlyARealChange)
{
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    vdhost::DwgMemoryFiler filer;
    // Loading a hand-made record gives the style fixed dates of 2009 and 2010, against which a new
    // stamp shows up.
    writeStyleRecord(filer, 30);
    filer.rewind();
    auto* made = new VdDbLabelSet;
    ASSERT_EQ(made->dwgInFields(&filer), Acad::eOk);
    // The entry key equals the name in the record, so name and key agree before the first step.
    const AcDbObjectId id = addUnder(db, root, L"Стиль", made);

    struct Step
    {
        const wchar_t* name;
        bool stamps;
        const wchar_t* key;
    };
    for (const Step& step : {Step{L"Стиль", false, L"Стиль"}, Step{L"СТИЛЬ", true, L"СТИЛЬ"},
                             Step{L"Новый стиль", true, L"Новый стиль"}})
    {
        SCOPED_TRACE(step.name);
        {
            AcDbObjectPointer<VdDbLabelSet> style(id, AcDb::kForWrite);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            // Puts "Admin" back as the modifying user before each rename, so the login name left
            // by the previous step cannot pass for a new stamp. The date is not reset by this: the
            // first step still expects the one from the record.
            style->updateModifiedDefault();
            style->setName(step.name);
            EXPECT_STREQ(style->name(), step.name);
            EXPECT_EQ(std::wstring(style->modifiedName()), step.stamps ? loginName() : L"Admin");
            if (!step.stamps)
                EXPECT_STREQ(style->modifiedDate(), L"31.12.2010 23:59:58");
            else
                EXPECT_STRNE(style->modifiedDate(), L"31.12.2010 23:59:58");
            // A rename touches the modified stamp alone, so the created date keeps its value from
            // the record through the three steps.
            EXPECT_STREQ(style->createdDate(), L"05.03.2009 07:04:09");
        }
        // The list has to hold exactly one key. A rename that added a second entry beside the old
        // one would fail here, as would one that left the old key in place.
        EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{step.key}));
    }

    // Outside a database: the name and the stamp change, no node is involved.
    VdDbTableStyle loose;
    loose.setName(L"Таблица");
    EXPECT_STREQ(loose.name(), L"Таблица");
    EXPECT_EQ(std::wstring(loose.modifiedName()), loginName());
}

// setName opens the owning node for write to change the key. Here another open of that node
// prevents it, and the failure has to surface as one abort message.
TEST_F(VdDbStyleObjectTest, ARenameWhoseOwnerCannotOpenEndsInTheAbort)
{
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    const AcDbObjectId id = addUnder(db, root, L"Стиль", new VdDbLabelSet);
    AcDbObjectPointer<VdDbTreeNode> reader(root, AcDb::kForRead); // blocks the write open
    // Has to exist before the rename, since the message is raised inside setName.
    AbortRecorder aborts;
    {
        AcDbObjectPointer<VdDbLabelSet> style(id, AcDb::kForWrite);
        style->setName(L"Другой");
    }
    ASSERT_EQ(aborts.messages().size(), 1u);
    // rfind with start position 0 can match at index 0 and nowhere else, so this tests that the
    // message begins with the prefix.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdDbStyleObject@", 0), 0u);
    EXPECT_NE(aborts.messages()[0].find(L": "), std::wstring::npos);
}

// Renames a style and then erases it in two undo groups, and undoes them one by one. The key in
// the owning node has to follow the style's name at each stage.
TEST_F(VdDbStyleObjectTest, EraseAndItsUndoKeepTheNodeEntryUnderTheCurrentName)
{
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    const AcDbObjectId first = addUnder(db, root, L"Первый", new VdDbLabelSet);
    const AcDbObjectId second = addUnder(db, root, L"Второй", new VdDbStationDataSet);
    // Gives each style the name its entry already has, before an undo group is open. This is the
    // state that the second undo has to reach.
    for (const auto& [id, name] : {std::pair{first, L"Первый"}, std::pair{second, L"Второй"}})
    {
        AcDbObjectPointer<VdDbStyleObject> style(id, AcDb::kForWrite);
        style->setName(name);
    }
    // The rename gets a group of its own. Sharing one with the erase would undo both together, and
    // the state between them, an unerased style under its new name, could not be checked.
    vdhost::beginUndoGroup(&db);
    {
        AcDbObjectPointer<VdDbStyleObject> style(first, AcDb::kForWrite);
        style->setName(L"Переименованный");
    }
    vdhost::endUndoGroup(&db);
    vdhost::beginUndoGroup(&db);
    {
        AcDbObjectPointer<VdDbStyleObject> style(first, AcDb::kForWrite);
        ASSERT_EQ(style->erase(), Acad::eOk);
    }
    vdhost::endUndoGroup(&db);
    // Erasing the style has removed its entry from the node, and the other style's entry is
    // untouched.
    EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{L"Второй"}));

    // The entry comes back under the name the style has when the erase is undone.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    // Undo restores the position as well as the key: the entry is first again, not appended after
    // the second one.
    EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{L"Переименованный", L"Второй"}));
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{L"Первый", L"Второй"}));
    {
        AcDbObjectPointer<VdDbStyleObject> style(first, AcDb::kForRead);
        EXPECT_STREQ(style->name(), L"Первый");
    }

    // An owner of another class is left alone.
    AcDbObjectId loose;
    auto* made = new VdDbTableStyle;
    ASSERT_EQ(db.addAcDbObject(loose, made), Acad::eOk);
    // addAcDbObject leaves the object open and hands it to the database, so it is closed here and
    // not deleted.
    made->close();
    {
        AcDbObjectPointer<VdDbTableStyle> style(loose, AcDb::kForWrite);
        // The owner is now a label set, which is no tree node. Both setName and erase have to
        // notice this and finish without looking for an entry to change.
        style->setOwnerId(first);
        style->setName(L"Без узла");
        EXPECT_EQ(style->erase(), Acad::eOk);
    }
}

// Covers a parent that is already open for write when it erases a style. The style cannot open
// that node a second time, so it is handed the open pointer and removes its entry through it.
TEST_F(VdDbStyleObjectTest, AParentThatErasesItsStyleHasItsEntryRemovedWhileOpen)
{
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    const AcDbObjectId id = addUnder(db, root, L"Стиль", new VdDbLabelSet);
    {
        AcDbObjectPointer<VdDbLabelSet> style(id, AcDb::kForWrite);
        style->setName(L"Стиль");
    }
    {
        // The node is declared before the style, so it is closed after it and stays valid for as
        // long as the style may use the pointer.
        AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForWrite);
        AcDbObjectPointer<VdDbLabelSet> style(id, AcDb::kForWrite);
        style->setParentForErase(node.object());
        EXPECT_EQ(style->idParenForErase(), root);
        ASSERT_EQ(style->erase(), Acad::eOk);
        // Drops the pointer before the node is closed, so the style does not hold on to it after
        // the erase.
        style->resetParentForErase();
        EXPECT_EQ(node->count(), 0);
    }
    // Reads the list again through a new open, which shows that the removal outlasts the write
    // open in which it was made.
    EXPECT_TRUE(keysOf(root).empty());
}

TEST_F(VdDbStyleObjectTest, StampsAndDatesFollowTheLoginAndTheClock)
{
    VdDbLabelSet style;
    // The default stamps use a fixed user, and a fresh style keeps the date 01.01.1970, so results
    // do not depend on the machine or the day.
    style.updateCreatedDefault();
    style.updateModifiedDefault();
    EXPECT_STREQ(style.createdName(), L"Admin");
    EXPECT_STREQ(style.modifiedName(), L"Admin");
    EXPECT_STREQ(style.createdDate(), L"01.01.1970 00:00:00");

    AcDbDate before;
    before.getLocalTime();
    // Stamps both users: after this one call the modified name is the login name too.
    style.updateCreated();
    EXPECT_EQ(std::wstring(style.createdName()), loginName());
    EXPECT_EQ(std::wstring(style.modifiedName()), loginName());
    EXPECT_STRNE(style.createdDate(), L"01.01.1970 00:00:00");
    // The date is printed as dd.mm.yyyy hh:mm:ss, so the four characters from index 6 are the
    // year: "1970" in "01.01.1970 00:00:00". Comparing the year alone keeps the seconds that pass
    // between the two clock reads out of the test.
    EXPECT_EQ(std::wstring(style.createdDate()).substr(6, 4), std::to_wstring(before.year()));

    style.setTypeString(L"Тип");
    style.setDescription(L"Описание");
    EXPECT_STREQ(style.typeString(), L"Тип");
    EXPECT_STREQ(style.description(), L"Описание");
}

TEST_F(VdDbStyleObjectTest, CountsHardReferencesInItsDatabase)
{
    VdDbLabelSet loose;
    // A style outside a database reports 1, although nothing refers to it.
    EXPECT_EQ(loose.referenceCount(), 1);
    AcDbDatabase db;
    const AcDbObjectId id = addUnder(db, addRoot(db), L"Стиль", new VdDbLabelSet);
    AcDbObjectPointer<VdDbLabelSet> style(id, AcDb::kForRead);
    // Being listed in a tree node does not count as a reference, because entries are filed with
    // soft ids. A resident style that nothing else points to therefore reports 0.
    EXPECT_EQ(style->referenceCount(), 0);
}

TEST_F(VdDbStyleObjectTest, CopiesNameStampsAndTypeButNotTheEraseBookkeeping)
{
    vdhost::DwgMemoryFiler filer;
    // The record gives the names, the description, the type and the two dates different values, so
    // a copy that mixed up two of them would fail.
    writeStyleRecord(filer, 30);
    filer.rewind();
    VdDbStationDataSet source;
    ASSERT_EQ(source.dwgInFields(&filer), Acad::eOk);
    VdDbLabelSet parent;
    // Sets both bookkeeping fields away from their defaults. Without this, a copy constructor that
    // wrongly took them over would pass unnoticed.
    source.setParentForErase(&parent);
    source.setNodeEraseFlag(1);

    VdDbStationDataSet copy(source);
    for (const VdDbStyleObject* style : {static_cast<const VdDbStyleObject*>(&copy)})
    {
        EXPECT_STREQ(style->name(), L"Стиль");
        EXPECT_STREQ(style->description(), L"Описание");
        EXPECT_STREQ(style->createdName(), L"Автор");
        EXPECT_STREQ(style->createdDate(), L"05.03.2009 07:04:09");
        EXPECT_STREQ(style->modifiedName(), L"Правщик");
        EXPECT_STREQ(style->modifiedDate(), L"31.12.2010 23:59:58");
        EXPECT_STREQ(style->typeString(), L"Набор подписей профиля");
        EXPECT_EQ(style->parenForErase(), nullptr);
        EXPECT_EQ(style->nodeEraseFlag(), 0);
    }
    // Copying must not clear the source either: it keeps its parent until resetParentForErase,
    // which clears the pointer and the id together.
    EXPECT_EQ(source.parenForErase(), &parent);
    source.resetParentForErase();
    EXPECT_EQ(source.parenForErase(), nullptr);
    EXPECT_TRUE(source.idParenForErase().isNull());

    // A resident target renames its tree entry through the assignment.
    AcDbDatabase db;
    const AcDbObjectId root = addRoot(db);
    const AcDbObjectId id = addUnder(db, root, L"Старое", new VdDbLabelSet);
    {
        AcDbObjectPointer<VdDbLabelSet> target(id, AcDb::kForWrite);
        target->setName(L"Старое");
        // This style is in no database, so naming it changes no node. The entry changes when the
        // assignment gives the resident target the new name.
        VdDbLabelSet named;
        named.setName(L"Скопированное");
        *target = named;
    }
    EXPECT_EQ(keysOf(root), (std::vector<std::wstring>{L"Скопированное"}));
}

TEST_F(VdDbStyleObjectTest, ReadsOlderBaseVersionsAndRefusesNewerOnes)
{
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        const wchar_t* name;
        const wchar_t* type;
    };
    // Version 0 is accepted but holds no fields, so the preset values stay. Version 1 is refused
    // although it is older than accepted ones. Version 2 fills all but the type, versions 3 and 30
    // fill that too, and 31 is refused with the object unchanged.
    for (const Case& c : {Case{0, Acad::eOk, L"Прежнее", L"Прежний тип"},
                          Case{1, Acad::eMakeMeProxy, L"Прежнее", L"Прежний тип"},
                          Case{2, Acad::eOk, L"Стиль", L"Прежний тип"},
                          Case{3, Acad::eOk, L"Стиль", L"Набор подписей профиля"},
                          Case{30, Acad::eOk, L"Стиль", L"Набор подписей профиля"},
                          Case{31, Acad::eMakeMeProxy, L"Прежнее", L"Прежний тип"}})
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        writeStyleRecord(filer, c.version);
        filer.rewind();
        VdDbLabelSet style;
        // Values that differ from those in the record tell a field that was read from one that was
        // left alone.
        style.setName(L"Прежнее");
        style.setTypeString(L"Прежний тип");
        EXPECT_EQ(style.dwgInFields(&filer), c.status);
        EXPECT_STREQ(style.name(), c.name);
        EXPECT_STREQ(style.typeString(), c.type);
        // The date is checked just for the versions whose fields are really read.
        if (c.version >= 2 && c.status == Acad::eOk)
        {
            EXPECT_STREQ(style.createdDate(), L"05.03.2009 07:04:09");
        }
    }
}

// Each plain class files the base, then its own version 1; a version 2 is refused after the
// base was read.
template <class Style> void checkPlainFiling()
{
    Style source;
    source.setName(L"Имя");
    source.setTypeString(L"Тип");
    source.updateCreated();
    vdhost::DwgMemoryFiler filer;
    fileOut(source, filer);
    Style copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The reader has to consume exactly what the writer produced. A field filed on one side alone
    // would leave items over or run past the end.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_STREQ(copy.name(), L"Имя");
    EXPECT_STREQ(copy.typeString(), L"Тип");
    EXPECT_STREQ(copy.createdDate(), source.createdDate());

    vdhost::DwgMemoryFiler newer;
    // The qualified call files the base part without the plain class's version, so that a 2 can be
    // written in the place where the class itself writes 1.
    ASSERT_EQ(source.VdDbStyleObject::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    Style refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_STREQ(refused.name(), L"Имя");
}

TEST_F(VdDbStyleObjectTest, PlainStylesFileTheirOwnVersionAfterTheBase)
{
    checkPlainFiling<VdDbLabelSet>();
    checkPlainFiling<VdDbTableStyle>();
    checkPlainFiling<VdDbStationDataSet>();
}

TEST_F(VdDbStyleObjectTest, SavesIntoTheDrawingFileAndReadsBack)
{
    TempFolder folder("vd-style-object");
    const std::filesystem::path file = folder / "styles.vdw";
    {
        AcDbDatabase db;
        const AcDbObjectId root = addRoot(db);
        const AcDbObjectId id = addUnder(db, root, L"Стиль", new VdDbTableStyle);
        AcDbObjectPointer<VdDbTableStyle> style(id, AcDb::kForWrite);
        style->setName(L"Стиль");
        style->setDescription(L"Таблица колодцев");
        style->setTypeString(L"Стиль таблицы");
        style->updateCreatedDefault();
        // Closed by hand, because the pointer object lives until the end of the block and the
        // style has to be closed when the drawing is saved.
        style.close();
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    // readDwgFile needs a database that was built without the default drawing contents, hence the
    // first argument.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(read.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId root;
    named->getAt(L"Styles", root);
    named->close();
    AcDbObjectId id;
    {
        AcDbObjectPointer<VdDbTreeNode> node(root, AcDb::kForRead);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        // The lookup is in lower case while the stored key is capitalised, so it also shows that
        // keys read from a file are found without regard to case.
        id = node->at(CString(L"стиль"));
    }
    AcDbObjectPointer<VdDbTableStyle> style(id, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_STREQ(style->description(), L"Таблица колодцев");
    EXPECT_STREQ(style->typeString(), L"Стиль таблицы");
    EXPECT_STREQ(style->createdName(), L"Admin");
}
} // namespace
} // namespace vdDbStyleObjectTest
