/*
 * Drives the barcode property dialog by its controls and checks how the barcode on the card
 * follows. editProperties opens the dialog and hands it to a callback; the callback's return value
 * is the outcome, so checks inside it see live changes and checks after it see what was kept or
 * restored. Message boxes and other dialogs arrive as recorded requests, which lets tests count
 * them or answer them from code. One test instead saves a card, closes it and opens it again.
 */
#include "DialogFixture.h"
#include "designer/DocumentCommands.h"
#include "elements/VemtuBarCode.h"
#include "platform/ColorPickerButton.h"
#include "platform/FontChooser.h"
#include "propertydialogs/Property_VemtuBarCodeFrm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

using Frm = TProperty_VemtuBarCodeFrm;
using namespace ClassicBarcode;

// Gives each test a Code 128 B barcode with the content "abc", bound to the field WName. Tests
// rely on these values when they check what a cancelled dialog restores.
class BarCodeDialogTest : public DialogFixture {
protected:
    TVemtuBarCode* barcode = nullptr;
    void SetUp() override {
        // The base set-up has to run first, since place needs the card it prepares.
        DialogFixture::SetUp();
        barcode = place<TVemtuBarCode>("TVemtuBarCode");
        // The type is set before the content because a symbology can alter it: under Code 39
        // lower-case letters become capitals.
        barcode->SetBarCodeType(bcCode128B);
        barcode->SetCaption("abc");
        // The hint holds the field's internal name; the dialog shows this one as 姓名.
        barcode->SetHint("WName");
    }
};

TEST_F(BarCodeDialogTest, ChangesShowAtOnceAndCancelRestoresThem) {
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "条码属性设置：" + barcode->Name());
        EXPECT_EQ(dialog.txtBarCaption->text(), "abc");
        // The list has one entry per symbology in the order of TBarcodeType, so the tests use enum
        // values as indexes.
        EXPECT_EQ(dialog.cobBarType->count(), TypeCount);
        EXPECT_EQ(dialog.cobBarType->currentIndex(), int(bcCode128B));
        EXPECT_EQ(dialog.cobFields->currentText(), "姓名");
        // Both buttons stay off until something has been changed.
        EXPECT_FALSE(dialog.btnSave->isEnabled());
        EXPECT_FALSE(dialog.btnOK->isEnabled());

        // Chosen before the text is entered, so that "xyz" arrives on the barcode as "XYZ".
        dialog.cobBarType->setCurrentIndex(bcCode39);
        dialog.txtBarCaption->setText("xyz");
        EXPECT_EQ(barcode->Caption(), "XYZ");
        dialog.txtCodeBarExp->setText("No.");
        dialog.ckBarCodeDisplayLabel->click();
        EXPECT_FALSE(barcode->BarShowLabel());
        dialog.cobBarCodeAlign->setCurrentIndex(2);
        dialog.ckCheckSum->click();
        dialog.ckBarcodeTrans->click();
        dialog.spBarCodeHeight->setValue(50);
        dialog.spBarCodeWidth->setValue(48);
        dialog.spBarCodeAngle->setValue(90);
        dialog.colBarColor->PickCell(16);
        dialog.colBarBGColor->PickCell(3);
        dialog.colBarLabelBGColor->PickCell(5);
        // Not printing is stored in the element's Tag as -1; 0 is the normal state.
        dialog.ckNoPrint->click();
        dialog.cobFields->setCurrentIndex(2);
        // The spin box does not count in the unit of Left: 10.0 entered here arrives as 38.
        dialog.spLeft->setValue(10.0);

        EXPECT_EQ(barcode->BarLabel(), "No.");
        EXPECT_EQ(barcode->LableAlign(), laRight);
        EXPECT_TRUE(barcode->Checksum());
        EXPECT_TRUE(barcode->Transparent());
        EXPECT_EQ(barcode->BarHeight(), 50);
        EXPECT_EQ(barcode->BarWidth(), 48);
        EXPECT_EQ(barcode->BarCodeAngle(), 90);
        EXPECT_EQ(barcode->BarColor(), TColorPickerButton::Palette()[16]);
        EXPECT_EQ(barcode->Color(), TColorPickerButton::Palette()[3]);
        EXPECT_EQ(barcode->LabelBgColor(), TColorPickerButton::Palette()[5]);
        EXPECT_EQ(barcode->Tag(), -1);
        EXPECT_EQ(barcode->Hint(), "DepName");
        EXPECT_EQ(barcode->Left(), 38);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    // The symbology goes back first, so the content is not upper-cased as a Code 39's.
    EXPECT_EQ(barcode->BarCodeType(), bcCode128B);
    EXPECT_EQ(barcode->Caption(), "abc");
    // SetUp does not set this label or the sizes, colours and position below; they are the values
    // a newly placed barcode starts with.
    EXPECT_EQ(barcode->BarLabel(), "");
    EXPECT_TRUE(barcode->BarShowLabel());
    EXPECT_EQ(barcode->LableAlign(), laCenter);
    EXPECT_FALSE(barcode->Checksum());
    EXPECT_FALSE(barcode->Transparent());
    EXPECT_EQ(barcode->BarHeight(), 32);
    EXPECT_EQ(barcode->BarWidth(), 40);
    EXPECT_EQ(barcode->BarCodeAngle(), 0);
    EXPECT_EQ(barcode->BarColor(), Colors::clBlack);
    EXPECT_EQ(barcode->Color(), Colors::clWhite);
    EXPECT_EQ(barcode->LabelBgColor(), Colors::clWhite);
    EXPECT_EQ(barcode->Tag(), 0);
    EXPECT_EQ(barcode->Hint(), "WName");
    EXPECT_EQ(barcode->Left(), 20);
    // A cancelled edit leaves no snapshot, although every change had already been applied to the
    // element.
    EXPECT_EQ(snapshots(), 0);
}

