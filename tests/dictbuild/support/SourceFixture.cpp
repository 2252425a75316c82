#include "dictbuild/support/SourceFixture.h"
#include "data/Statements.h"
#include "data/WordEntryDecoder.h"

#include "Zlib.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <zlib.h>

namespace {

bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& info :
        source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir()) {
            if (!copyTree(info.filePath(), target))
                return false;
            continue;
        }
        // Kept readable in the tree; the builder reads them compressed.
        const bool gzipped
            = info.suffix() == QLatin1String("dict") || info.suffix() == QLatin1String("xml");
        if (gzipped) {
            QFile in(info.filePath());
            QFile out(target
                + (info.suffix() == QLatin1String("dict") ? QStringLiteral(".dz")
                                                          : QStringLiteral(".gz")));
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return false;
            out.write(SourceFixture::gzip(in.readAll()));
            continue;
        }
        if (!QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

SourceFixture::SourceFixture()
{
    _valid = _dir.isValid() && copyTree(fixturePath(QString()), _dir.path());
}

QString SourceFixture::fixturePath(const QString& relative)
{
    const QString data = qEnvironmentVariable("WENDRA_TEST_DATA");
    const QDir fixtures(data.isEmpty()
            ? QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../fixtures"))
            : data);
    return QDir::cleanPath(fixtures.filePath(QStringLiteral("dictbuild/") + relative));
}

dictbuild::BuildOptions SourceFixture::options() const
{
    dictbuild::BuildOptions options;
    options.output = path(QStringLiteral("out.db"));
    options.folketsDir = path(QStringLiteral("folkets"));
    options.freedictDir = path(QStringLiteral("freedict"));
    options.hunspellDir = path(QStringLiteral("hunspell"));
    options.wordnetDir = path(QStringLiteral("wordnet"));
    options.quiet = true;
    return options;
}

bool SourceFixture::append(const QString& relative, const QByteArray& bytes) const
{
    QFile file(path(relative));
    if (!relative.endsWith(QLatin1String(".dz")) && !relative.endsWith(QLatin1String(".gz")))
        return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> text = dictbuild::Zlib::gunzip(file.readAll());
    file.close();
    return text && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(gzip(*text + bytes)) > 0;
}

QByteArray SourceFixture::gzip(const QByteArray& bytes)
{
    z_stream z {};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QList<QVariantList> SourceFixture::query(
    const QString& file, const QString& sql, const QVariantList& parameters)
{
    QList<QVariantList> rows;
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& parameter : parameters)
                query.addBindValue(parameter);
            if (query.exec()) {
                while (query.next()) {
                    QVariantList row;
                    for (int i = 0; i < query.record().count(); ++i)
                        row.append(query.value(i));
                    rows.append(row);
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

QJsonObject SourceFixture::entry(const QString& file, qint64 id)
{
    const QList<QVariantList> rows = query(file, QString::fromLatin1(Statements::WORD), { id });
    if (rows.isEmpty())
        return {};
    const std::optional<QByteArray> json
        = WordEntryDecoder::inflate(rows.first().first().toByteArray());
    return json ? QJsonDocument::fromJson(*json).object() : QJsonObject();
}
