#pragma once
// A model of the host's graphics system: the cache of the graphics of the drawables that
// views show with it (one AcGsNode per drawable). Views draw the models' drawables in the
// order of the render types (the main model's first, the direct and user-top ones over them)
// and, within a model, in the order they were added.
//
// The host model (AcGsManager::createAutoCADModel) and the models of the class factory work
// alike; a drawable of a database is kept by id and opened for read while it is drawn.
//
// A drawable holds a node of one of the models that cache it (AcGiDrawable::gsNode) while any
// does. When such a drawable ends, every model learns of it (the drawable end handler the
// models install in gi): its node is dropped and the views let go of it, so nothing reads a
// drawable after its end.

#include <memory>
#include <unordered_map>
#include <vector>

class AcGiDrawable;
class AcGsNode;
class AcGsView;

class AcGsModel
{
public:
    enum RenderType
    {
        kMain = 0,
        kSprite,
        kDirect,
        kHighlighted,
        kHighlightedTop,
        kUserTop,
        kUserBottom
    };

    // What changed. kInvalidateNone changes nothing; every other hint drops the cached
    // graphics of all the model's drawables, so they are drawn afresh at the next update.
    enum InvalidationHint
    {
        kInvalidateNone = 0,
        kInvalidateIsolines,
        kInvalidateViewportCache,
        kInvalidateAll,
        kInvalidateAllStatic,
        kInvalidateLayers,
        kInvalidateXrefs,
        kInvalidateFacets,
        kInvalidateFills,
        kInvalidateLinetypes
    };

    virtual ~AcGsModel();
    AcGsModel(const AcGsModel&) = delete;
    AcGsModel& operator=(const AcGsModel&) = delete;

    RenderType renderType() const { return m_renderType; }
    void invalidate(InvalidationHint hint);

    // Notifications about drawables. A drawable shown with this model is the node's own; one
    // drawn inside it (a parent given) invalidates its parent's node.
    // onAdded: the parent's graphics are drawn afresh.
    void onAdded(AcGiDrawable* added, AcGiDrawable* parent);
    // onModified: the drawable's graphics (or its parent's) are drawn afresh.
    void onModified(AcGiDrawable* modified, AcGiDrawable* parent);
    // onErased: a drawable the views show with this model leaves them; one drawn inside a
    // parent makes the parent's graphics be drawn afresh.
    void onErased(AcGiDrawable* erased, AcGiDrawable* parent);

    // The cache node of a drawable shown with this model, null for any other.
    AcGsNode* node(const AcGiDrawable* drawable) const;

private:
    friend class AcGsClassFactory;
    friend class AcGsManager;
    friend class AcGsView;
    explicit AcGsModel(RenderType renderType);

    void attach(AcGiDrawable* drawable, AcGsView* view);
    void detach(AcGiDrawable* drawable, AcGsView* view);
    void invalidateViewDependent(AcGiDrawable* drawable);
    void invalidateViews();
    // Removes a drawable's node and views from this model; the drawable's own node pointer
    // moves to another model's node of it, or to null. ended: the drawable is gone and only
    // its address may be used.
    void forget(const AcGiDrawable* drawable, bool ended);
    static void onDrawableEnded(AcGiDrawable* drawable);

    struct Use
    {
        std::unique_ptr<AcGsNode> node;
        std::vector<AcGsView*> views;
    };

    RenderType m_renderType;
    std::unordered_map<const AcGiDrawable*, Use> m_uses;
};
