#pragma once

// The scanned image of a blank form, read for drawing under the printed items. A ".jpg"
// goes through libjpeg, anything else (".bmp") through Qt. Both are read at a size the
// sheet can use: a huge scan is reduced while it is decoded, so that reading it never
// takes more than a bounded amount of memory.

#include <QImage>
#include <QString>

#include "common/Sjis.h"

#include <filesystem>
#include <optional>

namespace torvane::print::render {

// The most pixels an image is decoded to: a sheet of A3 at 360 dpi needs about 25 million.
inline constexpr qint64 MaxFormPixels = 32'000'000;

struct FormImage {
    QImage image;                              // null when the file could not be read
    QString error;                             // why, in Japanese, naming the file
    std::optional<std::filesystem::path> file; // the file read, when it could be
    bool ok() const { return !image.isNull(); }
};

FormImage readFormImage(const std::filesystem::path& file, qint64 maxPixels = MaxFormPixels);

// The image of a pattern's form (its base name with ".jpg", else ".bmp", in the data
// directory). A pattern without one gives a null image and no error.
FormImage readPatternForm(const std::filesystem::path& dataDirectory, const sjis::Bytes& formName);

} // namespace torvane::print::render
