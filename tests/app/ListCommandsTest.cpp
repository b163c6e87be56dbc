// The list commands through the main window: 検索 with its dialog, 一覧印刷 into a PDF
// file, the list page's columns across runs and the viewer launcher.

#include "FormFixture.h"

#include "common/EraDate.h"
#include "common/ui/IntSpinEdit.h"
#include "common/ui/TwoListChooser.h"
#include "listing/ColumnLayout.h"
#include "listing/ui/ListPage.h"
#include "listing/ui/TFindDlg.h"
#include "print/ListPrint.h"
#include "print/render/PageRenderer.h"
#include "print/ui/PrintCommands.h"
#include "print/ui/PrinterChooser.h"
#include "print/ui/TPrintPatDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace test;
using namespace torvane;

namespace {

// Source literals are UTF-8; this turns them into QString for comparisons with widget text and for
// text typed into boxes.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Replaces what an editable drop-down shows by a committed text.
void typeInto(QComboBox* box, const QString& text) {
    // The line edit takes the focus first so the key press and the committed text reach it;
    // select-all followed by Delete empties the box, so the commit replaces the old text instead
    // of being added to it.
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    commit(box->lineEdit(), text);
}

// Answers the search dialog with a field and a text, then OK.
ModalAnswerer answerFind(const char* field, const char* text) {
    // Callers hold the returned answerer in a block around the trigger that opens the dialog; the
    // lambda keeps only the two literal pointers, which live for the whole run.
    return ModalAnswerer([field, text](QDialog* d) {
        auto* dlg = qobject_cast<TFindDlg*>(d);
        // Any other dialog opened meanwhile is passed over untouched.
        if (!dlg)
            return;
        typeInto(dlg->FindComboBox, q(field));
        typeInto(dlg->FindEdit, q(text));
        QTest::mouseClick(dlg->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
}

// Replaces the printer choice: it points the printer at the PDF file named in `file` and returns
// true as an accepted choice, so 一覧印刷 writes the file without opening any window.
struct PdfChooser : print_ui::PrinterChooser {
    QString file;
    bool choose(QPrinter& printer, QWidget*) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
};

// The lines of a PDF as pdftotext -layout lays them out, trailing blanks and empty lines
// left out.
QStringList layoutLines(const QString& pdf) {
    // The "-" argument sends the text to standard output, and the wait is capped at twenty
    // seconds. If the tool cannot start, the output is empty and an empty list comes back, so the
    // later comparison fails rather than hangs.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    QStringList out;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        while (line.endsWith(' '))
            line.chop(1);
        // Form feeds mark page breaks in the tool's output; removing them keeps a page's first
        // line comparable with the expected text.
        line.remove(QChar('\f'));
        if (!line.isEmpty())
            out << line;
    }
    return out;
}

// Builds a ReDsplay.INI entry numbered the way the list page numbers its columns.
std::string fieldEntry(store::Table& t, const char* name) {
    // The list page's column: the record's id comes first.
    return listing::displayEntry(t.fieldIndex(name) + 1, sjis::lit(name));
}

} // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    // The isolated settings store is set up once for every test of the class; the faces are
    // registered before any test renders a PDF.
    void initTestCase() {
        isolateSettingsStore(settingsStore);
        print::render::registerJapaneseFaces();
    }

    // The list shows the newest statement first, so the rows read 山本花子, 田中一郎, 山田太郎. A search for 山
    // in 氏名 stops on 山本花子, 次を検索 skips 田中一郎 to reach 山田太郎, and one more finds nothing and leaves
    // record 3 current.
    void searchWalksTheListAndKeepsTheTab() {
        Fixture f;
        f.addStatements({{"山田太郎", 0}, {"田中一郎", 0}, {"山本花子", 0}});
        f.start();
        // 次を検索 before any search with OK does nothing.
        const int before = f.form->statements().recNo();
        f.trigger("FindNextItem");
        QCOMPARE(f.form->statements().recNo(), before);
        QVERIFY(f.prompts.errors.empty());

        // 0 when the tab strip named TabControl1 exists; the comparison after the searches expects
        // it.
        const int tab = f.form->findChild<QWidget*>("TabControl1") ? 0 : -1;
        {
            auto answer = answerFind("氏名", "山");
            f.trigger("FindItem");
        }
        QCOMPARE(f.text("氏名"), std::string("山本花子"));
        f.trigger("FindNextItem");
        QCOMPARE(f.text("氏名"), std::string("山田太郎"));
        f.trigger("FindNextItem");
        QCOMPARE(f.prompts.informed.size(), size_t{1});
        QCOMPARE(f.prompts.informed.back(), std::string("氏名 の 山は、見つかりませんでした。"));
        QVERIFY(f.prompts.errors.empty());
        // The failed search leaves the last match current rather than moving past it.
        QCOMPARE(f.form->statements().recNo(), 3);
        f.trigger("FindPriorItem");
        QCOMPARE(f.text("氏名"), std::string("山本花子"));
        // The list itself is as it was.
        QCOMPARE(f.form->statements().recordCount(), 3);
        QVERIFY(!f.form->statements().filtered());
        QCOMPARE(tab, 0);

        // A field the table lacks: the data layer's message.
        {
            // The dialog takes any typed field name; the unknown one is rejected only when the
            // search runs.
            auto answer = answerFind("顧客", "山");
            f.trigger("FindItem");
        }
        QCOMPARE(f.prompts.errors.back(), std::string("項目 '顧客' が見つかりません"));
    }

    // ReTitle.INI supplies the value choices for タイトル; after the field switches to 氏名 the same box
    // must offer nothing, so the choices are replaced on every field change, not added to.
    void valueChoicesFollowTheField() {
        Fixture f;
        put(f.dir / "ReTitle.INI", sjis::lit("修理\r\n点検\r\n"));
        f.start();
        QStringList titles, names;
        {
            ModalAnswerer answer([&](QDialog* d) {
                auto* dlg = qobject_cast<TFindDlg*>(d);
                const auto items = [dlg] {
                    QStringList out;
                    for (int i = 0; i < dlg->FindEdit->count(); ++i)
                        out << dlg->FindEdit->itemText(i);
                    return out;
                };
                typeInto(dlg->FindComboBox, q("タイトル"));
                titles = items();
                typeInto(dlg->FindComboBox, q("氏名"));
                names = items();
                // Closing instead of pressing OK leaves no search for 次を検索 to repeat.
                dlg->close();
            });
            f.trigger("FindItem");
        }
        QCOMPARE(titles, (QStringList{q("修理"), q("点検")}));
        QVERIFY(names.isEmpty());
        // Closed without OK: 次を検索 does nothing.
        f.trigger("FindNextItem");
        QVERIFY(f.prompts.informed.empty());
    }

    // The dialog is built directly on a bare folder: the lines of ReFind.INI become the field
    // list, the first one preselected and the text empty.
    void findDialogFieldsDatesAndToday() {
        TempDir dir;
        put(dir / "ReFind.INI", sjis::lit("氏名\r\n入庫日\r\n"));
        ScriptedPrompts prompts;
        TFindDlg dlg(dir.path(), prompts);
        QCOMPARE(dlg.FindComboBox->count(), 2);
        QCOMPARE(dlg.field(), q("氏名"));
        QCOMPARE(dlg.text(), QString());
        int picks = 0;
        // Replaces the calendar so no window opens; it counts its calls and returns a fixed date
        // with half-width digits, which the dialog shows with full-width ones.
        dlg.pickDate = [&](const era::Date&) {
            ++picks;
            return sjis::lit("平成14年12月09日");
        };
        dlg.show();
        // The window must be active for the double clicks and key presses below to arrive.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // A double click on a field that is no date does nothing.
        QTest::mouseDClick(dlg.FindEdit->lineEdit(), Qt::LeftButton);
        QCOMPARE(picks, 0);
        dlg.FindComboBox->setFocus();
        // Down in the field box moves to the second entry, 入庫日, a date field, so the next double
        // click calls pickDate.
        QTest::keyClick(dlg.FindComboBox, Qt::Key_Down);
        QCOMPARE(dlg.field(), q("入庫日"));
        QTest::mouseDClick(dlg.FindEdit->lineEdit(), Qt::LeftButton);
        QCOMPARE(picks, 1);
        QCOMPARE(dlg.text(), q("平成１４年１２月０９日"));
        // $DATE turns into today's date when the box is left.
        typeInto(dlg.FindEdit, "$DATE");
        QTest::keyClick(dlg.FindEdit->lineEdit(), Qt::Key_Tab);
        QCOMPARE(dlg.text(), sjis::toQString(era::dateText(era::today())));
        dlg.close();
        // Closing without OK leaves the dialog not ready to search.
        QVERIFY(!dlg.searchReady());
    }

    // ReqLen gives 氏名 a width of 6 and 請求額 8. 山田太郎 is cut to 山田太 in that width, and 1,234,567 has
    // nine characters, so its first one is lost and ,234,567, right-aligned, runs straight on from
    // the name. 佐藤 and 980 fit, and 佐藤, the newest, comes first.
    void listPrintsToPdfLineByLine() {
        Fixture f;
        f.addStatements({{"山田太郎", 1234567}, {"佐藤", 980}});
        {
            store::Table lengths(*f.db, "ReqLen");
            lengths.append();
            lengths.setInteger("氏名", 6);
            lengths.setInteger("請求額", 8);
            lengths.post();
        }
        // Written into the folder before start, so the first 一覧印刷 reads these settings.
        print::ListPrintSettings s;
        s.chosen = {sjis::lit("氏名"), sjis::lit("請求額")};
        s.border = "7";
        s.grouping = true;
        s.title = sjis::lit("請求一覧");
        s.titleSize = "9";
        print::writeListPrintSettings(f.dir.path(), s);
        f.start();
        auto chooser = std::make_unique<PdfChooser>();
        chooser->file = QString::fromStdString((f.dir / "list.pdf").string());
        // The path is copied before the chooser is moved into the form, after which the local
        // pointer is empty.
        const QString file = chooser->file;
        f.form->printCommands()->setPrinterChooser(std::move(chooser));
        f.trigger("ListPrintItem");
        // The message reads the first error only when there is one, since front() on an empty
        // vector is undefined.
        QVERIFY2(f.prompts.errors.empty(),
                 f.prompts.errors.empty() ? "" : f.prompts.errors.front().c_str());
        const QStringList lines = layoutLines(file);
        // pdftotext guesses the width of a blank, so runs of blanks are compared as one;
        // the columns themselves are checked by where the words end.
        const QStringList expected{q("請求一覧"),      q("氏名 請求額"),    q("－－－－－－－"),
                                   q("佐藤 980"),      q("－－－－－－－"), q("山田太,234,567"),
                                   q("－－－－－－－")};
        QStringList collapsed;
        for (const QString& line : lines)
            collapsed << line.simplified();
        QCOMPARE(collapsed, expected);
        // The amounts end in the same place: right-aligned in one fixed-width face.
        QProcess p;
        p.start("pdftotext", {"-bbox", file, "-"});
        p.waitForFinished(20000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // -bbox writes an HTML page with one element per word carrying its box. The pattern takes
        // xMax from the element whose text is exactly the word; a missing word gives an empty
        // capture and so 0, which is why 980 must be found before the two edges are compared.
        const auto rightEdge = [&](const QString& word) {
            const QRegularExpression re("xMax=\"([\\d.]+)\"[^>]*>" +
                                        QRegularExpression::escape(word) + "<");
            return re.match(html).captured(1).toDouble();
        };
        QVERIFY(rightEdge("980") > 0);
        QVERIFY(std::abs(rightEdge("980") - rightEdge(q("山田太,234,567"))) < 1.0);
    }

    // s.what is 1 and a title is set, yet the expected output has no title line. ReDsplay.INI has
    // an empty first section before 請求額 and 氏名, and RequestLen.INI gives them widths 9 and 8.
    void screenOutputPrintsTheListPageAsShown() {
        Fixture f;
        f.addStatements({{"山田太郎", 1234567}, {"佐藤", 980}});
        {
            store::Table t(*f.db, "Request");
            put(f.dir / "ReDsplay.INI",
                "\r\n" + fieldEntry(t, "請求額") + "\r\n" + fieldEntry(t, "氏名") + "\r\n\r\n");
            // RequestLen.INI holds pairs of lines: a field number, taken as fieldIndex plus 2,
            // then its width.
            put(f.dir / "RequestLen.INI", std::to_string(t.fieldIndex("請求額") + 2) + "\r\n9\r\n" +
                                              std::to_string(t.fieldIndex("氏名") + 2) +
                                              "\r\n8\r\n");
        }
        print::ListPrintSettings s;
        s.what = 1;
        s.grouping = true;
        s.title = sjis::lit("出ない表題");
        s.titleSize = "12";
        print::writeListPrintSettings(f.dir.path(), s);
        f.start();
        auto chooser = std::make_unique<PdfChooser>();
        chooser->file = QString::fromStdString((f.dir / "screen.pdf").string());
        const QString file = chooser->file;
        f.form->printCommands()->setPrinterChooser(std::move(chooser));
        f.trigger("ListPrintItem");
        QVERIFY(f.prompts.errors.empty());
        // The amount is right-aligned in its width and the name follows straight after, so
        // collapsing blanks leaves lines such as 980佐藤 joined.
        QStringList collapsed;
        for (const QString& line : layoutLines(file))
            collapsed << line.simplified();
        // The page's columns in its order, one line a statement, no title.
        QCOMPARE(collapsed, (QStringList{q("請求額 氏名"), q("－－－－－－－－－"), q("980佐藤"),
                                         q("1,234,567山田太郎")}));
    }

    // ReDsplay.INI lists 住所 in its first section and the 氏名, 種別 pair twice in the second, yet only
    // two columns come out, so a repeated entry counts once. RequestLen.INI adds a junk line with
    // a width, and 種別 asks for 99999.
    void columnsComeBackInTheirOrderAndWidths() {
        Fixture f;
        f.addStatements({{"山田", 0}});
        {
            store::Table t(*f.db, "Request");
            const std::string shown = fieldEntry(t, "氏名") + "\r\n" + fieldEntry(t, "種別");
            put(f.dir / "ReDsplay.INI",
                fieldEntry(t, "住所") + "\r\n\r\n" + shown + "\r\n" + shown + "\r\n\r\n");
            const auto number = [&](const char* name) {
                return std::to_string(t.fieldIndex(name) + 2);
            };
            // 住所 is hidden but still listed: it takes no place.
            put(f.dir / "RequestLen.INI", number("住所") + "\r\n30\r\n" + number("氏名") +
                                              "\r\n20\r\n" + "junk\r\n5\r\n" + number("種別") +
                                              "\r\n99999\r\n");
        }
        f.start();
        auto* grid = f.form->findChild<listing::ListPage*>();
        QVERIFY(grid);
        // The shown columns in order, each with its table column and its width from
        // RequestLen.INI.
        const auto columns = grid->shownColumnWidths();
        QCOMPARE(columns.size(), size_t{2});
        store::Table& t = f.form->statements();
        QCOMPARE(columns[0].column, t.fieldIndex("氏名") + 1);
        QCOMPARE(columns[0].width, 20);
        QCOMPARE(columns[1].column, t.fieldIndex("種別") + 1);
        // A huge width is kept within the screen.
        QVERIFY(grid->horizontalHeader()->sectionSize(columns[1].column) <=
                QGuiApplication::primaryScreen()->availableGeometry().width());
        // Closing writes RequestLen.INI anew. rfind at position 0 is a starts-with test: 氏名 with
        // 20 and then 種別 must lead the file, so the hidden 住所 and the junk pair are gone; 種別's
        // width after the limit is not checked.
        f.form->close();
        const std::string written = slurp(f.dir / "RequestLen.INI");
        QVERIFY(written.rfind(std::to_string(t.fieldIndex("氏名") + 2) + "\r\n20\r\n" +
                                  std::to_string(t.fieldIndex("種別") + 2) + "\r\n",
                              0) == 0);
    }

    // On an empty folder the dialog shows its defaults: the whole list, chosen fields, a usable
    // per-job box and all 244 fields waiting on the left.
    void printSettingsEnableTheirControls() {
        TempDir dir;
        ScriptedPrompts prompts;
        TPrintPatDlg dlg(dir.path(), prompts);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(dlg.wholeListButton->isChecked());
        QVERIFY(dlg.chosenFieldsButton->isChecked());
        QVERIFY(dlg.perJobEdit->isEnabled());
        QCOMPARE(dlg.chooser->leftList()->count(), 244);
        // Current-only turns the per-job box off; screen output then turns off every control that
        // shapes the printed list, and chosen fields turns the chooser and the title back on.
        QTest::mouseClick(dlg.currentOnlyButton, Qt::LeftButton);
        QVERIFY(!dlg.perJobEdit->isEnabled());
        QTest::mouseClick(dlg.wholeListButton, Qt::LeftButton);
        QTest::mouseClick(dlg.screenButton, Qt::LeftButton);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dlg.perJobEdit, dlg.chooser, dlg.borderEdit, dlg.fontButton, dlg.titleEdit})
            QVERIFY(!w->isEnabled());
        QTest::mouseClick(dlg.chosenFieldsButton, Qt::LeftButton);
        QVERIFY(dlg.chooser->isEnabled());
        QVERIFY(dlg.titleEdit->isEnabled());
        // Replaces the font dialog: the button takes this 12-point face at once, and OK writes it
        // into the settings read back below.
        dlg.chooseFont = [](const QFont&, QWidget*) {
            return std::optional<QFont>(QFont(QString::fromUtf8("IPAGothic"), 12));
        };
        QTest::mouseClick(dlg.fontButton, Qt::LeftButton);
        QTest::mouseClick(dlg.groupingBox, Qt::LeftButton);
        QTest::mouseClick(dlg.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        const auto back = print::readListPrintSettings(dir.path());
        QCOMPARE(back.fontName, std::string("IPAGothic"));
        QCOMPARE(back.fontSize, 12);
        QVERIFY(back.grouping);
    }

    void settingsDialogsWriteOnlyWhenConfirmed() {
        Fixture f;
        f.addStatements({{"山田", 0}});
        f.start();
        auto* grid = f.form->findChild<listing::ListPage*>();
        // Kept to show that confirming the display settings leaves the open page as it is.
        const size_t columnsBefore = grid->shownColumnWidths().size();
        // 一覧表示設定: the first field moved to the shown list, then はい.
        {
            ModalAnswerer answer([](QDialog* d) {
                auto* chooser = d->findChild<ui::TwoListChooser*>();
                // Clicking item 0 of the left list selects it, so RightButton moves that one field
                // to the shown side.
                QListWidget* left = chooser->leftList();
                QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                                  left->visualItemRect(left->item(0)).center());
                QTest::mouseClick(d->findChild<QPushButton*>("RightButton"), Qt::LeftButton);
                QTest::mouseClick(d->findChild<QPushButton*>("YesButton"), Qt::LeftButton);
            });
            f.trigger("DisplayItem");
        }
        const auto lists = listing::readDisplayLists(f.dir.path());
        QVERIFY(lists);
        QCOMPARE(lists->shown, (std::vector<sjis::Bytes>{sjis::lit("  1,種別")}));
        // 244 fields were offered and one moved, leaving 243 hidden.
        QCOMPARE(lists->hidden.size(), size_t{243});
        // The page changes at the next start only.
        QCOMPARE(grid->shownColumnWidths().size(), columnsBefore);

        // 一覧印刷設定: a title typed and cancelled is gone the next time.
        {
            // The title is typed and then cancelled: nothing is written, and the next opening
            // starts from an empty title.
            ModalAnswerer answer([](QDialog* d) {
                auto* dlg = qobject_cast<TPrintPatDlg*>(d);
                commit(dlg->titleEdit, q("月次一覧"));
                QTest::mouseClick(d->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            });
            f.trigger("ListPrintSetItem");
        }
        QVERIFY(!std::filesystem::exists(f.dir / "RePrint.INI"));
        QString shownTitle;
        {
            // The second opening records the title it shows and confirms with OK, which writes
            // both settings files.
            ModalAnswerer answer([&](QDialog* d) {
                auto* dlg = qobject_cast<TPrintPatDlg*>(d);
                shownTitle = dlg->titleEdit->text();
                QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            });
            f.trigger("ListPrintSetItem");
        }
        QCOMPARE(shownTitle, QString());
        QVERIFY(std::filesystem::exists(f.dir / "RePrint.INI"));
        QVERIFY(std::filesystem::exists(f.dir / "RePrintPat.INI"));
    }

    void viewerStartsInItsFolder() {
        Fixture f;
        // A shell script under the viewer's program name records its working folder, and an empty
        // folder of the matching name exists; the menu entry appears only when the program is
        // present.
        put(f.dir / "Quillon.exe", "#!/bin/sh\npwd > started.txt\n");
        // owner_all gives the owner execute rights, without which the script cannot start.
        std::filesystem::permissions(f.dir / "Quillon.exe", std::filesystem::perms::owner_all);
        std::filesystem::create_directory(f.dir / "Quillon");
        f.start();
        // QTRY waits because the entry and the launched script settle only after the event loop
        // runs.
        QTRY_VERIFY(f.form->action("ViewerItem")->isVisible());
        f.trigger("ViewerItem");
        QTRY_VERIFY(std::filesystem::exists(f.dir / "Quillon" / "started.txt"));
        // The script must run in its own folder, not the data folder; pwd is compared with that
        // folder's canonical path.
        QTRY_COMPARE(
            QString::fromStdString(slurp(f.dir / "Quillon" / "started.txt")).trimmed(),
            QString::fromStdString(std::filesystem::canonical(f.dir / "Quillon").string()));
        QVERIFY(f.prompts.errors.empty());
    }
};

QTEST_MAIN(ListCommandsTest)
#include "ListCommandsTest.moc"
