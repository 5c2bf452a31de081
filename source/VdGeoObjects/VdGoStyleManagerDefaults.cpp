// The default styles of the geology branch: one creator per style kind, which makes a style of
// the class's own defaults (plus the few settings of its kind) under a name in the kind's
// folder, and the seven default label layouts. A style is made only when its class is
// registered with the host: a drawing holding an object of an unregistered class could not be
// saved.

#include "VdAgConstants.h"
#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbLabelStyle.h"
#include "VdGoStyleManager.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "vdedColors.h"
#include "vdgoValueTokens.h"
#include "vdstTreeFunctions.h"
#include "vdutFormat.h"

#include <functional>

namespace vdGoStyleManagerDefaults
{
// Adds the style that `make` gives to the kind's folder under the name; see
// vdstAddStyleToNode. A style whose class has no descriptor is deleted and nothing is made.
AcDbObjectId addStyle(VdGo::StyleType type, const CString& name, AcDbDatabase* db,
                      const std::function<VdDbStyleObject*()>& make)
{
    // The folder is looked up before anything is built, and the builder is passed on as a
    // callback, so no style exists yet if that lookup ends in an abort. The callback holds `make`
    // by reference and is valid only until addStyle returns; it must not be stored for later use.
    return vdstAddStyleToNode(VdGoStyleManager::styleRoot(type, db), name, VdGoStyleManager::styleTypeString(type),
                              db, [&make]() -> VdDbStyleObject* {
                                  // The style is built outside the drawing, so until it is
                                  // returned this callback is its sole owner and may delete it.
                                  VdDbStyleObject* style = make();
                                  // The descriptor is asked of the finished object, so the check
                                  // covers whatever class `make` chose, without a separate test in
                                  // each creator. It has to come before the return, because after
                                  // that the style is on its way into the drawing.
                                  if (style != nullptr && style->isA() == nullptr)
                                  {
                                      // A plain delete is right here because the object has not
                                      // been added to a drawing; a database-resident object would
                                      // have to be erased instead.
                                      delete style;
                                      // Null is the signal that there is nothing to add, the same
                                      // result as when `make` itself gives null.
                                      return nullptr;
                                  }
                                  // Ownership leaves with the return value; nothing here may touch
                                  // the style afterwards.
                                  return style;
                              });
}

// A new style of the class with its own default contents.
template <class T> VdDbStyleObject* withDefaults()
{
    // The pointer keeps the exact type T, so T's own createDefault() is called; the conversion to
    // the base class happens at the return. The contents are filled while the style is still
    // outside the drawing and before addStyle checks its descriptor.
    auto* style = new T;
    style->createDefault();
    return style;
}

// For classes whose constructor already leaves a usable style. Choose withDefaults instead when
// the class fills its contents in createDefault(), since nothing here calls it. An instance such
// as plain<VdDbGeologyBoreholeStyle> is passed as an ordinary function.
template <class T> VdDbStyleObject* plain()
{
    return new T;
}

// One text component of a default label layout: anchored to the labelled object, angle 0,
// colour BYBLOCK.
struct Text
{
    // Must differ from the other names in the same layout, and the pointer is not copied here, so
    // it should refer to a literal.
    const wchar_t* name;
    // The finished text, either a single value token or a format string already filled with
    // several tokens.
    CString contents;
    // Passed on unchanged as a number. It depends on the labelled object: the borehole layout
    // below uses 12, while the line layout uses 30 for its start and 32 for its end.
    Adesk::UInt32 anchorPoint;
    // The layouts fill this struct by position, so `12, 0.5, 0.0, 6` means anchor point 12, height
    // 0.5, offset 0.0 and attachment 6. Height and offset are both doubles: swapping them still
    // compiles and gives a wrong label.
    double height;
    double offset;                // the same along X and Y
    Adesk::UInt32 attachment;     // 0-based: 3 middle left, 4 middle centre, 5 middle right,
                                  // 6 bottom left
};

// Turns a list of Text rows into a label style with one text component per row, handled in list
// order. An empty list would give a style with the name and use-scale off but no text from here.
// The result belongs to the caller.
VdDbLabelStyle* labelStyle(const CString& name, std::initializer_list<Text> texts)
{
    auto* style = new VdDbLabelStyle;
    style->setName(name);
    style->layout().useScale().setValue(0);
    for (const Text& look : texts)
    {
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(look.name);
        text->contents().setValue(look.contents);
        // Ties the component to the labelled object itself rather than to another component, so
        // the rows of a layout are placed independently of each other and their order does not
        // affect position.
        text->anchorEntity().setValue(g_strAgObject);
        text->anchorPoint().setValue(look.anchorPoint);
        text->height().setValue(look.height);
        text->angle().setValue(0.0);
        // One number serves both axes: an offset of 0.5 moves the text by 0.5 along X and by 0.5
        // along Y. A layout that needs different shifts needs a second field in Text.
        text->offsetX().setValue(look.offset);
        text->offsetY().setValue(look.offset);
        // The value is the 0-based one described at the field, so 4 is middle centre; a 1-based
        // attachment number would be off by one.
        text->attachment().setValue(look.attachment);
        // BYBLOCK makes the text take the colour of the block reference that contains it instead
        // of fixing one of its own.
        text->color().setValue(vdedStringToColor(L"BYBLOCK"));
        // The names of one layout are distinct, so the layout takes every component.
        if (style->layout().append(text) == 0)
            delete text;
    }
    // The style is still outside any drawing, so the caller must either add it to one or delete
    // it.
    return style;
}
} // namespace vdGoStyleManagerDefaults

