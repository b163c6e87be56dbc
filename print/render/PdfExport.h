#pragma once

// A statement, or the whole list, written with a pattern into a PDF file: for archiving,
// mailing and scripts. A PDF is no misfeeding printer and has no pre-printed paper under
// it, so it is drawn at the default scale without offsets or pad-width changes, with the
// form's image under the items whenever the pattern has one. The menu command and the
// command-line tool both come here.

#include "common/Prompts.h"

#include <filesystem>
#include <string>
#include <vector>

namespace torvane {

class Workshop;

namespace store {
class Table;
}

namespace print {

class PatternTables;

namespace render {

struct PdfRequest {
    int pattern = 0;        // the pattern's number (its record)
    bool wholeList = false; // every statement of the list in its order, else the current one
    std::filesystem::path file;
};

struct PdfResult {
    int pages = 0;
    bool written = false;
    // What went wrong, in Japanese: a pattern without a record, a form image that could
    // not be read (the pages are written without it), a file that could not be written.
    std::vector<std::string> messages;
};

// `prompts` asks the "!" questions; none: such items print without asking.
PdfResult exportPdf(const std::filesystem::path& dataDirectory, PatternTables& tables,
                    store::Table& list, const Workshop& workshop, Prompts* prompts,
                    const PdfRequest& request);

// The file name a statement's PDF is offered under: its 作成日 in ASCII digits, its 氏名
// and its 請求額, e.g. "令和08年12月12日_山田太郎_54890円.pdf" (UTF-8). Characters a file
// name cannot hold become "_".
std::string defaultPdfName(const store::Table& list);

} // namespace render
} // namespace print
} // namespace torvane
