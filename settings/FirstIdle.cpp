/*
 * Checks four files of the data directory: the two companion programs count as present when their
 * files exist, and a missing Rate or User file asks for its dialog.
 */
#include "settings/FirstIdle.h"

#include "common/SettingsCatalogue.h"
#include "common/SettingsFile.h"

namespace torvane {

FirstIdleFindings findAtFirstIdle(const std::filesystem::path& dir) {
    FirstIdleFindings found;
    found.inspectionLedger = settings::exists(dir / files::InspectionLedgerProgram);
    found.viewer = settings::exists(dir / files::ViewerProgram);
    found.askLabourRate = !settings::exists(dir / files::Rate);
    found.askCompany = !settings::exists(dir / files::User);
    return found;
}

} // namespace torvane
