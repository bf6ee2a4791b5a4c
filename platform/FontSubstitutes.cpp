#include "platform/FontSubstitutes.h"

#include <QStringList>

namespace FontSubstitutes {

namespace {

// A kind of Chinese typeface: the Windows names of its families, the faces installed here
// that stand in for them, best first, and the weights its regular and bold text take.
struct Kind {
    QStringList names;
    QStringList faces;
    QFont::Weight regular = QFont::Normal;
    QFont::Weight bold = QFont::Bold;
};

const QList<Kind>& kinds() {
    static const QList<Kind> table = {
        // Song (Ming), Simplified and Traditional
        {{"宋体", "新宋体", "SimSun", "NSimSun", "仿宋", "仿宋_GB2312", "FangSong", "FangSong_GB2312",
          "华文宋体", "STSong", "华文中宋", "STZhongsong", "华文仿宋", "STFangsong"},
         {"Noto Serif CJK SC"}},
        {{"细明体", "新细明体", "細明體", "新細明體", "MingLiU", "PMingLiU", "MingLiU_HKSCS"},
         {"Noto Serif CJK TC"}},
        // Hei (sans)
        {{"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "幼圆", "YouYuan", "华文细黑", "STXihei",
          "华文黑体", "STHeiti", "等线", "DengXian"},
         {"Noto Sans CJK SC"}},
        {{"微軟正黑體", "Microsoft JhengHei"}, {"Noto Sans CJK TC"}},
        // Kai
        {{"楷体", "楷体_GB2312", "KaiTi", "KaiTi_GB2312", "华文楷体", "STKaiti", "华文行楷", "STXingkai"},
         {"LXGW WenKai", "Noto Serif CJK SC"}},
        {{"標楷體", "标楷体", "DFKai-SB"}, {"LXGW WenKai", "Noto Serif CJK TC"}},
        // Li: no free clerical face exists; a heavier serif is the nearest.
        {{"隶书", "LiSu", "华文隶书", "STLiti"}, {"Noto Serif CJK SC"}, QFont::DemiBold, QFont::Black},
        {{"隸書"}, {"Noto Serif CJK TC"}, QFont::DemiBold, QFont::Black},
    };
    return table;
}

// The kind of a Windows family name; any other family is drawn at the usual weights.
const Kind& kindOf(const QString& family) {
    static const Kind other;
    for (const Kind& kind : kinds())
        if (kind.names.contains(family, Qt::CaseInsensitive))
            return kind;
    return other;
}

} // namespace

void preferChineseForms() {
    // The font configuration takes its language from the first of these that is set.
    for (const char* variable : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) {
        const QByteArray language = qgetenv(variable);
        if (language.isEmpty())
            continue;
        if (language.startsWith("zh"))
            return;
        break;
    }
    qputenv("FC_LANG", "zh-cn");
}

void install() {
    for (const Kind& kind : kinds())
        for (const QString& name : kind.names)
            QFont::insertSubstitutions(name, kind.faces);
}

QString defaultCanvasFamily() {
    return QStringLiteral("DejaVu Sans");
}

QFont cardFont(const QString& family, bool bold, bool italic) {
    QFont font(family);
    const Kind& kind = kindOf(family);
    font.setWeight(bold ? kind.bold : kind.regular);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace FontSubstitutes
