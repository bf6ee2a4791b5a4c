/*
 * Lets the user pick one symbol from tabbed grids. The constructor builds a grid for each entry of
 * the symbol table, and moving to a filled cell copies its text into the preview label. That label
 * is the only place where the choice is kept: Symbol() reads it back after the dialog is accepted
 * by the button or a double click.
 */
#include "designer/CharsFrm.h"

#include "platform/AnsiCodec.h"
#include "platform/Multilanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The size is the same for every grid. Symbols beyond the twelfth of a line or lines beyond the
// seventh would not be shown.
constexpr int Columns = 12;
constexpr int Rows = 7;
constexpr int CellSize = 20;

// One tab: the caption is UTF-8 and decoded when the tab is added, and each string in lines fills
// one grid row, a character per cell.
struct SymbolPage {
    const char* caption;
    QStringList lines;
};

// The order here is the order of the tabs and also the index that Grid() takes.
QList<SymbolPage> symbolPages() {
    return {
        {"标点符号",
         {QStringLiteral("\u3000，、。．；：？！︰…‥"), QStringLiteral("′‵々～‖ˇˉ﹐﹑﹒·﹔"),
          QStringLiteral("﹕﹖﹗｜-︱-︳︴﹏（）"), QStringLiteral("︵︵｛｝︷︸〔〕︹︺【】"),
          QStringLiteral("︻︼《》︽︾〈〉︿﹀「」"), QStringLiteral("﹁﹂『』﹃﹄﹙﹚﹛﹜﹝﹞"),
          QStringLiteral("''\"\"〝〞ˋˊ")}},
        {"特殊符号",
         {QStringLiteral("＃＠＆＊※§〃№〓○●△"), QStringLiteral("▲◎☆★◇◆□■▽▼㊣℅"),
          QStringLiteral("ˉ￣＿﹉﹊﹍﹎﹋﹌﹟﹠﹡"), QStringLiteral("♀♂⊕⊙↑↓←→↖↗↙↘"),
          QStringLiteral("∥∣／＼∕﹨")}},
        {"数学符号",
         {QStringLiteral("≈≡≠＝≤≥＜＞≮≯∷±"), QStringLiteral("＋－×÷／∫∮∝∞∧∨∑"),
          QStringLiteral("∏∪∩∈∵∴⊥∥∠⌒⊙≌"), QStringLiteral("∽√≦≧≒≡﹢﹣﹤﹥﹦～"), QStringLiteral("∟⊿㏒㏑")}},
        {"单位符号",
         {QStringLiteral("°′″＄￥〒￠￡％＠℃℉"), QStringLiteral("﹩﹪‰﹫㏕㎜㎝㎞㏎㎡㎎㎏"),
          QStringLiteral("㏄°○¤")}},
        {"数字符号",
         {QStringLiteral("ⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅠⅡ"), QStringLiteral("ⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ⒈⒉"), QStringLiteral("⒊⒋⒌⒍⒎⒏⒐⒑⒒⒓⒔⒕"),
          QStringLiteral("⒖⒗⒘⒙⒚⒛⑴⑵⑶⑷⑸⑹"), QStringLiteral("⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅"), QStringLiteral("⒆⒇①②③④⑤⑥⑦⑧⑨⑩"),
          QStringLiteral("㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩")}},
        {"拼音符号",
         {QStringLiteral("āáǎàōóǒòēéěè"), QStringLiteral("īíǐìūúǔùǖǘǚǜ"),
          QStringLiteral("üêɑ\uE7C7ńň\uE7C8ɡ")}},
    };
}

} // namespace

TCharsFrm::TCharsFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("CharsFrm");
    setWindowTitle(QStringLiteral("插入符号"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    for (const SymbolPage& page : symbolPages()) {
        QTableWidget* grid = makeGrid(page.lines);
        // Named before it is appended, so the count plus one numbers the grids from StringGrid1.
        grid->setObjectName(QString("StringGrid%1").arg(grids_.size() + 1));
        grids_ << grid;
        PageControl1->addTab(grid, QString::fromUtf8(page.caption));
    }

    pnlOK = new QLabel(QStringLiteral("☆"), this);
    pnlOK->setObjectName("pnlOK");
    pnlOK->setAlignment(Qt::AlignCenter);
    pnlOK->setAutoFillBackground(true);
    pnlOK->setStyleSheet("background: white");
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(35);
    pnlOK->setFont(font);
    pnlOK->setFixedSize(80, 80);

    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);

    auto* side = new QVBoxLayout;
    side->addWidget(pnlOK);
    side->addStretch();
    side->addWidget(btnOK);
    side->addWidget(btnCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(side);
}

QString TCharsFrm::Symbol() const {
    return pnlOK->text();
}

QTableWidget* TCharsFrm::makeGrid(const QStringList& lines) {
    auto* grid = new QTableWidget(Rows, Columns, this);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The headers' own minimum follows the font and would widen the cells beyond the grid.
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setMinimumSectionSize(CellSize);
        header->setDefaultSectionSize(CellSize);
    }
    // Without this a double click would open a cell editor, while here it has to accept the
    // dialog.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 12 columns of 20 pixels plus 4 make 244 wide; 7 rows make 144 high.
    grid->setFixedSize(Columns * CellSize + 4, Rows * CellSize + 4);
    for (int row = 0; row < lines.size() && row < Rows; ++row) {
        // Symbols are 8-bit text in the code page.
        const QString line = AnsiCodec::toUnicode(AnsiCodec::fromUnicode(lines[row]));
        // Cells past the end of a short line get no item at all, which the handler below relies
        // on. Each cell takes one UTF-16 unit, so a symbol that needs a surrogate pair would be
        // split over two cells.
        for (int column = 0; column < line.size() && column < Columns; ++column)
            grid->setItem(row, column, new QTableWidgetItem(line.mid(column, 1)));
    }
    // Follows the mouse and the arrow keys alike. An empty cell has a null item and leaves the
    // preview at the last symbol.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int row, int column) {
        if (const QTableWidgetItem* item = grid->item(row, column))
            pnlOK->setText(item->text());
    });
    // The first press of a double click has already made the cell current, so the preview is up to
    // date when the dialog closes.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    return grid;
}
