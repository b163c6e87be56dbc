// Torvane: repair statements for a car-repair workshop.

#include "app/AppSetup.h"
#include "app/MessageBoxPrompts.h"
#include "app/SingleInstance.h"
#include "app/TRequestDataForm.h"
#include "common/SettingsCatalogue.h"
#include "store/StoreError.h"

#include <QApplication>

#include <filesystem>

int main(int argc, char* argv[]) {
    // One run per machine: a second start ends at once, silently.
    torvane::SingleInstance instance;
    if (instance.anotherRuns())
        return 0;

    QApplication app(argc, argv);
    torvane::application::setUp();

    // The data directory is the folder the program is started in.
    const std::filesystem::path dataDir = std::filesystem::current_path();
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
    form.show();
    return app.exec();
}
