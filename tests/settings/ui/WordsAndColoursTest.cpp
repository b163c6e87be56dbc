// 名称変更 and ﾀｲﾄﾙ色変更 as a clerk uses them: the input boxes, the new words in force at
// once for discounts and reception numbers, the colours of the caption panels and of the
// border line, and what the files keep for the next start.

#include "app/FormFixture.h"

#include <QComboBox>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace torvane;
using namespace test;

namespace {

// Turns the UTF-8 literals of these tests into QStrings.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Answers every input box with `text` (nothing: キャンセル) and keeps its three texts.
struct InputBoxAnswer {
    // Title, label and starting text of each box answered, in that order. Three entries mean
    // exactly one box was shown.
    QStringList seen;
    ModalAnswerer answerer;
    explicit InputBoxAnswer(std::optional<QString> text)
        : answerer([this, text](QDialog* d) {
            auto* box = qobject_cast<QInputDialog*>(d);
            seen << box->windowTitle() << box->labelText() << box->textValue();
            auto* line = box->findChild<QLineEdit*>();
            if (!text) {
                QTest::keyClick(line, Qt::Key_Escape);
                return;
            }
            // Select all and Delete clear the starting text first, otherwise the typed text would
            // join it.
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            commit(line, *text);
            QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
        }) {}
};

// Renames through the menu entry and the input box, the window active again after it.
void rename(Fixture& f, const char* item, const char* text) {
    {
        // Scoped so the answerer is gone before the window is activated again.
        InputBoxAnswer answer(q(text));
        f.trigger(item);
        QCOMPARE(answer.seen.size(), 3);
    }
    // Once the box closes, the form is made active again and waited for, so the focus changes and
    // key clicks that follow reach it.
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

// Reads the colour that the widget's own palette gives its background role.
QColor background(const QWidget* w) {
    return w->palette().color(w->backgroundRole());
}

// The colours of every caption panel of the window (not of its dialogs), each once.
QSet<QRgb> panelColours(const QWidget* form) {
    // A set, so the result has one element exactly when every panel shares a colour, which the
    // checks below rely on.
    QSet<QRgb> colours;
    // Only labels flagged with the titlePanel property count, and the window test leaves out
    // labels inside an open dialog.
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->property("titlePanel").toBool() && l->window() == form)
            colours.insert(background(l).rgb());
    return colours;
}

} // namespace

// Each slot builds its own Fixture. settingsStore lives for the whole run, and initTestCase
// isolates the settings store in it before any slot runs.
class WordsAndColoursTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

private slots:
    void initTestCase() { isolateSettingsStore(settingsStore); }
    void eachRenameBoxStartsAsItShould();
    void aRenamedDiscountWordIsRecognisedAtOnce();
    void aCommentCaptionWithReceptionNumberGetsOne();
    void theColourDialogColoursEveryPanelAndTheBorderLine();
    void aOneLineColourFileColoursThePanelsOnly();
};

void WordsAndColoursTest::eachRenameBoxStartsAsItShould() {
    Fixture f;
    put(f.dir / files::Regulation, "\r\n"); // an empty word replaces the default too
    // The file is written before start, so the empty word is in force from startup.
    f.start();
    struct Case {
        const char* item;
        const char* entry;
        const char* startsWith;
        const char* file;
    } cases[] = {
        {"RenameItem1", "調整額", "", files::Regulation},
        {"RenameItem2", "諸費用", "諸費用", files::ExpenseCaption},
        {"RenameItem3", "値引き", "値引き", files::Service},
        {"RenameItem4", "特別値引き", "特別値引き", files::SpService},
        {"RenameItem5", "消費税無", "", files::TaxName},
        {"RenameItem6", "コメント", "", files::Comment},
    };
    // Each entry is first opened and cancelled. The box must show the entry's title, prompt and
    // current word, and the file must read as before, with (none) for an absent file.
    for (const auto& c : cases) {
        const std::string before =
            std::filesystem::exists(f.dir / c.file) ? slurp(f.dir / c.file) : std::string("(none)");
        {
            InputBoxAnswer cancel(std::nullopt);
            f.trigger(c.item);
            QCOMPARE(cancel.seen, (QStringList{q("名称の変更（") + q(c.entry) + q("）"),
                                               q(c.entry) + q("の代わりの名称を入力してください。"),
                                               q(c.startsWith)}));
        }
        // Cancel changes nothing, neither file nor word.
        QCOMPARE(std::filesystem::exists(f.dir / c.file) ? slurp(f.dir / c.file)
                                                         : std::string("(none)"),
                 before);
    }
    // Renaming writes the word with a CRLF ending, and the next box for that entry starts with it
    // as its third seen text.
    rename(f, "RenameItem1", "調整");
    QCOMPARE(slurp(f.dir / files::Regulation), sjis::lit("調整\r\n"));
    InputBoxAnswer again(std::nullopt);
    f.trigger("RenameItem1");
    QCOMPARE(again.seen.value(2), q("調整"));
}

