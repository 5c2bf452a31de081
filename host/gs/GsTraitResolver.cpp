/*
 * Turns the traits recorded with a primitive into the values it is drawn with. Colour, lineweight
 * and dashes first swap a ByBlock value for the one in `own`, then a ByLayer value for the
 * layer's, so the two steps can chain. Layers and linetypes are looked up through caches filled on
 * first use, so a record changed later keeps its old answer in the same resolver. Dash lists are
 * returned by reference into the linetype cache, so use one before asking for the next.
 */
#include "gs/GsTraitResolver.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObject.h"
#include "win/WinString.h"

#include <algorithm>

namespace vdhost
{
// Index 7, an index outside 1 to 255 and a colour that is neither RGB nor an index all give the
// foreground. Red 255, green 128, blue 0 packs to 0xFF8000.
Adesk::UInt32 GsTraitResolver::rgbOf(const AcCmEntityColor& color) const
{
    if (color.isByColor())
        return (Adesk::UInt32(color.red()) << 16) | (Adesk::UInt32(color.green()) << 8) | color.blue();
    if (color.isByACI())
    {
        const Adesk::Int16 index = color.colorIndex();
        if (index >= 1 && index <= 255 && index != 7)
            return AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index)) & 0xFFFFFF;
    }
    return m_foreground;
}

const GsTraitResolver::Layer& GsTraitResolver::layer(const AcDbObjectId& id)
{
    for (const Layer& known : m_layers)
        if (known.id == id)
            return known;
    Layer entry;
    entry.id = id;
    AcDbLayerTableRecord* record = nullptr;
    // A null or unreadable id keeps the defaults, so its layer counts as shown; the entry is
    // cached all the same and the open is not tried again.
    if (!id.isNull() && acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk)
    {
        entry.shown = !record->isOff() && !record->isFrozen();
        entry.color = record->color().entityColor();
        entry.lineWeight = record->lineWeight();
        entry.linetype = record->linetypeObjectId();
        record->close();
    }
    m_layers.push_back(entry);
    return m_layers.back();
}

GsTraitResolver::Linetype& GsTraitResolver::linetype(const AcDbObjectId& id)
{
    for (Linetype& known : m_linetypes)
        if (known.id == id)
            return known;
    Linetype entry;
    entry.id = id;
    AcDbLinetypeTableRecord* record = nullptr;
    if (!id.isNull() && acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk)
    {
        const ACHAR* name = nullptr;
        if (record->getName(name) == Acad::eOk && name != nullptr)
        {
            // Lower case makes the match independent of how the record spells the name.
            const std::wstring lower = toLower(name);
            entry.byLayer = lower == L"bylayer";
            entry.byBlock = lower == L"byblock";
        }
        const int count = record->numDashes();
        for (int i = 0; i < count; ++i)
            entry.dashes.push_back(record->dashLengthAt(i));
        record->close();
        if (AcDbDatabase* db = id.database())
            entry.databaseScale = db->ltscale();
    }
    m_linetypes.push_back(std::move(entry));
    return m_linetypes.back();
}

bool GsTraitResolver::layerShown(const AcDbObjectId& id)
{
    return id.isNull() || layer(id).shown;
}

Adesk::UInt32 GsTraitResolver::color(const GiTraitValues& traits, const GiTraitValues& own, int nesting)
{
    AcCmEntityColor color = traits.color;
    AcDbObjectId layerId = traits.layer;
    if (color.isByBlock())
    {
        if (nesting == 0)
            return m_foreground;
        color = own.color;
        // The layer changes along with the colour: a ByLayer colour in `own` means the layer in
        // `own`, not the primitive's.
        layerId = own.layer;
    }
    if (color.isByLayer())
    {
        if (layerId.isNull())
            return m_foreground;
        color = layer(layerId).color;
        if (color.isByLayer() || color.isByBlock())
            return m_foreground;
    }
    return rgbOf(color);
}

AcDb::LineWeight GsTraitResolver::lineWeight(const GiTraitValues& traits, const GiTraitValues& own, int nesting)
{
    AcDb::LineWeight weight = traits.lineWeight;
    AcDbObjectId layerId = traits.layer;
    if (weight == AcDb::kLnWtByBlock && nesting > 0)
    {
        weight = own.lineWeight;
        layerId = own.layer;
    }
    if (weight == AcDb::kLnWtByLayer && !layerId.isNull())
        weight = layer(layerId).lineWeight;
    return weight;
}

double GsTraitResolver::lineWeightPixels(const GiTraitValues& traits, const GiTraitValues& own, int nesting)
{
    const AcDb::LineWeight weight = lineWeight(traits, own, nesting);
    // Negative weights are those left unresolved, such as ByBlock at nesting 0. A weight of 50
    // gives 50 / 100 * 96 / 25.4, about 1.9 pixels; 25 gives about 0.94 and is raised to 1.
    if (weight < 0)
        return 1.0;
    // Hundredths of a millimetre at 96 pixels per inch.
    return std::max(1.0, static_cast<int>(weight) / 100.0 * 96.0 / 25.4);
}

const std::vector<double>& GsTraitResolver::dashes(const GiTraitValues& traits, const GiTraitValues& own,
                                                   int nesting)
{
    AcDbObjectId id = traits.linetype;
    AcDbObjectId layerId = traits.layer;
    double scale = traits.linetypeScale;
    if (!id.isNull() && linetype(id).byBlock)
    {
        if (nesting == 0)
            return m_none;
        id = own.linetype;
        layerId = own.layer;
        scale *= own.linetypeScale;
    }
    // Tested after the ByBlock swap, so a ByLayer linetype taken from `own` is resolved too.
    if (!id.isNull() && linetype(id).byLayer)
        id = layerId.isNull() ? AcDbObjectId() : layer(layerId).linetype;
    if (id.isNull())
        return m_none;
    // Held only once the other lookups are done, because a lookup that adds an entry can move the
    // cached ones.
    Linetype& type = linetype(id);
    if (type.byLayer || type.byBlock || type.dashes.empty())
        return m_none;
    scale *= type.databaseScale;
    // Rebuilt only when the scale differs from the last request. A dash of 0.5 with linetype scale
    // 2 and LTSCALE 10 becomes 10.
    if (type.madeFor != scale)
    {
        type.scaled.clear();
        for (const double dash : type.dashes)
            type.scaled.push_back(dash * scale);
        type.madeFor = scale;
    }
    return type.scaled;
}
} // namespace vdhost
