#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The build installed into a fresh prefix, as a user would install it, and started
// from there.
namespace {

QString run(const QString& program, const QStringList& args, int* code, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        *code = -1;
        return QStringLiteral("timed out: ") + QString::fromLocal8Bit(process.readAll());
    }
    *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

TEST(InstalledTreeTest, TheInstalledAppFindsItsDataAndShowsTheSearchPage)
{
    QTemporaryDir dir;
    const QString prefix = QDir(dir.path()).filePath(QStringLiteral("prefix"));
    int code = 0;
    const QString log = run(QStringLiteral(WENDRA_CMAKE),
        { QStringLiteral("--install"), QStringLiteral(WENDRA_BUILD_DIR), QStringLiteral("--prefix"),
            prefix },
        &code, 120000);
    ASSERT_EQ(code, 0) << log.toStdString();

    const QDir tree(prefix);
    for (const char* file : { "bin/brimsel-wendra", "share/brimsel-wendra/brimsel_json_02.db",
             "share/applications/brimsel-wendra.desktop",
             "share/icons/hicolor/scalable/apps/brimsel-wendra.svg" })
        EXPECT_TRUE(QFileInfo(tree.filePath(QString::fromLatin1(file))).isFile()) << file;
    ASSERT_GT(
        QFileInfo(tree.filePath(QStringLiteral("share/brimsel-wendra/brimsel_json_02.db"))).size(),
        0);

    // The splash has long slid away after 4 s, even on a loaded machine; a dictionary
    // that is not found keeps it up, with its message.
    const QString shot = QDir(dir.path()).filePath(QStringLiteral("shot.png"));
    const QString appLog = run(tree.filePath(QStringLiteral("bin/brimsel-wendra")),
        { QStringLiteral("--documents"), QDir(dir.path()).filePath(QStringLiteral("documents")),
            QStringLiteral("--snapshot"), shot, QStringLiteral("--snapshot-after"),
            QStringLiteral("4000") },
        &code, 60000);
    ASSERT_EQ(code, 0) << appLog.toStdString();

    QImage image;
    ASSERT_TRUE(image.load(shot, "PNG"));
    ASSERT_EQ(image.size(), QSize(480, 800));
    // The search page: its light grey bar across the top, where the splash is purple,
    // and rows of dark text beneath it.
    EXPECT_EQ(QColor(image.pixel(470, 4)), QColor(0xEDEBEE));
    int darkRows = 0;
    for (int y = 80; y < 800; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                ++darkRows;
                break;
            }
    EXPECT_GT(darkRows, 100);
}

} // namespace
