#include "persondata/BiffWorkbook.h"

#include "persondata/BiffRecords.h"
#include "persondata/Workbook.h"
#include "persondata/XlsActiveSheet.h"
#include "platform/AnsiCodec.h"

#include <QCalendar>
#include <QDate>
#include <QtEndian>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr quint16 FormulaRecord = 0x0006;
constexpr quint16 DateModeRecord = 0x0022;
constexpr quint16 CodePageRecord = 0x0042;
constexpr quint16 FilePassRecord = 0x002F;
constexpr quint16 BoundSheetRecord = 0x0085;
constexpr quint16 MulRkRecord = 0x00BD;
constexpr quint16 MulBlankRecord = 0x00BE;
constexpr quint16 RStringRecord = 0x00D6;
constexpr quint16 XfRecord = 0x00E0;
constexpr quint16 SstRecord = 0x00FC;
constexpr quint16 LabelSstRecord = 0x00FD;
constexpr quint16 DimensionRecord = 0x0200;
constexpr quint16 BlankRecord = 0x0201;
constexpr quint16 NumberRecord = 0x0203;
constexpr quint16 LabelRecord = 0x0204;
constexpr quint16 BoolErrRecord = 0x0205;
constexpr quint16 StringRecord = 0x0207;
constexpr quint16 RkRecord = 0x027E;
constexpr quint16 FormatRecord = 0x041E;

constexpr int WorksheetKind = 0;

