#include "ServiceOptions.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>

namespace exportservice {

std::optional<ServiceOptions> ServiceOptions::parse(const QStringList& arguments, QString* message)
{
    ServiceOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Takes the word exports of Brimsel Wendra and serves a review page behind each "
        "returned link."));
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    const QCommandLineOption host(QStringLiteral("host"),
        QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("ADDRESS"),
        options.host);
    const QCommandLineOption port(QStringLiteral("port"),
        QStringLiteral("Port to listen on (default %1).").arg(DEFAULT_PORT), QStringLiteral("N"),
        QString::number(DEFAULT_PORT));
    const QCommandLineOption database(QStringLiteral("db"),
        QStringLiteral("The SQLite file of the exports (default: exports.db in the user's data "
                       "folder)."),
        QStringLiteral("FILE"));
    const QCommandLineOption base(QStringLiteral("public-base-url"),
        QStringLiteral("Start of the returned links (default http://127.0.0.1:<port>)."),
        QStringLiteral("URL"));
    parser.addOptions({ help, host, port, database, base });

    if (!parser.parse(arguments)) {
        *message = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        *message = parser.helpText();
        options.help = true;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *message
            = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    bool isNumber = false;
    options.port = parser.value(port).toInt(&isNumber);
    if (!isNumber || options.port < 1 || options.port > 65535) {
        *message = QStringLiteral("--port wants a number from 1 to 65535, not %1")
                       .arg(parser.value(port));
        return std::nullopt;
    }
    options.host = parser.value(host);
    options.database = parser.value(database);
    options.publicBaseUrl = parser.value(base);
    if (!options.publicBaseUrl.isEmpty()) {
        const QUrl url(options.publicBaseUrl, QUrl::StrictMode);
        const bool web
            = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!url.isValid() || !web || url.host().isEmpty()) {
            *message = QStringLiteral("--public-base-url wants an http or https URL, not %1")
                           .arg(options.publicBaseUrl);
            return std::nullopt;
        }
    }
    return options;
}

QString ServiceOptions::databasePath() const
{
    if (!database.isEmpty())
        return database;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/wendra-export-service/exports.db");
}

QString ServiceOptions::linkBase() const
{
    if (!publicBaseUrl.isEmpty())
        return publicBaseUrl;
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace exportservice
