/*
 * Turns the six lines of Request.INI into RequestSettings and back. It also keeps the
 * optional-fields switch and the reception serial in step with each other and with whether the
 * statement table has those fields.
 */
#include "settings/RequestSettings.h"

#include "listing/ListSelection.h"

namespace torvane {

RequestSettings RequestSettings::fromLines(const std::optional<SettingsLines>& lines) {
    RequestSettings s;
    if (!lines)
        return s;
    s.checkInDate = settings::flag(lines->line(1));
    s.checkMileage = settings::flag(lines->line(2));
    s.settleDay = settings::leadingInteger(lines->line(3));
    s.periodBackup = settings::flag(lines->line(4));
    if (!lines->line(5).empty())
        s.selectField = lines->line(5);
    // A file of five lines (written before the optional fields existed) leaves them off.
    s.receptionSerial = lines->count() >= 6 ? settings::leadingInteger(lines->line(6)) : 0;
    // The fields count as on when the stored serial is 1 or more, so a five-line file, giving 0,
    // reads them as off.
    s.optionalFields = s.receptionSerial >= 1;
    return s;
}

std::vector<sjis::Bytes> RequestSettings::toLines() const {
    return {settings::flagText(checkInDate),
            settings::flagText(checkMileage),
            std::to_string(settleDay),
            settings::flagText(periodBackup),
            selectField,
            optionalFields ? "1" : "0"};
}

bool RequestSettings::isMenuSettleDay(int day) {
    return listing::isMenuSettleDay(day);
}

void RequestSettings::fitOptionalFields(bool tableHasThem) {
    if (tableHasThem)
        return;
    optionalFields = false;
    receptionSerial = 0;
}

// Off always zeroes the serial; on happens only when the table has the fields and restarts at 1;
// fields off with no table fields changes nothing.
void RequestSettings::switchOptionalFields(bool tableHasThem) {
    if (optionalFields) {
        optionalFields = false;
        receptionSerial = 0;
    } else if (tableHasThem) {
        optionalFields = true;
        receptionSerial = 1;
    }
}

} // namespace torvane