// Texts have always ended at a NUL character in the import.
QString untilNul(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// The iconv name of the code page a workbook names for its 8-bit texts; empty where it names
// the UTF-16 of later versions, whose texts carry their own width.
QByteArray codePageName(quint16 codePage) {
    switch (codePage) {
    case 367:
        return "ASCII";
    case 1200:
        return {};
    case 10000:
    case 32768:
        return "MACINTOSH";
    case 32769:
        return "CP1252";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// Reads the strings of a record that may run on into its CONTINUE records. Where the
// characters of a BIFF8 string go on in the next record, that record starts with the flags
// byte again (8-bit or 16-bit characters); everything else simply goes on.
class StringReader {
public:
    StringReader(QList<QByteArrayView> parts, const BiffWorkbook::TextEncoding& encoding)
        : parts_(std::move(parts)), encoding_(encoding) {}

    quint8 u8() {
        while (at_ == parts_[part_].size())
            nextPart();
        return quint8(parts_[part_][at_++]);
    }
    quint16 u16() {
        const quint8 low = u8();
        return quint16(low | u8() << 8);
    }
    quint32 u32() {
        const quint16 low = u16();
        return low | quint32(u16()) << 16;
    }
    void skip(qint64 bytes) {
        while (bytes > 0) {
            if (at_ == parts_[part_].size())
                nextPart();
            const qint64 step = std::min<qint64>(bytes, parts_[part_].size() - at_);
            at_ += step;
            bytes -= step;
        }
    }

    // A string with a 16-bit length. In BIFF8 its flags and the run and extension counts they
    // announce follow; the formatting runs and the extension are skipped.
    QString richString() {
        const quint16 length = u16();
        if (!encoding_.unicode)
            return codePageText(length);
        const quint8 flags = u8();
        const quint16 runs = flags & 0x08 ? u16() : 0;
        const quint32 extension = flags & 0x04 ? u32() : 0;
        const QString text = characters(length, flags & 0x01);
        skip(4 * qint64(runs) + extension);
        return text;
    }
    // A string with an 8-bit length, and in BIFF8 its flags.
    QString shortString() {
        const quint8 length = u8();
        if (!encoding_.unicode)
            return codePageText(length);
        return characters(length, u8() & 0x01);
    }

private:
    void nextPart() {
        if (++part_ >= parts_.size())
            throw WorkbookError::damagedXls();
        at_ = 0;
    }

    // Bytes in the workbook's code page; where they go on in the next record, no flags come first.
    QString codePageText(qsizetype count) {
        QByteArray bytes;
        bytes.reserve(count);
        while (bytes.size() < count) {
            if (at_ == parts_[part_].size())
                nextPart();
            const qsizetype take = std::min(parts_[part_].size() - at_, count - bytes.size());
            bytes += parts_[part_].sliced(at_, take);
            at_ += take;
        }
        return untilNul(AnsiCodec::toUnicode(bytes, encoding_.codePage));
    }

    QString characters(qsizetype count, bool wide) {
        QString text;
        text.reserve(count);
        while (text.size() < count) {
            if (at_ == parts_[part_].size()) {
                nextPart();
                wide = u8() & 0x01;
            }
            const QByteArrayView part = parts_[part_];
            const qsizetype width = wide ? 2 : 1;
            const qsizetype take = std::min((part.size() - at_) / width, count - text.size());
            if (take == 0) // a character split between two records
                throw WorkbookError::damagedXls();
            for (qsizetype i = 0; i < take; ++i, at_ += width)
                text +=
                    wide ? QChar(qFromLittleEndian<quint16>(part.data() + at_)) : QChar(quint8(part[at_]));
        }
        return untilNul(text);
    }

    QList<QByteArrayView> parts_;
    const BiffWorkbook::TextEncoding& encoding_;
    qsizetype part_ = 0;
    qsizetype at_ = 0;
};

// A number of a compact cell: 30 bits of an integer or the high bits of a double,
// in hundredths when flagged.
double rkNumber(quint32 rk) {
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

// A cell's column, within the columns of an Excel 97-2003 sheet.
int columnOf(quint32 column) {
    BiffWorkbook::checkSheetSize(0, column + 1);
    return int(column);
}

// The fraction of a day as "HH:MM:SS", to the nearest second.
QString timeText(double dayFraction) {
    const long seconds = std::lround(dayFraction * 86400);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

} // namespace

quint16 BiffWorkbook::version(const QByteArray& stream) {
    const bool bof = stream.size() >= 6 && qFromLittleEndian<quint16>(stream.constData()) == BiffRecords::Bof;
    return bof ? qFromLittleEndian<quint16>(stream.constData() + 4) : 0;
}

void BiffWorkbook::checkSheetSize(quint32 rows, quint32 columns) {
    if (rows > quint32(WorkbookLimits::XlsMaxRows) || columns > quint32(WorkbookLimits::XlsMaxColumns))
        throw WorkbookError::xlsSheetTooLarge();
}

BiffWorkbook::BiffWorkbook(QByteArray stream) : stream_(std::move(stream)) {
    const quint16 streamVersion = version(stream_);
    if (streamVersion != Biff8 && streamVersion != Biff5)
        throw WorkbookError::damagedXls();
    encoding_.unicode = streamVersion == Biff8;
    readGlobals();
}

void BiffWorkbook::readGlobals() {
    BiffRecords records(stream_, 0);
    records.next(); // the opening record
    int tab = 0;
    while (records.next() && records.type() != BiffRecords::Eof) {
        switch (records.type()) {
        case FilePassRecord:
            throw WorkbookError::encryptedXls();
        case CodePageRecord:
            if (!encoding_.unicode)
                encoding_.codePage = codePageName(records.u16(0));
            break;
        case DateModeRecord:
            from1904_ = records.u16(0) != 0;
            break;
        case FormatRecord:
            readFormat(records);
            break;
        case XfRecord:
            xfFormats_.append(records.u16(2));
            break;
        case BoundSheetRecord: {
            const quint32 offset = records.u32(0);
            if (records.u8(5) == WorksheetKind)
                sheets_.append({StringReader({records.dataFrom(6)}, encoding_).shortString(), offset, tab});
            ++tab;
            break;
        }
        case SstRecord:
            readSharedStrings(records);
            break;
        default:
            break;
        }
    }
}

// A number format shows a date when its code has a year and a month, or a month and a day;
// a date and time when it has a year, a month, a day and an hour; a time when it has an
// hour and a minute, or a minute and a second. Built-in formats are known by their number.
void BiffWorkbook::readFormat(const BiffRecords& records) {
    const quint16 format = records.u16(0);
    StringReader reader({records.dataFrom(2)}, encoding_);
    const QString code = (encoding_.unicode ? reader.richString() : reader.shortString()).toLower();
    const bool y = code.contains('y'), m = code.contains('m'), d = code.contains('d'), h = code.contains('h'),
               s = code.contains('s');
    DateKind kind = DateKind::None;
    if (y && m && d && h)
        kind = DateKind::DateTime;
    else if ((y && m) || (m && d))
        kind = DateKind::Date;
    else if ((h && m) || (m && s))
        kind = DateKind::Time;
    if (kind != DateKind::None && !dateFormats_.contains(format))
        dateFormats_.insert(format, kind);
}

void BiffWorkbook::readSharedStrings(BiffRecords& records) {
    StringReader strings(records.withContinuations(), encoding_);
    strings.skip(4); // the number of cells that use them
    const quint32 count = strings.u32();
    for (quint32 i = 0; i < count; ++i)
        sharedStrings_.append(strings.richString());
}

BiffWorkbook::DateKind BiffWorkbook::dateKind(quint16 xf) const {
    if (xf >= xfFormats_.size())
        return DateKind::None;
    const quint16 format = xfFormats_[xf];
    if (format >= 14 && format <= 17)
        return DateKind::Date;
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
        return DateKind::Time;
    if (format == 22)
        return DateKind::DateTime;
    return dateFormats_.value(format, DateKind::None);
}

// The date of a serial day number as "YYYY-MM-DD". Excel's calendar takes every fourth
// year for a leap year, 1900 included, as the Julian calendar does; day 1 is 1900-01-01,
// or 1904-01-02 in the 1904 date system, and earlier days show as day 1.
QString BiffWorkbook::dayText(int day) const {
    static const QCalendar calendar(QCalendar::System::Julian);
    QDate date = from1904_ ? QDate(1904, 1, 2, calendar) : QDate(1900, 1, 1, calendar);
    if (day > 1)
        date = date.addDays(day - 1);
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    return QStringLiteral("%1-%2-%3")
        .arg(parts.year, 4, 10, QChar('0'))
        .arg(parts.month, 2, 10, QChar('0'))
        .arg(parts.day, 2, 10, QChar('0'));
}

QString BiffWorkbook::numberText(double value, quint16 xf) const {
    const DateKind kind = dateKind(xf);
    const double day = std::floor(value);
    if (kind == DateKind::None || !(day >= INT_MIN && day <= INT_MAX))
        return WorkbookText::generalNumber(value);
    switch (kind) {
    case DateKind::Date:
        return WorkbookText::fromIsoDate(dayText(int(day)));
    case DateKind::DateTime:
        return WorkbookText::fromIsoDate(dayText(int(day)) + ' ' + timeText(value - day));
    default:
        return timeText(value - day);
    }
}

int BiffWorkbook::activeSheet() const {
    const int tab = XlsActiveSheet(stream_);
    for (int i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].tab == tab)
            return i;
    }
    return 0;
}

void BiffWorkbook::readCells(int sheet, const CellText& cell) const {
    BiffRecords records(stream_, sheets_.at(sheet).offset);
    if (!records.next() || records.type() != BiffRecords::Bof)
        throw WorkbookError::damagedXls();
    std::optional<std::pair<int, int>> stringResult;
    int embedded = 0; // substreams within the sheet (charts)
    while (records.next()) {
        recordBytesRead_ += 4 + records.data().size();
        if (recordBytesRead_ > WorkbookLimits::MaxWorkbookBytes)
            throw WorkbookError::xlsSheetsTooLarge();
        const quint16 type = records.type();
        if (type == BiffRecords::Eof && embedded == 0)
            return;
        if (type == BiffRecords::Bof || type == BiffRecords::Eof)
            embedded += type == BiffRecords::Bof ? 1 : -1;
        else if (embedded == 0)
            readCell(records, cell, stringResult);
    }
}

// One record of a sheet. A formula whose result is a string leaves its cell in
// `stringResult` for the STRING record that follows it.
void BiffWorkbook::readCell(BiffRecords& records, const CellText& cell,
                            std::optional<std::pair<int, int>>& stringResult) const {
    const auto put = [&](quint32 column, const QString& text) {
        cell(records.u16(0), columnOf(column), text);
    };
    switch (records.type()) {
    case DimensionRecord:
        if (encoding_.unicode)
            checkSheetSize(records.u32(4), records.u16(10));
        else
            checkSheetSize(records.u16(2), records.u16(6));
        break;
    case NumberRecord:
        put(records.u16(2), numberText(records.f64(6), records.u16(4)));
        break;
    case RkRecord:
        put(records.u16(2), numberText(rkNumber(records.u32(6)), records.u16(4)));
        break;
    case MulRkRecord: {
        const qsizetype size = records.data().size();
        if (size < 6 || (size - 6) % 6 != 0)
            throw WorkbookError::damagedXls();
        for (qsizetype i = 0; i < (size - 6) / 6; ++i)
            put(records.u16(2) + i, numberText(rkNumber(records.u32(6 + 6 * i)), records.u16(4 + 6 * i)));
        break;
    }
    case BlankRecord: // a cell with a format and no value: it counts in the used range
        put(records.u16(2), QString());
        break;
    case MulBlankRecord: {
        const qsizetype size = records.data().size();
        if (size < 6 || size % 2 != 0)
            throw WorkbookError::damagedXls();
        for (qsizetype i = 0; i < (size - 6) / 2; ++i)
            put(records.u16(2) + i, QString());
        break;
    }
    case LabelSstRecord: {
        const quint32 index = records.u32(6);
        if (index >= quint32(sharedStrings_.size()))
            throw WorkbookError::damagedXls();
        put(records.u16(2), sharedStrings_[index]);
        break;
    }
    case LabelRecord:
    case RStringRecord:
        put(records.u16(2), StringReader({records.dataFrom(6)}, encoding_).richString());
        break;
    case BoolErrRecord:
        put(records.u16(2), records.u8(7) ? QString() : QString::number(records.u8(6) ? 1 : 0));
        break;
    case FormulaRecord:
        if (records.data().size() < 20)
            throw WorkbookError::damagedXls();
        stringResult.reset();
        if (records.u16(12) != 0xFFFF)
            put(records.u16(2), numberText(records.f64(6), records.u16(4)));
        else if (records.u8(6) == 0)
            stringResult = {records.u16(0), columnOf(records.u16(2))};
        else if (records.u8(6) == 1)
            put(records.u16(2), QString::number(records.u8(8) ? 1 : 0));
        break;
    case StringRecord:
        if (stringResult) {
            const auto [row, column] = *stringResult;
            stringResult.reset();
            cell(row, column, StringReader(records.withContinuations(), encoding_).richString());
        }
        break;
    default:
        break;
    }
}
