// The message boxes of the management dialogs: a refused entry (OK box with the
// exclamation icon, focus back to the field) and the question before a deletion
// (Yes/No with the question icon, No as the default).
#pragma once

#include "platform/afx.h"

namespace zowp {

// Shows the string stringId and moves the focus to control controlId of dialog.
void rejectEntry(CDialog& dialog, unsigned stringId, int controlId);

// Asks the string stringId; true only when the user answers Yes.
bool confirmDeletion(unsigned stringId);

}  // namespace zowp
