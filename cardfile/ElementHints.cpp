#include "cardfile/ElementHints.h"

#include "platform/Multilanguage.h"

namespace {

struct ElementHint {
    const char* hint; // upper case
    const char* key;
    const char* statusBarText;
    const char* hintWindowText;
};

const ElementHint elementHints[] = {
    {"VEMTULABEL", "InsVemtuLabel", "插入一般文字(可调间距等)", "插入一般文字(可调间距等)"},
    {"QZFLABEL", "InsQZFLabel", "插入可调节字体宽度、高度和间距文字", "插入可调节字体宽度、高度和间距文字"},
    {"VEMTUARCLABELS", "InsARCLABEL", "插入弧形文字", "插入弧形/图章文字"},
    {"VEMTUMUTILABEL", "InsMUTILABEL", "插入多行文字", "插入多行文字"},
    {"VEMTUGDILABEL", "InsGDILabel", "插入立体文字", "插入阴影/立体文字"},
    {"SHAPE", "InsShape", "插入普通形状", "插入普通形状"},
    {"VEMTUSHAPE", "InsVemtuShape", "插入特殊形状", "插入特殊形状"},
    {"VEMTULINE", "InsLine", "插入线条", "插入线条"},
    {"VEMTUGDIIMAGE", "InsImage", "插入图片", "插入图片"},
    {"VEMTUGDIBARCODE", "InsBarCode", "插入一维条码", "插入一维条码"},
    {"VEMTUMASKIMAGE", "InsMaskPic", "插入蒙版图片", "插入蒙版图片"},
    {"VEMTUGDILB", "InsVemtugdilb", "插入可填充、边框、可旋转、多行等文字",
     "插入可填充、边框、可旋转、多行等文字"},
    {"VEMTUGDISHAPE", "InsShape", "插入形状", "插入形状"},
    {"VEMTUTABLE", "InsVemtuTable", "插入表格", "插入表格"},
    {"VEMTUQRCODE", "InsVemtuQRCode", "插入二维条码", "插入二维条码"},
};

} // namespace

QString ElementHintText(const QString& hint, ElementHintPlace place) {
    const QString upper = hint.toUpper();
    for (const ElementHint& row : elementHints)
        if (upper == QLatin1String(row.hint))
            return GetLangStr(QString::fromLatin1(row.key),
                              QString::fromUtf8(place == ElementHintPlace::StatusBar ? row.statusBarText
                                                                                     : row.hintWindowText));
    return hint;
}
