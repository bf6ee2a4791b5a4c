#pragma once

#include "platform/Colors.h"
#include "platform/Graphics.h"

#include <QObject>
#include <QString>

// The common dialog components a window carries: their settings live in the
// window, Execute shows the dialog through the one modal entry (Dialogs).

// Open dialog. Filter in the platform's form: description and mask pairs, all
// parts separated by vertical bars ("Card files|*.bvk|All files|*.*").
class TOpenDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
public:
    explicit TOpenDialog(QObject* owner, const QString& name = {});

    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& extension) { defaultExt_ = extension; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Shows the dialog; true with FileName set when the user chose a file.
    virtual bool Execute();

    // The filter in Qt's form ("Card files (*.bvk);;All files (*.*)").
    static QString qtFilter(const QString& filter);

protected:
    bool accept(const QString& chosen);

private:
    QString filter_;
    QString defaultExt_;
    QString fileName_;
    QString title_;
};

// Save dialog; a chosen name without extension gets DefaultExt.
class TSaveDialog : public TOpenDialog {
    Q_OBJECT
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override;
};

class TColorDialog : public QObject {
    Q_OBJECT
public:
    explicit TColorDialog(QObject* owner, const QString& name = {});
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    bool Execute();

private:
    TColor color_ = Colors::clBlack;
};

class TFontDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontDialog(QObject* owner, const QString& name = {});
    TFont* Font() { return &font_; }
    bool Execute();

private:
    TFont font_;
};
