#include "app/Program.h"
#include "designer/MainFrm.h"
#include "platform/FontSubstitutes.h"
#include "platform/MainStack.h"
#include "printing/PrintOptionFrm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    MainStack::ensure(argv);
    FontSubstitutes::preferChineseForms();
    QApplication application(argc, argv);
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    windows.mainFrm->showMaximized();
    return application.exec();
}
