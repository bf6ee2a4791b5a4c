#pragma once

#include "CardBuilding.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "designer/MainFrm.h"
#include "platform/Dialogs.h"
#include "printing/PrintOptionFrm.h"
#include "propertydialogs/PropertyDialog.h"
#include "seal/Form_DES.h"

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// Answers every modal request and records the windows shown: a window goes to the
// handler (rejected without one), a file question gets `file`, a colour question red, a
// message Yes.
class ScriptedUser {
public:
    ScriptedUser() {
        Dialogs::setHook([this](const Dialogs::Request& request) -> Dialogs::Answer {
            if (request.kind == Dialogs::Request::Kind::Window) {
                windows << request.window->metaObject()->className();
                return {onWindow ? onWindow(request.window) : int(QDialog::Rejected), true, {}, {}};
            }
            if (request.kind == Dialogs::Request::Kind::Message) {
                messages << request.text;
                return {Dialogs::IDYES, true, {}, {}};
            }
            return {Dialogs::IDOK, true, file, QColor(Qt::red)};
        });
    }
    ~ScriptedUser() { Dialogs::setHook({}); }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    std::function<int(QWidget*)> onWindow;
    QString file;
    QStringList windows;
    QStringList messages;
};

// What a user does in a settings dialog: the seal maker draws its seal, a property dialog
// moves its element 1.3 mm right; then OK.
inline int changeAndConfirm(QWidget* window) {
    if (auto* maker = qobject_cast<TF_DES*>(window)) {
        maker->btnOKClick();
        return maker->result();
    }
    if (auto* left = window->findChild<MillimetreBox*>("spLeft"))
        left->setValue(left->value() + 1.3);
    return QDialog::Accepted;
}

// The program started in a program folder of its own, its main window shown, every modal
// request answered by a scripted user who offers a sample picture for a file.
class ShownProgram : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeUnits();
        windows = StartProgram();
        frm = windows.mainFrm.get();
        frm->show();
        QCoreApplication::processEvents(); // the first activation: new dialog and tip, cancelled
        user.file = writeSamplePicture(folder.file("photo.png"));
    }

    TempProgramFolder folder{0x0804};
    ScriptedUser user;
    TProgramWindows windows;
    TMainFrm* frm = nullptr;
};
