/*
 * Tracks which views show which drawables and keeps one cache node for each drawable a model
 * shows. Views call attach and detach, and the last detach drops the node through forget, which
 * the destructor, an erased drawable and a drawable's end also go through. A process-wide list of
 * live models lets forget find another node for a drawable to hold and carries a drawable's end to
 * each model. Change notifications only mark nodes and views invalid; recording waits until
 * graphics are asked for.
 */
#include "gs/AcGsModel.h"

#include "gs/AcGsNode.h"
#include "gs/AcGsView.h"

#include "gi/AcGiDrawable.h"

#include <algorithm>

namespace
{
// The models alive in the process, which a drawable's end concerns. Never destroyed, so that a
// drawable ending while the process exits still finds the list.
std::vector<AcGsModel*>& liveModels()
{
    static auto* models = new std::vector<AcGsModel*>;
    return *models;
}
} // namespace

AcGsModel::AcGsModel(RenderType renderType) : m_renderType(renderType)
{
    liveModels().push_back(this);
    vdhost::setGiDrawableEndHandler(&AcGsModel::onDrawableEnded);
}

AcGsModel::~AcGsModel()
{
    // The views let go of the drawables they show with this model.
    std::vector<AcGsView*> views;
    for (const auto& [drawable, use] : m_uses)
        for (AcGsView* view : use.views)
            if (std::find(views.begin(), views.end(), view) == views.end())
                views.push_back(view);
    // Runs while m_uses is still whole; dropModel edits only the view's own entries and does not
    // call back into this map.
    for (AcGsView* view : views)
        view->dropModel(this);
    std::erase(liveModels(), this);
    // The drawables that held this model's nodes hold another model's, or none.
    std::vector<const AcGiDrawable*> drawables;
    // The keys are copied first because forget erases from m_uses, which would break a loop over
    // it.
    drawables.reserve(m_uses.size());
    for (const auto& [drawable, use] : m_uses)
        drawables.push_back(drawable);
    for (const AcGiDrawable* drawable : drawables)
        forget(drawable, false);
}

void AcGsModel::onDrawableEnded(AcGiDrawable* drawable)
{
    // A copy: forgetting changes no list of models, but stay safe against one that would.
    const std::vector<AcGsModel*> models = liveModels();
    for (AcGsModel* model : models)
        model->forget(drawable, true);
}

void AcGsModel::forget(const AcGiDrawable* drawable, bool ended)
{
    const auto found = m_uses.find(drawable);
    if (found == m_uses.end())
        return;
    for (AcGsView* view : found->second.views)
        view->dropDrawable(const_cast<AcGiDrawable*>(drawable), this);
    // Kept alive past the erase so that its address can still be compared with the one the
    // drawable holds.
    const std::unique_ptr<AcGsNode> node = std::move(found->second.node);
    m_uses.erase(found);
    if (ended)
        return;
    auto* live = const_cast<AcGiDrawable*>(drawable);
    if (live->gsNode() != node.get())
        return;
    AcGsNode* other = nullptr;
    for (const AcGsModel* model : liveModels())
        if (model != this && (other = model->node(drawable)) != nullptr)
            break;
    live->setGsNode(other);
}

void AcGsModel::attach(AcGiDrawable* drawable, AcGsView* view)
{
    // The first view to show the drawable creates the node; later views share it.
    Use& use = m_uses[drawable];
    if (use.node == nullptr)
    {
        use.node = std::make_unique<AcGsNode>(drawable, this);
        if (drawable->gsNode() == nullptr)
            drawable->setGsNode(use.node.get());
    }
    use.views.push_back(view);
}

void AcGsModel::detach(AcGiDrawable* drawable, AcGsView* view)
{
    const auto found = m_uses.find(drawable);
    if (found == m_uses.end())
        return;
    std::vector<AcGsView*>& views = found->second.views;
    const auto at = std::find(views.begin(), views.end(), view);
    if (at != views.end())
        views.erase(at);
    if (views.empty())
        forget(drawable, false);
}

AcGsNode* AcGsModel::node(const AcGiDrawable* drawable) const
{
    const auto found = m_uses.find(drawable);
    return found == m_uses.end() ? nullptr : found->second.node.get();
}

void AcGsModel::invalidateViews()
{
    for (const auto& [drawable, use] : m_uses)
        for (AcGsView* view : use.views)
            view->invalidate();
}

void AcGsModel::invalidate(InvalidationHint hint)
{
    if (hint == kInvalidateNone)
        return;
    for (auto& [drawable, use] : m_uses)
        use.node->invalidate();
    invalidateViews();
}

void AcGsModel::invalidateViewDependent(AcGiDrawable* drawable)
{
    if (AcGsNode* own = node(drawable))
        own->invalidateViewDependent();
}

void AcGsModel::onAdded(AcGiDrawable*, AcGiDrawable* parent)
{
    if (AcGsNode* owner = node(parent))
    {
        owner->invalidate();
        invalidateViews();
    }
}

void AcGsModel::onModified(AcGiDrawable* modified, AcGiDrawable* parent)
{
    // The drawable's own node comes first; only when it has none, as for an entity drawn inside a
    // shown block, is the parent's used.
    AcGsNode* changed = node(modified);
    if (changed == nullptr)
        changed = node(parent);
    if (changed == nullptr)
        return;
    changed->invalidate();
    invalidateViews();
}

void AcGsModel::onErased(AcGiDrawable* erased, AcGiDrawable* parent)
{
    const auto found = m_uses.find(erased);
    if (found == m_uses.end())
    {
        // Null has no node here, since views refuse to add it, so the lookup falls through to the
        // parent.
        onModified(nullptr, parent);
        return;
    }
    forget(erased, false);
}
