/*
 * Fills the new-version dialog as it opens: the question and both button labels come from the
 * language table, and the change log goes into the rich-edit control.
 */
#include "update/new_version_dialog_win.h"

#include "platform/language_table.h"
#include "resources/resource_ids.h"
#include "update/rich_edit_stream_win.h"

namespace zelk {

CNewVersion::CNewVersion(LanguageTable& texts, std::string changeLog)
    : Dialog(IDD_NEW_VERSION), texts_(texts), changeLog_(std::move(changeLog)) {}

bool CNewVersion::OnInitDialog() {
    SetItemText(IDC_NEWVERSION_TEXT, texts_.Text("NEWVERSION"));
    SetItemText(IDOK, texts_.Text("YES"));
    SetItemText(IDCANCEL, texts_.Text("NO"));
    // As plain text, so a change log that looks like RTF shows its own characters.
    StreamIntoRichEdit(Item(IDC_NEWVERSION_LOG), changeLog_, RichTextFormat::PlainText);
    return true;
}

}  // namespace zelk
