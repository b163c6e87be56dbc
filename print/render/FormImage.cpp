#include "print/render/FormImage.h"

#include "common/FileError.h"
#include "print/PrintNames.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>

#include <jpeglib.h>

namespace torvane::print::render {
namespace {

QString fileName(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

FormImage failure(const std::filesystem::path& file) {
    return {QImage(),
            QString::fromUtf8("フォームの画像を読み込めません。印刷フォームなしで印刷します。\n") +
                fileName(file),
            std::nullopt};
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to the reader. A warning (a truncated or corrupt stream that libjpeg would patch
// over with grey) counts as a failure too: a half-drawn form misleads more than none.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level < 0)
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The smallest libjpeg reduction (1, 1/2, 1/4, 1/8) that brings the image within the
// limit; nothing when even 1/8 does not.
std::optional<unsigned> reduction(qint64 width, qint64 height, qint64 maxPixels) {
    for (unsigned denominator : {1u, 2u, 4u, 8u}) {
        const qint64 w = (width + denominator - 1) / denominator;
        const qint64 h = (height + denominator - 1) / denominator;
        if (w * h <= maxPixels)
            return denominator;
    }
    return std::nullopt;
}

// Kept out of the function that calls setjmp, so that no object with a destructor lives
// across the jump.
bool decodeJpeg(std::FILE* in, qint64 maxPixels, QImage& out) {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        out = QImage();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    const auto denominator = reduction(info.image_width, info.image_height, maxPixels);
    if (!denominator) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.scale_num = 1;
    info.scale_denom = *denominator;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    if (out.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

FormImage readJpeg(const std::filesystem::path& file, qint64 maxPixels) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in)
        return failure(file);
    QImage image;
    if (!decodeJpeg(in.get(), maxPixels, image))
        return failure(file);
    return {image, {}, file};
}

FormImage readOther(const std::filesystem::path& file, qint64 maxPixels) {
    QImageReader reader(fileName(file));
    const QSize size = reader.size();
    if (!size.isValid())
        return failure(file);
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > maxPixels) {
        // Read it smaller, as libjpeg does; the reader scales while it decodes.
        const double shrink = std::sqrt(double(maxPixels) / double(pixels));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * shrink)),
                                   std::max(1, int(size.height() * shrink))));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return failure(file);
    return {image, {}, file};
}

} // namespace

FormImage readFormImage(const std::filesystem::path& file, qint64 maxPixels) {
    const std::string extension = lowerExtension(file);
    if (extension == ".jpg" || extension == ".jpeg")
        return readJpeg(file, maxPixels);
    return readOther(file, maxPixels);
}

FormImage readPatternForm(const std::filesystem::path& dataDirectory, const sjis::Bytes& formName) {
    const auto file = backgroundFile(dataDirectory, formName);
    return file ? readFormImage(*file) : FormImage{};
}

} // namespace torvane::print::render
