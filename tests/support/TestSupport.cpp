#include "TestSupport.h"

#include "platform/AnsiCodec.h"
#include "platform/LangId.h"
#include "platform/ProgramFolder.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

QRect inkBounds(const QImage& image, QRgb background) {
    QRect bounds;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] != background)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

ScriptedDialogs::ScriptedDialogs(QList<Dialogs::Answer> answers) : answers_(std::move(answers)) {
    Dialogs::setHook([this](const Dialogs::Request& request) {
        requests_.append(request);
        if (answers_.isEmpty()) {
            ADD_FAILURE() << "unexpected dialog: " << request.text.toStdString();
            return Dialogs::Answer{Dialogs::IDCANCEL, false, {}, {}};
        }
        return answers_.takeFirst();
    });
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::setHook({});
}

WindowDriver::WindowDriver(std::function<void(QDialog*)> drive, QList<int> answers)
    : drive_(std::move(drive)), answers_(std::move(answers)) {
    Dialogs::setHook([this](const Dialogs::Request& request) {
        if (request.kind == Dialogs::Request::Kind::Window) {
            auto* dialog = qobject_cast<QDialog*>(request.window);
            drive_(dialog);
            return Dialogs::Answer{dialog->result(), true, {}, {}};
        }
        if (request.kind == Dialogs::Request::Kind::Message)
            messages.append(request.text);
        const int result = answers_.isEmpty() ? Dialogs::IDYES : answers_.takeFirst();
        return Dialogs::Answer{result, true, files.isEmpty() ? QString() : files.takeFirst(), {}};
    });
}

WindowDriver::~WindowDriver() {
    Dialogs::setHook({});
}

TempProgramFolder::TempProgramFolder(int langId) {
    ProgramFolder::setOverride(dir_.path());
    LangId::setOverride(langId);
}

TempProgramFolder::~TempProgramFolder() {
    ProgramFolder::setOverride({});
    LangId::setOverride(0);
}

void TempProgramFolder::write(const QString& relativePath, const QString& text) const {
    const QString path = file(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    out.write(AnsiCodec::fromUnicode(text));
}