namespace goDefaults = vdGoStyleManagerDefaults;

// Pure dispatch: each creator names its own kind again when it looks up the folder, so a case and
// its creator have to agree or the style lands in another kind's folder. A new kind needs a
// creator and a case here; a new label kind also needs an entry in labelStyleBuilder.
AcDbObjectId VdGoStyleManager::createDefault(VdGo::StyleType type, const CString& name, AcDbDatabase* db) const
{
    switch (type)
    {
    case VdGo::kStyleClassGround:
        return createDefaultClassGround(name, db);
    case VdGo::kStyleClassGeoindex:
        return createDefaultClassGeoindex(name, db);
    case VdGo::kStyleElement:
        return createDefaultElementObjectStyle(name, db);
    case VdGo::kStyleBorehole:
        return createDefaultBoreholeObjectStyle(name, db);
    case VdGo::kStyleBoreholeLabelBorehole:
        return createDefaultBoreholeLabelStyleBorehole(name, db);
    case VdGo::kStyleBoreholeView:
        return createDefaultBoreholeViewObjectStyle(name, db);
    case VdGo::kStyleBoreholeViewColumnSet:
        return createDefaultBoreholeViewColumnSet(name, db);
    case VdGo::kStyleBoreholeViewColumnElement:
        return createDefaultBoreholeViewColumnStyleElement(name, db);
    case VdGo::kStyleBoreholeViewColumnConsistency:
        return createDefaultBoreholeViewColumnStyleConsistency(name, db);
    case VdGo::kStyleBoreholeViewColumnProbe:
        return createDefaultBoreholeViewColumnStyleProbe(name, db);
    case VdGo::kStyleBoreholeViewColumnAquifer:
        return createDefaultBoreholeViewColumnStyleAquifer(name, db);
    case VdGo::kStyleBoreholeViewColumnGraph:
        return createDefaultBoreholeViewColumnStyleGraph(name, db);
    case VdGo::kStyleLine:
        return createDefaultLineObjectStyle(name, db);
    case VdGo::kStyleLineLabelLine:
        return createDefaultLineLabelStyleLine(name, db);
    case VdGo::kStyleSection:
        return createDefaultSectionObjectStyle(name, db);
    case VdGo::kStyleSectionLabelBorehole:
        return createDefaultSectionLabelStyleSectionBorehole(name, db);
    case VdGo::kStyleSectionLabelElement:
        return createDefaultSectionLabelStyleSectionElement(name, db);
    case VdGo::kStyleSectionLabelProbe:
        return createDefaultSectionLabelStyleSectionProbe(name, db);
    case VdGo::kStyleSectionLabelAquifer:
        return createDefaultSectionLabelStyleSectionAquifer(name, db);
    case VdGo::kStyleSectionView:
        return createDefaultSectionViewObjectStyle(name, db);
    case VdGo::kStyleSectionViewLabelPoint:
        return createDefaultSectionViewLabelStylePoint(name, db);
    case VdGo::kStyleSectionViewBandSet:
        return createDefaultSectionViewBandSet(name, db);
    case VdGo::kStyleSectionViewBandSection:
        return createDefaultSectionViewBandStyleSection(name, db);
    // Folder kinds and unknown values end here, before any folder is looked up or any object is
    // made.
    default:
        return AcDbObjectId::kNull;
    }
}