void WordsAndColoursTest::aRenamedDiscountWordIsRecognisedAtOnce() {
    Fixture f;
    // At 5 percent tax, labour 100000 plus parts 17577 gives 117577. The tax of 5878.85 rounds to
    // 5879, and the bill is 123456.
    put(f.dir / files::Zei, "5\r\n");
    f.start();
    rename(f, "RenameItem3", "サービス");
    QCOMPARE(slurp(f.dir / files::Service), sjis::lit("サービス\r\n"));
    f.trigger("NavInsert");
    f.form->statements().setNumber("作業工賃1", 100000);
    f.form->statements().setNumber("部品代1", 17577);
    f.form->DataCalc(0);
    f.form->PartCalc(0);
    QCOMPARE(f.yen("請求額"), 123456);
    // Clicks the third radio button in any discount dialog that opens. seen counts how many
    // dialogs appeared.
    ModalAnswerer choose([](QDialog* d) { d->findChild<QRadioButton*>("Choice3")->click(); });
    auto* name = f.edit("氏名");
    // The old word is an item like any other now.
    commit(f.box<QComboBox>("DBLookupComboBox2"), q("値引き"));
    name->setFocus();
    QVERIFY(choose.seen.isEmpty());
    QCOMPARE(f.yen("作業工賃2"), 0);
    commit(f.box<QComboBox>("DBLookupComboBox3"), q("サービス"));
    name->setFocus();
    // Under the new word one dialog appears. The -434 line brings the base to 117143, the tax to
    // 5857 and the bill to 123000.
    QCOMPARE(choose.seen.size(), 1);
    QCOMPARE(f.yen("作業工賃3"), -434);
    QCOMPARE(f.yen("請求額"), 123000);
}

void WordsAndColoursTest::aCommentCaptionWithReceptionNumberGetsOne() {
    // Runs once with the default caption and once with it renamed to include 受付番号. Each pass has
    // its own Fixture.
    for (const bool renamed : {false, true}) {
        Fixture f;
        f.start();
        if (renamed) {
            rename(f, "RenameItem6", "受付番号・備考");
            QCOMPARE(slurp(f.dir / files::Comment), sjis::lit("受付番号・備考\r\n"));
        }
        bool captionShown = false;
        for (const QLabel* l : f.form->findChildren<QLabel*>())
            captionShown |= l->text() == q(renamed ? "受付番号・備考" : "コメント");
        QVERIFY(captionShown);
        f.trigger("NavInsert");
        // Focus moves from 作成日 to 氏名 on the new row. Afterwards the comment holds text only under
        // the renamed caption.
        f.edit("作成日")->setFocus();
        f.edit("氏名")->setFocus();
        const std::string comment = f.text("コメント");
        QCOMPARE(comment.empty(), !renamed);
    }
}

