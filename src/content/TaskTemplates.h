#pragma once
// The task templates the scheduler places: the five random guard tasks and the sign-in and
// sign-out stations. Each copy is built at the prison's coordinates (its root stays at the
// origin), carrying the zones, characters and props of its task.

#include <vector>

#include "platform/core/Template.h"

namespace content {

std::vector<platform::Template> RandomTaskTemplates();
platform::Template SearchTaskTemplate();
platform::Template RiotTaskTemplate();

}  // namespace content
