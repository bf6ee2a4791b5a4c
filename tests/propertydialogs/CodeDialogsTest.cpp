/*
 * Drives the barcode and QR code settings dialogs, and the list that links fields to a QR code,
 * and checks what reaches the placed element. A test places an element, then editProperties opens
 * its dialog and runs a callback that works the widgets and returns the dialog's result. Edits
 * reach the element while the dialog is still open, so the checks inside the callback see live
 * values, and those after it see what cancelling put back or accepting kept. Requests from a
 * dialog that is already open go to otherRequests, which must therefore be set before
 * editProperties is called.
 */
#include "DialogFixture.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuQRCode.h"
#include "propertydialogs/LinkFieldsLstFrm.h"
#include "propertydialogs/Property_QRCodeFrm.h"
#include "propertydialogs/Property_VemtuGDIBarCodeFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using BarFrm = TProperty_VemtuGDIBarCodeFrm;
using QRFrm = TProperty_QRCodeFrm;

TEST_F(DialogFixture, BarcodeOptionsFollowTheSymbology) {
    auto* code = place<TVemtuGDIBarCode>("TVemtuGDIBarCode");
    code->SetBarWidth(2.5);
    code->SetSupplementalCode("99");
    editProperties<BarFrm>([&](BarFrm& dialog) {
        // The box shows 2.5 as 2.0. The element must still hold 2.5 after cancelling, so showing a
        // value must not write the shown one back for good.
        EXPECT_EQ(dialog.spBarWidth->value(), 2.0);
        dialog.cobBarCodeType->setCurrentIndex(bcCode128);
        EXPECT_TRUE(dialog.cob128SubSet->isEnabled());
        EXPECT_TRUE(dialog.ckAddCheckChar->isEnabled());
        EXPECT_FALSE(dialog.txtSupplementalCode->isEnabled());
        EXPECT_FALSE(dialog.ckBearerBars->isEnabled());
        EXPECT_FALSE(dialog.ckTallGuardBars->isEnabled());
        EXPECT_FALSE(dialog.ckShowGuardChars->isEnabled());
        dialog.cobBarCodeType->setCurrentIndex(bcEAN_13);
        EXPECT_TRUE(dialog.txtSupplementalCode->isEnabled());
        EXPECT_TRUE(dialog.ckTallGuardBars->isEnabled());
        EXPECT_FALSE(dialog.cob128SubSet->isEnabled());
        EXPECT_FALSE(dialog.ckAddCheckChar->isEnabled());

        // Blanks around the digits are dropped in the box itself. "1a" and the empty text are not
        // passed on, so the element stays at "12", the last text that was accepted.
        dialog.txtSupplementalCode->setText(" 12 ");
        EXPECT_EQ(dialog.txtSupplementalCode->text(), "12");
        EXPECT_EQ(code->SupplementalCode(), "12");
        dialog.txtSupplementalCode->setText("1a");
        EXPECT_EQ(code->SupplementalCode(), "12");
        dialog.txtSupplementalCode->setText("");
        EXPECT_EQ(code->SupplementalCode(), "12");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(code->SupplementalCode(), "99");
    EXPECT_EQ(code->BarWidth(), 2.5);
    // The test never sets a type before opening the dialog, so a fresh element supplies the
    // expected value.
    EXPECT_EQ(code->BarCodeType(), TVemtuGDIBarCode(nullptr).BarCodeType());
}

TEST_F(DialogFixture, BarcodeDialogTellsOfEachNewCodeErrorOnce) {
    auto* code = place<TVemtuGDIBarCode>("TVemtuGDIBarCode");
    QStringList messages;
    // Message boxes arrive here because their window is not the barcode dialog. Each text is kept
    // in order and answered with a default answer.
    otherRequests = [&](const Dialogs::Request& request) {
        messages << request.text;
        return Dialogs::Answer{};
    };
    editProperties<BarFrm>([&](BarFrm& dialog) {
        // Typing tells nothing until the code is done.
        const auto type = [&](const QString& text) {
            // QLineEdit does not emit editingFinished for setText, so the signal is sent by hand.
            // That is the moment the dialog may tell of an error.
            dialog.txtCode->setText(text);
            emit dialog.txtCode->editingFinished();
        };
        dialog.txtCode->setText("12a"); // UPC-A takes digits only
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(code->ErrorText(), "'a' is not a valid integer value");
        // Both codes fail on the same 'a', so the second one adds no message.
        type("12a4");
        type("12a45");
        const QString notDigitA = "“a”不是数字：这种条码只能编码数字，请删去它。";
        EXPECT_EQ(messages, QStringList({notDigitA}));
        // 'b' is a new error and gives the second message. "124" has digits alone, and Code 39 can
        // encode it too, so neither step adds one.
        type("12b4");
        type("124");
        dialog.cobBarCodeType->setCurrentIndex(bcCode39);
        EXPECT_EQ(messages.size(), 2);
        // "12##" repeats the error of "12#" and stays silent. Code 128 can encode '#', so the code
        // is good again after the switch. The 'é' is then told anew, although the message has the
        // same words.
        type("12#");
        type("12##");
        dialog.cobBarCodeType->setCurrentIndex(bcCode128);
        type("Hello\u00E9");
        // The user reads what is wrong in the interface's language; the element keeps the encoder's text.
        const QString badCharacter = "条码内容中有这种条码无法编码的字符，请删去它们。";
        EXPECT_EQ(messages, QStringList({notDigitA, "“b”不是数字：这种条码只能编码数字，请删去它。",
                                         badCharacter, badCharacter}));
        EXPECT_EQ(code->ErrorText(), "InvalidCharacter.");
        return int(QDialog::Rejected);
    });
    // This is the code the element had when it was placed. The error text must go along with the
    // bad code.
    EXPECT_EQ(code->Code(), "123456789012");
    EXPECT_EQ(code->ErrorText(), "");
    EXPECT_EQ(messages.size(), 4); // nothing more when cancelling puts the code back
}

TEST(QRCodeEncodingTest, ItemsMapBothWays) {
    // The index in this array is the item's row in the list. Checking both directions catches a
    // change made to one mapping alone; the next test relies on row 4 being qrUTF8BOM.
    const TQRCodeEncoding values[] = {qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8BOM, qrUTF8NoBOM};
    for (int item = 0; item < 6; ++item) {
        EXPECT_EQ(QRFrm::EncodingOfItem(item), values[item]);
        EXPECT_EQ(QRFrm::ItemOfEncoding(values[item]), item);
    }
}

TEST_F(DialogFixture, QRCodeContentZoneAndLinkedFields) {
    auto* code = place<TVemtuQRCode>("TVemtuQRCode");
    // Read before the dialog opens, because the test does not choose these values itself.
    const int zone = code->QuietZone();
    const QString content = code->Code();
    otherRequests = [](const Dialogs::Request& request) {
        auto* link = qobject_cast<TLinkFieldsLstFrm*>(request.window);
        // 不连接字段..., 姓名, 部门, --------, 当前日期, 连续编号
        EXPECT_EQ(link->lstFields->count(), 6);
        // Row 0 stands for "no field" and excludes the others: a tick on another row is taken back
        // while it is ticked. It has to be cleared first.
        link->lstFields->item(0)->setCheckState(Qt::Unchecked);
        // Row 4 is ticked before row 2 on purpose. The hint below still reads "DepName,CurrTime",
        // in the order of the list.
        link->lstFields->item(4)->setCheckState(Qt::Checked);
        link->lstFields->item(2)->setCheckState(Qt::Checked);
        link->btnOKClick();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    };
    editProperties<QRFrm>([&](QRFrm& dialog) {
        EXPECT_EQ(dialog.lbFields->text(), "不连接字段...");
        dialog.MemoCode->setPlainText("line one\nline two");
        // The editor's line feed is stored as a carriage return and line feed.
        EXPECT_EQ(code->Code(), "line one\r\nline two");
        dialog.spQuietZone->setValue(150);
        // 150 is not taken over, and the element keeps the zone it had.
        EXPECT_EQ(code->QuietZone(), zone);
        dialog.cobEncoding->setCurrentIndex(4);
        EXPECT_EQ(code->Encoding(), qrUTF8BOM);
        dialog.lbFieldsClick();
        EXPECT_EQ(code->Hint(), "DepName,CurrTime");
        EXPECT_EQ(dialog.lbFields->text(), "部门,当前日期");
        dialog.spWidth->setValue(30.0);
        // The box and the element count in different units: 30.0 here becomes 113 there.
        EXPECT_EQ(code->Width(), 113);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(code->Code(), content);
    EXPECT_EQ(code->Hint(), "");
    EXPECT_EQ(code->Encoding(), qrAuto);
    EXPECT_NE(code->Width(), 113);
    // A cancelled dialog leaves no undo step, even though the element changed while it was open.
    EXPECT_EQ(snapshots(), 0);

    editProperties<QRFrm>([&](QRFrm& dialog) {
        // Saving is possible only after a change, so an untouched dialog starts with the button
        // off.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        dialog.MemoCode->setPlainText("kept");
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(code->Code(), "kept");
    EXPECT_EQ(snapshots(), 1);
}

TEST_F(DialogFixture, LinkDialogTicksAndReturnsKeysInListOrder) {
    TLinkFieldsLstFrm link(nullptr);
    // The keys come in another order than the rows, and "Gone" matches no row. Rows 1 and 4 get
    // ticked, the unknown key is dropped, and the result follows the rows: "WName,CurrTime".
    link.SetKeys("CurrTime,WName,Gone");
    const auto ticked = [&] {
        QList<int> rows;
        for (int i = 0; i < link.lstFields->count(); ++i)
            if (link.lstFields->item(i)->checkState() == Qt::Checked)
                rows << i;
        return rows;
    };
    EXPECT_EQ(ticked(), (QList<int>{1, 4}));
    link.btnOKClick();
    EXPECT_EQ(link.Keys(), "WName,CurrTime");

    // Ticking row 0 clears rows 1 and 4. Ticking row 2 afterwards has no effect, so the keys come
    // back empty.
    link.lstFields->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked(), QList<int>{0});
    link.lstFields->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked(), QList<int>{0});
    link.btnOKClick();
    EXPECT_EQ(link.Keys(), "");

    // No keys at all is shown as a tick on row 0, which mirrors what that row returns.
    link.SetKeys("");
    EXPECT_EQ(ticked(), QList<int>{0});
}
