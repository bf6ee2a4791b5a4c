#pragma once

#include "TestSupport.h"
#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "platform/DCLiteDesigner.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

// A shown main window with one blank card, a person database with two fields,
// and a count of the undo steps the document takes.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents();
        card = NewBlankCard(frm);
        makeDatabase();
    }
    void TearDown() override {
        Dialogs::setHook({});
        EntryPoints() = TEntryPoints{};
        CurrentDBPath = previousDatabase;
    }

    // Places an element of a class on the current side and selects it.
    template <class Element> Element* place(const QString& className, QPoint at = {20, 20}) {
        // A new picture asks for its file: cancelled here.
        Dialogs::setHook([](const Dialogs::Request&) {
            return Dialogs::Answer{QDialog::Rejected, false, {}, {}};
        });
        auto* element = qobject_cast<Element*>(card->InsertElement(className, at));
        Dialogs::setHook({});
        card->DesignForm->Select(element);
        stepsBefore = card->UndoRing.Current();
        return element;
    }

    // Opens the settings of the selection; `act` works the dialog and gives its result.
    template <class Dialog> void editProperties(const std::function<int(Dialog&)>& act) {
        requests.clear();
        Dialogs::setHook([this, act](const Dialogs::Request& request) {
            requests << request;
            Dialogs::Answer answer;
            if (auto* dialog = qobject_cast<Dialog*>(request.window))
                answer.result = act(*dialog);
            else if (otherRequests)
                answer = otherRequests(request);
            return answer;
        });
        card->EditProperties();
        Dialogs::setHook({});
    }

    void showSide(int side) {
        QRadioButton* buttons[] = {frm.RBFront, frm.RBBack, frm.RBPageBg};
        buttons[side - 1]->click();
        QCoreApplication::processEvents();
    }

    TempProgramFolder folder;
    TMainFrm frm;
    TChildFrm* card = nullptr;
    // The undo steps taken since the latest place().
    int snapshots() const {
        return (card->UndoRing.Current() - stepsBefore + TUndoRing::Size) % TUndoRing::Size;
    }
    int stepsBefore = 0;
    QList<Dialogs::Request> requests;
    // Answers the requests a dialog makes while it is open.
    Dialogs::Hook otherRequests;

private:
    void makeDatabase() {
        previousDatabase = CurrentDBPath;
        CurrentDBPath = folder.file("persons.jDB");
        folder.write("persons.jDB", {});
        PersonConnection connection;
        connection.setPath(CurrentDBPath);
        connection.exec("CREATE TABLE TbRec (OrderId DOUBLE, FEName VARCHAR(50) COLLATE NOCASE, "
                        "FCName VARCHAR(50) COLLATE NOCASE, "
                        "FSize INTEGER, FType VARCHAR(6), IsSingle BOOLEAN, ValeLst VARCHAR(200), "
                        "ColWidth INTEGER)");
        connection.exec(
            "CREATE TABLE ImageLst (AutoId INTEGER PRIMARY KEY AUTOINCREMENT, ImgName VARCHAR(50), "
            "ImgFieldName VARCHAR(50), ImgPath VARCHAR(255))");
        connection.exec("INSERT INTO TbRec (OrderId, FEName, FCName) VALUES (1, 'WName', '姓名')");
        connection.exec("INSERT INTO TbRec (OrderId, FEName, FCName) VALUES (2, 'DepName', '部门')");
        connection.exec(
            "INSERT INTO ImageLst (ImgName, ImgFieldName, ImgPath) VALUES ('Logo', 'WName', '/tmp/')");
    }
    QString previousDatabase;
};
