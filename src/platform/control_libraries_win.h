// The system libraries behind the controls of Zelk's dialogs. None of them is needed until a
// dialog opens: each costs its share of memory and start time for as long as Zelk runs, so a
// dialog asks for what its controls need when it is made.
#pragma once

#include "framework/handles_win.h"

namespace zelk {

// Registers the common controls' window classes (list views, trackbars); loads their library the
// first time. Cheap to call again.
void EnsureCommonControls();

// The rich-edit library with its window class "RichEdit50W", loaded for as long as the owner
// holds it; null when it cannot be loaded.
ScopedModule LoadRichEditLibrary();

}  // namespace zelk