// The one table from label kind to layout. Both createDefaultLabelStyle and storeLabelStyle read
// it, so a label style made outside a drawing and one stored in a folder get the same components.
// The result is a member function pointer and needs a manager object to be called.
VdGoStyleManager::LabelStyleBuilder VdGoStyleManager::labelStyleBuilder(VdGo::StyleType type)
{
    switch (type)
    {
    case VdGo::kStyleBoreholeLabelBorehole:
        return &VdGoStyleManager::createDefaultLabelStyleBorehole;
    case VdGo::kStyleLineLabelLine:
        return &VdGoStyleManager::createDefaultLabelStyleLine;
    case VdGo::kStyleSectionViewLabelPoint:
        return &VdGoStyleManager::createDefaultLabelStylePoint;
    case VdGo::kStyleSectionLabelBorehole:
        return &VdGoStyleManager::createDefaultLabelStyleSectionBorehole;
    case VdGo::kStyleSectionLabelElement:
        return &VdGoStyleManager::createDefaultLabelStyleSectionElement;
    case VdGo::kStyleSectionLabelProbe:
        return &VdGoStyleManager::createDefaultLabelStyleSectionProbe;
    case VdGo::kStyleSectionLabelAquifer:
        return &VdGoStyleManager::createDefaultLabelStyleSectionAquifer;
    // Null marks a kind without a label layout; createDefaultLabelStyle relies on it to refuse
    // object styles, sets and folders.
    default:
        return nullptr;
    }
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyle(VdGo::StyleType type, const CString& name) const
{
    const LabelStyleBuilder builder = labelStyleBuilder(type);
    // Tested before anything is allocated, so a refused kind leaves nothing to free.
    if (builder == nullptr)
        return nullptr;
    // The inner parentheses are required: a call binds tighter than `->*`.
    VdDbLabelStyle* style = (this->*builder)(name);
    // This style does not pass through addStyle, which hands the same type string to
    // vdstAddStyleToNode for stored styles, so it has to be set here.
    style->setTypeString(styleTypeString(type));
    // Comes after the name, components and type string are in place, so the stamp is put on the
    // complete style.
    style->updateCreated();
    return style;
}

// `type` must be a kind that labelStyleBuilder knows, because the builder is called without a
// further test. The callers in this class meet this by passing a fixed label kind each.
AcDbObjectId VdGoStyleManager::storeLabelStyle(VdGo::StyleType type, const CString& name, AcDbDatabase* db) const
{
    const LabelStyleBuilder builder = labelStyleBuilder(type);
    // `name` is captured by reference and `this` by pointer, which is enough because the callback
    // runs within this call. The kind picks both the folder and, through the builder, the layout,
    // so the two cannot disagree.
    return goDefaults::addStyle(type, name, db, [this, builder, &name] { return (this->*builder)(name); });
}

// The class is stored as its constructor leaves it; the caller fills in the soil data afterwards.
AcDbObjectId VdGoStyleManager::createDefaultClassGround(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleClassGround, name, db, goDefaults::plain<VdDbGeologyClassGround>);
}

// The nine parts that findClassGeoindexByFormat compares are not set here, so a new class carries
// whatever its constructor gives them.
AcDbObjectId VdGoStyleManager::createDefaultClassGeoindex(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleClassGeoindex, name, db, goDefaults::plain<VdDbGeologyClassGeoindex>);
}

