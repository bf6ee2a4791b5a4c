#include "app/Program.h"
#include "designer/MainFrm.h"
#include "platform/FontSubstitutes.h"
#include "printing/PrintOptionFrm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    FontSubstitutes::preferChineseForms();
    QApplication application(argc, argv);
    InitializeUnits();
    const TProgramWindows windows = StartProgram();
    windows.mainFrm->showMaximized();
    return application.exec();
}
