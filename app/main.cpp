// Torvane: repair statements for a car-repair workshop.

#include "app/AppSetup.h"
#include "app/DataFolderDialog.h"
#include "app/MessageBoxPrompts.h"
#include "app/SingleInstance.h"
#include "app/TRequestDataForm.h"
#include "common/SettingsCatalogue.h"
#include "settings/DataDirectory.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>

#include <filesystem>

namespace {

// For the benchmark (TORVANE_EXIT_WHEN_PAINTED set): the run ends as soon as the main
// window has been painted once, so that the time from start to a usable window can be
// taken from outside.
class ExitWhenPainted : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    // One run per machine: a second start ends at once, silently.
    torvane::SingleInstance instance;
    if (instance.anotherRuns())
        return 0;

    QApplication app(argc, argv);
    torvane::application::setUp();

    // The data directory is the folder the program is started in when that holds data;
    // else the one used last time, or one the user chooses.
    namespace settings = torvane::settings;
    const auto remembered = settings::rememberedDataDirectory();
    const settings::DataDirectoryChoice choice = settings::chooseDataDirectory(
        std::filesystem::current_path(), remembered, QDir::homePath().toStdString());
    std::filesystem::path dataDir = choice.folder;
    if (choice.source == settings::DataDirectoryChoice::Source::Ask) {
        const auto chosen = torvane::DataFolderDialog::ask(choice.folder);
        if (!chosen)
            return 0;
        dataDir = *chosen;
    }
    std::error_code ec;
    std::filesystem::current_path(dataDir, ec); // file dialogs open there
    if (dataDir != remembered)
        settings::rememberDataDirectory(dataDir);
    torvane::MessageBoxPrompts prompts;
    std::unique_ptr<torvane::store::Database> db;
    try {
        db = torvane::store::Database::open(dataDir / torvane::files::Database);
    } catch (const torvane::store::StoreError& e) {
        prompts.error(e.what());
        return 1;
    }

    torvane::TRequestDataForm form(dataDir, *db, prompts);
    prompts.setParent(&form);
    if (qEnvironmentVariableIsSet("TORVANE_EXIT_WHEN_PAINTED"))
        form.installEventFilter(new ExitWhenPainted(&form));
    form.show();
    return app.exec();
}
