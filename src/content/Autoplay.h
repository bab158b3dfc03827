#pragma once
// What the bot does when a run starts the day: nothing (a person plays), play the day, sign in
// and then only close panels (idle), or play but never fight back (passive).

namespace content {

enum class Autoplay { Off, Play, Idle, Passive };

}  // namespace content
