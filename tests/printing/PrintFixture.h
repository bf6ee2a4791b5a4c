#pragma once

#include "TestSupport.h"
#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuQRCode.h"
#include "platform/DsnStage.h"
#include "printing/PrintOptionFrm.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// A shown main window with a new card of 324 x 204 pixels and the print dialog, in a
// program folder of its own.
class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        frm.CommandLine = {};
        frm.show();
        QCoreApplication::processEvents();
        card = NewBlankCard(frm);
        card->DsnStage->SetWidth(324);
        card->DsnStage->SetHeight(204);
    }
    void TearDown() override { EntryPoints() = TEntryPoints{}; }

    template <class Element> Element* place(TDsnStage* stage, const QString& name, QRect bounds) {
        auto* element = new Element(card);
        element->SetName(name);
        element->SetParent(stage);
        element->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return element;
    }
    // A name, an id as Code 128 and a QR code on the front.
    void designIdCard() {
        auto* name = place<TVemtuGDILB>(card->DsnStage, "Name", QRect(10, 10, 180, 40));
        name->SetCaption("张三");
        auto* id = place<TVemtuGDIBarCode>(card->DsnStage, "Id", QRect(10, 100, 190, 80));
        id->SetBarCodeType(bcCode128);
        id->SetCode("ID12345");
        auto* qr = place<TVemtuQRCode>(card->DsnStage, "QR", QRect(210, 60, 104, 104));
        qr->SetCode("Brevolant printed QR 0123456789");
    }

    TempProgramFolder folder;
    TMainFrm frm;
    TPrintOptionFrm dialog;
    TChildFrm* card = nullptr;
};
