// Run-time classes registered through the declaration macros: what the class dictionary holds,
// kind tests and casts, pseudo-constructors, the rxInit rule, protocol extensions and the
// class hierarchy.

#include "rx/AcRxMembers.h"
#include "rx/AcRxService.h"
#include "rx/RxClassRegistrar.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rxClassTest
{
// A three-level hierarchy: shape (no pseudo-constructor) <- circle (filed) <- ring, and an
// unrelated label whose DXF name token is written as a wide literal (kept as that text).
class RxTestShape : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(RxTestShape);
};
// With no pseudo-constructor, create() and clone() on this class give null.
// PseudoConstructorCloneAndCopy relies on that.
ACRX_NO_CONS_DEFINE_MEMBERS(RxTestShape, AcRxObject)

class RxTestCircle : public RxTestShape
{
public:
    ACRX_DECLARE_MEMBERS(RxTestCircle);
    double radius = 0.0;

    // The cast goes by kind, so a source of class RxTestCircle or a class derived from it is
    // accepted. A null or unrelated source gives eNotApplicable and leaves radius as it was.
    // RxTestRing inherits this, so it follows this looser rule and not AcRxObject's exact-class
    // one.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override
    {
        const RxTestCircle* source = RxTestCircle::cast(other);
        if (source == nullptr)
            return Acad::eNotApplicable;
        radius = source->radius;
        return Acad::eOk;
    }
};
// The numbers land as drawing version 29, maintenance version 6 and proxy flags 3071. The last
// argument is stored as text with the blanks around the bars dropped; the table in
// ClassesAreRegisteredWithWhatTheMacrosSay must change along with this line.
ACRX_DXF_DEFINE_MEMBERS(RxTestCircle, RxTestShape, 29, 6, 3071, RXTESTCIRCLE, VdObjects | Окружность | Nordo)

class RxTestRing : public RxTestCircle
{
public:
    ACRX_DECLARE_MEMBERS(RxTestRing);
};
ACRX_CONS_DEFINE_MEMBERS(RxTestRing, RxTestCircle, 1)

class RxTestLabel : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(RxTestLabel);
};
ACRX_DXF_DEFINE_MEMBERS(RxTestLabel, AcRxObject, 27, 2, 0, ACRX_T("RxTestLabel"), VdLabels | Подпись трассы)

// A protocol: its extensions say which class they were attached for.
class RxTestProtocol : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(RxTestProtocol);
    // In the initializer the outer tag is the member and the inner one the parameter, so the text
    // is moved from the argument and not from the member itself.
    explicit RxTestProtocol(std::wstring tag = {}) : tag(std::move(tag)) {}
    std::wstring tag;
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxTestProtocol, AcRxObject)

// Registered at library load by a registrar, as host components do, and never deleted.
class RxTestBoot : public AcRxService
{
public:
    ACRX_DECLARE_MEMBERS(RxTestBoot);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxTestBoot, AcRxService)

namespace
{
// Initialized with a constant, so it is zero before any dynamic initialization runs. The increment
// made during library load cannot be overwritten later.
int g_bootRegistrations = 0;
void registerBootClasses()
{
    RxTestBoot::rxInit();
    ++g_bootRegistrations;
}
// Being at namespace scope, it is constructed during dynamic initialization, and that is what gets
// registerBootClasses called without any test asking for it.
vdhost::RxClassRegistrar g_bootRegistrar(&registerBootClasses);

// Parents stand before their children, because unregisterTestClasses walks the list backwards.
// RxTestBoot is left out on purpose: it is registered once per process, and no SetUp would bring
// it back.
const ACHAR* const kTestClasses[] = {ACRX_T("RxTestShape"), ACRX_T("RxTestCircle"), ACRX_T("RxTestRing"),
                                     ACRX_T("RxTestLabel"), ACRX_T("RxTestProtocol")};

// Classes are looked up by name, so one that a test has already deleted comes back as null, which
// deleteAcRxClass accepts. The index is signed because the loop ends by going below zero; with an
// unsigned one, i >= 0 would hold for ever.
void unregisterTestClasses()
{
    // Children first, as modules do at unload.
    for (int i = static_cast<int>(std::size(kTestClasses)) - 1; i >= 0; --i)
        deleteAcRxClass(vdhost::rxFindClass(kTestClasses[i]));
}

// Each test gets newly made class objects, so tests are free to delete, replace or extend them. A
// descriptor pointer must not be kept from one test to the next.
class RxClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unregisterTestClasses();
        // Parents go first: a class finds its parent by name at registration, and an unknown
        // parent name means an abort and no class.
        RxTestShape::rxInit();
        RxTestCircle::rxInit();
        RxTestRing::rxInit();
        RxTestLabel::rxInit();
        RxTestProtocol::rxInit();
    }
    void TearDown() override { unregisterTestClasses(); }

    // As a member it is built before SetUp and destroyed after TearDown, so an abort raised in
    // either is recorded too and does not end the process.
    AbortRecorder aborts;
};

