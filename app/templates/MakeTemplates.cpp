// Writes the shipped templates with the program's own card file writer: the
// default and blank templates and a small gallery under Tpls.
#include "cardfile/CardFile.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/MainFrm.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuQRCode.h"
#include "platform/DsnStage.h"
#include "platform/FontSubstitutes.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The card goes to the constructor and the stage becomes the parent, so the stage passed in
// decides which side the element is on. T cannot be deduced from the arguments and is named at
// each call; the returned pointer lets the caller set what is special to the type.
template <class T> T* place(TChildFrm& card, TDsnStage* stage, const QString& name, const QRect& r) {
    auto* element = new T(&card);
    element->SetName(name);
    element->SetParent(stage);
    element->SetBounds(r.x(), r.y(), r.width(), r.height());
    return element;
}

// The binding is stored as the element's hint and names the data fields; the caption is the text
// placed on the template. Fixed texts, such as the card's title, leave the binding empty.
TVemtuGDILB* text(TChildFrm& card, TDsnStage* stage, const QString& name, const QRect& r,
                  const QString& caption, int points, const QString& binding = {}) {
    auto* label = place<TVemtuGDILB>(card, stage, name, r);
    label->Font()->SetName(QStringLiteral("宋体"));
    label->Font()->SetSize(points);
    label->SetCaption(caption);
    label->SetHint(binding);
    return label;
}

// A plain filled rectangle: the caption is emptied and the pen width set to 0, which leaves the
// brush colour to make the band.
TVemtuGDIShape* band(TChildFrm& card, TDsnStage* stage, const QString& name, const QRect& r, TColor colour) {
    auto* shape = place<TVemtuGDIShape>(card, stage, name, r);
    shape->SetVemtuShapeType(qzRectangle);
    shape->SetCaption({});
    shape->SetBrushColor(colour);
    shape->SetPenWidth(0);
    return shape;
}

void staffCardFront(TChildFrm& card) {
    TDsnStage* s = card.DsnStage;
    // The band is 336 wide, and the other positions are laid out against that width: the title
    // keeps 12 free on both sides, and the text column runs from 124 to 324, beside the photo that
    // ends at 106.
    band(card, s, "xShape1", {0, 0, 336, 44}, 0x8B4513);
    text(card, s, "xLabel1", {12, 8, 312, 28}, QStringLiteral("员 工 证"), 16)->Font()->SetColor(0xFFFFFF);
    place<TVemtuGDIImage>(card, s, "xImage1", {16, 60, 90, 120})->SetHint("WPhoto");
    text(card, s, "xLabel2", {124, 66, 200, 20}, QStringLiteral("姓名"), 11, "WName");
    text(card, s, "xLabel3", {124, 96, 200, 20}, QStringLiteral("部门"), 10, "DepName");
    text(card, s, "xLabel4", {124, 126, 200, 20}, QStringLiteral("职位"), 10, "ZhiWei");
    text(card, s, "xLabel5", {124, 156, 200, 20}, QStringLiteral("工号"), 10, "WId");
    place<TVemtuLine>(card, s, "xLine1", {124, 186, 200, 10})->SetPenColor(0x8B4513);
}

// Label numbers go on from the front, starting at xLabel6, so no element name occurs on both sides
// of this card.
void staffCardBack(TChildFrm& card) {
    TDsnStage* s = card.DsnStage_Back;
    text(card, s, "xLabel6", {16, 16, 304, 20}, QStringLiteral("公司名称"), 11, "Cn_Company");
    text(card, s, "xLabel7", {16, 44, 304, 40}, QStringLiteral("本证仅限本人使用，拾到请交还公司。"), 9);
    // Centred in the 336 width: 68 + 200 + 68. The code is a sample value, and the hint carries
    // the field name.
    auto* code = place<TVemtuGDIBarCode>(card, s, "xBarCode1", {68, 110, 200, 75});
    code->SetCode("12345");
    code->SetHint("CodeBar");
}

// Designs the front stage only. Numbering starts at 1 again because this is a card of its own.
void businessCard(TChildFrm& card) {
    TDsnStage* s = card.DsnStage;
    band(card, s, "xShape1", {0, 196, 336, 12}, 0x7F3F00);
    text(card, s, "xLabel1", {16, 16, 200, 24}, QStringLiteral("姓名"), 14, "WName");
    text(card, s, "xLabel2", {16, 46, 200, 18}, QStringLiteral("职位"), 9, "ZhiWei");
    text(card, s, "xLabel3", {16, 110, 220, 18}, QStringLiteral("公司名称"), 10, "Cn_Company");
    text(card, s, "xLabel4", {16, 134, 220, 16}, QStringLiteral("电话"), 8, "Tel");
    text(card, s, "xLabel5", {16, 154, 220, 16}, QStringLiteral("Email"), 8, "Email");
    auto* code = place<TVemtuQRCode>(card, s, "xQRCode1", {240, 96, 80, 80});
    code->SetCode(QStringLiteral("Brevolant"));
    // One code can be bound to several fields, listed with commas.
    code->SetHint("WName,Tel,Email");
}

// Makes a blank card in the main window, lets the design function fill it and saves it as a
// template. A null design keeps the card blank, which is how Blank.dft is made.
bool write(TMainFrm& frm, const QString& path, void (*design)(TChildFrm&)) {
    TChildFrm* card = NewBlankCard(frm);
    if (design)
        design(*card);
    // The gallery files lie in subfolders of Tpls, which must exist before the save.
    QDir().mkpath(QFileInfo(path).path());
    QString failure;
    const bool written =
        saveCardFile(path, DocumentCommands::ContentOf(*card), CardFileKind::Template, &failure);
    if (!written)
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    // The mark is cleared first so that close meets a card without unsaved changes. The card is
    // not used after this call.
    card->Modified = false;
    card->close();
    return written;
}

} // namespace

int main(int argc, char* argv[]) {
    // Both this setting and the preference for Chinese forms come before the application object,
    // in the order the program's own main uses for the latter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FontSubstitutes::preferChineseForms();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings; // the main window's settings go to a scratch folder
    // The override has to be in place before the main window is made. As settings is declared
    // earlier than frm, the scratch folder also outlives the window.
    ProgramFolder::setOverride(settings.path());
    FontSubstitutes::install();
    TMainFrm frm;
    // The lambda captures nothing, which lets it convert to the plain function pointer that write
    // takes.
    auto front = [](TChildFrm& card) {
        staffCardFront(card);
        staffCardBack(card);
    };
    // The && chain stops at the first template that cannot be written, so later ones are then not
    // attempted and the exit code is 1. The default template and the staff card in the gallery
    // share one design.
    const bool ok = write(frm, out + "/Blank.dft", nullptr) && write(frm, out + "/brevolant.dft", front) &&
                    write(frm, out + QStringLiteral("/Tpls/员工卡/员工证.bvg"), front) &&
                    write(frm, out + QStringLiteral("/Tpls/名片/名片.bvg"), businessCard);
    return ok ? 0 : 1;
}
