#pragma once
// The question select drive asks when a drive cannot be made current or read.

namespace platform {
class Machine;
}

namespace tool_library {

// An alert box titled "Erreur", centred in the current window: true for "Recommencer" (try
// again); false for "Annuler", Escape, the close box, a box that could not be shown, or no
// window open. Only select drive calls it, from its error handler.
bool disk_error_prompt(platform::Machine& machine);

// Whether the prompt would show now: a window is open, a handle free, and the box fits on the
// screen where the current window puts it.
bool disk_error_prompt_can_show(platform::Machine& machine);

}  // namespace tool_library
