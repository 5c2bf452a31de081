#include "gs/AcGsModel.h"

#include "gs/AcGsNode.h"
#include "gs/AcGsView.h"

#include <algorithm>

AcGsModel::AcGsModel(RenderType renderType) : m_renderType(renderType) {}

AcGsModel::~AcGsModel()
{
    // The views let go of the drawables they show with this model.
    std::vector<AcGsView*> views;
    for (const auto& [drawable, use] : m_uses)
        for (AcGsView* view : use.views)
            if (std::find(views.begin(), views.end(), view) == views.end())
                views.push_back(view);
    for (AcGsView* view : views)
        view->dropModel(this);
}

void AcGsModel::attach(AcGiDrawable* drawable, AcGsView* view)
{
    Use& use = m_uses[drawable];
    if (use.node == nullptr)
        use.node = std::make_unique<AcGsNode>(drawable, this);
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
        m_uses.erase(found);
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
        onModified(nullptr, parent);
        return;
    }
    const std::vector<AcGsView*> views = found->second.views;
    for (AcGsView* view : views)
    {
        view->dropDrawable(erased, this);
        detach(erased, view);
    }
}