// 条码宽度 is the wide/narrow ratio: offered for two-width symbologies only.
TEST_F(BarCodeDialogTest, BarWidthIsOfferedOnlyWhereTheSymbologyHasTwoWidths) {
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_FALSE(dialog.spBarCodeWidth->isEnabled()); // Code 128 B
        // While the ratio is off, a tool tip is present; it must disappear once the control
        // becomes usable.
        EXPECT_FALSE(dialog.spBarCodeWidth->toolTip().isEmpty());
        for (const TBarcodeType type : {bcCodeEAN13, bcCodeUPC_A, bcCode93, bcCodeEAN128C}) {
            dialog.cobBarType->setCurrentIndex(type);
            EXPECT_FALSE(dialog.spBarCodeWidth->isEnabled()) << type;
        }
        // Runs after the single-width types, so the first step here also checks the change from
        // disabled to enabled.
        for (const TBarcodeType type : {bcCode39, bcCode_2_5_interleaved, bcCodeCodabar, bcCodeMSI}) {
            dialog.cobBarType->setCurrentIndex(type);
            EXPECT_TRUE(dialog.spBarCodeWidth->isEnabled()) << type;
            EXPECT_TRUE(dialog.spBarCodeWidth->toolTip().isEmpty()) << type;
        }
        return int(QDialog::Rejected);
    });
}

// Typing shows the element's error text live and no message; Apply and OK tell the user once.
TEST_F(BarCodeDialogTest, UnencodableContentIsReportedOnceByApplyAndOkNotPerCharacter) {
    // Reads the recorded requests anew at each call, so the list grows as the dialog is used.
    // editProperties starts a new record, which is why the last check of this test finds none.
    const auto messages = [this] {
        QStringList texts;
        for (const Dialogs::Request& request : requests)
            if (request.kind == Dialogs::Request::Kind::Message)
                texts << request.text;
        return texts;
    };
    editProperties<Frm>([&](Frm& dialog) {
        dialog.cobBarType->setCurrentIndex(bcCodeEAN13);
        // Each setText stands for one more key pressed. The letters make the content invalid for
        // EAN-13, yet only the element's error text may change.
        for (const QString& typed : {"1", "12", "12A", "12AB"})
            dialog.txtBarCaption->setText(typed);
        EXPECT_EQ(barcode->ErrorText(), "Barcode must be numeric");
        EXPECT_TRUE(messages().isEmpty());
        // Invalid content does not block the buttons; the user is told on pressing them.
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        EXPECT_TRUE(dialog.btnOK->isEnabled());
        dialog.btnOK->click();
        EXPECT_EQ(messages(),
                  QStringList{"条码内容无法编码：\n这种条码只能编码数字，请删去其中的字母、空格和符号。"});

        // The last entry is checked by name and by type, which shows that list and enum still
        // agree at the end.
        dialog.cobBarType->setCurrentIndex(dialog.cobBarType->count() - 1);
        EXPECT_EQ(dialog.cobBarType->currentText(), "CodeEAN128C");
        EXPECT_EQ(barcode->BarCodeType(), bcCodeEAN128C);
        // 400 lies beyond the control's range and is cut to 359.
        dialog.spBarCodeAngle->setValue(400);
        EXPECT_EQ(barcode->BarCodeAngle(), 359);
        dialog.btnSave->click();
        // One message from OK and one more from this button: "12AB" cannot be encoded in Code 128
        // C either.
        EXPECT_EQ(messages().size(), 2);
        return dialog.result();
    });
    // Content that cannot be encoded is kept as typed, not cleared or corrected.
    EXPECT_EQ(barcode->Caption(), "12AB");
    // Pressing both buttons in one session still leaves a single snapshot.
    EXPECT_EQ(snapshots(), 1);

    // A valid code closes without a message.
    editProperties<Frm>([&](Frm& dialog) {
        // The barcode is still of type EAN128C, whose code set C packs digits in pairs: these ten
        // digits make five pairs.
        dialog.txtBarCaption->setText("0012345678");
        dialog.btnSave->click();
        return dialog.result();
    });
    EXPECT_TRUE(messages().isEmpty());
}

