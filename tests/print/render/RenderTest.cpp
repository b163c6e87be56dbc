/*
 * Tests the drawing side of printing. readFormImage loads a form's JPEG or BMP, can reduce it
 * under a pixel limit, and refuses damaged files with their name. drawPage paints a page plan over
 * the form, and drawTextLines spreads a list of lines over PDF pages. Images are made in memory
 * with filled() and checked pixel by pixel; PDFs are read back with pdftotext. main starts an
 * offscreen QGuiApplication first, because the image, painting and font code run under it.
 */
#include "print/render/FormImage.h"
#include "print/render/PageRenderer.h"
#include "print/render/TextLines.h"

#include "TempDir.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace torvane;
using namespace torvane::print;
using namespace torvane::print::render;

namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool isDark(QRgb p) {
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

} // namespace

TEST(FormImage, JpegAndBmpAreReadAndHugeScansReduced) {
    TempDir dir;
    const auto jpg = dir / "form.jpg";
    ASSERT_TRUE(filled(800, 600, Qt::blue).save(QString::fromStdString(jpg.string()), "JPG"));
    const FormImage full = readFormImage(jpg);
    ASSERT_TRUE(full.ok()) << full.error.toStdString();
    EXPECT_EQ(full.image.size(), QSize(800, 600));
    EXPECT_GT(qBlue(full.image.pixel(400, 300)), 200);

    // Read at a quarter of its size when the limit says so.
    const FormImage small = readFormImage(jpg, 40'000);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.image.size(), QSize(200, 150));

    const auto bmp = dir / "form.bmp";
    ASSERT_TRUE(filled(300, 200, Qt::red).save(QString::fromStdString(bmp.string()), "BMP"));
    EXPECT_EQ(readFormImage(bmp).image.size(), QSize(300, 200));
    // 60,000 pixels against a limit of 6,000 come back as 94 × 63, which is 5,922; unlike the
    // JPEG, the sides are not an exact fraction of the original.
    EXPECT_EQ(readFormImage(bmp, 6'000).image.size(), QSize(94, 63));
}

TEST(FormImage, DamagedFilesAreRefusedWithTheirName) {
    TempDir dir;
    const auto good = dir / "good.jpg";
    ASSERT_TRUE(filled(64, 64, Qt::gray).save(QString::fromStdString(good.string()), "JPG"));
    const std::string bytes = readBytes(good);

    // A frame header that claims 20,000 × 20,000 pixels over 64 × 64 of data.
    std::string huge = bytes;
    const auto sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // In a JPEG frame header, the marker is followed by a two-byte length and a precision byte, so
    // offsets 5–6 hold the height and 7–8 the width, both big-endian; 0x4E20 is 20,000.
    huge[sof + 5] = huge[sof + 7] = char(0x4E);
    huge[sof + 6] = huge[sof + 8] = char(0x20);

    const std::pair<const char*, std::string> cases[] = {
        {"truncated.jpg", bytes.substr(0, bytes.size() / 2)},
        {"huge.jpg", huge},
        {"text.jpg", "this is no image"},
        {"empty.jpg", ""},
        {"text.bmp", "BM but no more"},
    };
    for (const auto& [name, contents] : cases) {
        writeBytes(dir / name, contents);
        const FormImage f = readFormImage(dir / name);
        EXPECT_FALSE(f.ok()) << name;
        // Whatever the damage, the error text must contain the file's name.
        EXPECT_TRUE(f.error.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_FALSE(readFormImage(dir / "missing.jpg").ok());
}

TEST(PageRenderer, TheFormFillsTheSheetAndTextsSitOnWhiteAtTheirCorners) {
    registerJapaneseFaces();
    PagePlan plan;
    plan.width = Dots(200);
    plan.height = Dots(100);
    // A plan of 200 × 100 dots on a 300 × 200 page; the red 10 × 10 form must stretch over exactly
    // the plan's rectangle.
    plan.texts.push_back({sjis::lit("ＡＢ１２"), Dots(40), Dots(30), 8, true});
    QImage page = filled(300, 200, Qt::white);
    {
        QPainter painter(&page);
        drawPage(painter, plan, filled(10, 10, Qt::red), QString::fromUtf8("ＪＳゴシック"));
    }
    // The form is stretched to the sheet's rectangle, no further.
    EXPECT_EQ(page.pixel(5, 95), QColor(Qt::red).rgb());
    EXPECT_EQ(page.pixel(195, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(page.pixel(205, 50), QColor(Qt::white).rgb());
    EXPECT_EQ(page.pixel(100, 105), QColor(Qt::white).rgb());

    // 8 points at 360 dpi are 40 dots: ink only right of and below the corner, on a cell
    // that hides the form.
    bool ink = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb p = page.pixel(x, y);
            if (!isDark(p))
                continue;
            ink = true;
            // Ink is allowed one dot left of the 40-dot corner; rows must start at the corner and
            // end within 45 dots below it.
            EXPECT_GE(x, 39);
            EXPECT_GE(y, 30);
            EXPECT_LT(y, 30 + 45);
        }
    EXPECT_TRUE(ink);
    // A point just inside the corner is white rather than red, so the text's cell covers the form
    // beneath it.
    EXPECT_EQ(page.pixel(41, 31), QColor(Qt::white).rgb());
}

TEST(TextLines, AFullPageGoesOnToTheNextOneInOrder) {
    registerJapaneseFaces();
    TempDir dir;
    const QString file = QString::fromStdString((dir / "lines.pdf").string());
    PrintJob job{{sjis::lit("表題"), 20}};
    for (int i = 1; i <= 150; ++i)
        job.push_back({sjis::lit("行") + std::to_string(i), 0});
    {
        QPdfWriter writer(file);
        QPainter painter(&writer);
        ASSERT_TRUE(drawTextLines(painter, writer, job, QString::fromUtf8("ＭＳ 明朝"), 9));
    }
    QProcess p;
    p.start("pdftotext", {file, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // 151 lines of 9 points do not fit on one A4 page; none is lost or out of order.
    EXPECT_GE(text.count(QChar('\f')), 2);
    qsizetype at = text.indexOf(QString::fromUtf8("表題"));
    EXPECT_EQ(at, 0);
    for (int i = 1; i <= 150; ++i) {
        // Each search starts where the previous line was found, so order is checked; the trailing
        // newline keeps 行1 from matching 行10.
        const qsizetype next = text.indexOf(QString::fromUtf8("行%1\n").arg(i), at);
        ASSERT_GT(next, at) << i;
        at = next;
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
