#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // CTest sets the offscreen platform; a hand run without a display needs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