// A card holding a code its symbology cannot encode opens, shows and repaints without a message;
// a lower-case Code 128 comes back as it was saved.
TEST_F(BarCodeDialogTest, ReopenedCardKeepsItsCodesAndAsksNothing) {
    barcode->SetBarCodeType(bcCodeEAN8);
    barcode->SetCaption("ABC");
    // Placed after the unencodable barcode; the checks at the end expect the same order in the
    // reopened card.
    auto* lowerCase = place<TVemtuBarCode>("TVemtuBarCode", {20, 120});
    lowerCase->SetBarCodeType(bcCode128B);
    lowerCase->SetCaption("abc");
    DocumentCommands::Connect();
    const QString path = folder.file("unencodable.bvk");
    {
        // Answers the file dialog with the path to save to. The scope ends this script before the
        // empty one below takes over.
        ScriptedDialogs dialogs({{Dialogs::IDOK, true, path, {}}});
        ASSERT_TRUE(DocumentCommands::SaveCard(*card));
    }
    card->close();
    // Closing leaves the deletion to a deferred event, which is carried out here so that the
    // reopened card is the first sub-window. The pointers card, barcode and lowerCase must not be
    // used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With no answers scripted, any dialog that opening or painting brings up is seen in
    // requests() at the end.
    ScriptedDialogs dialogs({});
    DocumentCommands::OpenCardFile(path);
    auto* reopened = qobject_cast<TChildFrm*>(frm.MdiArea()->subWindowList().first());
    ASSERT_NE(reopened, nullptr);
    const auto codes = reopened->findChildren<TVemtuBarCode*>();
    ASSERT_EQ(codes.size(), 2);
    // Forces a paint without a visible window, so drawing the unencodable barcode is covered as
    // well.
    reopened->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(codes[0]->ErrorText(), "Barcode must be numeric");
    EXPECT_EQ(codes[1]->Caption(), "abc");
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(BarCodeDialogTest, FontDialogTakesTheCardsSizeAtAZoomAndCancelRestoresTheFont) {
    // The card is zoomed before the font dialog opens, so the 12 points chosen there must reach
    // the barcode as 12 and not scaled.
    card->ZoomCard(200, 100);
    otherRequests = [](const Dialogs::Request& request) {
        auto* fonts = qobject_cast<FontChooser*>(request.window);
        // Starts from the font the chooser already shows and changes only its size.
        QFont chosen = fonts->currentFont();
        chosen.setPointSize(12);
        fonts->setCurrentFont(chosen);
        fonts->accept();
        return Dialogs::Answer{QDialog::Accepted, true, {}, {}};
    };
    const int size = barcode->Font()->Size();
    editProperties<Frm>([&](Frm& dialog) {
        dialog.btnFont->click();
        EXPECT_EQ(barcode->Font()->Size(), 12);
        EXPECT_TRUE(dialog.btnSave->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(barcode->Font()->Size(), size);
}

TEST_F(BarCodeDialogTest, OnThePageBackgroundTheFieldComboIsOff) {
    showSide(3);
    auto* pageCode = place<TVemtuBarCode>("TVemtuBarCode", {40, 40});
    pageCode->SetHint("PageNo");
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_FALSE(dialog.cobFields->isEnabled());
        EXPECT_EQ(dialog.cobFields->count(), 0);
        // Accepting is the point here: the empty field list must not overwrite the hint.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(pageCode->Hint(), "PageNo");
}

// With the shipped English file every caption and fixed list of the dialog is English.
TEST_F(BarCodeDialogTest, ShippedEnglishTranslatesTheDialog) {
    // The language files are put in place before editProperties, which is where the dialog is
    // built.
    QDir().mkpath(folder.file("Lang"));
    QFile::copy(BREVOLANT_SOURCE_DIR "/resources/Lang/ENGLISH.ini", folder.file("Lang/ENGLISH.ini"));
    folder.write("Lang/Lang.ini", "[Default]\r\nLanguage=ENGLISH\r\n");
    static const QRegularExpression han("\\p{Han}");
    editProperties<Frm>([&](Frm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Barcode settings: " + barcode->Name());
        QStringList chinese;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            chinese << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            chinese << button->text();
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
            chinese << group->title();
        // Only the alignment list is read item by item. The field list is left out, as its entries
        // are field names and not fixed texts.
        for (int i = 0; i < dialog.cobBarCodeAlign->count(); ++i)
            chinese << dialog.cobBarCodeAlign->itemText(i);
        // Keeps only the texts that contain Chinese characters, so one failure lists every
        // untranslated text.
        chinese = chinese.filter(han);
        EXPECT_TRUE(chinese.isEmpty()) << chinese.join(", ").toStdString();
        return int(QDialog::Rejected);
    });
}
