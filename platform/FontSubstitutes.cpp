#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace FontSubstitutes {

void install() {
    const QStringList simplified = {"宋体",   "新宋体",   "SimSun",          "NSimSun",  "黑体",
                                    "SimHei", "微软雅黑", "Microsoft YaHei", "楷体",     "楷体_GB2312",
                                    "KaiTi",  "仿宋",     "仿宋_GB2312",     "FangSong", "隶书",
                                    "LiSu",   "幼圆",     "YouYuan",         "华文行楷", "华文中宋"};
    const QStringList traditional = {"细明体",  "新细明体", "細明體", "新細明體",
                                     "MingLiU", "PMingLiU", "標楷體", "DFKai-SB"};
    for (const QString& name : simplified)
        QFont::insertSubstitutions(name, {"Noto Sans CJK SC", "Noto Sans CJK TC"});
    for (const QString& name : traditional)
        QFont::insertSubstitutions(name, {"Noto Sans CJK TC", "Noto Sans CJK SC"});
}

} // namespace FontSubstitutes
