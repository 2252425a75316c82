#pragma once

#include "control/Wendra.h"
#include "control/services/Config.h"
#include "data/Database.h"
#include "data/FileLocations.h"
#include "fake/FakeDevice.h"
#include "platform/Stage.h"
#include "platform/desktop/PhoneWindow.h"

#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <memory>

// What the shell needs around it in a test: a phone (FakeDevice with its manual
// clock), the Config over it, a stage of the phone's size in a view, and an installation
// directory holding a small dictionary with the headwords below, plus an empty
// documents directory. The dictionary instance is made here, so the shell's
// getInstance() finds it and nothing leaks into the next test.
struct AppFixture {
    // Headwords of the fixture dictionary, with their language.
    static QList<QPair<QString, QString>> headwords()
    {
        return { { "abborre", "sv" }, { "able", "en" }, { "Adam", "sv" }, { "about", "en" },
            { "hund", "sv" }, { "hus", "sv" }, { "house", "en" }, { "hut", "en" },
            { "zebra", "en" } };
    }

    // `desktopWindow`: the view is the desktop's window, which maps the keyboard.
    explicit AppFixture(
        const QString& os = QStringLiteral("linux"), int screenWidth = 480, bool desktopWindow = false)
    {
        device.os = os;
        device.metrics.width = screenWidth;
        config = std::make_unique<Config>(device);
        stage = std::make_unique<Stage>(device.metrics.width, device.metrics.stageHeight());
        if (desktopWindow)
            view = std::make_unique<PhoneWindow>(stage.get(), device.metrics);
        else
            view = std::make_unique<QGraphicsView>(stage.get());
        view->resize(device.metrics.width, device.metrics.height);
        stage->setNativeHost(view->viewport());
        locations.installDir = install.path();
        locations.documentsDir = documents.path();
    }

    // Search rows written after those of headwords(), with no entries of their own: for
    // result lists longer than a screen.
    QList<QPair<QString, QString>> extraHeadwords;

    // Writes the dictionary file; without it the dictionary cannot be opened. A
    // headword's word_ids are 100 + its row id unless `wordIds` names others; `entries`
    // are stored as given under their ids (see zlib()).
    void writeDictionary(
        const QMap<QString, QString>& wordIds = {}, const QMap<qint64, QByteArray>& entries = {})
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(install.path()).filePath(Database::DATABASE));
            db.open();
            QSqlQuery q(db);
            q.exec("CREATE TABLE search_words(id INTEGER, word_ids TEXT, value TEXT, lang TEXT,"
                   " value_search TEXT)");
            q.exec("CREATE TABLE full_words(id INTEGER PRIMARY KEY, data BLOB)");
            q.exec("CREATE TABLE search_keys(value_search TEXT, id INTEGER, word_ids TEXT,"
                   " value TEXT, lang TEXT, row_value_search TEXT)");
            int id = 1;
            for (const auto& [value, lang] : headwords() + extraHeadwords) {
                q.prepare("INSERT INTO search_words VALUES(?, ?, ?, ?, ?)");
                q.addBindValue(id);
                q.addBindValue(wordIds.value(value, QString::number(100 + id)));
                q.addBindValue(value);
                q.addBindValue(lang);
                q.addBindValue(value);
                q.exec();
                ++id;
            }
            for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
                q.prepare("INSERT INTO full_words VALUES(?, ?)");
                q.addBindValue(entry.key());
                q.addBindValue(entry.value());
                q.exec();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A noun entry of the headword, translated as "the " + the headword.
    static QJsonObject headwordEntry(const QString& value, const QString& lang)
    {
        const QJsonObject word { { "lang", lang }, { "value", value }, { "class", "nn" } };
        const QJsonArray translation { QJsonObject { { "value", "the " + value } } };
        return { { "word", word }, { "translation", translation } };
    }

    // headwordEntry() of every headword, under the ids writeDictionary gives them by
    // default.
    static QMap<qint64, QByteArray> headwordEntries()
    {
        QMap<qint64, QByteArray> entries;
        int id = 1;
        for (const auto& [value, lang] : headwords())
            entries.insert(100 + id++, zlib(headwordEntry(value, lang)));
        return entries;
    }

    // An entry as the dictionary stores it: its JSON as a zlib stream.
    static QByteArray zlib(const QJsonObject& entry)
    {
        // qCompress puts the length before the stream.
        return qCompress(QJsonDocument(entry).toJson(QJsonDocument::Compact)).mid(4);
    }

    // Writes `records` (stored word records, as JSON) into a table of the user store
    // before start-up, record i at time i, so the last is the newest. False, with the
    // reason in `error`, when the file cannot be written.
    bool storeUserWords(
        const QString& table, const QList<QVariantMap>& records, QString* error = nullptr)
    {
        QDir(documents.path()).mkpath(QStringLiteral("BrimselWendra"));
        const QString name = QUuid::createUuid().toString();
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(
                QDir(documents.path()).filePath(QStringLiteral("BrimselWendra/data")));
            ok = db.open();
            QSqlQuery q(db);
            ok = ok
                && q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(word_id PRIMARY KEY "
                                         "UNIQUE, data TEXT, time INTEGER)")
                              .arg(table));
            db.transaction();
            for (int i = 0; ok && i < records.size(); ++i) {
                q.prepare(QStringLiteral("INSERT INTO %1 VALUES(?, ?, ?)").arg(table));
                q.addBindValue(records.at(i).value(QStringLiteral("id")));
                q.addBindValue(
                    QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(records.at(i)))
                                          .toJson(QJsonDocument::Compact)));
                q.addBindValue(i);
                ok = q.exec();
            }
            db.commit();
            if (!ok && error)
                *error
                    = q.lastError().text().isEmpty() ? db.lastError().text() : q.lastError().text();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // The app started over this fixture as it runs: the dictionary written (with
    // `entries`), Wendra through its start-up, the search page live and the view shown.
    std::unique_ptr<Wendra> startWendra(const QMap<qint64, QByteArray>& entries = {})
    {
        writeDictionary({}, entries);
        database();
        auto wendra = std::make_unique<Wendra>(stage.get(), locations, device);
        wendra->init();
        wendra->start();
        view->show();
        device.manualClock.advance(700);
        return wendra;
    }

    // Makes the user store's directory impossible: an ordinary file in its place.
    void blockUserStore()
    {
        QFile blocker(QDir(documents.path()).filePath(QStringLiteral("BrimselWendra")));
        blocker.open(QIODevice::WriteOnly);
        blocker.write("not a directory");
    }

    // The dictionary instance the shell will find; made on first call.
    Database* database()
    {
        if (!db)
            db = std::make_unique<Database>(locations);
        return db.get();
    }

    // The headwords a search for `prefix` must show, as values.
    static QStringList headwordsStartingWith(const QString& prefix)
    {
        QStringList values;
        for (const auto& entry : headwords()) {
            if (entry.first.startsWith(prefix, Qt::CaseInsensitive))
                values << entry.first;
        }
        return values;
    }

    FakeDevice device;
    std::unique_ptr<Config> config;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<QGraphicsView> view; // hosts the search field
    QTemporaryDir install;
    QTemporaryDir documents;
    FileLocations locations;
    std::unique_ptr<Database> db;
};
