#include "app/AppSetup.h"

#include "app/DialogWatch.h"

#include <QApplication>
#include <QFont>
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
    QApplication::setApplicationVersion("0.1.0");
    // The faces the workshop's forms name, on the Japanese fonts this system has.
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ 明朝"), "IPAMincho");
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐ明朝"), "IPAPMincho");
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ ゴシック"), "IPAGothic");
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic");
    QFont::insertSubstitution(QString::fromUtf8("ＪＳゴシック"), "IPAGothic");
    // Without the translation Qt's texts stay English; the program runs all the same.
    loadQtTranslations();
    qApp->installEventFilter(new DialogWatch(qApp));
}

} // namespace torvane::application