// The element's own colour in 3-D views (the class takes the soil class's main colour).
AcDbObjectId VdGoStyleManager::createDefaultElementObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleElement, name, db, [] {
        auto* style = new VdDbGeologyElementStyle;
        // Set before the style is handed over: outside a drawing it can be changed freely, whereas
        // a resident object would first have to be opened for write.
        style->setColor3d(VdDbGeologyElementStyle::kColorElement);
        return style;
    });
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBorehole, name, db, goDefaults::plain<VdDbGeologyBoreholeStyle>);
}

// Passing the kind is enough: storeLabelStyle finds createDefaultLabelStyleBorehole through
// labelStyleBuilder, so a change to that layout reaches this creator too.
AcDbObjectId VdGoStyleManager::createDefaultBoreholeLabelStyleBorehole(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleBoreholeLabelBorehole, name, db);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeView, name, db, goDefaults::plain<VdDbGeologyBoreholeViewStyle>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnSet(const CString& name, AcDbDatabase* db) const
{
    // Uses withDefaults because a set gets its default contents from createDefault(), which the
    // constructor alone does not run.
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnSet, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnSet>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnStyleElement(const CString& name,
                                                                          AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnElement, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnStyleElement>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnStyleConsistency(const CString& name,
                                                                              AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnConsistency, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnStyleConsistency>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnStyleProbe(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnProbe, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnStyleProbe>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnStyleAquifer(const CString& name,
                                                                          AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnAquifer, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnStyleAquifer>);
}

AcDbObjectId VdGoStyleManager::createDefaultBoreholeViewColumnStyleGraph(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleBoreholeViewColumnGraph, name, db,
                                goDefaults::withDefaults<VdDbGeologyBoreholeViewColumnStyleGraph>);
}

AcDbObjectId VdGoStyleManager::createDefaultLineObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // The line kind is stored as a VdDbGeologySampleLineStyle; code that opens an entry of this
    // folder must expect that class.
    return goDefaults::addStyle(VdGo::kStyleLine, name, db, goDefaults::plain<VdDbGeologySampleLineStyle>);
}

AcDbObjectId VdGoStyleManager::createDefaultLineLabelStyleLine(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleLineLabelLine, name, db);
}

// Linked to the standard borehole label style and, left and right, the standard element label
// style; the others stay unset.
AcDbObjectId VdGoStyleManager::createDefaultSectionObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // The links are read when the style is built and are not refreshed later. The standard label
    // styles of the borehole and element kinds must therefore exist first: where the entry is
    // absent, styleStandard gives the null id and the link stays null.
    return goDefaults::addStyle(VdGo::kStyleSection, name, db, [db] {
        auto* style = new VdDbGeologySectionStyle;
        style->setBoreholeLabelStyle(styleStandard(VdGo::kStyleSectionLabelBorehole, db));
        // Looked up once and used for both sides, so left and right start with the same label
        // style; a user can still set them apart afterwards.
        const AcDbObjectId element = styleStandard(VdGo::kStyleSectionLabelElement, db);
        style->setLeftElementLabelStyle(element);
        style->setRightElementLabelStyle(element);
        return style;
    });
}

AcDbObjectId VdGoStyleManager::createDefaultSectionLabelStyleSectionBorehole(const CString& name,
                                                                            AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleSectionLabelBorehole, name, db);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionLabelStyleSectionElement(const CString& name,
                                                                           AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleSectionLabelElement, name, db);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionLabelStyleSectionProbe(const CString& name,
                                                                         AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleSectionLabelProbe, name, db);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionLabelStyleSectionAquifer(const CString& name,
                                                                           AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleSectionLabelAquifer, name, db);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionViewObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleSectionView, name, db, goDefaults::plain<VdDbGeologySectionViewStyle>);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionViewLabelStylePoint(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdGo::kStyleSectionViewLabelPoint, name, db);
}

