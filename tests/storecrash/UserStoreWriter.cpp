// The child of the crash test: opens the user store under the documents directory of
// argv[1] and makes the stream's writes from argv[2] on (up to argv[3], else until it
// is killed), printing each write's number on its own line once the call returned.
// Prints "error" and exits when the store cannot use its file.

#include "WriteStream.h"
#include "data/UserData.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

void report(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    // Unbuffered: a line on the pipe is a write that returned, whenever the kill comes.
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        std::_Exit(4);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 1;
    qint64 k = QByteArray(argv[2]).toLongLong();
    const qint64 end = argc > 3 ? QByteArray(argv[3]).toLongLong() : k + 1000000;
    // The write's own number is its time, so the order of the history is the stream's.
    qint64 now = 0;
    UserData store(
        FileLocations { QString(), QString::fromLocal8Bit(argv[1]) }, [&] { return now; });
    QObject::connect(&store, &UserData::error, [] {
        report("error");
        std::_Exit(3);
    });
    store.open();
    for (; k < end; ++k) {
        now = k;
        const writestream::Write write = writestream::writeAt(k);
        const Record record = writestream::recordOf(write.id, k);
        switch (write.kind) {
        case writestream::Kind::AddHistory:
            store.addToHistory(record);
            break;
        case writestream::Kind::RemoveHistory:
            store.removeFromHistory(record);
            break;
        case writestream::Kind::AddBookmark:
            store.addToBookmarks(record);
            break;
        case writestream::Kind::RemoveBookmark:
            store.removeFromBookmarks(record);
            break;
        }
        report(QByteArray::number(k));
    }
    return 0;
}
