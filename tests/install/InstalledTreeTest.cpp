#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The build installed into a fresh prefix, as a user would install it, and started
// from there.
namespace {

QString run(const QString& program, const QStringList& args, int* code, int timeoutMs,
    const QString& configHome)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The app's remembered size and theme stay with the test, not the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(environment);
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

// The app's window after 4 s, when the splash has long slid away, even on a loaded
// machine; a dictionary that is not found keeps it up, with its message.
QImage windowAfterStart(const QDir& prefix, const QDir& scratch)
{
    const QString shot = scratch.filePath(QStringLiteral("shot.png"));
    QFile::remove(shot);
    int code = 0;
    const QString appLog = run(prefix.filePath(QStringLiteral("bin/brimsel-wendra")),
        { QStringLiteral("--documents"), scratch.filePath(QStringLiteral("documents")),
            QStringLiteral("--snapshot"), shot, QStringLiteral("--snapshot-after"),
            QStringLiteral("4000") },
        &code, 60000, scratch.filePath(QStringLiteral("config")));
    EXPECT_EQ(code, 0) << appLog.toStdString();
    QImage image;
    image.load(shot, "PNG");
    return image;
}

// The search page's light grey bar across the top, where the splash is purple.
bool showsTheSearchBar(const QImage& image)
{
    return image.size() == QSize(480, 800) && QColor(image.pixel(470, 4)) == QColor(0xEDEBEE);
}

class InstalledTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch = new QTemporaryDir;
        int code = 0;
        const QString log = run(QStringLiteral(WENDRA_CMAKE),
            { QStringLiteral("--install"), QStringLiteral(WENDRA_BUILD_DIR),
                QStringLiteral("--prefix"), prefix().path() },
            &code, 120000, scratchDir().filePath(QStringLiteral("config")));
        ASSERT_EQ(code, 0) << log.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }
    static QDir prefix() { return QDir(QDir(scratch->path()).filePath(QStringLiteral("prefix"))); }
    static QDir scratchDir() { return QDir(scratch->path()); }

    static QTemporaryDir* scratch;
};
QTemporaryDir* InstalledTreeTest::scratch = nullptr;

TEST_F(InstalledTreeTest, TheInstalledTreeHoldsWhatTheDesktopAndManReadersLookFor)
{
    const QDir tree = prefix();
    for (const char* file : { "bin/brimsel-wendra", "bin/wendra-dictbuild",
             "bin/wendra-export-service", "share/brimsel-wendra/brimsel_json_02.db",
             "share/applications/brimsel-wendra.desktop",
             "share/metainfo/se.brimsel.wendra.metainfo.xml",
             "share/icons/hicolor/scalable/apps/brimsel-wendra.svg",
             "share/man/man1/brimsel-wendra.1", "share/man/man1/wendra-dictbuild.1",
             "share/man/man8/wendra-export-service.8" })
        EXPECT_TRUE(QFileInfo(tree.filePath(QString::fromLatin1(file))).isFile()) << file;
    // The network module where the installed app looks for it.
    const QString module = QStringLiteral("bin/" WENDRA_MODULES_FROM_BIN "/wendra-network.so");
    EXPECT_TRUE(QFileInfo(tree.filePath(module)).isFile()) << module.toStdString();

    // Each fixed size drawn at its size, with the picture in it.
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 }) {
        const QString file
            = tree.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/brimsel-wendra.png").arg(size));
        QImage icon;
        ASSERT_TRUE(icon.load(file, "PNG")) << file.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_GT(qAlpha(icon.pixel(size / 4, size / 4)), 200) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0) << size;
    }
}

// A program that names the build or source tree would find files there that are
// missing from the installed tree, and would differ from one build path to another.
TEST_F(InstalledTreeTest, NoInstalledProgramNamesTheTreesItWasBuiltFrom)
{
#ifdef WENDRA_SANITIZED_TREE
    GTEST_SKIP() << "the sanitizers' instrumentation names each object's path; such a tree "
                    "is never installed";
#endif
    for (const char* program : { "brimsel-wendra", "wendra-dictbuild", "wendra-export-service",
             WENDRA_MODULES_FROM_BIN "/wendra-network.so" }) {
        QFile file(prefix().filePath(QStringLiteral("bin/") + QString::fromLatin1(program)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << program;
        const QByteArray bytes = file.readAll();
        for (const char* tree : { WENDRA_BUILD_DIR, WENDRA_SOURCE_DIR })
            EXPECT_FALSE(bytes.contains(QByteArray(tree) + '/')) << program << " names " << tree;
    }
}

TEST_F(InstalledTreeTest, TheInstalledAppReadsTheInstalledDictionaryAndNoOther)
{
    const QString dictionary = prefix().filePath(QStringLiteral("share/brimsel-wendra/brimsel_json_02.db"));
    ASSERT_GT(QFileInfo(dictionary).size(), 0);

    QImage image = windowAfterStart(prefix(), scratchDir());
    ASSERT_EQ(image.size(), QSize(480, 800));
    EXPECT_TRUE(showsTheSearchBar(image));
    int darkRows = 0;
    for (int y = 80; y < 800; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                ++darkRows;
                break;
            }
    EXPECT_GT(darkRows, 100);

    // Moved away, it is missing: the build tree's copy, still in place, stands in for
    // nothing.
    const QString moved = dictionary + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(dictionary, moved));
    image = windowAfterStart(prefix(), scratchDir());
    QFile::rename(moved, dictionary);
    ASSERT_EQ(image.size(), QSize(480, 800));
    EXPECT_FALSE(showsTheSearchBar(image));
}

} // namespace
