#pragma once
#include <vector>

#include "engine/ref.h"
#include "engine/ui/scroll_view.h"

namespace eng::ui {

// A scroll view whose items (widgets) are laid out one after the other with a margin between
// them: from the top down when vertical (left edges at the left), from the left to the right
// when horizontal (bottom edges at the bottom). Hidden items keep their place; an item given a
// zero size takes none. The layout is redone before drawing after the items changed, or when
// asked (an item's size changed): requestDoLayout() / doLayout().
class ListView : public ScrollView {
public:
    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    // At `index` (the end when beyond it).
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);  // nothing when out of range
    void removeLastItem();
    void removeAllItems();
    std::vector<Widget*> getItems() const;
    Widget* getItem(std::size_t index) const;  // null when out of range
    long getIndex(const Widget* item) const;   // -1 when not an item
    std::size_t getItemCount() const { return items_.size(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // The layout runs in the visit: a kept block would skip it.
    void requestDoLayout() {
        layoutDirty_ = true;
        drawChanged();
    }
    void doLayout();  // lays the items out now when requested
    void forceDoLayout();
    // Brings the item's top (vertical) or left edge (horizontal) to the view's edge, as far
    // as the content allows.
    void jumpToItem(std::size_t index);

    void addContentChild(Node* child, int localZOrder) override;
    void setContentSize(const Size& size) override;
    void visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited) override;

protected:
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* source) override;
    void refreshContent() override { doLayout(); }

private:
    void dropForeignItems();  // items removed from the container by other means

    std::vector<RefPtr<Widget>> items_;
    float margin_ = 0;
    bool layoutDirty_ = true;
};

}  // namespace eng::ui
