/*
 * Presents a comma-separated file as a source with a single table, named after the file. Opening
 * the source surveys the whole file once; each openRows then opens the file again and reads it
 * from the start in the encoding found, whatever table name it is given. A file that cannot be
 * opened throws DataTableError at either point.
 */
#include "persondata/CommaFileTable.h"

#include "persondata/CommaFileRows.h"
#include "persondata/RefusalText.h"

#include <QFile>
#include <QFileInfo>

namespace {

class CommaFileSource : public TableSource {
public:
    explicit CommaFileSource(const QString& path) : path_(path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DataTableError(RefusalText("FileMissing", QStringLiteral("文件不存在")));
        survey_ = CommaFileRows::survey(file);
    }

    QStringList tableNames() const override { return {QFileInfo(path_).fileName()}; }
    std::unique_ptr<TableRows> openRows(const QString&) const override {
        return std::make_unique<Records>(path_, survey_);
    }

private:
    // The records of the file, read as it is read.
    class Records : public TableRows {
    public:
        Records(const QString& path, const CommaFileRows::Survey& survey) : file_(path) {
            if (!file_.open(QIODevice::ReadOnly))
                throw DataTableError(RefusalText("FileMissing", QStringLiteral("文件不存在")));
            records_ = std::make_unique<CommaFileRows>(file_, survey);
            // The first record supplies the column names, so next() begins with the second.
            records_->next(columns_);
        }
        bool next(QVariantList& values) override {
            if (!records_->next(cells_))
                return false;
            values = QVariantList(cells_.cbegin(), cells_.cend());
            return true;
        }

    private:
        QFile file_;
        // Refers to file_, so it is declared after it and destroyed before it.
        std::unique_ptr<CommaFileRows> records_;
        QStringList cells_;
    };

    QString path_;
    CommaFileRows::Survey survey_;
};

} // namespace

std::unique_ptr<TableSource> CommaFileTable::open(const QString& path) {
    return std::make_unique<CommaFileSource>(path);
}
