#include "persondata/Workbook.h"

#include "platform/FormatDateTime.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <freexl.h>
#include <zip.h>

namespace WorkbookText {

QString generalNumber(double value) {
    return QString::number(value, 'g', 15);
}

QString serialDate(double serial) {
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
    const QString separator(DateSeparator());
    return date.toString(QStringLiteral("yyyy")) + separator + date.toString(QStringLiteral("MM")) +
           separator + date.toString(QStringLiteral("dd"));
}

} // namespace WorkbookText

QStringList Worksheet::usedCells(int row) const {
    return rows.at(row).mid(firstColumn, columnCount());
}

// Fills the cells of a sheet one at a time, tracking the used columns.
class SheetBuilder {
public:
    explicit SheetBuilder(const QString& name) { sheet_.name = name; }
    void set(int row, int column, const QString& text) {
        if (text.isEmpty() || row < 0 || column < 0)
            return;
        while (sheet_.rows.size() <= row)
            sheet_.rows.append(QStringList());
        QStringList& cells = sheet_.rows[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
        if (sheet_.lastColumn < 0 || column < sheet_.firstColumn)
            sheet_.firstColumn = column;
        sheet_.lastColumn = std::max(sheet_.lastColumn, column);
    }
    Worksheet finish() {
        for (QStringList& cells : sheet_.rows) {
            while (cells.size() <= sheet_.lastColumn)
                cells.append(QString());
        }
        return std::move(sheet_);
    }

private:
    Worksheet sheet_;
};

class WorkbookReading {
public:
    static Workbook readXls(const QString& path);
    static Workbook readXlsx(const QString& path);
};

namespace {

// ---- Excel 97-2003 through freexl

class XlsHandle {
public:
    explicit XlsHandle(const QString& path) {
        if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK)
            throw WorkbookError("The file is not an Excel workbook");
    }
    ~XlsHandle() { freexl_close(handle_); }
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// freexl gives dates as "YYYY-MM-DD", optionally followed by a time.
QString xlsDateText(const char* text) {
    const QString date = QString::fromUtf8(text);
    return date.left(10).replace('-', DateSeparator()) + date.mid(10);
}

QString xlsCellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookText::generalNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return xlsDateText(value.value.text_value);
    default:
        return {};
    }
}

Worksheet readXlsSheet(const void* handle, unsigned short index) {
    const char* name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        throw WorkbookError("A worksheet cannot be read");
    SheetBuilder sheet(QString::fromUtf8(name));
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, column, &value) == FREEXL_OK)
                sheet.set(int(row), column, xlsCellText(value));
        }
    }
    return sheet.finish();
}

// ---- Office Open XML through libzip

class ZipArchive {
public:
    explicit ZipArchive(const QString& path) {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_)
            throw WorkbookError("The file is not a workbook archive");
    }
    ~ZipArchive() { zip_discard(archive_); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& name) const {
        return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
    }
    // The whole member; empty when missing and not required.
    QByteArray member(const QString& name, bool required = true) const {
        const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), 0);
        zip_stat_t stat;
        if (index < 0 || zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0) {
            if (required)
                throw WorkbookError("A part of the workbook is missing");
            return {};
        }
        zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
        if (!file)
            throw WorkbookError("A part of the workbook cannot be read");
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            throw WorkbookError("A part of the workbook cannot be read");
        return bytes;
    }

private:
    zip_t* archive_ = nullptr;
};

// An optional part that is there must be whole: a damaged one would leave cells empty.
void throwWhenDamaged(const QXmlStreamReader& xml, const QByteArray& bytes) {
    if (!bytes.isEmpty() && xml.hasError())
        throw WorkbookError("A part of the workbook is damaged");
}

// The text of the element the reader stands on, with runs joined and phonetic hints left out.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else if (xml.name() == QLatin1String("t"))
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(elementText(xml));
    }
    throwWhenDamaged(xml, bytes);
    return strings;
}

