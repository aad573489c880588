/*
 * Lines up widgets in a scrolling container, left to right or top to bottom, and sizes the
 * container to fit them. items_ holds the order, while the inner container is the items' parent;
 * an item that other code has moved elsewhere stays in items_ until dropForeignItems removes it.
 * Changes only request a layout, which doLayout carries out on the next visit or jump, so several
 * changes share one pass.
 */
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

Size extentOf(const Node* item) {
    const Size& size = item->getContentSize();
    // A negative scale mirrors an item but still takes up room: width 50 at scale -2 gives 100.
    // Rotation is not taken into account.
    return Size(size.width * std::fabs(item->getScaleX()),
                size.height * std::fabs(item->getScaleY()));
}

}  // namespace

ListView* ListView::create() {
    return createObject<ListView>();
}

bool ListView::init() {
    return ScrollView::init();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index) {
    if (!item) return;
    // Done first so that index counts only the items still in the container, as getItems does.
    dropForeignItems();
    // An item already in the list keeps its place; it is not moved to index.
    if (getIndex(item) >= 0) return;
    RefPtr<Widget> keep(item);  // leaving its old parent may drop its last other reference
    if (item->getParent()) item->removeFromParent(false);
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), keep);
    getInnerContainer()->addChild(item);
    requestDoLayout();
}

void ListView::removeItem(std::size_t index) {
    dropForeignItems();
    if (index >= items_.size()) return;
    // Holds the item while it is out of items_ but its parent is still to be checked.
    RefPtr<Widget> item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
    requestDoLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    while (!items_.empty()) removeLastItem();
}

// Being const, this filters foreign entries out instead of erasing them. getItem and getIndex
// count positions in this filtered list.
std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    for (const RefPtr<Widget>& item : items_) {
        if (item->getParent() == getInnerContainer()) items.push_back(item.get());
    }
    return items;
}

Widget* ListView::getItem(std::size_t index) const {
    const std::vector<Widget*> items = getItems();
    return index < items.size() ? items[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    const std::vector<Widget*> items = getItems();
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<long>(it - items.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::addContentChild(Node* child, int localZOrder) {
    if (auto* item = dynamic_cast<Widget*>(child)) {
        pushBackCustomItem(item);
        // Set separately because pushBackCustomItem takes no z order. A child that is not a widget
        // goes to ScrollView and is not laid out as an item.
        item->setLocalZOrder(localZOrder);
    } else {
        ScrollView::addContentChild(child, localZOrder);
    }
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    requestDoLayout();
}

void ListView::dropForeignItems() {
    std::erase_if(items_, [this](const RefPtr<Widget>& item) {
        return item->getParent() != getInnerContainer();
    });
}

void ListView::doLayout() {
    if (layoutDirty_) forceDoLayout();
}

void ListView::forceDoLayout() {
    layoutDirty_ = false;
    dropForeignItems();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0;
    for (const RefPtr<Widget>& item : items_) {
        const Size extent = extentOf(item.get());
        total += horizontal ? extent.width : extent.height;
    }
    // Margins lie between items only: three items of 40 with a margin of 10 need 120 + 20 = 140.
    if (items_.size() > 1) total += margin_ * static_cast<float>(items_.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));

    const Size inner = getInnerContainerSize();
    // y grows upward, so a vertical list starts at the container's top and works down. The size is
    // read back so that the items start at the real top even if the container did not take exactly
    // total.
    float cursor = horizontal ? 0 : inner.height;
    for (const RefPtr<Widget>& item : items_) {
        const Size extent = extentOf(item.get());
        const Vec2 anchor = item->getAnchorPoint();
        if (horizontal) {
            item->setPosition(cursor + anchor.x * extent.width, anchor.y * extent.height);
            cursor += extent.width + margin_;
        } else {
            // In a container 140 high, an item 40 high with anchor 0.5 gets y = 140 - 20 = 120 and
            // covers 100 to 140. With a margin of 10 the next one starts at 90.
            item->setPosition(anchor.x * extent.width, cursor - (1 - anchor.y) * extent.height);
            cursor -= extent.height + margin_;
        }
    }
}

void ListView::jumpToItem(std::size_t index) {
    // A pending layout has to run first, or the item's position read below would be out of date.
    doLayout();
    Widget* item = getItem(index);
    if (!item) return;
    // Ends a scroll in progress before the position is set, so it does not carry the list away
    // again.
    stopScroll();
    const Size extent = extentOf(item);
    const Vec2 anchor = item->getAnchorPoint();
    Vec2 position = getInnerContainerPosition();
    if (getDirection() == Direction::HORIZONTAL) {
        position.x = -(item->getPositionX() - anchor.x * extent.width);
    } else {
        const float top = item->getPositionY() + (1 - anchor.y) * extent.height;
        // Brings the item's top edge to the top of the view: a top at 90 in a view 100 high puts
        // the container at 10. The horizontal case lines up left edges.
        position.y = getContentSize().height - top;
    }
    setInnerContainerPosition(position);
}

void ListView::visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited) {
    // Has to come before ScrollView::visit so that the items are drawn at their new places.
    doLayout();
    ScrollView::visit(out, parentToWorld, inherited);
}

void ListView::copySpecialProperties(const Widget* source) {
    ScrollView::copySpecialProperties(source);
    // Only the margin is taken over here; cloneTree adds copies of the items through
    // addContentChild.
    margin_ = static_cast<const ListView*>(source)->margin_;
    requestDoLayout();
}

}  // namespace eng::ui
