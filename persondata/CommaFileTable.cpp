#include "persondata/CommaFileTable.h"

#include "persondata/CommaFileRows.h"
#include "persondata/RefusalText.h"

#include <QFile>
#include <QFileInfo>

namespace {

class CommaFileSource : public TableSource {
public:
    explicit CommaFileSource(const QString& path) : name_(QFileInfo(path).fileName()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DataTableError(RefusalText("FileMissing", QStringLiteral("文件不存在")));
        bytes_ = file.readAll();
    }

    QStringList tableNames() const override { return {name_}; }
    std::unique_ptr<TableRows> openRows(const QString&) const override {
        return std::make_unique<Records>(bytes_);
    }

private:
    class Records : public TableRows {
    public:
        explicit Records(const QByteArray& bytes) : records_(bytes) { records_.next(columns_); }
        bool next(QVariantList& values) override {
            QStringList cells;
            if (!records_.next(cells))
                return false;
            values = QVariantList(cells.cbegin(), cells.cend());
            return true;
        }

    private:
        CommaFileRows records_;
    };

    QString name_;
    QByteArray bytes_;
};

} // namespace

std::unique_ptr<TableSource> CommaFileTable::open(const QString& path) {
    return std::make_unique<CommaFileSource>(path);
}
