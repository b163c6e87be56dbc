/*
 * Writes a pattern's statements into a PDF. It opens and reads the pattern, takes continuity from
 * the request, forces the form to be drawn and reads its image. It then runs the ordinary print
 * run into a PdfOutput with zeroed offsets. Problems collect as messages instead of exceptions;
 * only a pattern that cannot be read stops before an output is made. defaultPdfName builds the
 * file name offered for one statement.
 */
#include "print/render/PdfExport.h"

#include "print/CharCheck.h"
#include "print/ItemContext.h"
#include "print/PagePlan.h"
#include "print/PrintNames.h"
#include "print/PrintPattern.h"
#include "print/PrintRun.h"
#include "print/render/FormImage.h"
#include "print/render/PdfOutput.h"
#include "store/Table.h"

namespace torvane::print::render {

PdfResult exportPdf(const std::filesystem::path& dataDirectory, PatternTables& tables,
                    store::Table& list, const Workshop& workshop, Prompts* prompts,
                    const PdfRequest& request) {
    PdfResult result;
    Pattern pattern;
    // Any exception from opening or reading the pattern becomes the only message, leaving pages at
    // 0 and written false.
    try {
        tables.openPattern(request.pattern);
        pattern = tables.read();
    } catch (const std::exception& e) {
        result.messages.push_back(e.what());
        return result;
    }
    pattern.continuous = request.wholeList;
    // No pre-printed paper under a PDF: the form is drawn whenever the pattern has one.
    pattern.printForm = true;
    const FormImage form = readPatternForm(dataDirectory, pattern.formName);
    // An unreadable image adds a message but the pages are still written with a null background; a
    // pattern without a form gives neither.
    if (!form.error.isEmpty())
        result.messages.push_back(form.error.toStdString());
    const QImage& background = form.image;
    // Zero offsets put items exactly where the layout places them; the rest of the set keeps its
    // defaults.
    CalibrationSet plain;
    plain.horizontal = 0;
    plain.vertical = 0;
    PdfOutput output(QString::fromStdString(request.file.string()), pattern, background,
                     sjis::toQString(readFontFace(dataDirectory)));
    const TableFields fields(list);
    const ItemContext context{fields, workshop, pattern.dates, prompts};
    const RunResult run =
        printStatements(list, pattern, plain, form.file, printEvaluator(context), output);
    result.pages = run.printed;
    // An empty run that did not fail still counts as not written, since no page exists.
    result.written = !run.failed && run.printed > 0;
    if (run.failed)
        result.messages.push_back(output.error().toStdString());
    return result;
}

std::string defaultPdfName(const store::Table& list) {
    const TableFields fields(list);
    // Narrowing the date turns its digits into ASCII, as the offered name requires.
    const sjis::Bytes date = CharCheck(fields.text("作成日").value_or(""), CharMode::Narrow);
    const sjis::Bytes name = fields.text("氏名").value_or("");
    const sjis::Bytes amount = fields.text("請求額").value_or("0");
    sjis::Bytes joined = date;
    // Example: date "令和08年12月12日", no name and 請求額 54890 give "令和08年12月12日_54890円"; the empty name
    // is skipped, so no doubled "_". A missing 請求額 gives "0円".
    for (const sjis::Bytes& part : {name, amount + sjis::lit("円")}) {
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += '_';
        joined += part;
    }
    // Bytes that cannot be converted to UTF-8 fall back to the name "statement".
    std::string utf8 = sjis::toUtf8(joined).value_or("statement");
    // This works per byte; every byte of a multibyte UTF-8 character is 0x80 or above, so Japanese
    // text passes through untouched.
    for (char& c : utf8)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return utf8 + ".pdf";
}

} // namespace torvane::print::render