// Makes EXPECT_EQ compare characters and not addresses, and turns null into a visible marker,
// since building a std::wstring from null is undefined.
std::wstring text(const ACHAR* s)
{
    return s != nullptr ? std::wstring(s) : std::wstring(L"<null>");
}
} // namespace

TEST_F(RxClassTest, ClassesAreRegisteredWithWhatTheMacrosSay)
{
    struct Expected
    {
        const ACHAR* name;
        // Holding the accessor lets each row compare the class's own static with the object found
        // in the dictionary; the two must be the same object.
        AcRxClass* (*desc)();
        const ACHAR* parent;
        const ACHAR* dxfName;
        const ACHAR* appName;
        int dwgVersion;
        int maintenanceVersion;
        int proxyFlags;
        bool hasConstructor;
    };
    const Expected table[] = {
        {L"RxTestShape", &RxTestShape::desc, L"AcRxObject", nullptr, nullptr, 0, 0, 0, false},
        {L"RxTestCircle", &RxTestCircle::desc, L"RxTestShape", L"RXTESTCIRCLE", L"VdObjects|Окружность|Nordo",
         29, 6, 3071, true},
        // The short form puts the version number where the proxy flags go.
        {L"RxTestRing", &RxTestRing::desc, L"RxTestCircle", nullptr, nullptr, 0, 0, 1, true},
        {L"RxTestLabel", &RxTestLabel::desc, L"AcRxObject", L"ACRX_T(\"RxTestLabel\")",
         L"VdLabels|Подпись трассы", 27, 2, 0, true},
    };
    AcRxDictionary* classes = acrxClassDictionary;
    ASSERT_NE(classes, nullptr);
    for (const Expected& e : table)
    {
        SCOPED_TRACE(testing::Message() << text(e.name));
        // The dictionary hands back a plain AcRxObject, and the cast gives null both for a missing
        // entry and for one that is not a class.
        AcRxClass* cls = AcRxClass::cast(classes->at(e.name));
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls, e.desc());
        // A class descriptor is a run-time object as well, and its own class is AcRxClass.
        EXPECT_EQ(cls->isA(), AcRxClass::desc());
        EXPECT_EQ(text(cls->name()), e.name);
        ASSERT_NE(cls->myParent(), nullptr);
        EXPECT_EQ(text(cls->myParent()->name()), e.parent);
        EXPECT_EQ(text(cls->dxfName()), text(e.dxfName));
        EXPECT_EQ(text(cls->appName()), text(e.appName));
        // No row expects -1, so a version that getClassVersion failed to write would show up
        // below.
        int dwg = -1;
        int maint = -1;
        EXPECT_EQ(cls->getClassVersion(dwg, maint), Acad::eOk);
        EXPECT_EQ(dwg, e.dwgVersion);
        EXPECT_EQ(maint, e.maintenanceVersion);
        EXPECT_EQ(cls->proxyFlags(), e.proxyFlags);
        EXPECT_EQ(cls->pseudoConstructor() != nullptr, e.hasConstructor);
    }
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(RxClassTest, RootClassesAndRegistryExistBeforeAnyModule)
{
    struct Root
    {
        const ACHAR* name;
        AcRxClass* (*desc)();
        const ACHAR* parent;
    };
    const Root roots[] = {{L"AcRxObject", &AcRxObject::desc, nullptr},
                          {L"AcRxClass", &AcRxClass::desc, L"AcRxObject"},
                          {L"AcRxDictionary", &AcRxDictionary::desc, L"AcRxObject"},
                          {L"AcRxService", &AcRxService::desc, L"AcRxObject"}};
    for (const Root& r : roots)
    {
        SCOPED_TRACE(testing::Message() << text(r.name));
        AcRxClass* cls = vdhost::rxFindClass(r.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls, r.desc());
        // AcRxObject is the top of the tree and has no parent; null on both sides becomes the same
        // marker text.
        EXPECT_EQ(text(cls->myParent() ? cls->myParent()->name() : nullptr), text(r.parent));
    }
    AcRxDictionary* registry = acrxSysRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry, acrxSysRegistry());
    EXPECT_TRUE(registry->isKindOf(AcRxDictionary::desc()));
    EXPECT_NE(AcRxDictionary::cast(registry->at(L"ClassDictionary")), nullptr);
    // The all-lower-case spelling must work, because dictionary keys are compared without case.
    EXPECT_NE(AcRxDictionary::cast(registry->at(L"servicedictionary")), nullptr);
    EXPECT_EQ(acrxClassDictionary, registry->at(ACRX_CLASS_DICTIONARY));
    EXPECT_EQ(acrxServiceDictionary, registry->at(ACRX_SERVICE_DICTIONARY));
}

