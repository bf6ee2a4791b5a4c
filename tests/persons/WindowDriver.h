#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

// Answers every modal window by running a step on it and every message box
// with the next scripted result (Yes when the script is used up); records the messages.
class WindowDriver {
public:
    explicit WindowDriver(std::function<void(QDialog*)> drive = {}, QList<int> answers = {})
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
    ~WindowDriver() { Dialogs::setHook({}); }
    QStringList messages;
    QStringList files;

private:
    std::function<void(QDialog*)> drive_;
    QList<int> answers_;
};
