// The records of what the windows showed or asked for outside themselves (message boxes,
// sounds, help, the shell, the colour chooser), cleared when the interface is reset.
#pragma once

namespace qd::user {

void ResetMessageBoxes();
void ResetHelpAndShell();
void ResetColorChooser();

} // namespace qd::user
