// The message boxes of the management dialogs.
#include "manage/DialogMessages.h"

namespace zowp {

void rejectEntry(CDialog& dialog, unsigned stringId, int controlId) {
    AfxMessageBox(stringId, MB_OK | MB_ICONEXCLAMATION);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(controlId));
}

bool confirmDeletion(unsigned stringId) {
    return AfxMessageBox(stringId, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace zowp
