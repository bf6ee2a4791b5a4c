// The zoom is a view of the card: the same card built through the real windows at any
// zoom is stored byte for byte as the one built at 100 %, and the design view shows every
// element at zoom times its size.
#include "CardBuilding.h"
#include "ShownProgram.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "cardfile/ComponentStream.h"
#include "designer/ChildFrm.h"
#include "designer/DocumentCommands.h"
#include "designer/MainFrm.h"
#include "elements/QZFLabel.h"
#include "platform/DsnStage.h"
#include "platform/StageScaling.h"
#include "printing/PrintOptionFrm.h"
#include "propertydialogs/PropertyDialog.h"
#include "seal/Form_DES.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ZoomTest : public ShownProgram {
protected:
    void zoomTo(int percent) {
        frm->cobZoom->setEditText(QString::number(percent));
        frm->cobZoomSelect();
    }

    // Works a window as a user: the seal maker draws its seal; a property dialog shifts the
    // element 1.3 mm right and sets the font size and the character height where it has
    // them. OK or cancel.
    static int workWindow(QWidget* window, bool ok, int fontSize = 11) {
        if (auto* maker = qobject_cast<TF_DES*>(window)) {
            if (!ok)
                return QDialog::Rejected;
            maker->btnOKClick();
            return maker->result();
        }
        if (auto* left = window->findChild<MillimetreBox*>("spLeft"))
            left->setValue(left->value() + 1.3);
        if (auto* size = window->findChild<QSpinBox*>("spFontSize"))
            size->setValue(fontSize);
        if (auto* height = window->findChild<QSpinBox*>("spQZFWordHeight"))
            height->setValue(30);
        return ok ? QDialog::Accepted : QDialog::Rejected;
    }

    // A new card built at a zoom: one element of every kind the Insert menu offers, each
    // edited through its dialog, one dialog cancelled, one element dragged with the mouse.
    TChildFrm& buildCard(int percent) {
        TChildFrm& card = *NewBlankCard(*frm);
        zoomTo(percent);
        EXPECT_EQ(frm->ActiveDocument(), &card);
        EXPECT_EQ(card.Zoom, percent);
        EXPECT_EQ(card.DsnStage->ViewPercent(), percent);
        user.onWindow = [](QWidget* window) {
            return qobject_cast<TF_DES*>(window) ? workWindow(window, true) : int(QDialog::Rejected);
        };
        const QList<QAction*> commands = elementInsertCommands(*frm);
        for (int i = 0; i < commands.size(); ++i) {
            card.InsertX = 7 + 23 * i;
            card.InsertY = 11 + 13 * i;
            commands[i]->trigger();
        }
        QCoreApplication::processEvents(); // elements that size themselves have painted
        const QList<TGraphicControl*> elements = card.DsnStage->Elements();
        EXPECT_EQ(elements.size(), commands.size()) << percent << " %";
        for (TGraphicControl* element : elements) {
            card.DesignForm->Select(element);
            user.onWindow = [](QWidget* window) { return workWindow(window, true); };
            card.EditProperties();
        }
        for (TGraphicControl* element : elements) {
            card.DesignForm->Select(element);
            user.onWindow = [](QWidget* window) { return workWindow(window, false, 17); };
            card.EditProperties();
        }
        const auto* rotated = card.DsnStage->findChild<TQZFLabel*>();
        EXPECT_TRUE(rotated && rotated->WordHeight() == 30) << "edited through its dialog";
        // A drag of 20 card pixels right and 10 down, as far as the pointer goes at this zoom.
        TGraphicControl* dragged = elements.last(); // the topmost
        QWidget* surface = designSurfaceOf(*card.DsnStage);
        const QRect before = dragged->BoundsRect();
        const QPoint grip = dragged->geometry().center();
        const QPoint to = grip + QPoint(20 * percent / 100, 10 * percent / 100);
        QTest::mousePress(surface, Qt::LeftButton, {}, grip);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        EXPECT_EQ(dragged->BoundsRect(), before.translated(20, 10)) << percent << " %";
        return card;
    }

    // The card file as saved (saving returns the card to 100 %).
    QByteArray save(TChildFrm& card, const QString& name) {
        card.FileName = folder.file(name);
        EXPECT_TRUE(DocumentCommands::SaveCard(card));
        EXPECT_EQ(card.Zoom, 100);
        EXPECT_EQ(frm->cobZoom->currentText(), "100");
        QFile file(card.FileName);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('\n').toStdString();
        user.messages.clear();
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The smallest rectangle holding every pixel an element paints, as painted on white.
QRect inkOf(QWidget& element) {
    QImage image(element.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    element.render(&image);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST_F(ZoomTest, TheSameCardBuiltAtAnyZoomIsStoredTheSame) {
    TChildFrm& reference = buildCard(100);
    const QByteArray elementsAt100 = ComponentStream::writeElementList(*reference.DsnStage, reference);
    const QByteArray savedAt100 = save(reference, "100.bvk");
    ASSERT_FALSE(savedAt100.isEmpty());

    for (int percent : {50, 150, 200, 250}) {
        TChildFrm& card = buildCard(percent);
        EXPECT_EQ(ComponentStream::writeElementList(*card.DsnStage, card), elementsAt100)
            << "the elements as they stand at " << percent << " %";
        const QString name = QString::number(percent);
        EXPECT_EQ(save(card, name + ".bvk"), savedAt100) << percent << " %";
        // Zoomed again and saved again, nothing moves or grows.
        zoomTo(percent);
        EXPECT_EQ(save(card, name + "-again.bvk"), savedAt100) << percent << " %, saved again";
    }
}

TEST_F(ZoomTest, EveryElementIsShownAtZoomTimesItsSize) {
    TChildFrm& card = buildCard(100);
    const QList<TGraphicControl*> elements = card.DsnStage->Elements();
    QList<QRect> inks;
    for (TGraphicControl* element : elements) {
        inks << inkOf(*element);
        EXPECT_FALSE(inks.last().isEmpty()) << element->Name().toStdString();
    }
    for (int percent : {200, 50}) {
        zoomTo(percent);
        QCoreApplication::processEvents();
        for (int i = 0; i < elements.size(); ++i) {
            TGraphicControl& element = *elements[i];
            const std::string name = element.Name().toStdString();
            EXPECT_EQ(element.size(), ScaledBounds(element.BoundsRect(), percent, 100).size()) << name;
            const QRect shown = inkOf(element);
            const QRect expected(inks[i].x() * percent / 100, inks[i].y() * percent / 100,
                                 inks[i].width() * percent / 100, inks[i].height() * percent / 100);
            const int slack = 2 + inks[i].width() * percent / 100 / 20;
            EXPECT_NEAR(shown.width(), expected.width(), slack) << name << " at " << percent << " %";
            EXPECT_NEAR(shown.height(), expected.height(), slack) << name << " at " << percent << " %";
            EXPECT_NEAR(shown.x(), expected.x(), slack) << name << " at " << percent << " %";
            EXPECT_NEAR(shown.y(), expected.y(), slack) << name << " at " << percent << " %";
        }
    }
}
