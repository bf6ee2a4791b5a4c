/*
 * Builds a font dialog in which two text edits hold the chosen family and size, with lists beside
 * them as pickers. Choosing a list row writes its text into the edit; typing moves the list's
 * selection but leaves the typed text alone. A change of an edit, the style row or a check box
 * redraws the sample through currentFont(), which reads the controls anew, so no separate font is
 * stored. The constructor fills the lists and connects the signals before it loads the opening
 * font through setCurrentFont().
 */
#include "platform/FontChooser.h"

#include "platform/FontSubstitutes.h"
#include "platform/Multilanguage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Style list rows: regular, italic, bold, bold italic.
enum StyleRow { Regular, Italic, Bold, BoldItalic };

// Ascending, in points. A size absent here, such as 13, can still be typed or loaded and then
// leaves the list without a selected row.
const int StandardSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The dialog's own texts are Qt's, in the language of Qt's translations.
QString qtText(const char* text) {
    // The text is the lookup key, so it must match Qt's source string to the letter, ampersand
    // included; otherwise it comes back untranslated.
    return QCoreApplication::translate("QFontDialog", text);
}

QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The widgets start without a parent; the layouts they are added to below hand them to the dialog
// or its group boxes, which then delete them.
FontChooser::FontChooser(const QFont& font, QWidget* parent)
    : QDialog(parent), familyEdit(new QLineEdit), familyList(new QListWidget), styleList(new QListWidget),
      sizeEdit(new QLineEdit), sizeList(new QListWidget), strikeOut(new QCheckBox(qtText("Stri&keout"))),
      underline(new QCheckBox(qtText("&Underline"))), sample(new QLabel) {
    setObjectName("FontChooser");
    setWindowTitle(qtText("Select Font"));
    familyEdit->setObjectName("familyEdit");
    familyList->setObjectName("familyList");
    styleList->setObjectName("styleList");
    sizeEdit->setObjectName("sizeEdit");
    sizeList->setObjectName("sizeList");
    sample->setObjectName("sample");
    sizeEdit->setValidator(new QIntValidator(1, 1638, sizeEdit));

    // Rows of one height: the list measures one face, not every installed one.
    familyList->setUniformItemSizes(true);
    for (const QString& family : FontSubstitutes::offeredFamilies()) {
        auto* item = new QListWidgetItem(family, familyList);
        item->setFont(FontSubstitutes::cardFont(family, false, false));
    }
    // The rows must stay in the order of StyleRow, since row numbers are converted to and from it.
    styleList->addItems({GetLangStr("FontRegular", QStringLiteral("常规")),
                         GetLangStr("FontItalic", QStringLiteral("倾斜")),
                         GetLangStr("FontBold", QStringLiteral("粗体")),
                         GetLangStr("FontBoldItalic", QStringLiteral("粗偏斜体"))});
    for (int points : StandardSizes)
        sizeList->addItem(QString::number(points));

    auto* effects = new QGroupBox(qtText("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut);
    effectsLayout->addWidget(underline);
    auto* sampleBox = new QGroupBox(qtText("Sample"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample->setText(QStringLiteral("AaBbYyZz 中文字体"));
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(60);
    sampleLayout->addWidget(sample);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(qtText("&Font"), familyEdit), 0, 0);
    grid->addWidget(buddyLabel(qtText("Font st&yle"), styleList), 0, 1);
    grid->addWidget(buddyLabel(qtText("&Size"), sizeEdit), 0, 2);
    grid->addWidget(familyEdit, 1, 0);
    grid->addWidget(sizeEdit, 1, 2);
    grid->addWidget(familyList, 2, 0);
    // The style list has no edit above it, so it spans the rows of both edit and list.
    grid->addWidget(styleList, 1, 1, 2, 1);
    grid->addWidget(sizeList, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // A list that loses its selection reports an empty text, which must not wipe the edit.
    connect(familyList, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        if (!family.isEmpty() && familyEdit->text() != family)
            familyEdit->setText(family);
    });
    // A typed family selects its row, or shows the first that begins with it; the text typed stays.
    connect(familyEdit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QList<QListWidgetItem*> same = familyList->findItems(typed, Qt::MatchFixedString);
        const QList<QListWidgetItem*> begun = familyList->findItems(typed, Qt::MatchStartsWith);
        // Without the blocker, typing simsun where the list has SimSun would select that row, and
        // the handler above would replace the typed spelling.
        const QSignalBlocker quiet(familyList);
        familyList->setCurrentItem(same.isEmpty() ? nullptr : same.first());
        if (!begun.isEmpty())
            familyList->scrollToItem(begun.first());
    });
    connect(familyEdit, &QLineEdit::textChanged, this, &FontChooser::showSample);
    connect(sizeList, &QListWidget::currentTextChanged, this, [this](const QString& points) {
        if (!points.isEmpty() && sizeEdit->text() != points)
            sizeEdit->setText(points);
    });
    connect(sizeEdit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Typing 1 on the way to 12 clears the selection, and 12 then selects its row.
        const QList<QListWidgetItem*> same = sizeList->findItems(typed, Qt::MatchExactly);
        const QSignalBlocker quiet(sizeList);
        sizeList->setCurrentItem(same.isEmpty() ? nullptr : same.first());
    });
    connect(sizeEdit, &QLineEdit::textChanged, this, &FontChooser::showSample);
    connect(styleList, &QListWidget::currentRowChanged, this, &FontChooser::showSample);
    connect(strikeOut, &QCheckBox::toggled, this, &FontChooser::showSample);
    connect(underline, &QCheckBox::toggled, this, &FontChooser::showSample);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setCurrentFont(font);
}

// Reads the edits, not the list rows, so a family or size that is not listed counts too.
QFont FontChooser::currentFont() const {
    QFont font(familyEdit->text().trimmed());
    // An empty edit gives 0 from toInt(), which a point size cannot be, so it becomes 1.
    font.setPointSize(qMax(1, sizeEdit->text().toInt()));
    // With no row selected currentRow() is -1, which counts as Regular.
    const int style = qMax(0, styleList->currentRow());
    font.setBold(style == Bold || style == BoldItalic);
    font.setItalic(style == Italic || style == BoldItalic);
    font.setUnderline(underline->isChecked());
    font.setStrikeOut(strikeOut->isChecked());
    return font;
}

// Controls that change redraw the sample while others still hold old values; the closing
// showSample() shows the finished state, even when no control changed.
void FontChooser::setCurrentFont(const QFont& font) {
    selectFamily(font.family());
    // QFont calls a weight above medium bold, so a semi-bold font selects Bold and comes back from
    // currentFont() with the ordinary bold weight.
    styleList->setCurrentRow(font.bold() ? (font.italic() ? BoldItalic : Bold)
                                         : (font.italic() ? Italic : Regular));
    selectSize(font.pointSize());
    underline->setChecked(font.underline());
    strikeOut->setChecked(font.strikeOut());
    showSample();
}

void FontChooser::selectFamily(const QString& family) {
    // The match ignores case, so a family that differs only in case adds no second row.
    if (!family.isEmpty() && familyList->findItems(family, Qt::MatchFixedString).isEmpty()) {
        auto* item = new QListWidgetItem(family, familyList);
        item->setFont(FontSubstitutes::cardFont(family, false, false));
    }
    const QList<QListWidgetItem*> found = familyList->findItems(family, Qt::MatchFixedString);
    if (!found.isEmpty())
        familyList->setCurrentItem(found.first());
    // Comes last: selecting the row may have put the list's spelling into the edit, which must end
    // with the name as given.
    familyEdit->setText(family);
}

void FontChooser::selectSize(int points) {
    // Size 13 has no row, so the selection is cleared and the edit alone holds 13.
    const QList<QListWidgetItem*> found = sizeList->findItems(QString::number(points), Qt::MatchExactly);
    if (!found.isEmpty())
        sizeList->setCurrentItem(found.first());
    else
        sizeList->setCurrentRow(-1);
    sizeEdit->setText(QString::number(points));
}

// Goes through cardFont() so the sample has the weights of card text: 隶书 without bold is shown
// semi-bold.
void FontChooser::showSample() {
    const QFont chosen = currentFont();
    QFont face = FontSubstitutes::cardFont(chosen.family(), chosen.bold(), chosen.italic());
    // Only the sample is capped: with 200 typed it is drawn at 72 points, while currentFont()
    // still returns 200.
    face.setPointSize(qBound(1, chosen.pointSize(), 72));
    face.setUnderline(chosen.underline());
    face.setStrikeOut(chosen.strikeOut());
    sample->setFont(face);
}