TEST_F(RxClassTest, RegistrarRegistersAtLibraryLoad)
{
    // The registrar ran once, before main, and its class found its parent by name.
    EXPECT_EQ(g_bootRegistrations, 1);
    // Still present whichever tests ran before, because the fixture never unregisters this class.
    AcRxClass* boot = vdhost::rxFindClass(L"RxTestBoot");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot, RxTestBoot::gpDesc);
    EXPECT_EQ(boot->myParent(), AcRxService::desc());
}

TEST_F(RxClassTest, KindTestsAndCastsFollowTheHierarchy)
{
    RxTestCircle circle;
    RxTestRing ring;
    RxTestLabel label;
    const AcRxObject* objects[] = {&circle, &ring, &label};
    struct Row
    {
        const AcRxObject* object;
        bool shape, circle, ring, label;
    };
    // A row is true for the object's own class and for each ancestor: the ring is a shape, a
    // circle and a ring, while the label shares only AcRxObject with them.
    const Row rows[] = {{&circle, true, true, false, false},
                        {&ring, true, true, true, false},
                        {&label, false, false, false, true}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << text(r.object->isA()->name()));
        EXPECT_TRUE(r.object->isKindOf(AcRxObject::desc()));
        EXPECT_EQ(r.object->isKindOf(RxTestShape::desc()), r.shape);
        EXPECT_EQ(r.object->isKindOf(RxTestCircle::desc()), r.circle);
        EXPECT_EQ(r.object->isKindOf(RxTestRing::desc()), r.ring);
        EXPECT_EQ(r.object->isKindOf(RxTestLabel::desc()), r.label);
        EXPECT_FALSE(r.object->isKindOf(nullptr));
        // cast agrees with isKindOf and answers the same object.
        EXPECT_EQ(RxTestShape::cast(r.object) != nullptr, r.shape);
        EXPECT_EQ(RxTestCircle::cast(r.object) != nullptr, r.circle);
        EXPECT_EQ(RxTestRing::cast(r.object) != nullptr, r.ring);
        EXPECT_EQ(static_cast<const AcRxObject*>(AcRxObject::cast(r.object)), r.object);
    }
    EXPECT_EQ(circle.isA(), RxTestCircle::desc());
    EXPECT_EQ(ring.isA(), RxTestRing::desc());
    EXPECT_EQ(RxTestRing::cast(objects[1]), &ring);
    EXPECT_EQ(RxTestCircle::cast(nullptr), nullptr);
    EXPECT_EQ(AcRxObject::cast(nullptr), nullptr);
    EXPECT_TRUE(RxTestRing::desc()->isDerivedFrom(RxTestShape::desc()));
    EXPECT_FALSE(RxTestShape::desc()->isDerivedFrom(RxTestRing::desc()));
}

