// The titles the window system shows, read back from the X server (run under Xvfb).

#include "app/AppSetup.h"
#include "statement/ui/DiscountDialogsUi.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QtTest>

// After Qt's headers: Xlib's macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace torvane;

namespace {

// Reads the window's _NET_WM_NAME property as UTF-8 directly from the X server, so the test sees
// the title the window system was given rather than Qt's own copy.
QString shownTitle(QWidget* window) {
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1024 units from offset 0 and leaves the property in place; count, the number
    // of items returned, is the length passed to fromUtf8.
    XGetWindowProperty(display, window->winId(), name, 0, 1024, False, utf8, &type, &format, &count,
                       &after, &data);
    const QString title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    XFree(data);
    return title;
}

} // namespace

class WindowTitleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Any other platform plugin has no X display to query, so the whole test is skipped before
        // setup runs.
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
        application::setUp();
    }
    void dialogTitleIsItsCaption();
};

void WindowTitleTest::dialogTitleIsItsCaption() {
    QMainWindow main;
    main.setWindowTitle(QString::fromUtf8(application::Title));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TServDlg dialog(&main);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Both windows are checked: the dialog must show its own caption while the main window keeps
    // the application title.
    QCOMPARE(shownTitle(&dialog), QString::fromUtf8("値引きの選択"));
    QCOMPARE(shownTitle(&main), QString::fromUtf8("Torvane For Win32"));
}

QTEST_MAIN(WindowTitleTest)
#include "WindowTitleTest.moc"