void WordsAndColoursTest::theColourDialogColoursEveryPanelAndTheBorderLine() {
    Fixture f;
    f.start();
    // Escape closes the dialog and applies nothing.
    {
        // Types a colour and then presses Escape instead of OK. Afterwards no panel is black and
        // no colour file exists.
        ModalAnswerer escape([](QDialog* d) {
            commit(d->findChild<QComboBox*>("TitleComboBox")->lineEdit(), q("　黒　色"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        f.trigger("TitleColorItem");
        QCOMPARE(escape.seen.size(), 1);
    }
    QVERIFY(!panelColours(f.form.get()).contains(QColor(Qt::black).rgb()));
    QVERIFY(!std::filesystem::exists(f.dir / files::TitleColor));

    // Clears both combo texts before typing, so the new names replace the shown ones, then
    // confirms with OK.
    ModalAnswerer choose([](QDialog* d) {
        auto* title = d->findChild<QComboBox*>("TitleComboBox");
        title->lineEdit()->selectAll();
        QTest::keyClick(title->lineEdit(), Qt::Key_Delete);
        commit(title->lineEdit(), q("　黒　色"));
        auto* border = d->findChild<QComboBox*>("BorderComboBox");
        border->lineEdit()->selectAll();
        QTest::keyClick(border->lineEdit(), Qt::Key_Delete);
        commit(border->lineEdit(), q("　赤　色"));
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    f.trigger("TitleColorItem");
    QCOMPARE(choose.seen.size(), 1);
    // A single colour in the set means every panel of the window turned black.
    QCOMPARE(panelColours(f.form.get()), (QSet<QRgb>{QColor(Qt::black).rgb()}));
    // The panels of every area: a date caption, a row number, a totals caption.
    const auto* rowNumber = f.form->findChild<QLabel*>("Panel8Title1");
    QCOMPARE(background(rowNumber), QColor(Qt::black));
    QCOMPARE(rowNumber->palette().color(rowNumber->foregroundRole()), QColor(Qt::white));
    QCOMPARE(background(f.form->findChild<QFrame*>("BorderLine")), QColor(Qt::red));
    // The file keeps the caption colour name on the first line and the border colour name on the
    // second.
    QCOMPARE(slurp(f.dir / files::TitleColor), sjis::lit("　黒　色\r\n　赤　色\r\n"));

    // A name typed by hand is kept and colours nothing.
    ModalAnswerer typed([](QDialog* d) {
        // selectAll followed by keyClicks replaces the text with pink, and keypad Enter closes the
        // dialog.
        auto* title = d->findChild<QComboBox*>("TitleComboBox");
        title->lineEdit()->selectAll();
        QTest::keyClicks(title->lineEdit(), "pink");
        QTest::keyClick(title->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    });
    f.trigger("TitleColorItem");
    // pink colours nothing, so the panels stay black, yet it is written as typed in place of the
    // first line.
    QCOMPARE(panelColours(f.form.get()), (QSet<QRgb>{QColor(Qt::black).rgb()}));
    QCOMPARE(slurp(f.dir / files::TitleColor), sjis::lit("pink\r\n　赤　色\r\n"));
}

void WordsAndColoursTest::aOneLineColourFileColoursThePanelsOnly() {
    Fixture f;
    // A file with one line only: the panels take its colour, and the border line keeps the form's
    // Button palette colour.
    put(f.dir / files::TitleColor, sjis::lit("　赤　色\r\n"));
    f.start();
    QCOMPARE(panelColours(f.form.get()), (QSet<QRgb>{QColor(Qt::red).rgb()}));
    QCOMPARE(background(f.form->findChild<QFrame*>("BorderLine")),
             f.form->palette().color(QPalette::Button));
    // The dialog opens showing the saved caption colour and the button-face entry for the border.
    // It is then rejected so nothing changes.
    ModalAnswerer look([](QDialog* d) {
        QCOMPARE(d->findChild<QComboBox*>("TitleComboBox")->currentText(), q("　赤　色"));
        QCOMPARE(d->findChild<QComboBox*>("BorderComboBox")->currentText(), q("　ボタン面の色"));
        QCOMPARE(d->findChild<QComboBox*>("TitleComboBox")->count(), 42);
        d->reject();
    });
    f.trigger("TitleColorItem");
    QCOMPARE(look.seen.size(), 1);
}

QTEST_MAIN(WordsAndColoursTest)
#include "WordsAndColoursTest.moc"
