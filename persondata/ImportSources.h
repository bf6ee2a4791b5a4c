#pragma once

// The table sources the import windows offer: other programs' files and database servers.
//
// Each source is listed once, in ImportSources.cpp, with its name, the function that opens
// it and how each window offers it; the import wizard lists the sources with a wizard
// choice, the simple import window those with a page of its own (one page of each layout:
// a workbook's, where rows are chosen, and a text file's).

#include "persondata/DataTables.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Where a source's tables are: a file, or a database on a server.
struct SourceLocation {
    QString file;
    QString server;
    QString database;
    QString user;
    QString password;
};

// A text a language file may replace: its key and built-in text.
struct KeyedText {
    QString key;
    QString text;
    QString shown() const; // in the program's language
};

// How a window offers a source: the choice's caption and the open dialog of its file.
struct SourceChoice {
    QString caption;
    QString defaultExt;
    KeyedText filter;
    std::optional<KeyedText> title; // none: the dialog's own title
};

enum class ImportWindow { Simple, Wizard };

struct ImportSource {
    QString name; // "Excel", "CSV", ...
    // Opens the source's tables; throws DataTableError, or WorkbookError for a workbook, when
    // it cannot be read.
    std::function<std::unique_ptr<TableSource>(const SourceLocation&)> open;
    // The tables lie in a database on a server, not in a file.
    bool onServer = false;
    // The file may carry a password, which the wizard asks for.
    bool passwordAsked = false;
    // A workbook: its rows are counted from a chosen row of a sheet.
    bool sheets = false;
    // How each window offers it; none: that window does not.
    std::optional<SourceChoice> simple;
    std::optional<SourceChoice> wizard;

    const std::optional<SourceChoice>& choiceIn(ImportWindow window) const {
        return window == ImportWindow::Simple ? simple : wizard;
    }
};

namespace ImportSources {

// The source of that name; null when there is none.
const ImportSource* Find(const QString& name);
// Every source, in list order.
QList<const ImportSource*> All();
// The sources a window offers, in list order.
QList<const ImportSource*> OfferedBy(ImportWindow window);

} // namespace ImportSources
