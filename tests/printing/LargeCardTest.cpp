// A card side of the most elements a card may hold opens in the document window,
// paints and prints; a side of more is cut at the limit, naming the file and the limit.
#include "PrintFixture.h"
#include "cardfile/CardFile.h"
#include "designer/DocumentCommands.h"
#include "elements/ElementPrinting.h"
#include "elements/VemtuLine.h"
#include "platform/Canvas.h"
#include "printing/CardPainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

// A card file whose front holds the given number of lines, all drawn at one place.
QByteArray cardOfLines(TChildFrm& card, int count) {
    auto* line = new TVemtuLine(&card);
    line->SetName("L000000");
    line->SetParent(card.DsnStage);
    line->SetBounds(20, 20, 100, 8);
    const QByteArray file = writeCardFile(DocumentCommands::ContentOf(card), CardFileKind::Card);
    delete line;
    // version, front stage chunk, front element list chunk: the line's record and an end byte
    const qsizetype listAt = 8 + qFromLittleEndian<qint32>(file.constData() + 4);
    const qint32 listSize = qFromLittleEndian<qint32>(file.constData() + listAt);
    const QByteArray record = file.mid(listAt + 4, listSize - 1);
    QByteArray list;
    list.reserve(record.size() * count + 1);
    for (int i = 0; i < count; ++i)
        list += QByteArray(record).replace("L000000", QByteArray::number(i).rightJustified(7, 'L'));
    list += '\0';
    QByteArray size(4, '\0');
    qToLittleEndian<qint32>(qint32(list.size()), size.data());
    return file.left(listAt) + size + list + file.mid(listAt + 4 + listSize);
}

} // namespace

TEST_F(PrintFixture, ACardOfTheMostElementsOpensPaintsAndPrintsAndOneMoreIsCutAtTheLimit) {
    const QString path = folder.file("many.bvk");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cardOfLines(*card, 100001));
    }
    QStringList messages;
    Dialogs::setHook([&](const Dialogs::Request& request) -> Dialogs::Answer {
        messages << request.text;
        return {Dialogs::IDOK, true, {}, {}};
    });
    DocumentCommands::OpenCardFile(path);
    Dialogs::setHook({});
    QCoreApplication::processEvents(); // the window shows and paints its elements
    EXPECT_EQ(messages, QStringList({"文件打开错误！\n\n" + QDir::toNativeSeparators(path) +
                                     "\n证卡的一面有多于上限 100,000 个的元素"}));
    TChildFrm* opened = frm.ActiveDocument();
    ASSERT_NE(opened, card);
    const QList<TGraphicControl*> elements = opened->DsnStage->Elements();
    ASSERT_EQ(elements.size(), 100000);

    const QImage screen = opened->DsnStage->grab().toImage();
    EXPECT_NE(screen.pixel(60, 24), screen.pixel(5, 100)) << "the lines are painted on the stage";

    QImage printed(324, 204, QImage::Format_RGB32);
    printed.fill(Qt::white);
    QPainter painter(&printed);
    TCanvas canvas(&painter);
    PaintCard(elements, printed.size(), std::nullopt, canvas, TCardPlacement{});
    painter.end();
    EXPECT_NE(printed.pixel(60, 24), qRgb(255, 255, 255)) << "the lines are printed";
}