TEST_F(RxClassTest, PseudoConstructorCloneAndCopy)
{
    // create() returns a new object that the caller must delete, hence the unique_ptr here and
    // around the clones.
    std::unique_ptr<AcRxObject> made(RxTestCircle::desc()->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), RxTestCircle::desc());
    EXPECT_EQ(RxTestShape::desc()->create(), nullptr);

    RxTestRing ring;
    // Any value other than the default 0.0 will do: a clone that was only constructed and never
    // copied would have radius 0.0, not 2.5.
    ring.radius = 2.5;
    std::unique_ptr<AcRxObject> copy(ring.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isA(), RxTestRing::desc());
    EXPECT_EQ(RxTestRing::cast(copy.get())->radius, 2.5);

    // A class without a pseudo-constructor cannot be cloned.
    RxTestShape shape;
    EXPECT_EQ(shape.clone(), nullptr);

    // AcRxObject's copy: only between objects of exactly the same class.
    RxTestLabel label;
    RxTestLabel other;
    EXPECT_EQ(label.copyFrom(&other), Acad::eOk);
    // The ring and the label share only the root class, so nothing may be copied between them.
    EXPECT_EQ(label.copyFrom(&ring), Acad::eNotApplicable);
    EXPECT_EQ(label.copyFrom(nullptr), Acad::eNotApplicable);
    std::unique_ptr<AcRxObject> labelCopy(label.clone());
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(labelCopy->isA(), RxTestLabel::desc());

    // Default equality and ordering: identity only.
    EXPECT_TRUE(label.isEqualTo(&label));
    // Two labels carry no data that could differ, yet they are unequal, because only the address
    // counts.
    EXPECT_FALSE(label.isEqualTo(&other));
    EXPECT_EQ(label.comparedTo(&label), AcRx::kEqual);
    EXPECT_EQ(label.comparedTo(&other), AcRx::kNotOrderable);
}

