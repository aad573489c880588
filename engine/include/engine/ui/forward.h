#pragma once

// The engine's nodes and widgets by name only, for headers that hold pointers to them.
namespace eng {
class Node;
namespace ui {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class ScrollView;
class Text;
class TextBMFont;
class TextField;
class Widget;
}  // namespace ui
}  // namespace eng
