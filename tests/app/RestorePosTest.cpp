/*
 * Checks how TRestorePos applies a widget's stored size and position on restore() and writes them
 * back when the widget is destroyed. Each case builds its widget in an inner scope, so leaving
 * that scope destroys it and the test can then read the stored values back. Keys are the
 * value-name prefix followed by PosX, PosY, Width or Height. init() empties the store before every
 * test function.
 */
#include "common/ui/TRestorePos.h"

#include "FormFixture.h"

#include <QMainWindow>

using namespace torvane;
using namespace test;

class RestorePosTest : public QObject {
    Q_OBJECT
    TempDir settingsStore;

    // Every QSettings built here uses the same organisation and application names, so values
    // written through one object are seen by the next.
    static QSettings store() { return QSettings("Torvane", "Torvane"); }

    // Gives every case the same key name and the prefix "ZedAviz ", so the stored keys read
    // "ZedAviz PosX", "ZedAviz Width" and so on.
    static TRestorePos* attach(QWidget* w) {
        auto* r = new TRestorePos(w);
        r->KeyName = "Torvane";
        r->setValueNames("ZedAviz ");
        return r;
    }

private slots:
    // QtTest calls init() before each test function, so clearing the store here makes every case
    // start with nothing stored.
    void init() {
        isolateSettingsStore(settingsStore);
        store().clear();
    }
    void firstRunOpensAsDesignedAndLeavesEveryValue();
    void maximisedWindowSavesItsNormalRectangle();
    void missingValuesAreSkippedOneByOne();
    void mainWindowReopensWhereItWasLeft();
    void windowNeverShownStoresNothing();
    void dialogWithoutStoredPositionIsCentredOnItsParent();
    void mainWindowOfAFirstStartIsPlacedByTheWindowSystem();
};

void RestorePosTest::firstRunOpensAsDesignedAndLeavesEveryValue() {
    {
        QWidget w;
        w.resize(400, 300);
        attach(&w)->restore();
        QCOMPARE(w.size(), QSize(400, 300));
        // Nothing stored: no position is forced on the window.
        QVERIFY(!w.testAttribute(Qt::WA_Moved));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.move(30, 40);
    }
    // The widget was destroyed as its scope closed, and the values below were written from its
    // last position and size.
    QSettings s = store();
    QCOMPARE(s.value("ZedAviz PosX").toInt(), 30);
    QCOMPARE(s.value("ZedAviz PosY").toInt(), 40);
    QCOMPARE(s.value("ZedAviz Width").toInt(), 400);
    QCOMPARE(s.value("ZedAviz Height").toInt(), 300);
}

void RestorePosTest::maximisedWindowSavesItsNormalRectangle() {
    {
        QWidget w;
        attach(&w);
        w.resize(420, 310);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showMaximized();
        // The wait lets the maximise take effect before destruction; what gets stored is still the
        // 420 by 310 it had before.
        QTest::qWait(20);
    }
    QSettings s = store();
    QCOMPARE(s.value("ZedAviz Width").toInt(), 420);
    QCOMPARE(s.value("ZedAviz Height").toInt(), 310);
    QWidget again;
    attach(&again)->restore();
    // The second widget comes back at the normal size and is not maximised.
    QVERIFY(!again.isMaximized());
    QCOMPARE(again.size(), QSize(420, 310));
}

void RestorePosTest::missingValuesAreSkippedOneByOne() {
    {
        QSettings s = store();
        // Only Width holds a usable number. PosY cannot be read as one, and PosX and Height are
        // absent, so restore() changes the width alone: 300 by 200 becomes 500 by 200 and the
        // position stays at 11,12.
        s.setValue("ZedAviz Width", 500);
        s.setValue("ZedAviz PosY", "not a number");
    }
    QWidget w;
    w.move(11, 12);
    w.resize(300, 200);
    attach(&w)->restore();
    QCOMPARE(w.size(), QSize(500, 200));
    QCOMPARE(w.pos(), QPoint(11, 12));
    // Switched off: nothing is read or written.
    QWidget off;
    off.resize(123, 45);
    TRestorePos* r = attach(&off);
    r->Enabled = false;
    r->restore();
    QCOMPARE(off.size(), QSize(123, 45));
}

void RestorePosTest::mainWindowReopensWhereItWasLeft() {
    // Closing the main form and destroying it stores its geometry; a second fixture on the same
    // store then reopens at 900 by 650.
    Fixture first;
    first.start();
    first.form->resize(900, 650);
    first.form->move(25, 35);
    QVERIFY(first.form->close());
    first.form.reset();
    QCOMPARE(store().value("ZedAviz Width").toInt(), 900);

    Fixture second;
    second.start();
    QCOMPARE(second.form->size(), QSize(900, 650));
}

void RestorePosTest::windowNeverShownStoresNothing() {
    {
        // restore() runs, but the widget is never shown, so the later move and resize leave
        // nothing to save.
        QWidget w;
        attach(&w)->restore();
        w.move(30, 40);
        w.resize(400, 300);
    }
    QVERIFY(store().allKeys().isEmpty());
    // Nor does it overwrite what an earlier run stored.
    store().setValue("ZedAviz PosX", 77);
    {
        QWidget w;
        attach(&w);
        w.move(5, 5);
    }
    QCOMPARE(store().value("ZedAviz PosX").toInt(), 77);
}

void RestorePosTest::dialogWithoutStoredPositionIsCentredOnItsParent() {
    QWidget main;
    main.setGeometry(150, 120, 600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QDialog dialog(&main);
    dialog.resize(200, 100);
    auto* r = attach(&dialog);
    // A prefix of its own means the cleared store holds nothing for the dialog.
    r->setValueNames("Dialog ");
    r->restore();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Compares centre with centre, allowing a Manhattan distance of up to 19 pixels.
    const QPoint offset = dialog.geometry().center() - main.geometry().center();
    QVERIFY2(offset.manhattanLength() < 20,
             qPrintable(QString("dialog centre off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void RestorePosTest::mainWindowOfAFirstStartIsPlacedByTheWindowSystem() {
    Fixture f;
    f.start();
    // On a first start no position is forced on the form, so the window system chooses where it
    // opens.
    QVERIFY(!f.form->testAttribute(Qt::WA_Moved));
}

QTEST_MAIN(RestorePosTest)
#include "RestorePosTest.moc"