// Two lines, number and elevation, at the borehole's "Вверх вправо".
VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleBorehole(const CString& name) const
{
    // The line break in the format makes one component show both rows, which keeps them together
    // under one anchor. The casts give each %s a wide string pointer instead of a CString object,
    // and a temporary behind such a pointer lives until the whole expression ends.
    const CString contents =
        vdutStringFormat(L"Номер: %s\nОтметка: %s", static_cast<const wchar_t*>(vdgoValueToken(VdSt::kValueString, L"Номер выработки")),
                         static_cast<const wchar_t*>(vdgoValueToken(VdSt::kValueElevation, L"Абсолютная отметка")));
    // Attachment 6 with offset 0 puts the bottom left corner of the text exactly on anchor point
    // 12, so both rows spread upwards and to the right of it.
    return goDefaults::labelStyle(name, {{L"Данные (Текст)", contents, 12, 0.5, 0.0, 6}});
}

// The line's name at its start ("Начало") and at its end ("Конец").
VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleLine(const CString& name) const
{
    // Built once and given to both components, so the two ends of the line always show the same
    // text.
    const CString contents = vdgoValueToken(VdSt::kValueDistance, L"Название линии разреза");
    // The attachments mirror each other. At the start, 5 (middle right) makes the text end at the
    // anchor; at the end, 3 (middle left) makes it begin there. On a line drawn from left to right
    // both names therefore lie outside the line. The component names differ because a layout
    // refuses a duplicate.
    return goDefaults::labelStyle(name, {{L"Название (начало линии)", contents, 30, 5.0, 0.0, 5},
                                         {L"Название (конец линии)", contents, 32, 5.0, 0.0, 3}});
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStylePoint(const CString& name) const
{
    // The middle of the text, attachment 4, is shifted from anchor point 40 by 0.5 along both
    // axes, so the text does not sit centred on the point itself.
    return goDefaults::labelStyle(
        name, {{L"Отметка (Текст)", vdgoValueToken(VdSt::kValueElevation, L"Отметка точки вставки"), 40, 0.5, 0.5, 4}});
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleSectionBorehole(const CString& name) const
{
    return goDefaults::labelStyle(name,
                                  {{L"Название(Текст)", vdgoValueToken(VdSt::kValueString, L"Название"), 80, 0.5, 0.5, 4}});
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleSectionElement(const CString& name) const
{
    // This layout serves both sides of a section, since the default section style links the
    // standard element label style on the left and on the right.
    return goDefaults::labelStyle(name,
                                  {{L"Название(Текст)", vdgoValueToken(VdSt::kValueString, L"Номер ИГЭ"), 90, 0.5, 0.5, 4}});
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleSectionProbe(const CString& name) const
{
    // The elevation value kind is used here, as in the other layouts that show a height, while
    // names and numbers use the string kind.
    return goDefaults::labelStyle(
        name, {{L"Отметка(Текст)", vdgoValueToken(VdSt::kValueElevation, L"Абсолютная отметка пробы"), 60, 0.5, 0.5, 4}});
}

VdDbLabelStyle* VdGoStyleManager::createDefaultLabelStyleSectionAquifer(const CString& name) const
{
    return goDefaults::labelStyle(name, {{L"Абсолютная отметка горизонта(Текст)",
                                          vdgoValueToken(VdSt::kValueElevation, L"Абсолютная отметка горизонта"), 70,
                                          0.5, 0.5, 4}});
}

AcDbObjectId VdGoStyleManager::createDefaultSectionViewBandStyleSection(const CString& name, AcDbDatabase* db) const
{
    // Looks in the folder of the band kind, not of the band set; the two are separate kinds with
    // separate folders, and each name must be unused only within its own.
    return goDefaults::addStyle(VdGo::kStyleSectionViewBandSection, name, db,
                                goDefaults::withDefaults<VdDbGeologySectionViewBandStyleSection>);
}

AcDbObjectId VdGoStyleManager::createDefaultSectionViewBandSet(const CString& name, AcDbDatabase* db) const
{
    return goDefaults::addStyle(VdGo::kStyleSectionViewBandSet, name, db,
                                goDefaults::withDefaults<VdDbGeologySectionViewBandSet>);
}
