// Entry point of the window tests: one QApplication on the offscreen platform
// for the whole program, then every test.
#include "platform/ui/Application.h"
#include "platform/ui/ProgramStyle.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The program's own style and Qt's texts in Portuguese, as the program
    // sets them.
    UseProgramStyle();
    InstallQtTranslation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
