#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The app timed by its probe, offscreen, with its settings beside its store.
QProcessEnvironment probedEnvironment(const QTemporaryDir& documents)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("WENDRA_STARTUP_PROBE", "1");
    environment.insert("XDG_CONFIG_HOME", QDir(documents.path()).filePath("config"));
    return environment;
}

} // namespace

// The start-up benchmark reads these lines: the splash's frame first, then the search
// page's, each once, and the app gone by itself.
TEST(StartupProbe, TheTimedAppReportsTheSplashFrameThenTheSearchPageAndEnds)
{
#ifndef WENDRA_BUILDS_DICTIONARY
    GTEST_SKIP() << "this build makes no dictionary for the app to open";
#endif
    QTemporaryDir documents;
    const QProcessEnvironment environment = probedEnvironment(documents);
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

// Qt Network and the libraries it brings cost the start memory and time and serve only
// the export: the app loads them when first used, never on its way to the search page.
TEST(StartupProbe, TheAppReachesTheSearchPageWithoutLoadingQtNetwork)
{
#ifndef WENDRA_BUILDS_DICTIONARY
    GTEST_SKIP() << "this build makes no dictionary for the app to open";
#endif
    QTemporaryDir documents;
    const QString loaderLog = QDir(documents.path()).filePath("loaded");
    QProcessEnvironment environment = probedEnvironment(documents);
    // The dynamic loader names every library it maps, at start and later, in this file.
    environment.insert("LD_DEBUG", "files");
    environment.insert("LD_DEBUG_OUTPUT", loaderLog);
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(WENDRA_APP, { "--documents", documents.path() });
    ASSERT_TRUE(app.waitForStarted());
    const qint64 pid = app.processId();
    ASSERT_TRUE(app.waitForFinished(30000));
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    EXPECT_TRUE(app.readAllStandardOutput().contains("search_page "));

    QFile log(QStringLiteral("%1.%2").arg(loaderLog).arg(pid));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray loaded = log.readAll();
    ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "the loader's log names what it maps";
    for (const char* library : { "libQt6Network", "libgssapi_krb5", "libkrb5", "libproxy" })
        EXPECT_FALSE(loaded.contains(library)) << library << " was loaded";
}