// A number format shows a date or a time when it holds a date or time code outside quotes and brackets.
bool isDateFormat(const QString& code) {
    static const QRegularExpression literal(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    const QString codes = QString(code).remove(literal).toLower();
    if (codes.contains(QLatin1String("general")))
        return false;
    static const QRegularExpression dateCode(QStringLiteral("[ymdhs]"));
    return codes.contains(dateCode);
}

// Which cell styles (by index) format a date or time.
QList<bool> dateStyles(const QByteArray& bytes) {
    QHash<int, bool> customFormats;
    QList<bool> styles;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                 isDateFormat(attributes.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            const int format = attributes.value(QLatin1String("numFmtId")).toInt();
            const bool builtInDate = (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
            styles.append(customFormats.value(format, builtInDate));
        }
    }
    throwWhenDamaged(xml, bytes);
    return styles;
}

// The row and column (from 0) of a reference like "AB12"; -1 when missing.
std::pair<int, int> cellPosition(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    if (i == 0 || !ok)
        return {-1, -1};
    return {row - 1, column - 1};
}

struct XlsxCell {
    QString type;
    int style = 0;
    QString value;
    QString inlineText;
};

QString xlsxCellText(const XlsxCell& cell, const QStringList& strings, const QList<bool>& dates) {
    if (cell.type == QLatin1String("s")) {
        const int index = cell.value.toInt();
        return index >= 0 && index < strings.size() ? strings[index] : QString();
    }
    if (cell.type == QLatin1String("inlineStr"))
        return cell.inlineText;
    if (cell.type == QLatin1String("str"))
        return cell.value;
    if (cell.type == QLatin1String("b"))
        return cell.value.trimmed() == QLatin1String("1") ? QStringLiteral("真") : QStringLiteral("假");
    if (cell.type == QLatin1String("e") || cell.value.isEmpty())
        return {};
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    if (!ok)
        return cell.value;
    if (cell.style >= 0 && cell.style < dates.size() && dates[cell.style])
        return WorkbookText::serialDate(number);
    return WorkbookText::generalNumber(number);
}

XlsxCell readXlsxCell(QXmlStreamReader& xml) {
    XlsxCell cell;
    cell.type = xml.attributes().value(QLatin1String("t")).toString();
    cell.style = xml.attributes().value(QLatin1String("s")).toInt();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v"))
            cell.value = xml.readElementText();
        else if (xml.name() == QLatin1String("is"))
            cell.inlineText = elementText(xml);
        else
            xml.skipCurrentElement();
    }
    return cell;
}

Worksheet readXlsxSheet(const QString& name, const QByteArray& bytes, const QStringList& strings,
                        const QList<bool>& dates) {
    SheetBuilder sheet(name);
    QXmlStreamReader xml(bytes);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? number - 1 : row + 1;
            column = -1;
        } else if (xml.name() == QLatin1String("c")) {
            const auto [cellRow, cellColumn] = cellPosition(xml.attributes().value(QLatin1String("r")));
            column = cellColumn >= 0 ? cellColumn : column + 1;
            const int at = cellRow >= 0 ? cellRow : row;
            sheet.set(at, column, xlsxCellText(readXlsxCell(xml), strings, dates));
        }
    }
    if (xml.hasError())
        throw WorkbookError("A worksheet is damaged");
    return sheet.finish();
}

// The sheet names and their parts, in workbook order.
QList<std::pair<QString, QString>> xlsxSheetParts(const ZipArchive& zip) {
    QHash<QString, QString> targets;
    QXmlStreamReader relations(zip.member(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relations.atEnd()) {
        if (relations.readNext() == QXmlStreamReader::StartElement &&
            relations.name() == QLatin1String("Relationship")) {
            const auto attributes = relations.attributes();
            QString target = attributes.value(QLatin1String("Target")).toString();
            target = target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
        }
    }
    QList<std::pair<QString, QString>> parts;
    QXmlStreamReader workbook(zip.member(QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QLatin1String("sheet")) {
            const auto attributes = workbook.attributes();
            QString id;
            for (const QXmlStreamAttribute& attribute : attributes) {
                if (attribute.name() == QLatin1String("id"))
                    id = attribute.value().toString();
            }
            parts.append({attributes.value(QLatin1String("name")).toString(), targets.value(id)});
        }
    }
    return parts;
}

bool startsWith(const QString& path, const QByteArray& magic) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

} // namespace

Workbook WorkbookReading::readXls(const QString& path) {
    const XlsHandle handle(path);
    unsigned int count = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw WorkbookError("The workbook cannot be read");
    Workbook workbook;
    for (unsigned int index = 0; index < count; ++index)
        workbook.sheets_.append(readXlsSheet(handle.get(), static_cast<unsigned short>(index)));
    return workbook;
}

Workbook WorkbookReading::readXlsx(const QString& path) {
    const ZipArchive zip(path);
    const QStringList strings = sharedStrings(zip.member(QStringLiteral("xl/sharedStrings.xml"), false));
    const QList<bool> dates = dateStyles(zip.member(QStringLiteral("xl/styles.xml"), false));
    Workbook workbook;
    for (const auto& [name, part] : xlsxSheetParts(zip))
        workbook.sheets_.append(readXlsxSheet(name, zip.member(part), strings, dates));
    return workbook;
}

Workbook Workbook::read(const QString& path) {
    if (startsWith(path, QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return WorkbookReading::readXls(path);
    if (startsWith(path, "PK"))
        return WorkbookReading::readXlsx(path);
    throw WorkbookError("The file is not an Excel workbook");
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const Worksheet& sheet : sheets_)
        names.append(sheet.name);
    return names;
}
