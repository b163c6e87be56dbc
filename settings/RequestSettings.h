#pragma once

// Request.INI: the main window's settings, six line values.

#include "common/SettingsFile.h"
#include "common/Sjis.h"

#include <optional>
#include <vector>

namespace torvane {

struct RequestSettings {
    bool checkInDate = false;  // 入力確認 → 入庫日
    bool checkMileage = false; // 入力確認 → 走行距離
    int settleDay = 0;         // 0 = month end
    bool periodBackup = false; // バックアップ方法 → 期間限定
    sjis::Bytes selectField = sjis::lit("氏名");
    // The optional fields 受付番号, 車検期限, 点検日 switched on ("名称変更" → "受付番号").
    bool optionalFields = true;
    // The serial of the next reception number; it counts up during a run (a reception
    // number in コメント counts it up even with the optional fields off), so it never
    // says whether the fields are on.
    int receptionSerial = 1;

    // The settings of a file as read (nothing: the file is absent, the defaults hold).
    static RequestSettings fromLines(const std::optional<SettingsLines>& lines);
    // All six lines, as written at every close attempt.
    std::vector<sjis::Bytes> toLines() const;

    // A statement table without the optional fields cannot show them: they are off and no
    // reception number is counted.
    void fitOptionalFields(bool tableHasThem);
    // The "受付番号" menu command: switching the fields off stops the reception numbers,
    // switching them on (when the table has them) starts again at 1.
    void switchOptionalFields(bool tableHasThem);

    // The settle days the 決済日 menu offers; any other stored value checks none.
    static bool isMenuSettleDay(int day);
};

} // namespace torvane
