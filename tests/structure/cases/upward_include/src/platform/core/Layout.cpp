// The base room reaching up into the UI.
#include <vector>

#include "platform/ui/Widget.h"
