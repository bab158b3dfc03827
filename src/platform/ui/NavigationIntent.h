#pragma once
// What a key or controller press asks of a UI screen: move the focus, press the focused
// control, or leave the screen. The front-end turns keys into these; UiNavigation acts on them.

namespace platform {

enum class NavigationIntent { Up, Down, Left, Right, Submit, Cancel };

}  // namespace platform
