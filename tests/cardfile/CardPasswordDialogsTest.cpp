/*
 * Drives the password windows without a user. PromptScript installs a hook in Dialogs that
 * receives the modal windows and message boxes, types into their entry box and presses their
 * buttons, while Card holds the passwords, access mode and change count that the windows reach
 * through CardAccess. The tests of RunPasswordCheck follow the prompts for opening and modifying
 * to the resulting access mode. Those of TPwdSetFrm fill in the form, answer its confirmations and
 * check what is stored.
 */
#include "cardfile/CardAccess.h"
#include "cardfile/CardPassword.h"
#include "cardfile/PwdSetFrm.h"
#include "cardfile/PwdSetSecondFrm.h"

#include "TestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One go at a prompt: the text typed into its entry box, then the button pressed.
struct Attempt {
    QString typed;
    const char* button;
};
using Attempts = QList<Attempt>;

// Answers modal windows in order by making attempts at them, and message boxes
// with OK, recording their texts.
class PromptScript {
public:
    // The hook is shared by the program and holds a pointer to this object, so the script has to
    // exist before the code that opens a window runs, and one script at a time is in use.
    explicit PromptScript(QList<Attempts> windows) : windows_(std::move(windows)) {
        Dialogs::setHook([this](const Dialogs::Request& request) -> Dialogs::Answer {
            if (request.kind == Dialogs::Request::Kind::Message) {
                messages.append(request);
                return {};
            }
            auto* window = qobject_cast<QDialog*>(request.window);
            // An unplanned window fails the test and is answered as rejected, so that the code
            // under test can return instead of waiting for input.
            if (!window || windows_.isEmpty()) {
                ADD_FAILURE() << "unexpected window " << request.title.toStdString();
                return {QDialog::Rejected, false, {}, {}};
            }
            titles.append(window->findChild<QLabel*>("lbTitle")
                              ? window->findChild<QLabel*>("lbTitle")->text()
                              : window->objectName());
            // The attempts are taken off the list before the first click, because a click can open
            // a message box that enters this hook again. A refused attempt leaves the same window
            // for the next one.
            for (const Attempt& attempt : windows_.takeFirst()) {
                auto* box = window->findChild<QLineEdit*>("txtPwd");
                box->setText(attempt.typed);
                window->findChild<QPushButton*>(attempt.button)->click();
                // Holds after each button, Cancel and read-only included.
                EXPECT_TRUE(box->text().isEmpty()) << "a typed password stays in the box";
            }
            // The buttons have already set the window's result, so the caller gets what a real
            // modal run would have returned.
            return {window->result(), true, {}, {}};
        });
    }
    ~PromptScript() {
        // Removed first, since the hook must not outlive the object it points to.
        Dialogs::setHook({});
        EXPECT_TRUE(windows_.isEmpty()) << windows_.size() << " windows were not shown";
    }

    QList<Dialogs::Request> messages;
    QStringList titles; // confirmation titles, else window names

private:
    QList<Attempts> windows_;
};

// The parts of a document window the password windows use.
struct Card {
    QString openPassword;
    QString modifyPassword;
    int accessMode = FullAccess;
    int modifiedMarks = 0;
    // Hands out pointers to this card's own fields, so the card must outlive the window that uses
    // them. Each call of the callback adds one to modifiedMarks.
    CardAccess access() {
        return {&openPassword, &modifyPassword, &accessMode, [this] { ++modifiedMarks; }};
    }
};

// Keeps one digest per text. This saves the slow derivation and also makes comparisons possible,
// as CardPassword::digest gives a different text each time. Copy the result before asking for
// another text: the reference points into the hash, and an insertion can move its entries.
const QString& digestOf(const QString& typed) {
    static QHash<QString, QString> digests;
    if (!digests.contains(typed))
        digests[typed] = CardPassword::digest(typed);
    return digests[typed];
}

} // namespace

TEST(PasswordCheck, AWrongOpenPasswordIsRefusedAndTheRightOneGivesReadOnlyAccess) {
    // There is no modify password here, and the open password alone then gives read-only access.
    // "secret" differs just in case and is refused like "wrong", which makes two messages.
    Card card{digestOf("Secret"), {}};
    PromptScript script({Attempts{{"secret", "btnOK"}, {"wrong", "btnOK"}, {"Secret", "btnOK"}}});

    EXPECT_TRUE(RunPasswordCheck(card.access(), nullptr));
    EXPECT_EQ(card.accessMode, ReadOnlyAccess);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_EQ(script.messages[0].text, "密码错误！");
    EXPECT_EQ(script.messages[0].title, QStringLiteral("警告"));
    EXPECT_EQ(script.messages[0].flags, Dialogs::MB_ICONERROR);
}

