/*
 * Carries an export from the tap to its stored link. The words are gathered and posted, and the
 * loader's signals come back to the handlers, which share one flag so that a request tells its
 * failure once. The saving path is separate: the dialog's answer leads to a file written on the
 * spot. When the page has to be remade, prepareNewPage(), the container's drop, createPage() and
 * showPageAgain() must follow in that order.
 */
#include "control/ExportController.h"

#include "control/ExportAnswer.h"
#include "control/ExportData.h"
#include "control/StoreWordsFile.h"
#include "control/Wendra.h"
#include "control/services/Config.h"
#include "control/services/ToastMessanger.h"
#include "data/DataSource.h"
#include "data/UserData.h"
#include "general/UploadPostHelper.h"
#include "platform/Clock.h"
#include "platform/FileSaveDialog.h"
#include "platform/HttpClient.h"
#include "platform/HttpLoader.h"
#include "view/pages/ExportPage.h"

#include <QFileInfo>

ExportController::ExportController(
    Wendra* parent, qreal width, UserData* userData, Clock& clock, const Services& services)
    : QObject(parent)
    , _width(width)
    , _parentController(parent)
    , _userData(userData)
    , _clock(clock)
    , _services(services)
    , _network(services.network)
{ }

void ExportController::prepareNewPage(qreal width)
{
    // Has to be read while the old page still exists, because _page turns null when the container
    // drops it. With no page there is nothing to restore and Idle stands in.
    _droppedState = _page ? _page->state() : ExportPage::State::Idle;
    _width = width;
}

void ExportController::showPageAgain()
{
    // Comes first because it sets the page idle and fills in the past exports; the remembered
    // state is then laid over that. Called afterwards, it would wipe the state out.
    refresh();
    if (!_page)
        return;
    if (_droppedState == ExportPage::State::Exporting)
        _page->showExporting();
    else if (_droppedState == ExportPage::State::Ready)
        _page->onExportComplete(_readyLink);
}

void ExportController::createPage()
{
    if (_page)
        return;
    _page = _parentController->pageContainer()->adopt(
        new ExportPage(_width, this, _clock, _services.urls));
}

void ExportController::refresh()
{
    if (!_page)
        return;
    _page->refresh();
    const QList<QVariantMap> exports
        = _userData ? _userData->getExport(PAST_EXPORTS) : QList<QVariantMap>();
    _page->showData(DataSource(toRecordList(exports)));
}

