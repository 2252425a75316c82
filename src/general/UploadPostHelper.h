#pragma once

#include <QByteArray>
#include <QString>

class QObject;
class QVariant;

// Writes multipart/form-data bodies, all with the one boundary of this process.
class UploadPostHelper {
public:
    static constexpr int BOUNDARY_LENGTH = 32;

    // 32 letters from a to y, drawn on the first call; the same for every later call
    // of the process.
    static QString getBoundary();

    // The body for the properties that `fields` declares beyond QObject's own, one part
    // each in declaration order, named after the property; a property whose value is
    // absent (invalid or null) has no part. A whole real number is written as its
    // decimal digits. Every part ends in CR LF; the body ends with "--", the boundary
    // and "--", with no line break. Null `fields`: the closing line alone.
    static QByteArray getPostData(const QObject* fields);

private:
    static QByteArray valueText(const QVariant& value);
};