TEST_F(RxClassTest, SecondRxInitKeepsTheClass)
{
    AcRxClass* before = RxTestCircle::desc();
    RxTestCircle::rxInit();
    // A lambda without captures converts to the plain function pointer that rxInit takes. Since
    // the class is still registered, the whole call is ignored, callback included.
    RxTestCircle::rxInit([](const AcRxClass*, ACHAR*&, int) {});
    EXPECT_EQ(RxTestCircle::desc(), before);
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestCircle"), before);
    // The callback of the ignored registration was not taken either.
    EXPECT_EQ(before->appNameCallbackPtr(), nullptr);
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(RxClassTest, ClashWithAnotherClassAbortsAndChangesNothing)
{
    // Another class object under the name while the static still holds the registered one.
    AcRxDictionary* classes = acrxClassDictionary;
    AcRxClass* mine = RxTestLabel::desc();
    // The foreign class is first registered under its own name and then also put under the label's
    // key, so one object sits under two names. atPut hands back the displaced class, which must be
    // kept to restore it later.
    AcRxClass* foreign = newAcRxClass(L"RxTestForeign", L"RxTestShape");
    ASSERT_NE(foreign, nullptr);
    ASSERT_EQ(classes->atPut(L"RxTestLabel", foreign), mine);

    RxTestLabel::rxInit();
    ASSERT_EQ(aborts.messages().size(), 1u);
    EXPECT_EQ(aborts.messages()[0], L"Class mismatch");
    EXPECT_EQ(classes->at(L"RxTestLabel"), foreign);
    EXPECT_EQ(RxTestLabel::gpDesc, mine);
    EXPECT_EQ(foreign->myParent(), RxTestShape::desc());
    // The label has a DXF name, so null here shows that rxInit wrote none of the label's data into
    // the foreign class.
    EXPECT_EQ(foreign->dxfName(), nullptr);

    // Put things back; the foreign class goes from its own name.
    classes->atPut(L"RxTestLabel", mine);
    deleteAcRxClass(foreign);
    EXPECT_EQ(classes->at(L"RxTestLabel"), mine);
    EXPECT_FALSE(classes->has(L"RxTestForeign"));

    // The class was deleted at an unload and someone else registered the name since.
    aborts.clear();
    deleteAcRxClass(RxTestLabel::desc());
    // The proxy flags of 5 mark this object: the label's own registration uses 0, so finding 5 at
    // the end proves that rxInit did not overwrite it.
    AcRxClass* other = newAcRxClass(L"RxTestLabel", L"AcRxObject", 5);
    ASSERT_NE(other, nullptr);
    RxTestLabel::rxInit();
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestLabel"), other);
    EXPECT_EQ(other->proxyFlags(), 5);
}

TEST_F(RxClassTest, NewClassRefusesDuplicatesAndUnknownParents)
{
    AcRxDictionary* classes = acrxClassDictionary;
    const Adesk::UInt32 before = classes->numEntries();

    AcRxClass* existing = RxTestCircle::desc();
    // Parent, flags, version and DXF name all contradict the registered class. The caller still
    // gets the existing object, unchanged, together with the abort, so a non-null result does not
    // mean that a class was made.
    EXPECT_EQ(newAcRxClass(L"RxTestCircle", L"AcRxObject", 1, 2, 0, nullptr, L"OTHER", nullptr), existing);
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    EXPECT_EQ(text(existing->dxfName()), L"RXTESTCIRCLE");
    EXPECT_EQ(existing->myParent(), RxTestShape::desc());

    aborts.clear();
    EXPECT_EQ(newAcRxClass(L"RxTestOrphan", L"RxTestNoSuchParent"), nullptr);
    ASSERT_EQ(aborts.messages().size(), 1u);
    // Only the two names are looked for, which leaves the rest of the message free to change.
    EXPECT_NE(aborts.messages()[0].find(L"RxTestOrphan"), std::wstring::npos);
    EXPECT_NE(aborts.messages()[0].find(L"RxTestNoSuchParent"), std::wstring::npos);
    EXPECT_FALSE(classes->has(L"RxTestOrphan"));
    EXPECT_EQ(classes->numEntries(), before);

    // Names compare as the dictionary's keys do: case-insensitively.
    aborts.clear();
    EXPECT_EQ(newAcRxClass(L"rxtestcircle", L"AcRxObject"), existing);
    EXPECT_EQ(aborts.messages(), std::vector<std::wstring>{L"Class mismatch"});
    deleteAcRxClass(nullptr);
}

TEST_F(RxClassTest, DeletedClassIsMadeAnewByRxInit)
{
    auto callback = [](const AcRxClass*, ACHAR*&, int) {};
    deleteAcRxClass(RxTestRing::desc());
    deleteAcRxClass(RxTestCircle::desc());
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestCircle"), nullptr);
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestRing"), nullptr);

    // Unlike a repeated rxInit on a live class, this one creates a new descriptor and therefore
    // does take the callback.
    RxTestCircle::rxInit(callback);
    RxTestRing::rxInit();
    EXPECT_TRUE(aborts.messages().empty());
    AcRxClass* circle = vdhost::rxFindClass(L"RxTestCircle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(RxTestCircle::desc(), circle);
    EXPECT_EQ(text(circle->dxfName()), L"RXTESTCIRCLE");
    EXPECT_EQ(circle->appNameCallbackPtr(), static_cast<AppNameChangeFuncPtr>(callback));
    // The ring was registered after the circle and found it by name, so its parent is the new
    // circle and not the deleted one.
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestRing")->myParent(), circle);
    RxTestRing ring;
    EXPECT_TRUE(ring.isKindOf(RxTestShape::desc()));
}

TEST_F(RxClassTest, ProtocolExtensionsAreFoundThroughParents)
{
    RxTestProtocol onShape(L"shape");
    RxTestProtocol onCircle(L"circle");
    RxTestProtocol replacement(L"replacement");
    AcRxClass* protocol = RxTestProtocol::desc();
    AcRxClass* shape = RxTestShape::desc();
    AcRxClass* circle = RxTestCircle::desc();
    AcRxClass* ring = RxTestRing::desc();
    RxTestRing ringObject;
    RxTestLabel label;

    auto tagOf = [](AcRxObject* x)
    {
        RxTestProtocol* p = RxTestProtocol::cast(x);
        return p != nullptr ? p->tag : std::wstring(L"<none>");
    };

    // addX returns the extension that was attached before, so null means that this is the first
    // one for that protocol.
    EXPECT_EQ(shape->addX(protocol, &onShape), nullptr);
    // The search starts at the ring, finds nothing there or on the circle, and stops at the shape.
    EXPECT_EQ(tagOf(ring->queryX(protocol)), L"shape");
    EXPECT_EQ(tagOf(ringObject.queryX(protocol)), L"shape");
    EXPECT_EQ(tagOf(ringObject.x(protocol)), L"shape");
    // getX looks at the class itself only and does not climb to the parents as queryX does.
    EXPECT_EQ(ring->getX(protocol), nullptr);
    EXPECT_EQ(label.queryX(protocol), nullptr);
    EXPECT_EQ(label.x(protocol), nullptr);
    EXPECT_EQ(shape->queryX(circle), nullptr);

    // The nearest class that holds one wins.
    EXPECT_EQ(circle->addX(protocol, &onCircle), nullptr);
    EXPECT_EQ(tagOf(ringObject.queryX(protocol)), L"circle");
    EXPECT_EQ(tagOf(shape->queryX(protocol)), L"shape");

    // The displaced extension is handed back and not deleted, so whoever replaces one stays
    // responsible for it.
    EXPECT_EQ(circle->addX(protocol, &replacement), &onCircle);
    EXPECT_EQ(tagOf(ring->queryX(protocol)), L"replacement");

    // After the removal the ring's search passes the circle again and ends at the shape's
    // extension.
    EXPECT_EQ(circle->delX(protocol), &replacement);
    EXPECT_EQ(circle->delX(protocol), nullptr);
    EXPECT_EQ(tagOf(ring->queryX(protocol)), L"shape");

    // Deleting a class leaves its extensions alone (they live on the stack here, so deleting
    // them would be reported).
    deleteAcRxClass(RxTestRing::desc());
    deleteAcRxClass(RxTestCircle::desc());
    deleteAcRxClass(RxTestShape::desc());
    EXPECT_EQ(onShape.tag, L"shape");
}

TEST_F(RxClassTest, HierarchyIsBuiltAndSurvivesDeletion)
{
    // A semicolon closes every name, so searching for "AcRxClass;" cannot match a longer name that
    // merely begins that way.
    auto children = [](const AcRxClass* cls)
    {
        std::wstring names;
        for (int i = 0; i < cls->numChildren(); ++i)
            names += std::wstring(cls->childAt(i)->name()) + L";";
        return names;
    };
    // Built twice on purpose: a rebuild must replace the child lists and not append to them, or
    // the shape would list its circle twice.
    acrxBuildClassHierarchy();
    acrxBuildClassHierarchy();
    EXPECT_EQ(children(RxTestShape::desc()), L"RxTestCircle;");
    EXPECT_EQ(children(RxTestCircle::desc()), L"RxTestRing;");
    EXPECT_EQ(children(RxTestRing::desc()), L"");
    // Valid indexes run from 0 to numChildren() - 1. The ring has no children, so even 0 is out of
    // range and gives null.
    EXPECT_EQ(RxTestRing::desc()->childAt(0), nullptr);
    EXPECT_EQ(RxTestRing::desc()->childAt(-1), nullptr);
    // Searched name by name and not compared whole, so neither the order nor other classes under
    // AcRxObject matter. Only direct children belong here, hence the check that the circle is
    // absent.
    const std::wstring roots = children(AcRxObject::desc());
    for (const wchar_t* name : {L"AcRxClass;", L"AcRxDictionary;", L"AcRxService;", L"RxTestShape;",
                                L"RxTestLabel;", L"RxTestProtocol;"})
        EXPECT_NE(roots.find(name), std::wstring::npos) << name;
    EXPECT_EQ(roots.find(L"RxTestCircle;"), std::wstring::npos);

    // A class deleted before its child: the child takes the grandparent and stays a kind of it.
    deleteAcRxClass(RxTestCircle::desc());
    EXPECT_EQ(vdhost::rxFindClass(L"RxTestRing")->myParent(), RxTestShape::desc());
    // The parent link is corrected at deletion, but child lists are filled only by
    // acrxBuildClassHierarchy. The shape therefore shows no children until the rebuild below,
    // which puts the ring under it.
    EXPECT_EQ(children(RxTestShape::desc()), L"");
    acrxBuildClassHierarchy();
    EXPECT_EQ(children(RxTestShape::desc()), L"RxTestRing;");
}

TEST(RxFieldsFromTokensTest, BlanksAroundSeparatorsGoOthersStay)
{
    // Only blanks next to a bar go, so those inside "Class for 3D polylines with arc" stay. Empty
    // fields survive: "a | | b" becomes "a||b", still three fields. Null gives an empty string.
    const struct
    {
        const ACHAR* tokens;
        const wchar_t* fields;
    } cases[] = {
        {L"VdAlgObjects | Трасса | Nordo | www.nordo.ru", L"VdAlgObjects|Трасса|Nordo|www.nordo.ru"},
        {L"VdObjects|Class for 3D polylines with arc", L"VdObjects|Class for 3D polylines with arc"},
        {L"a | | b", L"a||b"},
        {L"| a |", L"|a|"},
        {L"plain", L"plain"},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdhost::rxFieldsFromTokens(c.tokens), c.fields) << (c.tokens ? c.tokens : L"<null>");
}
} // namespace rxClassTest