QList<QPair<QByteArray, QByteArray>> ExportController::requestHeaders()
{
    return { { QByteArrayLiteral("Content-Type"),
                 "multipart/form-data; boundary=" + UploadPostHelper::getBoundary().toLatin1() },
        { QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache") } };
}

void ExportController::onExport()
{
    if (!_network.available()) {
        reportFailure(&ToastMessanger::networkError);
        return;
    }
    const RecordList bookmarks
        = _userData ? _userData->getDatedBookmarks(LIST_LIMIT) : RecordList();
    const RecordList history = _userData ? _userData->getDatedHistory(LIST_LIMIT) : RecordList();
    // Copies both lists into JSON text here, so the upload holds the store as it was at this
    // moment.
    const ExportData data(bookmarks, history, _clock.epochMs());
    // The headers first: they make the boundary that the body is written with.
    const QList<HttpClient::Header> headers = requestHeaders();
    const QByteArray body = UploadPostHelper::getPostData(&data);

    // An earlier request still on its way may fail or succeed later; either would undo
    // or overwrite what this one shows.
    if (_loader)
        disconnect(_loader, nullptr, this, nullptr);
    // The flag belongs to the newest request. The older loader is disconnected by now and can no
    // longer set it.
    _errorOcurred = false;
    HttpLoader* loader
        = _services.http.post(QUrl(Config::getInstance()->backendExport()), headers, body, this);
    _loader = loader;
    connect(loader, &HttpLoader::statusReceived, this, &ExportController::onStatus);
    connect(loader, &HttpLoader::securityError, this, &ExportController::onSecurityError);
    connect(loader, &HttpLoader::ioError, this, &ExportController::onIoError);
    // The lambda takes the loader along because the handler needs its status as well as the body.
    // Passing `this` as context ends the connection with the controller and lets the disconnect
    // above, which names `this` as receiver, reach the lambda too.
    connect(loader, &HttpLoader::completed, this,
        [this, loader](const QByteArray& answer) { onCompleted(*loader, answer); });
}

// Reports a bad status as soon as it is known: a 404 gives the service error here, and
// onCompleted() then finds the flag set and stays quiet. A status of 0 is let through at this
// point, but onCompleted() does not accept it either.
void ExportController::onStatus(int status)
{
    if (_errorOcurred || status == 0 || (status >= 200 && status <= 299))
        return;
    reportFailure(&ToastMessanger::serviceError);
}

void ExportController::onCompleted(const HttpLoader& loader, const QByteArray& body)
{
    const int status = loader.status();
    const bool accepted = status >= 200 && status <= 299 && !loader.hasFailed();
    const std::optional<ExportAnswer> answer
        = accepted ? ExportAnswer::fromBody(body) : std::nullopt;
    if (!answer) {
        // A failure this request reported already was told once; it is not told again.
        if (!_errorOcurred)
            reportFailure(&ToastMessanger::serviceError);
        return;
    }
    // Kept even when there is no page, so that showPageAgain() can put the link on a page made
    // later.
    _readyLink = answer->link;
    if (_userData)
        _userData->saveExport(answer->link, answer->timestamp);
    if (_page)
        _page->onExportComplete(answer->link);
}

void ExportController::onSecurityError()
{
    // The first failure reported wins; a later signal of the same request adds no second toast.
    if (!_errorOcurred)
        reportFailure(&ToastMessanger::securityError);
}

void ExportController::onIoError()
{
    if (!_errorOcurred)
        reportFailure(&ToastMessanger::networkError);
}

// `toast` is a plain function pointer, so each caller picks its message while the flag and the
// page are handled in one place.
void ExportController::reportFailure(void (*toast)())
{
    _errorOcurred = true;
    if (_page)
        _page->refresh();
    toast();
}

void ExportController::onSaveToFile()
{
    FileSaveDialog* dialog = _services.saveDialog;
    if (!dialog)
        return;
    const QString name = LearnerFile::fileName(LearnerFile::Format::Csv, QDate::currentDate());
    // The order of the two types matters: the index handed back is read by saveToFile() as 0 for
    // CSV and 1 for Anki. The callback holds a QPointer because the answer may come after the
    // controller is gone.
    dialog->ask(QString::fromLatin1(SAVE_TITLE), name,
        { QString::fromLatin1(CSV_TYPE), QString::fromLatin1(ANKI_TYPE) },
        [controller = QPointer<ExportController>(this)](const QString& path, int typeIndex) {
            if (controller)
                controller->saveToFile(path, typeIndex);
        });
}

void ExportController::saveToFile(const QString& path, int typeIndex)
{
    if (path.isEmpty())
        return;
    QString target = path;
    // The chosen type is only the starting point, and any index other than 1 counts as CSV. A
    // known ending overrides it: "words.TXT" with index 0 is written as Anki under that very name.
    // An unknown one does not: "words.v2" keeps its whole name and gets the ending of the chosen
    // type appended.
    auto format = typeIndex == 1 ? LearnerFile::Format::Anki : LearnerFile::Format::Csv;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        format = LearnerFile::Format::Csv;
    else if (suffix == QLatin1String("txt") || suffix == QLatin1String("tsv"))
        format = LearnerFile::Format::Anki;
    else
        target += QLatin1Char('.') + LearnerFile::suffix(format);
    // Without a store the list is empty, and the file is still written.
    const QList<LearnerWord> words = _userData
        ? StoreWordsFile::collect(*_userData, _parentController->database(), LIST_LIMIT)
        : QList<LearnerWord>();
    const QString name = QFileInfo(target).fileName();
    if (StoreWordsFile::write(target, format, words))
        ToastMessanger::fileSaved(name);
    else
        ToastMessanger::fileSaveError(name);
}

void ExportController::onBackButtonClick()
{
    _parentController->onBackButtonClick();
}