TEST(PasswordCheck, AnswersSetTheAccessModeAndCancelRefusesTheCard) {
    const QString open = digestOf("open"), modify = digestOf("modify");
    // The windows list is also a check of how many prompts appear: one more is reported by the
    // hook, one fewer by the script's destructor. Cancelling at the open password therefore lists
    // a single window although both passwords are set.
    struct Case {
        const char* name;
        QString openPassword, modifyPassword;
        QList<Attempts> windows;
        int mode;
        bool stays;
    } cases[] = {
        {"no passwords", {}, {}, {}, FullAccess, true},
        {"right modify password", {}, modify, {{{"modify", "btnOK"}}}, FullAccess, true},
        {"read only", {}, modify, {{{"", "btnReadOnly"}}}, ReadOnlyAccess, true},
        {"cancel at modify", {}, modify, {{{"", "btnCancel"}}}, RefusedAccess, false},
        {"both right", open, modify, {{{"open", "btnOK"}}, {{"modify", "btnOK"}}}, FullAccess, true},
        {"open right, read only",
         open,
         modify,
         {{{"open", "btnOK"}}, {{"", "btnReadOnly"}}},
         ReadOnlyAccess,
         true},
        {"cancel at open asks no more", open, modify, {{{"", "btnCancel"}}}, RefusedAccess, false},
        {"typed text of an older file",
         "open",
         "modify",
         {{{"open", "btnOK"}}, {{"modify", "btnOK"}}},
         FullAccess,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Card card{c.openPassword, c.modifyPassword};
        PromptScript script(c.windows);
        EXPECT_EQ(RunPasswordCheck(card.access(), nullptr), c.stays);
        EXPECT_EQ(card.accessMode, c.mode);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST(PwdSetFrm, AConfirmationThatDiffersKeepsItOpenAndCancelThereStoresNothing) {
    Card card;
    TPwdSetFrm frm(card.access());
    frm.show();
    frm.txtOpenPwd->setText("abc");
    {
        // "abd" does not match "abc", so a message appears and the confirmation stays; Cancel then
        // closes just the confirmation.
        PromptScript script({Attempts{{"abd", "btnOK"}, {"", "btnCancel"}}});
        frm.btnOK->click();
        EXPECT_EQ(script.titles, QStringList{"请再键入一次开启权限密码："});
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].text, "确认密码不符！");
        EXPECT_EQ(script.messages[0].flags, Dialogs::MB_ICONERROR);
    }
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(card.openPassword.isEmpty());
    EXPECT_EQ(card.modifiedMarks, 0);

    // The form still holds the "abc" typed before, so pressing OK again asks for the confirmation
    // anew. The empty second box asks for none.
    PromptScript script({Attempts{{"abc", "btnOK"}}});
    frm.btnOK->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(CardPassword::isDigest(card.openPassword));
    EXPECT_TRUE(CardPassword::matches("abc", card.openPassword));
    EXPECT_EQ(card.modifiedMarks, 1);
    EXPECT_TRUE(frm.txtOpenPwd->text().isEmpty());
}

TEST(PwdSetFrm, NewPasswordsAreConfirmedAndStoredAsDigests) {
    Card card{digestOf("old"), {}};
    TPwdSetFrm frm(card.access());
    frm.show();
    frm.txtOpenPwd->setText("Open1");
    frm.txtWritePwd->setText("Write1");
    // The open password is confirmed first, then the modify password.
    PromptScript script({{{"Open1", "btnOK"}}, {{"Write1", "btnOK"}}});
    frm.btnOK->click();

    EXPECT_EQ(script.titles, QStringList({"请再键入一次开启权限密码：", "请再键入一次修改权限密码："}));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(CardPassword::matches("Open1", card.openPassword));
    EXPECT_FALSE(CardPassword::matches("open1", card.openPassword));
    EXPECT_TRUE(CardPassword::matches("Write1", card.modifyPassword));
    EXPECT_FALSE(card.openPassword.contains("Open1"));
}

TEST(PwdSetFrm, EmptiedBoxesRemoveThePasswordsAndUntouchedOnesKeepThem) {
    struct Case {
        const char* name;
        bool edit;
        QString open, modify;
    } cases[] = {
        {"emptied", true, {}, {}},
        {"untouched", false, digestOf("o"), "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Card card{digestOf("o"), "m"};
        TPwdSetFrm frm(card.access());
        EXPECT_TRUE(frm.txtOpenPwd->text().isEmpty()) << "a stored password is shown";
        if (c.edit) {
            // Both cases end with empty boxes. Typing and clearing marks a box as edited, which
            // the form must tell apart from one left alone, as the stored password is not shown in
            // it.
            for (QLineEdit* box : {frm.txtOpenPwd, frm.txtWritePwd}) {
                box->setText("x");
                box->clear();
            }
        }
        // Removing or keeping a password needs no confirmation, so no answer is prepared.
        ScriptedDialogs noDialogs({});
        frm.btnOK->click();
        EXPECT_EQ(frm.result(), QDialog::Accepted);
        EXPECT_EQ(card.openPassword, c.open);
        EXPECT_EQ(card.modifyPassword, c.modify);
        // OK marks the card as modified once, even where both passwords stay as they were. The
        // plain "m" is then kept as it is, not turned into a digest.
        EXPECT_EQ(card.modifiedMarks, 1);
    }
}

TEST(PwdSetFrm, CancelChangesNothing) {
    Card card{{}, digestOf("m")};
    TPwdSetFrm frm(card.access());
    frm.txtOpenPwd->setText("new");
    frm.txtWritePwd->clear();
    frm.btnCancel->click();
    EXPECT_TRUE(card.openPassword.isEmpty());
    // Can be compared because digestOf returns the same digest for "m" as at the start.
    EXPECT_EQ(card.modifyPassword, digestOf("m"));
    EXPECT_EQ(card.modifiedMarks, 0);
}
