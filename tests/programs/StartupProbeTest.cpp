#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// The start-up benchmark reads these lines: the splash's frame first, then the search
// page's, each once, and the app gone by itself.
TEST(StartupProbe, TheTimedAppReportsTheSplashFrameThenTheSearchPageAndEnds)
{
#ifndef WENDRA_BUILDS_DICTIONARY
    GTEST_SKIP() << "this build makes no dictionary for the app to open";
#endif
    QTemporaryDir documents;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("WENDRA_STARTUP_PROBE", "1");
    environment.insert("XDG_CONFIG_HOME", QDir(documents.path()).filePath("config"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(WENDRA_APP, { "--documents", documents.path() });
    ASSERT_TRUE(app.waitForFinished(30000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();

    const QString out = QString::fromLocal8Bit(app.readAllStandardOutput());
    static const QRegularExpression expected(
        "^first_frame peak_rss_kb=[1-9][0-9]*\nsearch_page peak_rss_kb=[1-9][0-9]*\n$");
    EXPECT_TRUE(expected.match(out).hasMatch()) << out.toStdString();
}
