#include "app/AppSetup.h"

#include "app/DialogWatch.h"
#include "print/render/PageRenderer.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace torvane::application {

bool loadQtTranslations() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUp() {
    QApplication::setOrganizationName("Torvane");
    QApplication::setApplicationName("Torvane");
    QGuiApplication::setDesktopFileName("jp.torvane.Torvane"); // the desktop entry's icon and name
    QApplication::setApplicationVersion("0.1.0");
    // The faces the workshop's forms name, on the Japanese fonts this system has.
    print::render::registerJapaneseFaces();
    // Without the translation Qt's texts stay English; the program runs all the same.
    loadQtTranslations();
    qApp->installEventFilter(new DialogWatch(qApp));
}

} // namespace torvane::application
