// The about box: its document, and which links a click opens.
#include "dialogs/about_dialog_win.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <vector>

#include "framework/wide_text_win.h"
#include "platform/language_table.h"
#include "resources/resource_ids.h"

namespace zelk {
namespace {

// The buffer holds the text plus its terminating NUL; building the wstring from data() stops at
// that NUL.
std::wstring BoxText(HWND box) {
    std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1);
    GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// What a click on the characters of `part` tells the box's owner.
LRESULT ClickOn(HWND dialog, HWND box, const std::wstring& part) {
    // The box's own character positions (a paragraph end is one character there).
    FINDTEXTEXW find{};
    // A range of 0 to -1 searches the whole text; the match's range comes back in chrgText.
    find.chrg = CHARRANGE{0, -1};
    find.lpstrText = part.c_str();
    EXPECT_NE(SendMessageW(box, EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&find)), -1);
    ENLINK link{};
    link.nmhdr.hwndFrom = box;
    link.nmhdr.idFrom = IDC_ABOUT_TEXT;
    link.nmhdr.code = EN_LINK;
    link.msg = WM_LBUTTONDOWN;
    link.chrg = find.chrgText;
    // Sent to the dialog as if it came from the box, so the dialog's own EN_LINK handling runs.
    SendMessageW(dialog, WM_NOTIFY, IDC_ABOUT_TEXT, reinterpret_cast<LPARAM>(&link));
    // A dialog procedure leaves its WM_NOTIFY result in DWLP_MSGRESULT.
    return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
}

TEST(AboutBox, ShowsTheCreditAsTextAndOpensOnlyWebLinks) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    // The credit holds braces, backslashes and a word that looks like an RTF control, plus one web
    // link and one mail link.
    texts.LoadText("CLOSE: Shut\nTRANSLATION: By {Jo} \\\\par see www.example.org/x or mailto:jo@example.org\n");
    std::vector<std::wstring> opened;
    AboutBoxArgs args;
    args.texts = &texts;
    args.openUrl = [&](HWND, const std::wstring& url) { opened.push_back(url); };
    CAboutDlg about(args);
    ASSERT_TRUE(about.CreateModeless(nullptr));
    HWND box = GetDlgItem(about.Hwnd(), IDC_ABOUT_TEXT);
    const std::wstring text = BoxText(box);
    EXPECT_NE(text.find(L"Zelk v1.1.3"), std::wstring::npos);
    // The credit's braces and backslashes are its own characters, not RTF.
    EXPECT_NE(text.find(L"By {Jo} \\\\par see"), std::wstring::npos) << text.size();
    char close[16] = {};
    GetDlgItemTextA(about.Hwnd(), IDOK, close, sizeof(close));
    EXPECT_STREQ(close, "Shut");

    // A selection is set before the click and read back after it, to check that clicking a link
    // leaves it where it was.
    CHARRANGE before{2, 4};
    SendMessageW(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&before));
    EXPECT_EQ(ClickOn(about.Hwnd(), box, L"www.example.org/x"), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], L"http://www.example.org/x");
    CHARRANGE after{};
    SendMessageW(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.cpMin, 2);
    EXPECT_EQ(after.cpMax, 4);

    ClickOn(about.Hwnd(), box, L"mailto:jo@example.org");
    // The mail link opens nothing, so the count stays at one.
    EXPECT_EQ(opened.size(), 1u);
}

// Credits come from language files in any script; the box shows their very characters.
TEST(AboutBox, ShowsACreditInAnyScript) {
    // Loading the rich edit library registers the control class that the dialog's text box needs.
    LoadLibraryA("Msftedit.dll");
    // "Перевод: Ελένη, 翻訳 😀"
    const std::string credit =
        "\xD0\x9F\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE\xD0\xB4: \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7, "
        "\xE7\xBF\xBB\xE8\xA8\xB3 \xF0\x9F\x98\x80";
    LanguageTable texts;
    texts.LoadText("TRANSLATION: " + credit + "\n");
    // Confirms that the language table keeps the UTF-8 bytes unchanged before the box is checked.
    ASSERT_EQ(texts.Text("TRANSLATION"), credit);
    AboutBoxArgs args;
    args.texts = &texts;
    CAboutDlg about(args);
    ASSERT_TRUE(about.CreateModeless(nullptr));
    const std::wstring text = BoxText(GetDlgItem(about.Hwnd(), IDC_ABOUT_TEXT));
    // On failure, the message shows the box's text converted back to UTF-8.
    EXPECT_NE(text.find(Widen(credit)), std::wstring::npos) << Narrow(text);
}

// The bitmap handle is taken while the box is open. After DestroyModeless, GetObjectType returns 0
// only if that bitmap was deleted.
TEST(AboutBox, FreesItsPictureWhenItGoes) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    AboutBoxArgs args;
    args.texts = &texts;
    HGDIOBJ shown = nullptr;
    {
        CAboutDlg about(args);
        ASSERT_TRUE(about.CreateModeless(nullptr));
        shown = reinterpret_cast<HGDIOBJ>(
            SendDlgItemMessageA(about.Hwnd(), IDC_ABOUT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(GetObjectType(shown), static_cast<DWORD>(OBJ_BITMAP));
        BITMAP picture{};
        ASSERT_NE(GetObjectA(shown, sizeof(picture), &picture), 0);
        EXPECT_GT(picture.bmWidth, 0);
        about.DestroyModeless();
    }
    // A picture left behind would stay a valid bitmap: about 110 KB for every opening of the box.
    EXPECT_EQ(GetObjectType(shown), 0u);
}

// Maps the control's screen rectangle into the dialog's client coordinates; a RECT is passed as
// its two corner points.
RECT ClientRectOf(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(AboutBox, TheTextAndTheButtonStandAMarginBesideThePictureInsideTheBox) {
    LoadLibraryA("Msftedit.dll");
    LanguageTable texts;
    AboutBoxArgs args;
    args.texts = &texts;
    CAboutDlg about(args);
    ASSERT_TRUE(about.CreateModeless(nullptr));
    // The margin is given in dialog units; MapDialogRect turns it into pixels for this dialog's
    // font.
    RECT margin{kAboutTextMarginDlu, 0, 0, 0};
    MapDialogRect(about.Hwnd(), &margin);
    RECT client{};
    GetClientRect(about.Hwnd(), &client);
    const RECT picture = ClientRectOf(about.Hwnd(), IDC_ABOUT_PICTURE);
    // The picture keeps its bitmap's width.
    HGDIOBJ shown = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageA(about.Hwnd(), IDC_ABOUT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP bitmap{};
    ASSERT_NE(GetObjectA(shown, sizeof(bitmap), &bitmap), 0);
    EXPECT_GE(picture.right - picture.left, bitmap.bmWidth);
    // Each of the text box and the Close button must start at least a margin to the right of the
    // picture, and end inside the dialog's client area.
    for (int id : {IDC_ABOUT_TEXT, IDOK}) {
        SCOPED_TRACE(id);
        const RECT r = ClientRectOf(about.Hwnd(), id);
        EXPECT_GE(r.left, picture.right + margin.left);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
    about.DestroyModeless();
}

}  // namespace
}  // namespace zelk
