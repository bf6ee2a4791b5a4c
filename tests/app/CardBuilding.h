#pragma once

#include "TestSupport.h"
#include "designer/MainFrm.h"
#include "platform/DsnStage.h"

#include <QFile>
#include <QList>

class QAction;

// The Insert menu's commands that put one element of every kind on the card.
inline QList<QAction*> elementInsertCommands(const TMainFrm& frm) {
    return {frm.MInsertVemtuLabel,
            frm.MInsertQZFLabel,
            frm.MInsertVemtuArcLabel,
            frm.MInsertVemtuMutiLabel,
            frm.MInsert3DWord,
            frm.MInsertVemtuShape,
            frm.MInsertLine,
            frm.MInsertPic,
            frm.MInsertMaskPic,
            frm.MInsertBarCode1,
            frm.MInsertBarCode2,
            frm.MInsertTable,
            frm.QRCode,
            frm.M_InsertDES};
}

// The design surface's cover over a stage, which takes the mouse and the keys.
inline QWidget* designSurfaceOf(TDsnStage& stage) {
    for (QObject* child : stage.children())
        if (child->isWidgetType() && !qobject_cast<TGraphicControl*>(child))
            return static_cast<QWidget*>(child);
    return nullptr;
}

// Writes the picture file that the picture commands insert; returns its path.
inline QString writeSamplePicture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(filledPicture("PNG", QColor(0, 120, 200), QSize(57, 41)));
    return path;
}
