#include "data/FileLocations.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A prefix with bin/ and, when asked, share/brimsel-wendra; and a build tree's data
// folder elsewhere.
class FileLocationsTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    void make(const QString& relative) { QDir(root.path()).mkpath(relative); }

    QTemporaryDir root;
};

TEST_F(FileLocationsTest, TheDataFolderBesideTheExecutableComesFirstThenTheFallback)
{
    make(QStringLiteral("prefix/bin"));
    make(QStringLiteral("build/share/brimsel-wendra"));
    const QString bin = at(QStringLiteral("prefix/bin"));
    const QString beside = at(QStringLiteral("prefix/share/brimsel-wendra"));
    const QString fallback = at(QStringLiteral("build/share/brimsel-wendra"));

    // Nothing installed beside it: the build tree's folder.
    EXPECT_EQ(FileLocations::installDirFor(bin, fallback), fallback);
    // Neither there: the folder it should have been in, to be named in the error.
    EXPECT_EQ(FileLocations::installDirFor(bin, at(QStringLiteral("gone"))), beside);
    EXPECT_EQ(FileLocations::installDirFor(bin, QString()), beside);

    make(QStringLiteral("prefix/share/brimsel-wendra"));
    EXPECT_EQ(FileLocations::installDirFor(bin, fallback), beside);
    EXPECT_EQ(FileLocations::installDirFor(bin + QStringLiteral("/"), fallback), beside);
}

} // namespace
